#include "platform/sal/sal.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "platform/clock/clock.hpp"

namespace {

struct Seen {
  std::uint32_t message;
  std::uintptr_t w;
  std::intptr_t l;
};
std::vector<Seen> g_seen;
std::vector<std::uint32_t> g_timers;
int g_exits = 0;

std::intptr_t Record(std::uint32_t message, std::uintptr_t w, std::intptr_t l) {
  g_seen.push_back({message, w, l});
  return 0;
}
void OnTimer(std::uint32_t id) {
  g_timers.push_back(id);
}
void OnExit() {
  ++g_exits;
}

class SalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_seen.clear();
    g_timers.clear();
    g_exits = 0;
    previous_ = clocks::SetClock(&clock_);
  }
  void TearDown() override {
    sal::SalShutDown();
    clocks::SetClock(previous_);
  }
  void StartNull() {
    sal::SalUseBackend(sal::MakeNullBackend());
    ASSERT_TRUE(sal::SalStartUp("test", OnExit));
    ASSERT_TRUE(sal::SalCreateMainWindow({"test", ""}));
    sal::SalSetWindowProc(Record);
  }
  clocks::ManualClock clock_;
  clocks::Clock* previous_ = nullptr;
};

TEST_F(SalTest, PostedMessagesReachTheWindowProcedureOnlyInsideThePumpInOrder) {
  StartNull();
  sal::SalPostMessage(sal::kWmKeyDown, sal::kVkLeft, 0);
  sal::SalPostMessage(sal::kWmChar, 'a', 0);
  std::thread audio([] { sal::SalPostMessage(sal::kWmSoundEventBase + 20, 1, 0); });
  audio.join();
  EXPECT_TRUE(g_seen.empty());
  sal::SalPumpStep();
  ASSERT_EQ(g_seen.size(), 3u);
  EXPECT_EQ(g_seen[0].message, sal::kWmKeyDown);
  EXPECT_EQ(g_seen[0].w, sal::kVkLeft);
  EXPECT_EQ(g_seen[1].w, static_cast<std::uintptr_t>('a'));
  EXPECT_EQ(g_seen[2].message, 1054u);
  sal::SalPumpStep();
  EXPECT_EQ(g_seen.size(), 3u);
}

TEST_F(SalTest, TimersFireInsideThePumpEveryInterval) {
  StartNull();
  sal::SalSetTimer(1, 1000, OnTimer);
  sal::SalSetTimer(8, 1000, OnTimer);
  clock_.Advance(999);
  sal::SalPumpStep();
  EXPECT_TRUE(g_timers.empty());
  clock_.Advance(1);
  sal::SalPumpStep();
  EXPECT_EQ(g_timers, (std::vector<std::uint32_t>{1, 8}));
  sal::SalKillTimer(8);
  clock_.Advance(1000);
  sal::SalPumpStep();
  EXPECT_EQ(g_timers, (std::vector<std::uint32_t>{1, 8, 1}));
}

TEST_F(SalTest, APaletteChangeShowsAtTheNextPumpWithoutAPresent) {
  StartNull();
  std::vector<std::uint8_t> frame(4 * 3, 7);
  ASSERT_TRUE(sal::SalPresent(frame.data(), 4, 3, 4));
  sal::Rgb red{255, 0, 0};
  sal::SalSetPaletteEntries(7, 1, &red);
  EXPECT_EQ(sal::SalPalette()[7].r, 255);
  sal::SalSetPaletteEntries(300, 1, &red);  // out of range: ignored
  sal::SalPumpStep();
  std::vector<std::uint8_t> shown(12);
  EXPECT_TRUE(sal::SalBackend()->LastFrame(shown.data(), 4, 3));
  EXPECT_EQ(shown, frame);
}

TEST_F(SalTest, ShutDownHappensOnceAndStopsEverything) {
  StartNull();
  sal::SalSetTimer(1, 10, OnTimer);
  sal::SalShutDown();
  EXPECT_FALSE(sal::SalIsUp());
  sal::SalShutDown();
  clock_.Advance(100);
  sal::SalPumpStep();
  EXPECT_TRUE(g_timers.empty());
  EXPECT_FALSE(sal::SalPresent(nullptr, 1, 1, 1));
}

TEST_F(SalTest, SdlEventsBecomeKeyDownThenCharacterAndFramePixelPositions) {
  ASSERT_EQ(SDL_setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
  sal::SalUseBackend(sal::MakeSdlBackend());
  ASSERT_TRUE(sal::SalStartUp("test", OnExit));
  ASSERT_TRUE(sal::SalCreateMainWindow({"test", ""}));
  sal::SalSetWindowProc(Record);
  ASSERT_TRUE(sal::SalSetDisplayMode(640, 480, false));
  std::vector<std::uint8_t> frame(640 * 480, 3);
  EXPECT_TRUE(sal::SalPresent(frame.data(), 640, 480, 640));

  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_q;
  SDL_PushEvent(&e);
  SDL_Event t{};
  t.type = SDL_TEXTINPUT;
  std::strcpy(t.text.text, "q");
  SDL_PushEvent(&t);
  e.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&e);
  e.key.keysym.sym = SDLK_UP;
  SDL_PushEvent(&e);
  SDL_Event b{};
  b.type = SDL_MOUSEBUTTONDOWN;
  b.button.button = SDL_BUTTON_RIGHT;
  b.button.x = 100;
  b.button.y = 200;
  SDL_PushEvent(&b);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  sal::SalPumpStep();

  std::vector<std::pair<std::uint32_t, std::uintptr_t>> got;
  for (const Seen& s : g_seen) got.push_back({s.message, s.w});
  std::vector<std::pair<std::uint32_t, std::uintptr_t>> want = {
      {sal::kWmKeyDown, 'Q'}, {sal::kWmChar, 'q'},           {sal::kWmKeyDown, sal::kVkEscape},
      {sal::kWmChar, 27},     {sal::kWmKeyDown, sal::kVkUp}, {sal::kWmRButtonDown, 0}};
  EXPECT_EQ(got, want);
  ASSERT_FALSE(g_seen.empty());
  EXPECT_EQ(sal::PointX(g_seen.back().l), 100);
  EXPECT_EQ(sal::PointY(g_seen.back().l), 200);
  EXPECT_EQ(g_exits, 1);
}

}  // namespace
