// Pictures written beside the test as PNGs for a person to look at: the orders screen on a sample
// battle (the map with both sides' units, the side panel's buttons, the overview and the unit
// panel and turn status line of the message bar), and the HQ menu of a company.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/map_scene.hpp"
#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/preferences_file.hpp"
#include "game/forces/unit_panel.hpp"
#include "game/orders/formation_browser.hpp"
#include "game/orders/orders_phase.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/overview_map.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/waits.hpp"
#include "game/shell/window_proc.hpp"
#include "platform/sal/sal.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

TEST(OrdersPicture, TheOrdersScreenOfASampleBattle) {
  test_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(map_scene::StartGraphics(dir.path(), 800, 600, &error)) << error;
  sal::SalUseBackend(sal::MakeNullBackend());
  ASSERT_TRUE(sal::SalStartUp("orders picture", nullptr));
  sal::SalSetWindowProc(MainWindowProc);
  map_scene::FillBusyMap(48, 36, 24);
  // Fighting units: men, speed, a gun and a firing range.
  gWeaponCache[1] = WeaponCacheRec{};
  gWeaponCache[1].InUse = 1;
  gWeaponCache[1].WeaponClass = 6;
  gWeaponCache[1].Range = 20;
  std::snprintf(gWeaponCache[1].Name, sizeof gWeaponCache[1].Name, "Gun");
  for (int unit = 0; unit < gUnitCount; ++unit) {
    UnitRec& u = gUnit[unit];
    u.Men = 6;
    u.Speed = 30;
    u.UnitSize = 2;
    u.Experience = 70;
    u.FireRange = 8;
    u.CommandLink = 2;
    u.Target = -1;
    for (int slot = 0; slot < 4; ++slot) u.WeaponCacheIndex[slot] = -1;
    u.WeaponCacheIndex[0] = 1;
    u.WeaponActive[0] = 1;
    u.Ammo[0][0] = 12;
    u.RateOfFire = 3;
  }
  gOverviewStale = 1;
  gGameStateInitialised = 1;
  gDelaysEnabled = 0;
  gComputerSide = 2;
  gScenario.CurrentTurn = 3;
  gScenario.BattleLength = 20;
  gScenario.Visibility = 12;
  gPref[pref::kMoveRadius] = 1;
  std::vector<sal::ScriptedMessage> script(30);
  script.push_back({sal::kWmChar, 'q', 0});
  script.insert(script.end(), 30, sal::ScriptedMessage{});
  script.push_back({sal::kWmChar, 'y', 0});
  sal::SalScriptInput(script);
  RunOrdersPhase(0);
  EXPECT_EQ(+gOrdersOutcome, 1);
  // The message bar as the player saw it before the question.
  DrawUnitPanel(gSelectedUnit, 0);
  DrawTurnStatusLine();
  const std::filesystem::path out = ORDERS_PICTURES_DIR;
  std::filesystem::create_directories(out);
  EXPECT_TRUE(WriteScreenPng((out / "orders_screen.png").string(), &error)) << error;
  sal::SalShutDown();
  map_scene::StopGraphics();
}

}  // namespace

namespace {

// A company of three platoons in the HQ menu, on the data kit's fonts and backgrounds.
TEST(OrdersPicture, TheHqMenuOfACompany) {
  test_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(map_scene::StartGraphics(dir.path(), 640, 480, &error)) << error;
  sal::SalUseBackend(sal::MakeNullBackend());
  ASSERT_TRUE(sal::SalStartUp("hq menu picture", nullptr));
  sal::SalSetWindowProc(MainWindowProc);
  map_scene::FillBusyMap(48, 36, 0);
  gDelaysEnabled = 0;
  gComputerSide = 2;
  gActiveSide = 0;
  gScenario.CurrentTurn = 0;
  static const char* const kNames[] = {"Company HQ", "Leopard 2A4", "Leopard 2A4", "Leopard 2A4",
                                       "Marder 1A3", "Rifles",      "Rifles",      "MG Team",
                                       "Marder 1A3", "Rifles",      "Milan Team"};
  static const int kFormation[] = {0, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3};
  static const char* const kFormationNames[] = {"Kampfgruppe", "Panzerzug 1", "Jaegerzug 2",
                                                "Jaegerzug 3"};
  for (int f = 0; f < 4; ++f) {
    FormRec& form = gForm[f];
    form = FormRec{};
    form.FormationInUse = 1;
    form.FormationSide = 0;
    form.Designation = static_cast<std::int16_t>(f);
    form.CommandLevel = f == 0 ? 1 : 0;
    form.HigherHq = f == 0 ? -1 : 0;
    std::snprintf(form.Name, sizeof form.Name, "%s", kFormationNames[f]);
    gFormCon[f] = 0;
  }
  int place[4] = {};
  for (int unit = 0; unit < 11; ++unit) {
    UnitRec& u = gUnit[unit];
    u = UnitRec{};
    u.InPlay = 1;
    u.Side = 0;
    u.UnitClass = static_cast<std::uint8_t>(unit >= 1 && unit <= 3 ? 13 : 1);
    u.IsVehicle = unit >= 1 && unit <= 3 ? 1 : 0;
    u.Speed = 30;
    u.Men = 8;
    u.CommandLink = static_cast<std::uint8_t>(unit % 3);
    u.Radio = static_cast<std::uint8_t>(unit % 2);
    u.Damage = static_cast<std::uint8_t>(unit == 6 ? 3 : 0);
    u.CarriedBy = u.FirstPassenger = u.Target = u.CrewLink = -1;
    u.TypeCacheIndex = -1;
    u.CoreUnit = 1;
    u.FormationIndex = static_cast<std::int16_t>(kFormation[unit]);
    u.FormationPlace = static_cast<std::uint8_t>(place[kFormation[unit]]++);
    std::snprintf(u.Name, sizeof u.Name, "%s", kNames[unit]);
    if (u.FormationPlace == 0) {
      FormRec& form = gForm[u.FormationIndex];
      form.FormationHq = static_cast<std::int16_t>(unit);
      form.FormationLeader = static_cast<std::int16_t>(unit);
      u.LeaderIndex = static_cast<std::int16_t>(unit);
      LeaderRec& l = gLeader[unit];
      l = LeaderRec{};
      l.LeaderInUse = 1;
      l.Rank = static_cast<std::uint8_t>(unit == 0 ? 5 : 3);
      l.RallyRating = 70;
      l.InfantryCommand = 65;
      l.ArtilleryCommand = 40;
      l.ArmourCommand = 75;
      std::snprintf(l.LeaderName, sizeof l.LeaderName, "%s", unit == 0 ? "Brandt" : "Keller");
    } else {
      u.LeaderIndex = -1;
    }
  }
  gUnitCount = 11;
  gUnit[7].Speed = 0;  // an immobile team shows its mark
  gUnit[7].IsVehicle = 1;
  gUnit[7].UnitClass = 13;
  // The HQ column's buttons fit their rows 20 pixels apart: a click just inside the top of the
  // second row's control button hands that row's platoon to the computer and nothing else.
  std::int32_t cx = 0, cy = 0;
  GetCentringOffsets(&cx, &cy);
  std::vector<sal::ScriptedMessage> script(30);
  script.push_back({sal::kWmMouseMove, 0, sal::PackPoint(cx + 62, cy + 61)});
  script.push_back({sal::kWmLButtonDown, 0, sal::PackPoint(cx + 62, cy + 61)});
  // A second ESC leaves the menu even when the click opened a screen of its own.
  for (int i = 0; i < 2; ++i) {
    script.insert(script.end(), 30, sal::ScriptedMessage{});
    script.push_back({sal::kWmKeyDown, sal::kVkEscape, 0});
  }
  sal::SalScriptInput(script);
  EXPECT_EQ(ShowFormationBrowser(0), 0);
  EXPECT_EQ(+gFormCon[0], 0);
  EXPECT_EQ(+gFormCon[1], 1);
  EXPECT_EQ(+gFormCon[2], 0);
  const std::filesystem::path out = ORDERS_PICTURES_DIR;
  std::filesystem::create_directories(out);
  EXPECT_TRUE(WriteScreenPng((out / "hq_menu.png").string(), &error)) << error;
  sal::SalShutDown();
  map_scene::StopGraphics();
}

}  // namespace
