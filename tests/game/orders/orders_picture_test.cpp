// A picture of the orders screen on a sample battle, written beside the test as a PNG for a person
// to look at: the map with both sides' units, the side panel's buttons, the overview and the unit
// panel and turn status line of the message bar.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/map_scene.hpp"
#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/waits.hpp"
#include "game/orders/orders_phase.hpp"
#include "game/orders/unit_panel.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/overview_map.hpp"
#include "game/shell/screen_present.hpp"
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
