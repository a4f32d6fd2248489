#include "platform/sal/sal.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/clock/clock.hpp"
#include "platform/sal/renderer_choice.hpp"
#include "tests/support/scoped_env.hpp"
#include "tests/support/temp_dir.hpp"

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

TEST_F(SalTest, LetterboxBarsHoldTheMouseAtTheFrameEdgeAndTheKeypadMovesWithNumLockOff) {
  ASSERT_EQ(SDL_setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
  sal::SalUseBackend(sal::MakeSdlBackend());
  ASSERT_TRUE(sal::SalStartUp("test", OnExit));
  ASSERT_TRUE(sal::SalCreateMainWindow({"test", ""}));
  sal::SalSetWindowProc(Record);
  ASSERT_TRUE(sal::SalSetDisplayMode(640, 480, false));

  // Positions in the black bars of a letterboxed full screen lie outside the frame.
  const int moves[][2] = {{-310, 20}, {700, -4}, {320, 900}};
  for (const auto& m : moves) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = m[0];
    e.motion.y = m[1];
    SDL_PushEvent(&e);
  }
  SDL_Event b{};
  b.type = SDL_MOUSEBUTTONDOWN;
  b.button.button = SDL_BUTTON_LEFT;
  b.button.x = -1;
  b.button.y = 100;
  SDL_PushEvent(&b);
  // The keypad: with NumLock off its keys are movement keys, with it on the digit keys.
  const std::pair<SDL_Keycode, std::uint16_t> keys[] = {
      {SDLK_KP_4, 0}, {SDLK_KP_8, 0}, {SDLK_KP_1, 0}, {SDLK_KP_PERIOD, 0}, {SDLK_KP_4, KMOD_NUM}};
  for (const auto& [sym, mod] : keys) {
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = sym;
    k.key.keysym.mod = mod;
    SDL_PushEvent(&k);
  }
  sal::SalPumpStep();

  ASSERT_EQ(g_seen.size(), 9u);
  const int want[][2] = {{0, 20}, {639, 0}, {320, 479}, {0, 100}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(sal::PointX(g_seen[static_cast<std::size_t>(i)].l), want[i][0]) << i;
    EXPECT_EQ(sal::PointY(g_seen[static_cast<std::size_t>(i)].l), want[i][1]) << i;
  }
  EXPECT_EQ(g_seen[3].message, sal::kWmLButtonDown);
  const std::uintptr_t codes[] = {sal::kVkLeft, sal::kVkUp, 0x23, sal::kVkDelete, 0x64};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(g_seen[static_cast<std::size_t>(4 + i)].message, sal::kWmKeyDown) << i;
    EXPECT_EQ(g_seen[static_cast<std::size_t>(4 + i)].w, codes[i]) << i;
  }
}

// After each mode set the window shows the whole frame: a window is centred on the display for
// its new size (not left where a 640 x 480 window was centred, running off a small desktop), and
// a click at the middle of the window reaches the game as the middle of the frame, in a window
// and scaled to a full screen, with the renderer made again for the accelerated option.
TEST_F(SalTest, EachModeSetPlacesTheWholeFrameOnTheDisplayAndClicksLandOnIt) {
  ASSERT_EQ(SDL_setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
  sal::SalUseBackend(sal::MakeSdlBackend());
  ASSERT_TRUE(sal::SalStartUp("test", OnExit));
  ASSERT_TRUE(sal::SalCreateMainWindow({"test", ""}));
  sal::SalSetWindowProc(Record);
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
  SDL_Window* window = SDL_GetWindowFromID(1);
  ASSERT_NE(window, nullptr);
  struct Case {
    int width, height;
    bool fullScreen;
    int accelerated;
  };
  for (const Case c : {Case{800, 600, false, 1}, Case{display.w, display.h, false, 0},
                       Case{640, 480, false, 0}, Case{800, 600, true, 1}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) +
                 (c.fullScreen ? " full screen" : " window"));
    ASSERT_TRUE(sal::SalSetDisplayMode(c.width, c.height, c.fullScreen));
    sal::SalSetOption(sal::kOptionAccelerated, c.accelerated);
    sal::SalApplyOptions();
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(c.width * c.height), 3);
    ASSERT_TRUE(sal::SalPresent(frame.data(), c.width, c.height, c.width));
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    if (!c.fullScreen) {
      EXPECT_EQ(w, c.width);
      EXPECT_EQ(h, c.height);
      EXPECT_EQ(x, display.x + (display.w - c.width) / 2);
      EXPECT_EQ(y, display.y + (display.h - c.height) / 2);
    }
    EXPECT_GE(x, display.x);
    EXPECT_GE(y, display.y);
    EXPECT_LE(x + w, display.x + display.w);
    EXPECT_LE(y + h, display.y + display.h);

    g_seen.clear();
    SDL_Event b{};
    b.type = SDL_MOUSEBUTTONDOWN;
    b.button.windowID = SDL_GetWindowID(window);
    b.button.button = SDL_BUTTON_LEFT;
    b.button.x = w / 2;
    b.button.y = h / 2;
    SDL_PushEvent(&b);
    sal::SalPumpStep();
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].message, sal::kWmLButtonDown);
    EXPECT_EQ(sal::PointX(g_seen[0].l), c.width / 2);
    EXPECT_EQ(sal::PointY(g_seen[0].l), c.height / 2);
  }
}

TEST(FramePoint, PositionsOutsideTheFrameAreHeldAtItsEdge) {
  struct Case {
    int x, y, wantX, wantY;
  };
  for (const Case& c : {Case{-310, 240, 0, 240}, Case{10, 20, 10, 20}, Case{2000, 479, 1023, 479},
                        Case{5, -1, 5, 0}, Case{5, 768, 5, 767}}) {
    const std::intptr_t l = sal::PackFramePoint(c.x, c.y, 1024, 768);
    EXPECT_EQ(sal::PointX(l), c.wantX) << c.x;
    EXPECT_EQ(sal::PointY(l), c.wantY) << c.y;
  }
}

TEST(VideoDrivers, DriversThatShowNothingAreUsedOnlyWhenAsked) {
  for (const char* name : {"offscreen", "dummy", "evdev", "Offscreen"}) {
    EXPECT_TRUE(sal::IsInvisibleVideoDriver(name)) << name;
  }
  for (const char* name : {"x11", "wayland", "kmsdrm", ""}) {
    EXPECT_FALSE(sal::IsInvisibleVideoDriver(name)) << name;
  }
  EXPECT_TRUE(sal::VideoDriverAsked("dummy", "dummy"));
  EXPECT_TRUE(sal::VideoDriverAsked("offscreen", "x11, offscreen"));
  EXPECT_FALSE(sal::VideoDriverAsked("offscreen", nullptr));
  EXPECT_FALSE(sal::VideoDriverAsked("offscreen", "x11,wayland"));
  EXPECT_FALSE(sal::VideoDriverAsked("dummy", "dummyx"));
}

// An accelerated renderer is kept only when a graphics device draws it: GL that rasterises on the
// processor, or whose renderer cannot be named, gives way to SDL's software renderer.
TEST(RendererChoice, AGlThatDrawsOnTheProcessorGivesWayToTheSoftwareRenderer) {
  struct Case {
    const char* renderer;
    bool softwareFlag;
    const char* gl;
    bool keep;
  };
  for (const Case c : {
           Case{"opengl", false, "llvmpipe (LLVM 15.0.6, 256 bits)", false},
           Case{"opengles2", false, "softpipe", false},
           Case{"opengl", false, "Mesa OffScreen SWRAST", false},
           Case{"opengl", false, "Software Rasterizer", false},
           Case{"opengl", false, "", false},
           Case{"software", false, "", false},
           Case{"opengl", true, "AMD Radeon RX 6600 (radeonsi, navi23)", false},
           Case{"opengl", false, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", true},
           Case{"OpenGL", false, "NVIDIA GeForce GTX 1060/PCIe/SSE2", true},
           Case{"opengles2", false, "Mali-G52", true},
       }) {
    EXPECT_EQ(sal::KeepAcceleratedRenderer(c.renderer, c.softwareFlag, c.gl), c.keep)
        << c.renderer << " / " << c.gl;
  }
}

// The desktop's size is read from the video the start then uses: the display is opened once.
TEST_F(SalTest, TheDesktopSizeStartsTheVideoOnceForTheStartThatFollows) {
  ASSERT_EQ(SDL_setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
  sal::SalUseBackend(sal::MakeSdlBackend());
  int width = 0, height = 0;
  sal::SalDesktopSize(width, height);
  EXPECT_GT(width, 0);
  EXPECT_GT(height, 0);
  EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "the video was stopped again";
  ASSERT_TRUE(sal::SalStartUp("test", OnExit));
  ASSERT_TRUE(sal::SalCreateMainWindow({"test", ""}));
  sal::SalShutDown();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "the video is left running";
}

TEST_F(SalTest, WithNoDisplayTheSdlLayerDoesNotStartInvisiblyAndSaysWhy) {
  test_support::ScopedUnsetEnv unset({"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"});
  sal::SalUseBackend(sal::MakeSdlBackend());
  if (sal::SalStartUp("test", OnExit)) {
    // A machine with a console display: whatever SDL took, it shows something.
    const char* driver = SDL_GetCurrentVideoDriver();
    ASSERT_NE(driver, nullptr);
    EXPECT_FALSE(sal::IsInvisibleVideoDriver(driver)) << driver;
  } else {
    EXPECT_FALSE(sal::SalIsUp());
    EXPECT_NE(sal::SalLastError().find("display"), std::string::npos) << sal::SalLastError();
  }
}

}  // namespace

namespace {

// A one-image icon or cursor file: 32 bits with `alpha` per pixel, or 24 bits, and the mask.
std::vector<std::uint8_t> IconFile(int type, int w, int h, int bits, std::uint8_t alpha, int hotX,
                                   int hotY) {
  const std::size_t stride = ((static_cast<std::size_t>(w) * bits + 31) / 32) * 4;
  const std::size_t maskStride = ((static_cast<std::size_t>(w) + 31) / 32) * 4;
  const std::size_t image = 40 + stride * h + maskStride * h;
  std::vector<std::uint8_t> b(22 + image, 0);
  auto put = [&](std::size_t at, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  put(2, static_cast<std::uint32_t>(type), 2);
  put(4, 1, 2);
  b[6] = static_cast<std::uint8_t>(w);
  b[7] = static_cast<std::uint8_t>(h);
  put(10, static_cast<std::uint32_t>(hotX), 2);
  put(12, static_cast<std::uint32_t>(hotY), 2);
  put(14, static_cast<std::uint32_t>(image), 4);
  put(18, 22, 4);
  put(22, 40, 4);
  put(26, static_cast<std::uint32_t>(w), 4);
  put(30, static_cast<std::uint32_t>(2 * h), 4);
  put(34, 1, 2);
  put(36, static_cast<std::uint32_t>(bits), 2);
  // Bottom row first: the bottom-left pixel red, everything else blue.
  for (int row = 0; row < h; ++row) {
    for (int x = 0; x < w; ++x) {
      const std::size_t at = 62 + stride * row + static_cast<std::size_t>(x) * (bits / 8);
      const bool red = row == 0 && x == 0;
      b[at] = red ? 0 : 255;
      b[at + 2] = red ? 255 : 0;
      if (bits == 32) b[at + 3] = alpha;
    }
  }
  // The mask clears the top-right pixel (the last row stored).
  b[62 + stride * h + maskStride * (h - 1) + (w - 1) / 8] =
      static_cast<std::uint8_t>(0x80 >> ((w - 1) % 8));
  return b;
}

TEST(IconFile, CursorsAndIconsReadTopDownWithTheirTransparency) {
  sal::IconImage image;
  std::string error;
  // A 32-bit cursor without alpha values takes its transparency from the mask.
  ASSERT_TRUE(sal::DecodeIconFile(IconFile(2, 8, 4, 32, 0, 3, 2), &image, &error)) << error;
  EXPECT_EQ(image.width, 8);
  EXPECT_EQ(image.height, 4);
  EXPECT_EQ(image.hotspotX, 3);
  EXPECT_EQ(image.hotspotY, 2);
  const std::size_t bottomLeft = (3 * 8 + 0) * 4, topRight = 7 * 4;
  EXPECT_EQ(image.rgba[bottomLeft], 255);      // red, at the bottom
  EXPECT_EQ(image.rgba[bottomLeft + 3], 255);  // shown
  EXPECT_EQ(image.rgba[topRight + 2], 255);    // blue
  EXPECT_EQ(image.rgba[topRight + 3], 0);      // masked
  // With alpha values they hold; a 24-bit icon uses the mask and has no hotspot.
  ASSERT_TRUE(sal::DecodeIconFile(IconFile(2, 8, 4, 32, 128, 0, 0), &image, &error)) << error;
  EXPECT_EQ(image.rgba[topRight + 3], 128);
  ASSERT_TRUE(sal::DecodeIconFile(IconFile(1, 5, 3, 24, 0, 4, 4), &image, &error)) << error;
  EXPECT_EQ(image.hotspotX, 0);
  EXPECT_EQ(image.rgba[(5 - 1) * 4 + 3], 0);
  EXPECT_EQ(image.rgba[(2 * 5) * 4 + 3], 255);
}

// From disk: a file is read whole, however small; a missing one and one over 1 MB are refused
// with a reason.
TEST(IconFile, FilesAreReadWholeAndMissingOrOversizedOnesRefused) {
  test_support::TempDir dir;
  const std::vector<std::uint8_t> good = IconFile(2, 8, 4, 32, 0, 3, 2);
  test_support::WriteBytes(dir / "arrow.cur", good);
  std::vector<std::uint8_t> padded = good;  // a good image followed by more than 1 MB
  padded.resize((1u << 20) + 1, 0);
  test_support::WriteBytes(dir / "large.cur", padded);
  padded.resize(1u << 20);
  test_support::WriteBytes(dir / "limit.cur", padded);
  test_support::WriteBytes(dir / "empty.cur", {});

  struct Case {
    const char* file;
    bool read;
    const char* reason;  // a part of the error
  } cases[] = {
      {"arrow.cur", true, ""},           {"limit.cur", true, ""},
      {"large.cur", false, "too large"}, {"missing.cur", false, "cannot open"},
      {"empty.cur", false, "too short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    sal::IconImage image;
    std::string error;
    EXPECT_EQ(sal::ReadIconFile((dir / c.file).string(), &image, &error), c.read) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    if (c.read) {
      EXPECT_EQ(image.width, 8);
      EXPECT_EQ(image.height, 4);
      EXPECT_EQ(image.hotspotX, 3);
    }
  }
}

TEST(IconFile, DamagedFilesAreRefusedWithoutReadingOutside) {
  const std::vector<std::uint8_t> good = IconFile(2, 8, 4, 32, 0, 1, 1);
  struct Case {
    const char* what;
    std::size_t at;
    std::uint8_t value;
    std::size_t keep;
  } cases[] = {
      {"cut inside the directory", 0, 0, 10},
      {"cut inside the pixels", 0, 0, good.size() - 20},
      {"not an icon type", 2, 3, good.size()},
      {"no images", 4, 0, good.size()},
      {"image offset beyond the file", 21, 0x7F, good.size()},
      {"image size beyond the file", 17, 0x7F, good.size()},
      {"not a bitmap header", 22, 12, good.size()},
      {"8-bit palette image", 36, 8, good.size()},
      {"odd doubled height", 30, 7, good.size()},
      {"zero width", 26, 0, good.size()},
      {"compressed", 38, 1, good.size()},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes = good;
    bytes[c.at] = c.value;
    bytes.resize(c.keep);
    sal::IconImage image;
    std::string error;
    EXPECT_FALSE(sal::DecodeIconFile(bytes, &image, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

}  // namespace

namespace {

// A back end that counts what reaches the host: frames shown and waits, and how long each wait
// was allowed to last.
class CountingBackend : public sal::Backend {
 public:
  int presents = 0;
  std::vector<std::uint32_t> waits;
  bool StartUp(const std::string&) override { return true; }
  bool CreateMainWindow(const sal::WindowClass&) override { return true; }
  void CollectEvents() override {}
  void ApplyOptions(int, int) override {}
  bool SetDisplayMode(int, int, bool) override { return true; }
  bool Present(const std::uint8_t*, int, int, int, const sal::Palette&) override {
    ++presents;
    return true;
  }
  void WaitEvents(std::uint32_t ms) override {
    waits.push_back(ms);
    clocks::Current().Sleep(ms);
  }
  void ShutDown() override {}
  void DesktopSize(int& width, int& height) override { width = height = 0; }
};

// A menu's wait loop as the game runs it: pump, present the screen, pause.
struct MenuLoop {
  std::vector<std::uint8_t> frame = std::vector<std::uint8_t>(640 * 480, 7);
  int passes = 0;
  void RunFor(clocks::ManualClock& clock, std::uint32_t ms) {
    const std::uint32_t end = clock.Milliseconds() + ms;
    while (static_cast<std::int32_t>(clock.Milliseconds() - end) < 0) {
      sal::SalPumpStep();
      sal::SalPresent(frame.data(), 640, 480, 640);
      sal::SalIdle(5);
      ++passes;
    }
  }
};

TEST_F(SalTest, AnIdleMenuShowsItsFrameOnceAndWakesOnlyAFewTimesASecond) {
  auto owned = std::make_unique<CountingBackend>();
  CountingBackend* backend = owned.get();
  sal::SalUseBackend(std::move(owned));
  ASSERT_TRUE(sal::SalStartUp("test", OnExit));
  sal::SalSetWindowProc(Record);
  MenuLoop loop;
  loop.RunFor(clock_, 10000);
  // The same frame presented on every pass reaches the host once.
  EXPECT_EQ(backend->presents, 1);
  // After the first quarter second the loop sleeps until input or the idle bound: about 20
  // passes a second, not the 200 of a 5 ms poll.
  EXPECT_LE(loop.passes, 10 * 1000 / static_cast<int>(sal::kIdleWaitMs) + 60);

  // A changed frame is shown, and input brings the quick pace back at once.
  loop.frame[1234] = 9;
  const int before = loop.passes;
  sal::SalPostMessage(sal::kWmMouseMove, 0, 0);
  loop.RunFor(clock_, 100);
  EXPECT_EQ(backend->presents, 2);
  EXPECT_GE(loop.passes - before, 100 / 5 - 1);
  // A palette change shows the kept frame again without a present from the game.
  const sal::Rgb red{255, 0, 0};
  sal::SalSetPaletteEntries(7, 1, &red);
  sal::SalPumpStep();
  EXPECT_EQ(backend->presents, 3);
  sal::SalPresent(loop.frame.data(), 640, 480, 640);
  EXPECT_EQ(backend->presents, 3);
  // After a mode change the host shows nothing yet: the same frame is sent again.
  ASSERT_TRUE(sal::SalSetDisplayMode(640, 480, false));
  sal::SalPresent(loop.frame.data(), 640, 480, 640);
  EXPECT_EQ(backend->presents, 4);
}

TEST_F(SalTest, AnIdleWaitEndsWhenATimerFallsDueOrAMessageIsWaiting) {
  auto owned = std::make_unique<CountingBackend>();
  CountingBackend* backend = owned.get();
  sal::SalUseBackend(std::move(owned));
  ASSERT_TRUE(sal::SalStartUp("test", OnExit));
  sal::SalSetWindowProc(Record);
  clock_.Advance(1000);  // long idle
  ASSERT_EQ(sal::SalSetTimer(3, 20, OnTimer), 3u);
  sal::SalIdle(5);
  ASSERT_EQ(backend->waits.size(), 1u);
  EXPECT_EQ(backend->waits[0], 20u);  // not the idle bound: the timer is due first
  sal::SalPumpStep();
  EXPECT_EQ(g_timers, std::vector<std::uint32_t>{3});
  sal::SalKillTimer(3);
  // A message posted (by the audio thread, say) before the wait: no wait at all.
  sal::SalPostMessage(sal::kWmSoundEventBase, 1, 0);
  sal::SalWaitForInput(1000);
  EXPECT_EQ(backend->waits.size(), 1u);
  sal::SalPumpStep();
  sal::SalWaitForInput(1000);
  EXPECT_EQ(backend->waits.back(), 1000u);
}

}  // namespace
