// Stand-ins for the services of subsystems not built yet that the forces rules call; each counts
// its calls so a test can see the order of a preparation.
#include "tests/game/forces/stand_ins.hpp"

#include "game/ai/computer_purchase.hpp"
#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/forces/auxiliaries.hpp"
#include "game/forces/formation_deletion.hpp"
#include "game/forces/region_choice.hpp"
#include "game/forces/reinforcements.hpp"
#include "game/mapgen/map_finishing.hpp"
#include "game/rules/target_kinds.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/startup.hpp"

// The game section of the configuration file, as start-up reads it.
game_config::GameSettings gGameSettings;
std::uint8_t gEditorMode = 0;
std::uint8_t gPicklistRoleFlag = 0;
std::uint8_t gForceBroken[2] = {};
std::int16_t gActiveSide = 0;

// Weak, so if the real function is linked into the same binary the linker takes that one and
// nothing is recorded here. The same holds for the other weak functions below.
__attribute__((weak)) void SetMouseCursor(const void*, int kind) {
  forces_stand_ins::Get().cursors.push_back(kind);
}

__attribute__((weak)) void BuyComputerForceByPicklist(int side, int nation) {
  // gAllowed is copied into the record before the callback runs, so a callback that spends money
  // does not change what the test reads as the sum allowed at the call.
  auto& calls = forces_stand_ins::Get();
  calls.picklist_buys.push_back({side, nation, gAllowed});
  if (calls.on_picklist_buy) calls.on_picklist_buy(side);
}
char gLeaderNames[100][100][16] = {};

// Men and guns by their class kind.
__attribute__((weak)) std::uint8_t IsInfantryOrGunTarget(std::int16_t unit) {
  // The range is checked before gUnit is indexed, so -1 or kMaxUnits gives 0 and reads no record.
  if (unit < 0 || unit >= kMaxUnits) return false;
  const int kind = gClassKind[gUnit[unit].UnitClass];
  return kind == kKindFoot || kind == kKindFootSupport || kind == kKindGun;
}

namespace forces_stand_ins {

Calls& Get() {
  // Built on the first call, so it is ready even for a caller that runs during static
  // initialisation. All the callers share this one record, and its entries pile up from test to
  // test until Reset() assigns an empty one.
  static Calls calls;
  return calls;
}

}  // namespace forces_stand_ins

__attribute__((weak)) void ResetMapBorder() {
  forces_stand_ins::Get().order.push_back("ResetMapBorder");
}

__attribute__((weak)) void FinishWaterHexes() {
  forces_stand_ins::Get().order.push_back("FinishWaterHexes");
}

__attribute__((weak)) void RebuildBuildingFlags() {
  forces_stand_ins::Get().order.push_back("RebuildBuildingFlags");
}

// Only the unit is kept; the first argument is dropped, so a test cannot check it here.
__attribute__((weak)) void SetUnitMapIcons(int, int unit) {
  forces_stand_ins::Get().map_icons.push_back(unit);
}

__attribute__((weak)) void ShowMissionSummary(int side) {
  forces_stand_ins::Get().summaries.push_back(side);
}

__attribute__((weak)) void ShowReinforcementArrivalMessage(int unit) {
  forces_stand_ins::Get().arrival_messages.push_back(unit);
}

__attribute__((weak)) void ShowAuxiliaryNotice(int code) {
  forces_stand_ins::Get().notices.push_back(code);
}

// The answer is true whatever the text, so the calling rule carries on as after an accepted
// message.
__attribute__((weak)) bool ShowPurchasePopUp(const char* text, int) {
  forces_stand_ins::Get().pop_ups.emplace_back(text);
  return true;
}

__attribute__((weak)) int AskPurchaseQuestion(const char* text) {
  // Each question gets the same answer until the test changes it; after Reset() that is 0.
  // Questions and plain messages share pop_ups, in the order in which they came.
  auto& calls = forces_stand_ins::Get();
  calls.pop_ups.emplace_back(text);
  return calls.answer;
}
