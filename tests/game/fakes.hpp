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
  std::uint8_t height_advantage = 0;
  std::vector<std::int16_t> helicopter_updates;
  int pump_steps = 0;
  int polls = 0;
  int presents = 0;
  int clear_clicks = 0;
  std::function<void(int step)> on_pump;  // runs inside each pump step
};

State& Get();
// Back to a fresh state (also clears gLastKey and gMouseButtons).
void Reset();

}  // namespace fakes
