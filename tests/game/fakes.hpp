// Stand-ins for the services of later subsystems that the game core calls (shell, battle rules,
// turn recorder, map generator). Each records what it was asked so a test can check it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace fakes {

struct RecordedEvent {
  std::int32_t type;
  std::int32_t value;  // the first data argument
};

struct State {
  std::vector<RecordedEvent> events;
  bool recorder_hooked = false;
  int pump_steps = 0;
  int polls = 0;
  int presents = 0;
  int clear_clicks = 0;
  std::function<void(int step)> on_pump;  // runs inside each pump step

  // Battle rules, forces, campaign and orders services the unit helpers call.
  int flag_refreshes = 0;
  std::vector<std::int16_t> spotting_updates;
  std::vector<std::int16_t> captures;  // CaptureObjectiveAtUnit
  std::vector<std::int16_t> minefield_entries;
  struct HitOnMen {
    std::int16_t unit;
    int strength;
    std::uint8_t mark;  // the unit's MarkByte during the call
  };
  std::vector<HitOnMen> hits_on_men;
  std::function<std::int16_t(std::int16_t vehicle)> bail_out;  // BailOutCrew; -1 when empty
  std::function<void(std::int16_t unit)> on_minefield;         // runs in ResolveMinefieldEntry
  struct LeaderCreated {
    int side, rank, kind;
    std::int16_t unit;
  };
  std::vector<LeaderCreated> leaders_created;
  std::vector<std::int16_t> leader_sheets;  // units shown on the leader-change sheet
};

State& Get();
// Back to a fresh state (also clears gLastKey and gMouseButtons).
void Reset();

}  // namespace fakes
