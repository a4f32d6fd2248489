#include "game/shell/animations.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/random.hpp"
#include "game/data/resource_cache.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/startup.hpp"
#include "game/shell/terrain_cache.hpp"
#include "platform/clock/clock.hpp"
#include "platform/files/files.hpp"
#include "platform/gfx8/buffers.hpp"
#include "sprites/shp_writer.hpp"
#include "tests/shell/toolkit_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

constexpr int kFrameSide = 4;
constexpr int kBackground = 7;

// A shape of `frames` solid 4 x 4 frames, frame i in colour 100 + i.
std::vector<std::uint8_t> MakeShape(int frames) {
  std::vector<sprites::ShpWriterImage> images;
  for (int i = 0; i < frames; ++i) {
    sprites::ShpWriterImage image;
    image.pixels =
        sprites::IndexedImage(kFrameSide, kFrameSide, static_cast<std::uint8_t>(100 + i));
    images.push_back(image);
  }
  sprites::ShpBuildResult built = sprites::BuildShpFile(images);
  EXPECT_TRUE(built.ok) << built.error;
  return built.bytes;
}

class AnimationTest : public toolkit_fixture::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    ResetGameGlobals();
    ASSERT_TRUE(InitMemoryPool(8 << 20));
    StopAllAnimations();
    previousRoot_ = files::GameRoot();
    files::SetGameRoot(dir_.path());
    gPref[pref::kAnimation] = 1;
    gScreenSettings = {};
    gShotSound = 0;
    gMaxX = 160;
    gMaxY = 200;
    ResetMapViewState();
    SetZoomLevel(4);
    shape_ = MakeShape(16);
    clock_.SetAutoStep(1);
    gfx8::Fill(gPane[kPaneMap], kBackground);
    gfx8::SetPresentHook([this](const gfx8::BufferView& view) { OnPresent(view); });
    baseline_ = GetPoolUsedTotal();
  }

  void TearDown() override {
    StopAllAnimations();
    FreeResourceCache();
    FreeMemoryPool();
    files::SetGameRoot(previousRoot_);
    ToolkitTest::TearDown();
  }

  // Records the time of each present and the colour at the probe point of the map pane.
  void OnPresent(const gfx8::BufferView& view) {
    times_.push_back(clock_.Counter() / 1000);
    const int x = gPaneRect[kPaneMap].x0 + probeX_;
    const int y = gPaneRect[kPaneMap].y0 + probeY_;
    colours_.push_back(view.pixels[static_cast<std::size_t>(y * view.width + x)]);
    if (onPresent_) onPresent_(static_cast<int>(times_.size()));
  }

  void WriteGameFile(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories((dir_ / relative).parent_path());
    test_support::WriteBytes(dir_ / relative, bytes);
  }

  ShapeHandle Shape() const { return ShapeHandle(shape_.data(), shape_.size()); }

  test_support::TempDir dir_;
  std::filesystem::path previousRoot_;
  clocks::ManualClock clock_;
  clocks::ScopedClock scoped_{&clock_};
  std::vector<std::uint8_t> shape_;
  std::vector<std::uint64_t> times_;
  std::vector<int> colours_;
  std::function<void(int)> onPresent_;
  int probeX_ = 100, probeY_ = 100;
  std::int32_t baseline_ = 0;
};

// A hand-made list: frames 0..n-1 with the given delays, linked in order.
std::vector<AnimStepRec> StepList(const std::vector<int>& delays) {
  std::vector<AnimStepRec> steps(delays.size());
  for (std::size_t i = 0; i < delays.size(); ++i) {
    steps[i] = AnimStepRec{static_cast<std::int16_t>(i),
                           static_cast<std::int16_t>(delays[i]),
                           0,
                           0,
                           static_cast<std::int16_t>(i + 1 < delays.size() ? i + 1 : -1),
                           65536,
                           65536,
                           0};
  }
  return steps;
}

TEST_F(AnimationTest, SingleAnimationStepsOncePerTickWhateverItsDelays) {
  gScreenSettings.graph_delay = 20;
  std::vector<AnimStepRec> steps = StepList({5, 9, 1, 30});
  ASSERT_EQ(
      StartAnimation(gPane[kPaneMap], probeX_, probeY_, 3, steps.data(), 12, 0, nullptr, Shape()),
      0);
  EXPECT_TRUE(AnimationsActive());
  PlayAnimations();
  EXPECT_FALSE(AnimationsActive());
  // Four drawn steps, then the pass that finds the list ended; the snapshot shows between.
  EXPECT_EQ(times_, (std::vector<std::uint64_t>{0, 20, 40, 60, 80}));
  EXPECT_EQ(colours_, (std::vector<int>{100, 101, 102, 103, kBackground}));
  // The map pane is left as the snapshot was.
  EXPECT_EQ(gfx8::GetPixel(gPane[kPaneMap], probeX_, probeY_), kBackground);
}

TEST_F(AnimationTest, LaterEntriesWaitTheirTicksWhileTheHeadSteps) {
  gScreenSettings.graph_delay = 10;
  std::vector<AnimStepRec> first = StepList({1, 1, 1, 1, 1, 1});
  std::vector<AnimStepRec> second = StepList({1, 1});
  ASSERT_EQ(StartAnimation(gPane[kPaneMap], 300, 300, 0, first.data(), 0, 0, nullptr, Shape()), 0);
  // Drawn above the first (layer 1), at the probe; due only on the third pass.
  ASSERT_EQ(
      StartAnimation(gPane[kPaneMap], probeX_, probeY_, 0, second.data(), 3, 1, nullptr, Shape()),
      1);
  PlayAnimations();
  ASSERT_GE(colours_.size(), 5u);
  EXPECT_EQ(colours_[0], kBackground);
  EXPECT_EQ(colours_[1], kBackground);
  EXPECT_EQ(colours_[2], 100);
  EXPECT_EQ(colours_[3], 101);
  EXPECT_EQ(colours_[4], kBackground);
  EXPECT_EQ(ActiveAnimationCount(), 0);
}

TEST_F(AnimationTest, LatePassIsNotFollowedByCatchUpPasses) {
  gScreenSettings.graph_delay = 20;
  std::vector<AnimStepRec> steps = StepList({1, 1, 1, 1, 1});
  ASSERT_EQ(StartAnimation(gPane[kPaneMap], 50, 50, 0, steps.data(), 0, 0, nullptr, Shape()), 0);
  // The second pass takes five ticks.
  onPresent_ = [this](int pass) {
    if (pass == 2) clock_.Advance(100);
  };
  PlayAnimations();
  EXPECT_EQ(times_, (std::vector<std::uint64_t>{0, 20, 140, 160, 180, 200}));
}

TEST_F(AnimationTest, SlotTableAndFailuresAndOwnedMemory) {
  std::vector<AnimStepRec> steps = StepList({1, 1});
  for (int i = 0; i < kAnimSlots; ++i) {
    AnimStepRec* owned = MakeAnimationSteps(0, 1, 3, 65536, 65536);
    ASSERT_NE(owned, nullptr);
    ASSERT_EQ(StartAnimation(gPane[kPaneMap], i, i, 0, owned, i, 0, nullptr, Shape()), i);
  }
  GiveStepsToSlots(-1);
  EXPECT_EQ(ActiveAnimationCount(), kAnimSlots);
  EXPECT_EQ(StartAnimation(gPane[kPaneMap], 0, 0, 0, steps.data(), 0, 0, nullptr, Shape()), -1);
  // Ending the slots frees the step lists they were given.
  StopAllAnimations();
  EXPECT_EQ(ActiveAnimationCount(), 0);
  EXPECT_EQ(GetPoolUsedTotal(), baseline_);

  // A missing animation file, a named file that is missing, and frame hooks off.
  EXPECT_EQ(StartAnimation(gPane[kPaneMap], 0, 0, 7, steps.data(), 0, 0, nullptr, {}), -1);
  EXPECT_EQ(StartAnimation(gPane[kPaneMap], 0, 0, 0, steps.data(), 0, 0, "game data/none.shp", {}),
            -1);
  gFrameHooksOn = 0;
  EXPECT_EQ(StartAnimation(gPane[kPaneMap], 0, 0, 0, steps.data(), 0, 0, nullptr, Shape()), -1);
  gFrameHooksOn = 1;
  EXPECT_EQ(ActiveAnimationCount(), 0);
  EXPECT_EQ(GetAnimSlot(0).active, 0);
  EXPECT_EQ(GetPoolUsedTotal(), baseline_);

  // The numbered file is loaded into the pool and freed when the animation ends.
  WriteGameFile("game data/Graphics/anim0007.shp", shape_);
  ASSERT_EQ(StartAnimation(gPane[kPaneMap], probeX_, probeY_, 7, steps.data(), 0, 0, nullptr, {}),
            0);
  EXPECT_GT(GetPoolUsedTotal(), baseline_);
  PlayAnimations();
  EXPECT_EQ(colours_, (std::vector<int>{100, 101, kBackground}));
  EXPECT_EQ(GetPoolUsedTotal(), baseline_);
}

TEST_F(AnimationTest, MakeAnimationStepsLinksFramesInOrder) {
  AnimStepRec* steps = MakeAnimationSteps(5, 3, 4, 1000, 2000);
  ASSERT_NE(steps, nullptr);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(static_cast<int>(steps[i].frame), 5 + i);
    EXPECT_EQ(static_cast<int>(steps[i].delay), 3);
    EXPECT_EQ(static_cast<int>(steps[i].next), i < 3 ? i + 1 : -1);
    EXPECT_EQ(static_cast<int>(steps[i].xScale), 1000);
    EXPECT_EQ(static_cast<int>(steps[i].yScale), 2000);
    EXPECT_EQ(static_cast<int>(steps[i].dx), 0);
    EXPECT_EQ(static_cast<int>(steps[i].angle), 0);
  }
  PoolFree(steps);
  EXPECT_EQ(MakeAnimationSteps(0, 1, 0, 65536, 65536), nullptr);
  EXPECT_EQ(MakeAnimationSteps(0, 1, 1 << 20, 65536, 65536), nullptr);
}

TEST_F(AnimationTest, ShotFromOffScreenFirerStartsWhereTheLineEntersTheMap) {
  WriteGameFile("game data/Graphics/anim0000.shp", shape_);
  gViewOriginX = 50;
  gViewOriginY = 50;
  gScreenSettings.default_speed = 30;
  int tx = -1, ty = -1;
  // Firer 30 hexes left of the view, target inside it, on the same row.
  ASSERT_EQ(BuildShotAnimation(20, 54, 55, 54, 1, 1500, -1, &tx, &ty), 2);
  const int w = HexColumnStep();
  EXPECT_EQ(tx, 5 * w + (w + 1) / 2);
  EXPECT_EQ(ty, 4 * HexRowStep() + (ZoomByte(2) + 1) / 2);
  ASSERT_EQ(ActiveAnimationCount(), 1);
  const AnimSlotRec& slot = GetAnimSlot(0);
  EXPECT_EQ(slot.x, -30 * w + (w + 1) / 2);
  EXPECT_EQ(slot.y, ty);
  ASSERT_NE(slot.steps, nullptr);
  // The first position lies on the map pane's left edge; the projectile then moves toward the
  // target by the spacing each step, and the list ends with the end frame.
  const AnimStepRec* s = slot.steps;
  EXPECT_EQ(slot.x + s[0].dx, 0);
  EXPECT_EQ(slot.y + s[0].dy, ty);
  int i = 0;
  for (; s[i].frame != kAnimEndFrame; ++i) {
    EXPECT_EQ(static_cast<int>(s[i].frame), 0);
    EXPECT_EQ(static_cast<int>(s[i].angle), 0);
    EXPECT_EQ(slot.x + s[i].dx, 30 * i);
    ASSERT_LT(i, 100);
  }
  EXPECT_EQ(static_cast<int>(s[i].next), -1);
  EXPECT_LT(slot.x + s[i - 1].dx, tx);
  EXPECT_GT(slot.x + s[i - 1].dx + 2 * 30, tx);
  PlayAnimations();
  EXPECT_EQ(static_cast<int>(times_.size()), i + 2);
  EXPECT_EQ(GetPoolUsedTotal(), baseline_);
}

TEST_F(AnimationTest, ShotOutcomes) {
  WriteGameFile("game data/Graphics/anim0000.shp", shape_);
  int tx = 0, ty = 0;
  // Same hex: the impact only.
  EXPECT_EQ(BuildShotAnimation(3, 3, 3, 3, 1, 1500, -1, &tx, &ty), 1);
  // A hex off the map, a unit beyond the unit count, animations off.
  EXPECT_EQ(BuildShotAnimation(3, 3, 160, 3, 1, 1500, -1, &tx, &ty), 0);
  gUnitCount = 2;
  EXPECT_EQ(BuildShotAnimation(-1, -2, 0, 0, 1, 1500, -1, &tx, &ty), 0);
  gPref[pref::kAnimation] = 0;
  EXPECT_EQ(BuildShotAnimation(1, 1, 5, 5, 1, 1500, -1, &tx, &ty), 0);
  gPref[pref::kAnimation] = 1;
  EXPECT_EQ(ActiveAnimationCount(), 0);
  // Machine-gun fire flies in three streams; a missile class flies frame 2.
  EXPECT_EQ(BuildShotAnimation(1, 1, 5, 5, 1, 1561, -1, &tx, &ty), 2);
  EXPECT_EQ(ActiveAnimationCount(), 3);
  EXPECT_EQ(static_cast<int>(GetAnimSlot(2).steps[0].frame), 1);
  StopAllAnimations();
  gWeaponCache[4].WeaponClass = 13;
  EXPECT_EQ(BuildShotAnimation(1, 1, 5, 5, 1, 1561, 4, &tx, &ty), 2);
  EXPECT_EQ(ActiveAnimationCount(), 1);
  EXPECT_EQ(static_cast<int>(GetAnimSlot(0).steps[0].frame), 2);
  gWeaponCache[4] = WeaponCacheRec{};
  StopAllAnimations();
  EXPECT_EQ(GetPoolUsedTotal(), baseline_);
}

struct ShotCase {
  const char* what;
  int weapon;
  std::uint8_t weaponClass, warhead, heKill;
  int bursts;
};

TEST_F(AnimationTest, ShotThenImpactBurstsByWeapon) {
  ASSERT_TRUE(InitShapeResourceCache());
  WriteGameFile("game data/Graphics/anim0000.shp", shape_);
  WriteGameFile("Game Data/Graphics/icon0015.shp", MakeShape(20));
  const ShotCase cases[] = {
      {"no weapon", -1, 0, 0, 0, 1},
      {"blast weapon", 7, 3, 2, 6, 4},
      {"kill below three times the warhead", 7, 3, 2, 5, 1},
      {"warhead 1", 7, 3, 1, 9, 1},
      {"missile", 7, 13, 2, 6, 1},
  };
  int most = 0;
  onPresent_ = [&most](int) { most = std::max(most, ActiveAnimationCount()); };
  for (const ShotCase& c : cases) {
    gWeaponCache[7].WeaponClass = c.weaponClass;
    gWeaponCache[7].WarheadSize = c.warhead;
    gWeaponCache[7].HeKill = c.heKill;
    most = 0;
    times_.clear();
    AnimateShot(1, 1, 6, 6, 1, 1503, c.weapon);
    EXPECT_EQ(most, c.bursts) << c.what;
    EXPECT_EQ(ActiveAnimationCount(), 0) << c.what;
    // The projectile passes come first, the impact after them.
    EXPECT_GT(times_.size(), 15u) << c.what;
  }
  gWeaponCache[7] = WeaponCacheRec{};
  // With the animation preference off nothing is shown.
  gPref[pref::kAnimation] = 0;
  times_.clear();
  AnimateShot(1, 1, 6, 6, 1, 1503, -1);
  AnimateExplosion(100, 100, 1503, 1, 0, 1);
  EXPECT_TRUE(times_.empty());
}

TEST_F(AnimationTest, FourBurstsWithScatterOneLandWithinHalfAHex) {
  ASSERT_TRUE(InitShapeResourceCache());
  WriteGameFile("Game Data/Graphics/icon0015.shp", MakeShape(20));
  gScreenSettings.shell_exp_delay_multi = 3;
  SeedRandom(12345);
  ASSERT_EQ(HexColumnStep(), 52);
  const int x = 200, y = 150;
  int minDx = 0, maxDx = 0;
  for (int round = 0; round < 40; ++round) {
    gShotSound = 0;
    AnimateExplosion(x, y, 1503, 4, 1, 0);
    ASSERT_EQ(ActiveAnimationCount(), 4 * (round % 2 + 1));
    EXPECT_EQ(gShotSound, 2);
    for (int slot = 4 * (round % 2); slot < 4 * (round % 2 + 1); ++slot) {
      const AnimSlotRec& s = GetAnimSlot(slot);
      EXPECT_LE(std::abs(s.x - x), 26);
      EXPECT_LE(std::abs(s.y - y), 26);
      minDx = std::min(minDx, s.x - x);
      maxDx = std::max(maxDx, s.x - x);
      ASSERT_NE(s.steps, nullptr);
      EXPECT_EQ(static_cast<int>(s.steps[0].frame), 3);
      EXPECT_EQ(static_cast<int>(s.steps[13].frame), kAnimEndFrame);
      EXPECT_EQ(static_cast<int>(s.steps[0].delay), slot % 4 == 0 ? 1 : 3);
    }
    if (round % 2 == 1) StopAllAnimations();
  }
  // The bursts really are scattered over the whole range.
  EXPECT_LE(minDx, -20);
  EXPECT_GE(maxDx, 20);
  // A single burst sits on the point; the cluster bomblet sprite has 31 steps.
  AnimateExplosion(x, y, 1503, 1, 1, 0);
  EXPECT_EQ(GetAnimSlot(0).x, x);
  EXPECT_EQ(GetAnimSlot(0).y, y);
  StopAllAnimations();
  WriteGameFile("Game Data/Graphics/icon0064.shp", MakeShape(20));
  AnimateExplosion(x, y, 6415, 12, 1, 0);
  EXPECT_EQ(ActiveAnimationCount(), 9);
  EXPECT_EQ(static_cast<int>(GetAnimSlot(0).steps[30].frame), kAnimEndFrame);
  EXPECT_EQ(static_cast<int>(GetAnimSlot(0).steps[29].frame), 15 + 29);
  // Played with sound: the queued bursts are stopped and the new one runs to its end.
  AnimateExplosion(x, y, 1503, 1, 0, 1);
  EXPECT_EQ(ActiveAnimationCount(), 0);
  EXPECT_EQ(times_.size(), 15u);
  // A missing icon file queues nothing.
  AnimateExplosion(x, y, 1703, 4, 1, 0);
  EXPECT_EQ(ActiveAnimationCount(), 0);
}

}  // namespace
