#include "tests/game/fakes.hpp"

#include <cstdarg>

#include "game/data/turn_recorder.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/mapgen/terrain_kinds.hpp"
#include "game/rules/hit_chance.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/system_layer.hpp"
#include "game/shell/text_output.hpp"

namespace fakes {

State& Get() {
  static State state;
  return state;
}

void Reset() {
  Get() = State{};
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
  std::int32_t value = va_arg(args, int);
  va_end(args);
  fakes::Get().events.push_back({type, value});
  return 0;
}

bool IsRecorderHookedToDrawing() {
  return fakes::Get().recorder_hooked;
}

std::uint8_t HasHeightAdvantage(std::int16_t, std::int16_t) {
  return fakes::Get().height_advantage;
}

void UpdateHelicopterAltitude(std::int16_t unit, int) {
  fakes::Get().helicopter_updates.push_back(unit);
}

void SalPumpStep() {
  auto& state = fakes::Get();
  ++state.pump_steps;
  if (state.on_pump) state.on_pump(state.pump_steps);
}

std::int16_t PollMenuInput(int) {
  ++fakes::Get().polls;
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
