// A screen test of a shot: a tank fires high explosive at an infantry squad on a sample map. The
// messages the player reads are kept, and the frame of the explosion (the one that differs most
// from the map before the shot around the target) is written as a PNG beside the test.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/map_scene.hpp"
#include "datakit/unit_icons.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/random.hpp"
#include "game/data/text_output.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/shell/battle_messages.hpp"
#include "game/shell/battle_screen_hooks.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/waits.hpp"
#include "platform/gfx8/buffers.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

constexpr int kTank = 0;
constexpr int kSquad = 1;
constexpr int kGun = 1;

// Overwrites the whole unit record, so anything particular to one unit, such as its gun,
// ammunition or target, has to be set after this call.
void Place(int unit, int side, int cls, int icon, int x, int y, const char* name) {
  UnitRec& u = gUnit[unit];
  u = UnitRec{};
  u.InPlay = 1;
  u.Side = static_cast<std::uint8_t>(side);
  u.UnitClass = static_cast<std::uint8_t>(cls);
  u.Icon = static_cast<std::int16_t>(icon);
  u.Men = 9;
  u.UnitSize = 3;
  u.Experience = 70;
  u.Morale = 70;
  u.Speed = 10;
  u.FireRange = 99;
  // The links need -1 because 0 is a real index: a zeroed link would name the tank, which is unit
  // 0.
  u.CarriedBy = u.FirstPassenger = u.FormationIndex = u.Target = u.CrewLink = -1;
  u.LeaderIndex = u.TypeCacheIndex = -1;
  for (int s = 0; s < 4; ++s) u.WeaponCacheIndex[s] = -1;
  u.PullBackDirection = 9;
  std::snprintf(u.Name, sizeof u.Name, "%s", name);
  gLoc[unit] = LocRec{};
  MoveMapObject(unit, x, y);
  SetUnitMapIcons(side, unit);
  // The count only grows, so placing units 0 and 1 leaves it at 2 or more in either order.
  gUnitCount = static_cast<std::int16_t>(std::max<int>(gUnitCount, unit + 1));
}

TEST(FirePicture, ATankShellBurstsAmongInfantry) {
  test_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(map_scene::StartGraphics(dir.path(), 800, 600, &error)) << error;
  map_scene::FillBusyMap(40, 30, 0);
  // Takes every object off its hex. This must come before Place, whose positions it would
  // otherwise wipe out.
  for (int object = 0; object < loc_slot::kCount; ++object) gLoc[object].X = gLoc[object].Y = -1;
  gDelaysEnabled = 0;
  gPref[pref::kAnimation] = 1;
  gPref[pref::kAnimationLevel] = 1;
  gPref[pref::kAmmoLimit] = 1;
  gPref[pref::kTankToughness] = gPref[pref::kTankToughness + 1] = 100;
  gPref[pref::kMessageDelay] = -1;
  // The units are on sides 0 and 1, so neither side's number matches this one.
  gComputerSide = 2;
  gScenario.Visibility = 30;
  gScenario.CurrentTurn = 2;
  gRangeUnits = 1;
  // Both units on open ground.
  for (int x = 8; x <= 16; ++x) {
    for (int y = 10; y <= 14; ++y) {
      // The cleared block, columns 8 to 16 and rows 10 to 14, holds the tank at 9,12, the squad at
      // 14,12 and the ground between them.
      gBlock[x][y].HexFlags = 0;
      gBlock[x][y].GroundHeight = 0;
      gBlock[x][y].SmokeLevel = 0;
    }
  }
  WeaponCacheRec& w = gWeaponCache[kGun];
  std::memset(static_cast<void*>(&w), 0, sizeof w);
  std::snprintf(w.Name, sizeof w.Name, "105mm L7");
  w.InUse = 1;
  w.WeaponClass = 6;
  w.WarheadSize = 5;
  w.HePen = 4;
  w.ApPen = 20;
  w.HeKill = 9;
  w.Accuracy = 30;
  w.Range = 40;
  Place(kTank, 0, 13, kit_icon::kMediumTank, 9, 12, "Leopard");
  gUnit[kTank].IsVehicle = 1;
  gUnit[kTank].HardTarget = 1;
  // Slot 0 points at the weapon record filled in above; the other three slots keep the -1 from
  // Place.
  gUnit[kTank].WeaponCacheIndex[0] = kGun;
  gUnit[kTank].WeaponActive[0] = 1;
  gUnit[kTank].Ammo[0][0] = 20;
  gUnit[kTank].RateOfFire = 4;
  Place(kSquad, 1, 1, kit_icon::kInfantry, 14, 12, "Rifles");
  // FireAtTarget is not handed the squad, so the tank's record has to name it before the shot.
  gUnit[kTank].Target = kSquad;

  InstallBattleScreenHooks();
  // Emptied just before the shot so that the first logged line can be checked as the firing line.
  ResetBattleMessageLog();
  SetZoomLevel(1);
  CentreMapOn(12, 12, 0, 0);
  RedrawMap(1, 0);
  const gfx8::BufferView screen = gfx8::GetBufferView(gMainBuffer);
  ASSERT_NE(screen.pixels, nullptr);
  const std::size_t size = static_cast<std::size_t>(screen.width) * screen.height;
  // A copy, not a pointer: the shot draws into the same buffer, and the frames need the untouched
  // map to be compared with.
  const std::vector<std::uint8_t> before(screen.pixels, screen.pixels + size);
  int cx = 0, cy = 0;
  // The hex is given relative to the view's origin, so the map must be centred first. The result
  // is relative to the map pane, hence the pane's corner added below.
  HexOffsetToScreenCentre(14 - gViewOriginX, 12 - gViewOriginY, &cx, &cy);
  cx += gPaneRect[kPaneMap].x0;
  cy += gPaneRect[kPaneMap].y0;

  // Every frame presented during the shot is scored by the pixels changed near the target. The
  // fire panel (the top line) is seen filled with colour 14 with the weapon line in ink 1, and
  // the message pane shows its lines in ink 14.
  std::vector<std::uint8_t> best;
  // Below any real score, so the first usable frame is kept even if nothing in it has changed.
  int best_score = -1;
  int frames = 0;
  bool panel_seen = false;
  bool message_ink_seen = false;
  const ScreenAreaRec panel = gPaneRect[kPaneTopLine];
  const ScreenAreaRec messages = gPaneRect[kPaneMessage];
  gfx8::SetPresentHook([&](const gfx8::BufferView& view) {
    ++frames;
    // Frames of another size still count as presented but are not scored, since the pixel index
    // into the earlier map would no longer match.
    if (view.pixels == nullptr || static_cast<std::size_t>(view.width) * view.height != size) {
      return;
    }
    auto count = [&](const ScreenAreaRec& r, int colour) {
      int n = 0;
      // The rectangle's far edges count as inside it, and the limits are clipped to the frame.
      for (int y = std::max<int>(r.y0, 0); y <= std::min<int>(r.y1, view.height - 1); ++y) {
        for (int x = std::max<int>(r.x0, 0); x <= std::min<int>(r.x1, view.width - 1); ++x) {
          n += view.pixels[static_cast<std::size_t>(y) * view.width + x] == colour ? 1 : 0;
        }
      }
      return n;
    };
    // The 1 is added because both edges are inside: columns 0 to 9 make 10.
    const int panel_pixels = (std::min<int>(panel.x1, view.width - 1) - panel.x0 + 1) *
                             (std::min<int>(panel.y1, view.height - 1) - panel.y0 + 1);
    // Fill and ink must be found in the same frame; a filled panel without its text does not pass.
    if (count(panel, 14) > panel_pixels / 2 && count(panel, 1) > 20) panel_seen = true;
    if (count(messages, 14) > 20) message_ink_seen = true;
    int score = 0;
    // An 80 by 80 pixel window centred on the target, clipped at the frame's edges, so a score is
    // at most 6400.
    for (int y = std::max(cy - 40, 0); y < std::min(cy + 40, view.height); ++y) {
      for (int x = std::max(cx - 40, 0); x < std::min(cx + 40, view.width); ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * view.width + x;
        if (view.pixels[i] != before[i]) ++score;
      }
    }
    // Strictly greater, so the earliest of equal frames wins: scores of 0, 120 and 120 keep the
    // second.
    if (score > best_score) {
      best_score = score;
      best.assign(view.pixels, view.pixels + size);
    }
  });
  // A fixed seed, set right before the shot, makes the random draws the same on each run.
  SeedRandom(5);
  FireAtTarget(kTank, -1);
  // The hook refers to local variables and would go on replacing the best frame, so it is removed
  // as soon as the shot is over.
  gfx8::SetPresentHook({});

  EXPECT_EQ(gShotFired, 1);
  EXPECT_GT(frames, 3);
  EXPECT_TRUE(panel_seen);
  EXPECT_TRUE(message_ink_seen);
  EXPECT_EQ(gTextColours[0][kTextInkEntry], 10);
  EXPECT_GT(best_score, 50);
  const std::vector<std::string>& log = BattleMessageLog();
  // Stops the test here on an empty log, because front() needs at least one line.
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "Leopard firing at Rifles");
  bool range_line = false;
  // The match is exact, down to the two line breaks. The units stand five columns apart, so 250
  // metres makes 50 metres a column.
  for (const std::string& line : log) range_line = range_line || line == "range 250 metres\n\n";
  EXPECT_TRUE(range_line);

  const std::filesystem::path out = FIRE_PICTURES_DIR;
  std::filesystem::create_directories(out);
  std::ofstream text(out / "fire_messages.txt");
  for (const std::string& line : log) text << line << "\n";
  ASSERT_FALSE(best.empty());
  // WriteScreenPng is given no pixels, so the kept frame is put back into the main buffer first.
  // The sizes agree because only frames of this size were kept.
  std::memcpy(screen.pixels, best.data(), size);
  EXPECT_TRUE(WriteScreenPng((out / "fire_explosion.png").string(), &error)) << error;
  RemoveBattleScreenHooks();
  // Comes last because the picture above is written from the graphics buffer.
  map_scene::StopGraphics();
}

}  // namespace
