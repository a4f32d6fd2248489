// The SDL back end on an X display that has no window manager (as on a bare X server): what the
// window really covers there is read from the X server itself. Skipped where no X display is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sal/sal.hpp"

// The build says whether LeakSanitizer is linked in; the header alone ships with every compiler.
#ifdef BRIX_HAVE_LSAN
#include <sanitizer/lsan_interface.h>
#endif

// Xlib's macros (None, Bool, Status) would clash with names in the headers above.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

void OnExit() {}

// The host's desktop-bus library that SDL's X11 video loads keeps blocks for the life of the
// process (and is unloaded with SDL, which hides where they came from), so this test does not
// look for leaks; the back end's own are looked for with the dummy video driver.
struct HostLibraryAllocations {
#ifdef BRIX_HAVE_LSAN
  HostLibraryAllocations() {
    __lsan_disable();
  }
  ~HostLibraryAllocations() {
    __lsan_enable();
  }
#endif
};

// A full-screen mode set leaves the window covering its whole display, so the frame, scaled to
// the display, is all on the screen and a click lands where the frame shows under it; a window
// set again afterwards is the frame's size.
TEST(SalX11, AFullScreenModeSetCoversTheDisplayWithoutAWindowManager) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "no X display";
  ASSERT_EQ(SDL_setenv("SDL_VIDEODRIVER", "x11", 1), 0);
  sal::SalUseBackend(sal::MakeSdlBackend());
  [[maybe_unused]] const HostLibraryAllocations host;
  if (!sal::SalStartUp("test", OnExit)) GTEST_SKIP() << sal::SalLastError();
  ASSERT_TRUE(sal::SalCreateMainWindow({"test", ""}));
  SDL_Window* window = SDL_GetWindowFromID(1);
  ASSERT_NE(window, nullptr);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ASSERT_EQ(SDL_GetWindowWMInfo(window, &info), SDL_TRUE);
  ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
  Display* x = info.info.x11.display;
  const Window w = info.info.x11.window;
  SDL_Rect bounds{};
  ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds), 0);

  struct Case {
    int width, height;
    bool fullScreen;
  };
  for (const Case c : {Case{640, 480, true}, Case{800, 600, true}, Case{640, 480, false}}) {
    SCOPED_TRACE(std::to_string(c.width) + (c.fullScreen ? " full screen" : " window"));
    ASSERT_TRUE(sal::SalSetDisplayMode(c.width, c.height, c.fullScreen));
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(c.width * c.height), 3);
    ASSERT_TRUE(sal::SalPresent(frame.data(), c.width, c.height, c.width));
    XSync(x, False);
    sal::SalPumpStep();
    XWindowAttributes a{};
    ASSERT_NE(XGetWindowAttributes(x, w, &a), 0);
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(x, w, a.root, 0, 0, &rootX, &rootY, &child);
    int sdlWidth = 0, sdlHeight = 0;
    SDL_GetWindowSize(window, &sdlWidth, &sdlHeight);
    // The renderer scales the frame to the size SDL holds for the window: the X window must be
    // that size, or only a part of the scaled frame shows and clicks miss what is drawn.
    EXPECT_EQ(a.width, sdlWidth);
    EXPECT_EQ(a.height, sdlHeight);
    if (c.fullScreen) {
      EXPECT_EQ(a.width, bounds.w);
      EXPECT_EQ(a.height, bounds.h);
      EXPECT_EQ(rootX, bounds.x);
      EXPECT_EQ(rootY, bounds.y);
    } else {
      EXPECT_EQ(a.width, c.width);
      EXPECT_EQ(a.height, c.height);
    }
  }
  sal::SalShutDown();
}

}  // namespace
