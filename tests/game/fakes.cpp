/*
 * Defines the functions and globals that game code links against in tests, with just enough
 * behaviour to let it run. Many calls leave a count or a list entry in the one State behind Get(),
 * where a test reads them afterwards. Control can return to the test in the middle of a call
 * through the callbacks held in State. A test has to install those after Reset(), which drops them
 * along with the records.
 */
#include "tests/game/fakes.hpp"

#include <cstdarg>

#include "game/data/fire_state.hpp"
#include "game/data/flag_markers.hpp"
#include "game/data/globals.hpp"
#include "game/data/terrain_kinds.hpp"
#include "game/data/text_output.hpp"
#include "game/data/turn_recorder.hpp"
#include "game/data/uniform_sets.hpp"
#include "game/forces/leaders.hpp"
#include "game/forces/unit_costs.hpp"
#include "game/orders/leader_change_sheet.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/movement_step.hpp"
#include "game/rules/spotting.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/system_layer.hpp"
#include "platform/clock/clock.hpp"

namespace fakes {

// Built on the first call and never replaced: Reset() assigns into the same object, so a reference
// taken earlier stays valid, while references to elements of its lists do not.
State& Get() {
  static State state;
  return state;
}

void Reset() {
  Get() = State{};
  // These globals live outside State, so assigning a fresh State does not touch them. The values
  // match their definitions below; keep the two in step.
  gComputerSide = 2;
  gShowAllObjects = 0;
  gCursorUnit = 0;
  gAirMissionActive = 0;
  gArtilleryMission = 0;
  gSideUniformSet[0] = gSideUniformSet[1] = 0;
  gLastKey = 0;
  gMouseButtons[0] = gMouseButtons[1] = gMouseButtons[2] = 0;
}

}  // namespace fakes

std::uint16_t gLastKey = 0;
std::uint8_t gMouseButtons[3] = {};
std::uint8_t gTextColours[6][256] = {};

int RecordEvent(std::int32_t type, ...) {
  va_list args;
  va_start(args, type);
  // Reads exactly one int, so a call must pass at least one data argument of that type. Further
  // ones are dropped.
  std::int32_t value = va_arg(args, int);
  va_end(args);
  fakes::Get().events.push_back({type, value});
  return 0;
}

bool IsRecorderHookedToDrawing() {
  return fakes::Get().recorder_hooked;
}

void SalPumpStep() {
  auto& state = fakes::Get();
  // Counted before the callback runs, so the first step hands it 1.
  ++state.pump_steps;
  if (state.on_pump) state.on_pump(state.pump_steps);
}

void SalIdle(std::uint32_t pollMs) {
  clocks::Sleep(pollMs);
}

void SalWaitForInput(std::uint32_t maxMs) {
  clocks::Sleep(maxMs);
}

std::int16_t PollMenuInput(int) {
  ++fakes::Get().polls;
  // The answer is -1 every time, so a loop waiting for another value must be ended some other way,
  // for instance by what on_pump changes.
  return -1;
}

int ClearMouseClicks() {
  ++fakes::Get().clear_clicks;
  gMouseButtons[0] = gMouseButtons[1] = gMouseButtons[2] = 0;
  return 0;
}

void PresentScreen() {
  ++fakes::Get().presents;
}

// The rows the data model names (0, 1, 5, 11, 16) and a few made up for the blend tests:
// 20 ranks above 1 on the same level and blends through kind 21; 22 lies one level higher.
const TerrainKindRec gTerrainKind[kTerrainKindCount] = {
    {0, 0, 0, 0, -1, 0, 23},    // 0
    {22, 648, 0, 35, 1, 0, 0},  // 1
    {},                         // 2
    {},                         // 3
    {},                         // 4
    {62, 684, 0, 15, 5, 0, 2},  // 5
    {},                         // 6
    {},                         // 7
    {},                         // 8
    {},                         // 9
    {},                         // 10
    {-1, 828, 0, 0, -1, 0, 6},  // 11
    {},                         // 12
    {},                         // 13
    {},                         // 14
    {},                         // 15
    {-1, 0, 0, 0, -1, 0, 24},   // 16
    {},                         // 17
    {},                         // 18
    {},                         // 19
    {40, 0, 0, 5, 21, 0, 30},   // 20
    {40, 0, 0, 5, -1, 0, 31},   // 21
    {10, 0, 0, 5, -1, 1, 32},   // 22
};

std::int16_t gComputerSide = 2;
std::uint8_t gShowAllObjects = 0;
std::int16_t gCursorUnit = 0;

void RefreshUnitFlagMarkers() {
  ++fakes::Get().flag_refreshes;
}

void UpdateSpotting(std::int16_t unit, int, int) {
  fakes::Get().spotting_updates.push_back(unit);
}

// The hex distance between the two units' own map objects.
std::int16_t GetRangeBetweenUnits(std::int16_t a, std::int16_t b) {
  // A bad index gives 0, the same answer as two units on one spot.
  if (a < 0 || b < 0 || a >= kMaxUnits || b >= kMaxUnits) return 0;
  int dx = gLoc[a].X - gLoc[b].X;
  int dy = gLoc[a].Y - gLoc[b].Y;
  // Column and row differences are added: (2,3) and (5,1) give 3 + 2 = 5.
  return static_cast<std::int16_t>((dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy));
}

std::int16_t BailOutCrew(std::int16_t vehicle, int, int) {
  auto& state = fakes::Get();
  return state.bail_out ? state.bail_out(vehicle) : static_cast<std::int16_t>(-1);
}

void ResolveHitOnMen(std::int16_t unit, int, int, int strength, std::int16_t) {
  // Copied now, because the caller may change MarkByte after the call; an index out of range
  // records 0.
  std::uint8_t mark = (unit >= 0 && unit < kMaxUnits) ? gUnit[unit].MarkByte : 0;
  fakes::Get().hits_on_men.push_back({unit, strength, mark});
}

void CaptureObjectiveAtUnit(std::int16_t unit) {
  fakes::Get().captures.push_back(unit);
}

void ResolveMinefieldEntry(std::int16_t unit) {
  auto& state = fakes::Get();
  // Listed before the callback runs, so the callback already finds this entry.
  state.minefield_entries.push_back(unit);
  if (state.on_minefield) state.on_minefield(unit);
}

// Weak, so that a test linking the real purchase code gets the real routine.
__attribute__((weak)) int CreateLeaderForUnit(int side, int kind, int rank, std::int16_t unit) {
  // The record's order is side, rank, kind, unlike the parameters. A refused request is listed
  // too.
  fakes::Get().leaders_created.push_back({side, rank, kind, unit});
  if (unit < 0 || unit >= kMaxLeaders) return -1;
  gLeader[unit].LeaderInUse = 1;
  // The leader takes the unit's own number, so asking twice for one unit reuses the same slot.
  return unit;
}

// Cost plus the morale and experience, so a test sees all three arrive. Weak, like the leader
// stand-in.
__attribute__((weak)) std::int32_t ScaleCostByRatings(int morale, int experience, int cost) {
  // Cost 100 with morale 3 and experience 2 gives 105.
  return cost + morale + experience;
}

void ShowLeaderChangeSheet(std::int16_t, std::int16_t, std::int16_t unit, int) {
  fakes::Get().leader_sheets.push_back(unit);
}
