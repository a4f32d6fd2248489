// The SDL2 back end: one window, its renderer and a streaming texture the 8-bit frame is
// converted into through the palette. Host events become the game's window messages: a key-down
// gives the virtual-key code and then, for keys that type, the character; mouse positions are in
// frame pixels whatever the window's size.
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/sal/renderer_choice.hpp"
#include "platform/sal/sal.hpp"

namespace sal {
namespace {

// With NumLock off the keypad is a second set of movement keys, as on the keyboard the game was
// written for: its digits never reach the game as codes that read as letters.
std::uint32_t KeypadMovementKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_KP_0:
      return 0x2D;  // insert
    case SDLK_KP_1:
      return 0x23;  // end
    case SDLK_KP_2:
      return kVkDown;
    case SDLK_KP_3:
      return 0x22;  // page down
    case SDLK_KP_4:
      return kVkLeft;
    case SDLK_KP_5:
      return 0x0C;  // clear
    case SDLK_KP_6:
      return kVkRight;
    case SDLK_KP_7:
      return 0x24;  // home
    case SDLK_KP_8:
      return kVkUp;
    case SDLK_KP_9:
      return 0x21;  // page up
    case SDLK_KP_PERIOD:
      return kVkDelete;
    default:
      return 0;
  }
}

std::uint32_t VirtualKey(SDL_Keycode key, std::uint16_t modifiers) {
  if ((modifiers & KMOD_NUM) == 0) {
    if (std::uint32_t movement = KeypadMovementKey(key)) return movement;
  }
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<std::uint32_t>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<std::uint32_t>(key);
  if (key >= SDLK_F1 && key <= SDLK_F12) return kVkF1 + static_cast<std::uint32_t>(key - SDLK_F1);
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
    return 0x61 + static_cast<std::uint32_t>(key - SDLK_KP_1);
  switch (key) {
    case SDLK_KP_0:
      return 0x60;
    case SDLK_BACKSPACE:
      return kVkBack;
    case SDLK_TAB:
      return kVkTab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return kVkReturn;
    case SDLK_ESCAPE:
      return kVkEscape;
    case SDLK_SPACE:
      return kVkSpace;
    case SDLK_PAGEUP:
      return 0x21;
    case SDLK_PAGEDOWN:
      return 0x22;
    case SDLK_END:
      return 0x23;
    case SDLK_HOME:
      return 0x24;
    case SDLK_LEFT:
      return kVkLeft;
    case SDLK_UP:
      return kVkUp;
    case SDLK_RIGHT:
      return kVkRight;
    case SDLK_DOWN:
      return kVkDown;
    case SDLK_INSERT:
      return 0x2D;
    case SDLK_DELETE:
      return kVkDelete;
    case SDLK_MINUS:
      return 0xBD;
    case SDLK_EQUALS:
      return 0xBB;
    case SDLK_COMMA:
      return 0xBC;
    case SDLK_PERIOD:
      return 0xBE;
    default:
      return 0;
  }
}

// Keys whose character the host's text input does not report, but the game expects as a character
// after the key-down (as the Windows message loop delivers them).
std::uint32_t ControlCharacter(SDL_Keycode key) {
  switch (key) {
    case SDLK_BACKSPACE:
      return 8;
    case SDLK_TAB:
      return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return 13;
    case SDLK_ESCAPE:
      return 27;
    default:
      return 0;
  }
}

// Xlib ends the process when its display connection breaks (the X server went away), and the
// exit that follows would wait forever on the lost connection while SDL closes its window. The
// program says what happened and ends at once instead. Xlib is reached through the copy SDL
// already loaded, so the build needs no X headers or library of its own.
int OnDisplayLost(void*) {
  const char* display = std::getenv("DISPLAY");
  std::fprintf(stderr, "%s: the connection to the display %s was lost; ending.\n",
               program_invocation_short_name, display != nullptr ? display : "");
  std::fflush(stderr);
  _exit(kExitDisplayLost);
}

void EndWhenTheDisplayIsLost() {
  static bool installed = false;
  if (installed) return;
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (xlib == nullptr) return;
  using Handler = int (*)(void*);
  using SetHandler = Handler (*)(Handler);
  auto set = reinterpret_cast<SetHandler>(dlsym(xlib, "XSetIOErrorHandler"));
  if (set != nullptr) {
    set(OnDisplayLost);
    installed = true;
  }
  dlclose(xlib);
}

class SdlBackend : public Backend {
 public:
  ~SdlBackend() override { ShutDown(); }

  bool StartUp(const std::string& title) override {
    title_ = title;
    if (started_) return true;  // the desktop's size was asked for first and started the video
    error_.clear();
    return StartVideo();
  }

  // Starts SDL's video on the display the environment names.
  bool StartVideo() {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // A display that is there can still fail to answer in time on a busy machine: SDL then
    // passes over it to a driver that shows nothing. The start is tried again a few times, each
    // after a longer pause; the last try asks for the display's own driver, so that SDL's reason
    // for refusing it is the one the player reads.
    const char* displayDriver = DisplayDriver();
    // SDL's software renderer would otherwise draw into a window surface that SDL backs with a GL
    // texture, loading GL after all; the window's own framebuffer serves as well. A setting in the
    // environment still wins.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
      if (attempt > 0) SDL_Delay(kFirstRetryPauseMs << (attempt - 1));
      const bool last = attempt + 1 == kStartAttempts;
      if (last && displayDriver != nullptr && asked == nullptr) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, displayDriver);
      }
      const int failed = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      if (last && displayDriver != nullptr && asked == nullptr) {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
      }
      if (failed != 0) {
        error_ = displayDriver == nullptr ? std::string("cannot start the video: ") + SDL_GetError()
                                          : "cannot open the display " + DisplayName() +
                                                " (SDL: " + SDL_GetError() + ")";
        if (displayDriver == nullptr) return false;  // nothing to wait for
        continue;
      }
      // With no display SDL settles on a driver that shows nothing; the game would run unseen.
      const char* driver = SDL_GetCurrentVideoDriver();
      if (driver != nullptr && IsInvisibleVideoDriver(driver) && !VideoDriverAsked(driver, asked)) {
        error_ = std::string("no display to show the game on (SDL found only its \"") + driver +
                 "\" video driver; set DISPLAY or WAYLAND_DISPLAY, or SDL_VIDEODRIVER)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (displayDriver == nullptr) return false;  // no display is named: nothing to wait for
        error_ = "cannot open the display " + DisplayName() + " (SDL passed over it to its \"" +
                 driver + "\" video driver)";
        continue;
      }
      started_ = true;
      if (wakeEvent_ == 0) {
        const std::uint32_t registered = SDL_RegisterEvents(1);
        if (registered != static_cast<std::uint32_t>(-1)) wakeEvent_ = registered;
      }
      if (driver != nullptr && std::strcmp(driver, "x11") == 0) EndWhenTheDisplayIsLost();
      return true;
    }
    return false;
  }

  std::string LastError() const override { return error_; }

  bool CreateMainWindow(const WindowClass& windowClass) override {
    window_ = SDL_CreateWindow(windowClass.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, std::max(windowClass.width, 1),
                               std::max(windowClass.height, 1), SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) {
      error_ = std::string("cannot create the window: ") + SDL_GetError();
      return false;
    }
    IconImage icon;
    if (!windowClass.iconPath.empty() && ReadIconFile(windowClass.iconPath, &icon, nullptr)) {
      if (SDL_Surface* surface = SurfaceOf(icon)) {
        SDL_SetWindowIcon(window_, surface);
        SDL_FreeSurface(surface);
      }
    }
    if (!MakeRenderer(false)) {
      error_ = std::string("cannot draw into the window: ") + SDL_GetError();
      return false;
    }
    return true;
  }

  void CollectEvents() override {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
      switch (e.type) {
        case SDL_KEYDOWN: {
          std::uint32_t vk = VirtualKey(e.key.keysym.sym, e.key.keysym.mod);
          if (vk != 0) SalPostMessage(kWmKeyDown, vk, 0);
          if (std::uint32_t c = ControlCharacter(e.key.keysym.sym)) SalPostMessage(kWmChar, c, 0);
          break;
        }
        case SDL_TEXTINPUT:
          PostText(e.text.text);
          break;
        case SDL_MOUSEMOTION:
          SalPostMessage(kWmMouseMove, 0, FramePoint(e.motion.x, e.motion.y));
          break;
        case SDL_MOUSEBUTTONDOWN: {
          std::uint32_t message = e.button.button == SDL_BUTTON_LEFT     ? kWmLButtonDown
                                  : e.button.button == SDL_BUTTON_RIGHT  ? kWmRButtonDown
                                  : e.button.button == SDL_BUTTON_MIDDLE ? kWmMButtonDown
                                                                         : 0;
          if (message != 0) SalPostMessage(message, 0, FramePoint(e.button.x, e.button.y));
          break;
        }
        case SDL_QUIT:
          SalRequestExit();
          break;
        case SDL_WINDOWEVENT:
          // Frames are sent only when they change: a window uncovered or resized is drawn again
          // from the last one here.
          if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
              e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
              e.window.event == SDL_WINDOWEVENT_RESTORED) {
            Redraw();
          }
          break;
        default:
          break;
      }
    }
  }

  void ApplyOptions(int, int accelerated) override {
    bool want = accelerated != 0;
    if (want != accelerated_ && window_ != nullptr) {
      accelerated_ = want;
      // Where the software renderer would come back, the one in place is kept: making a renderer
      // costs a window-sized surface.
      if (renderer_ != nullptr && !rendererAccelerated_ && !(want && GraphicsDevicePresent())) {
        return;
      }
      MakeRenderer(want);
    }
  }

  bool SetDisplayMode(int width, int height, bool fullScreen) override {
    if (window_ == nullptr) return false;
    SDL_SetWindowFullscreen(window_, 0);
    // SDL makes a new drawing surface even for the size the window already has.
    int shownWidth = 0, shownHeight = 0;
    SDL_GetWindowSize(window_, &shownWidth, &shownHeight);
    if (shownWidth != width || shownHeight != height) SDL_SetWindowSize(window_, width, height);
    if (fullScreen) {
      // The window is first made as large as its display and put at its corner: where no window
      // manager carries out the full-screen request the window still covers the display that the
      // picture is scaled to, instead of showing one corner of it.
      SDL_Rect bounds;
      if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &bounds) == 0) {
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
      }
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
      PlaceOnDisplay(width, height);
    }
    SDL_ShowWindow(window_);
    return MakeTexture(width, height);
  }

  bool Present(const std::uint8_t* pixels, int width, int height, int pitch,
               const Palette& palette) override {
    if (renderer_ == nullptr) return false;
    if ((texture_ == nullptr || width != width_ || height != height_) &&
        !MakeTexture(width, height)) {
      return false;
    }
    std::uint32_t lut[256];
    for (int i = 0; i < 256; ++i) {
      lut[i] = 0xFF000000u | (std::uint32_t{palette[static_cast<std::size_t>(i)].r} << 16) |
               (std::uint32_t{palette[static_cast<std::size_t>(i)].g} << 8) |
               palette[static_cast<std::size_t>(i)].b;
    }
    void* target = nullptr;
    int targetPitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &target, &targetPitch) != 0) return false;
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* src = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
      auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target) +
                                                   static_cast<std::ptrdiff_t>(y) * targetPitch);
      for (int x = 0; x < width; ++x) dst[x] = lut[src[x]];
    }
    SDL_UnlockTexture(texture_);
    framed_ = true;
    Redraw();
    return true;
  }

  void WaitEvents(std::uint32_t ms) override {
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<std::uint32_t>(ms, 1u << 30)));
  }

  void Wake() override {
    if (wakeEvent_ == 0) return;
    SDL_Event e{};
    e.type = wakeEvent_;
    SDL_PushEvent(&e);
  }

  bool PresentRgb(const std::uint8_t* rgb, int width, int height) override {
    if (renderer_ == nullptr) return false;
    SDL_Texture* picture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (picture == nullptr) return false;
    SDL_UpdateTexture(picture, nullptr, rgb, width * 3);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, picture, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    SDL_DestroyTexture(picture);
    framed_ = false;
    return true;
  }

  void DefineCursor(int kind, const IconImage* image) override {
    if (kind < 0 || kind >= kCursorKinds) return;
    SDL_Cursor* made = nullptr;
    if (image != nullptr) {
      if (SDL_Surface* surface = SurfaceOf(*image)) {
        made = SDL_CreateColorCursor(surface, image->hotspotX, image->hotspotY);
        SDL_FreeSurface(surface);
      }
    }
    if (made == nullptr) {
      static constexpr SDL_SystemCursor kSystem[kCursorKinds] = {
          SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_CROSSHAIR, SDL_SYSTEM_CURSOR_WAIT};
      made = SDL_CreateSystemCursor(kSystem[kind]);
    }
    if (made == nullptr) return;
    if (cursors_[kind] != nullptr) SDL_FreeCursor(cursors_[kind]);
    cursors_[kind] = made;
    if (shown_ == kind) SDL_SetCursor(made);
  }

  void ShowCursorKind(int kind) override {
    if (kind < 0 || kind >= kCursorKinds) return;
    shown_ = kind;
    if (cursors_[kind] != nullptr) SDL_SetCursor(cursors_[kind]);
  }

  void ShutDown() override {
    for (SDL_Cursor*& cursor : cursors_) {
      if (cursor != nullptr) SDL_FreeCursor(cursor);
      cursor = nullptr;
    }
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    rendererAccelerated_ = false;
    window_ = nullptr;
    if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    started_ = false;
  }

  bool ShiftHeld() const override { return (SDL_GetModState() & KMOD_SHIFT) != 0; }

  // The game asks for the desktop's size just before its start-up: the video is started here and
  // kept for that start, instead of opening the display twice.
  void DesktopSize(int& width, int& height) override {
    if (!started_) StartVideo();
    SDL_DisplayMode mode;
    if (started_ && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
      width = mode.w;
      height = mode.h;
    } else {
      width = 640;
      height = 480;
    }
  }

 private:
  static constexpr int kCursorKinds = 3;
  // Tries at starting the video on a display that is named, and the pause before the first retry
  // (doubled before each further one): about 1.5 s in all before the start gives up.
  static constexpr int kStartAttempts = 5;
  static constexpr std::uint32_t kFirstRetryPauseMs = 100;

  // SDL's driver for the display the environment names (X first, as SDL itself prefers), or null
  // where none is named.
  static const char* DisplayDriver() {
    if (const char* x = std::getenv("DISPLAY"); x != nullptr && *x != '\0') return "x11";
    if (const char* w = std::getenv("WAYLAND_DISPLAY"); w != nullptr && *w != '\0')
      return "wayland";
    return nullptr;
  }
  static std::string DisplayName() {
    const char* x = std::getenv("DISPLAY");
    if (x != nullptr && *x != '\0') return x;
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return w != nullptr ? w : "";
  }

  // A surface over a copy of the picture's pixels; null when SDL cannot make one.
  static SDL_Surface* SurfaceOf(const IconImage& image) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return nullptr;
    for (int y = 0; y < image.height; ++y) {
      std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch,
                  image.rgba.data() + static_cast<std::size_t>(y) * image.width * 4,
                  static_cast<std::size_t>(image.width) * 4);
    }
    return surface;
  }

  // The window was made at 640 x 480, centred for that size; a window of another size is centred
  // again on its display's usable area, its top-left corner kept on the display when it is larger,
  // so that the whole frame is on the screen wherever it fits.
  void PlaceOnDisplay(int width, int height) {
    const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    SDL_Rect area;
    if (SDL_GetDisplayUsableBounds(display, &area) != 0 &&
        SDL_GetDisplayBounds(display, &area) != 0) {
      return;
    }
    // The frame the desktop puts round the window, where the host knows it.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) {
      top = left = bottom = right = 0;
    }
    const int outerWidth = width + left + right, outerHeight = height + top + bottom;
    SDL_SetWindowPosition(window_, area.x + std::max(area.w - outerWidth, 0) / 2 + left,
                          area.y + std::max(area.h - outerHeight, 0) / 2 + top);
  }

  // Shows the frame held in the texture again.
  void Redraw() {
    if (renderer_ == nullptr || texture_ == nullptr || !framed_) return;
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  // Positions in the bars around a letterboxed frame are held at the frame's edge.
  std::intptr_t FramePoint(int x, int y) const {
    return width_ > 0 && height_ > 0 ? PackFramePoint(x, y, width_, height_) : PackPoint(x, y);
  }

  void PostText(const char* text) {
    // UTF-8 to the single-byte characters the game's fonts hold; others are dropped.
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) {
      std::uint32_t c = *p++;
      if (c >= 0xC0 && c < 0xE0 && (*p & 0xC0) == 0x80) {
        c = ((c & 0x1F) << 6) | (*p++ & 0x3F);
      } else if (c >= 0x80) {
        while ((*p & 0xC0) == 0x80) ++p;
        continue;
      }
      if (c >= 0x20 && c < 0x100 && c != 0x7F) SalPostMessage(kWmChar, c, 0);
    }
  }

  bool MakeRenderer(bool accelerated) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    // SDL's own choice is its GL renderer even where GL draws on the processor, which is slower
    // to start and far heavier than its software renderer: the accelerated one is kept only when
    // it was asked for and a graphics device draws it.
    if (accelerated && GraphicsDevicePresent()) {
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
      if (renderer_ != nullptr && !WorthKeeping(renderer_)) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
      }
    }
    rendererAccelerated_ = renderer_ != nullptr;
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) return false;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    return width_ == 0 || MakeTexture(width_, height_);
  }

  // Whether the machine has a graphics device at all. Without one GL could only draw on the
  // processor, and merely trying it loads a GL stack of some 50 MB that stays loaded.
  static bool GraphicsDevicePresent() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidiactl", error);
  }

  // Whether an accelerated renderer just made draws on a graphics device. The GL renderers'
  // context is current once made, so the GL driver names its renderer.
  static bool WorthKeeping(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    const char* glRenderer = nullptr;
    const std::string_view name = info.name != nullptr ? info.name : "";
    if (name.substr(0, 6) == "opengl") {
      using GetString = const unsigned char* (*)(unsigned int);
      constexpr unsigned int kGlRenderer = 0x1F01;
      if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))) {
        glRenderer = reinterpret_cast<const char*>(get(kGlRenderer));
      }
    }
    return KeepAcceleratedRenderer(name, (info.flags & SDL_RENDERER_SOFTWARE) != 0,
                                   glRenderer != nullptr ? glRenderer : "");
  }

  bool MakeTexture(int width, int height) {
    if (renderer_ == nullptr) return false;
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 width, height);
    framed_ = false;
    if (texture_ == nullptr) return false;
    width_ = width;
    height_ = height;
    // Mouse positions then arrive in frame pixels, however the window is scaled.
    SDL_RenderSetLogicalSize(renderer_, width, height);
    return true;
  }

  std::string title_;
  std::string error_;
  bool started_ = false;
  bool accelerated_ = false;          // the option as asked for
  bool rendererAccelerated_ = false;  // what the renderer in place is
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0, height_ = 0;
  bool framed_ = false;  // the texture holds a frame
  std::uint32_t wakeEvent_ = 0;
  SDL_Cursor* cursors_[kCursorKinds] = {};
  int shown_ = kCursorArrow;
};

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend() {
  return std::make_unique<SdlBackend>();
}

}  // namespace sal
