// The purchase screens' tests: the toolkit on the null system layer with a manual clock, empty
// unit and formation tables, a battle of nation 12 in June 1985, and OOB images built by the test.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/setup_state.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/member_resolution.hpp"
#include "game/forces/purchase_state.hpp"
#include "game/forces/unit_costs.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/waits.hpp"
#include "game/shell/window_proc.hpp"
#include "platform/clock/clock.hpp"
#include "platform/files/files.hpp"
#include "platform/sal/sal.hpp"
#include "tests/game/oob_image_builder.hpp"
#include "tests/shell/toolkit_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace purchase_fixture {

inline constexpr int kNation = 12;

struct Point {
  int x, y;
};

// A test describes its units and formations with Type and Formation, calls Install to load them,
// scripts its input with Clicks and then opens the screen. Until Install runs, the descriptions
// exist only in oob_.
class PurchaseScreenTest : public toolkit_fixture::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    files::SetGameRoot(dir_.path());
    ASSERT_TRUE(InitMemoryPool(40000000));
    previous_clock_ = clocks::SetClock(&clock_);
    // Time advances without help from the test, so the screen's waits can finish.
    clock_.SetAutoStep(1);
    sal::SalUseBackend(sal::MakeNullBackend());
    ASSERT_TRUE(sal::SalStartUp("purchase screens", nullptr));
    sal::SalSetWindowProc(MainWindowProc);
    gDelaysEnabled = 0;
    // The reset comes before the assignments below, which would otherwise be lost with the old
    // state.
    ResetGameGlobals();
    ResetUnitCaches();
    for (int f = 0; f < kMaxForms; ++f) ClearFormation(f);
    gPref[pref::kCountryExp] = 0;
    gPref[pref::kTroopQuality] = 70;
    gScenario.SideNation[0] = kNation;
    gScenario.SideNation[1] = 11;
    gScenario.SideMission[0] = 3;  // defends
    gScenario.SideMission[1] = 0;
    gScenario.BattleMonth = 6;
    gScenario.BattleYear = 85;
    gAllowed = 2000;
    gActiveSide = 0;
    // The special purchase modes start switched off, and a test turns on the one it is about.
    gEditorMode = 0;
    gArtySupportMode = 0;
    gExpandCoreMode = 0;
    gHideBuyExit = 0;
    gCoreBuyRestriction = 0;
    gCapturedPurchase = 0;
  }
  void TearDown() override {
    sal::SalScriptInput({});
    sal::SalShutDown();
    // The global clock must stop pointing at clock_ before the fixture is destroyed.
    clocks::SetClock(previous_clock_);
    // Pool memory is handed back before the pool itself is freed.
    gScreenShapeFile = PoolFree(gScreenShapeFile);
    FreeMemoryPool();
    gDelaysEnabled = 1;
    gEditorMode = 0;
    ToolkitTest::TearDown();
  }
  void Type(int t, int cls, const char* name, int cost, int nation = kNation) {
    oob_.DatedUnit(t, static_cast<std::uint8_t>(cls), cost, nation);
    oob_.Name(oob_layout::kUnitName, t, name);
  }
  // Members are type numbers in slot order. The nation is stored as a byte, separately from the
  // nation of each unit type.
  void Formation(int f, std::initializer_list<int> members, const char* name,
                 int nation = kNation) {
    oob_.Formation(f, 0, members);
    oob_.Name(oob_layout::kFormName, f, name);
    oob_.Byte(oob_layout::kFormCountry, f, static_cast<std::uint8_t>(nation));
  }
  // Writes the nation's OOB file and loads it.
  void Install(int nation = kNation) {
    oob_.WriteNation(dir_.path(), nation);
    // The tables for side 0 are built after the image is in place, as they are drawn from it. A
    // failed ASSERT leaves just this helper, and the test body carries on.
    ASSERT_TRUE(InstallOobImage(nation, oob_.bytes().data(), oob_.bytes().size()));
    ASSERT_TRUE(BuildAvailableTypeTables(0));
  }
  // Scripts the clicks for the screen the test runs next.
  static void Clicks(const std::vector<Point>& clicks) {
    std::vector<sal::ScriptedMessage> script;
    for (const Point& p : clicks) script.push_back(Click(p.x, p.y));
    Script(script);
  }

  test_support::TempDir dir_;
  test_oob::ImageBuilder oob_;
  clocks::ManualClock clock_;
  clocks::Clock* previous_clock_ = nullptr;
};

}  // namespace purchase_fixture
