// The system layer of the game and the map editor: start-up and shut-down, the main window, one
// message-pump step, options, timers, display mode and present.
//
// The game is written against window-procedure messages. The pump step turns the host's events
// into those messages and hands them to the installed window procedure, together with the timers
// that fell due and the events other threads posted (sound channels that finished): all of them
// reach the game only inside SalPumpStep, never concurrently with game code.
//
// Two back ends stand behind the one interface: SDL2 (a real window), and a null back end (no
// window, no SDL) for tests and headless runs, whose input is posted by the caller. The back end
// is chosen once, before SalStartUp.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sal/icon_file.hpp"

namespace sal {

// Window messages the game handles.
inline constexpr std::uint32_t kWmKeyDown = 0x0100;
inline constexpr std::uint32_t kWmChar = 0x0102;
inline constexpr std::uint32_t kWmTimer = 0x0113;
inline constexpr std::uint32_t kWmMouseMove = 0x0200;
inline constexpr std::uint32_t kWmLButtonDown = 0x0201;
inline constexpr std::uint32_t kWmRButtonDown = 0x0204;
inline constexpr std::uint32_t kWmMButtonDown = 0x0207;
inline constexpr std::uint32_t kWmClose = 0x0010;
// Sound channel n (0 to 20) reports its media events as this message plus n.
inline constexpr std::uint32_t kWmSoundEventBase = 1034;

// Virtual-key codes of the keys the game names.
inline constexpr std::uint32_t kVkBack = 0x08;
inline constexpr std::uint32_t kVkTab = 0x09;
inline constexpr std::uint32_t kVkReturn = 0x0D;
inline constexpr std::uint32_t kVkEscape = 0x1B;
inline constexpr std::uint32_t kVkSpace = 0x20;
inline constexpr std::uint32_t kVkLeft = 0x25;
inline constexpr std::uint32_t kVkUp = 0x26;
inline constexpr std::uint32_t kVkRight = 0x27;
inline constexpr std::uint32_t kVkDown = 0x28;
inline constexpr std::uint32_t kVkDelete = 0x2E;
inline constexpr std::uint32_t kVkF1 = 0x70;

// Packs a position as the mouse messages carry it: x in the low 16 bits, y in the high 16 bits.
constexpr std::intptr_t PackPoint(int x, int y) {
  return static_cast<std::intptr_t>((static_cast<std::uint32_t>(y) & 0xFFFFu) << 16 |
                                    (static_cast<std::uint32_t>(x) & 0xFFFFu));
}
// The same for a position of a frame `width` by `height`: a position outside it (in the bars
// around a letterboxed full-screen frame) is first held at the nearest edge, so it never wraps.
constexpr std::intptr_t PackFramePoint(int x, int y, int width, int height) {
  x = x < 0 ? 0 : (x >= width ? width - 1 : x);
  y = y < 0 ? 0 : (y >= height ? height - 1 : y);
  return PackPoint(x, y);
}
constexpr int PointX(std::intptr_t l) {
  return static_cast<int>(static_cast<std::uint32_t>(l) & 0xFFFFu);
}
constexpr int PointY(std::intptr_t l) {
  return static_cast<int>((static_cast<std::uint32_t>(l) >> 16) & 0xFFFFu);
}

// The exit code of a program whose display went away under it.
inline constexpr int kExitDisplayLost = 7;

using WindowProc = std::intptr_t (*)(std::uint32_t message, std::uintptr_t wParam,
                                     std::intptr_t lParam);
using TimerProc = void (*)(std::uint32_t timerId);
using StepHook = void (*)();
using ExitCallback = void (*)();

// What the main window is made from.
struct WindowClass {
  std::string title;
  std::string iconPath;  // a picture file for the window icon; empty for none
  // The size the window is made at (hidden until a display mode is set): the size the program
  // will ask for, so that its drawing surface is made once.
  int width = 640;
  int height = 480;
};

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};
using Palette = std::array<Rgb, 256>;

// Options the game sets (their numbers are the game's).
inline constexpr int kOptionAltEnter = 3;     // 0: no display-mode switch by the host's keys
inline constexpr int kOptionAccelerated = 7;  // 1: hardware-accelerated present in a window

class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool StartUp(const std::string& title) = 0;
  // Why the last start-up or window creation failed.
  virtual std::string LastError() const { return {}; }
  virtual bool CreateMainWindow(const WindowClass& windowClass) = 0;
  // Turns pending host events into messages (through `post`).
  virtual void CollectEvents() = 0;
  virtual void ApplyOptions(int altEnter, int accelerated) = 0;
  virtual bool SetDisplayMode(int width, int height, bool fullScreen) = 0;
  // Shows an 8-bit picture through the palette. Returns false when the present failed.
  virtual bool Present(const std::uint8_t* pixels, int width, int height, int pitch,
                       const Palette& palette) = 0;
  // Shows a true-colour picture (red, green, blue bytes, rows top to bottom) scaled to the window.
  virtual bool PresentRgb(const std::uint8_t* rgb, int width, int height) {
    (void)rgb, (void)width, (void)height;
    return true;
  }
  virtual void ShutDown() = 0;
  // The desktop's size (for the desktop-size screen mode).
  virtual void DesktopSize(int& width, int& height) = 0;
  // Whether a Shift key is down now (not from the message queue).
  virtual bool ShiftHeld() const { return false; }
  // Makes the cursor of a kind from a picture, or the host's own cursor of that kind when the
  // picture is null; then shows the kind's cursor.
  virtual void DefineCursor(int kind, const IconImage* image) { (void)kind, (void)image; }
  virtual void ShowCursorKind(int kind) { (void)kind; }
  // Sleeps until a host event is pending or `ms` have passed (the null back end sleeps on the
  // current clock).
  virtual void WaitEvents(std::uint32_t ms);
  // Ends a WaitEvents under way on another thread (a message was posted); safe from any thread.
  virtual void Wake() {}
  // Whether input is scripted and still to come (the null back end's script): a wait loop then
  // keeps its pace instead of idling.
  virtual bool InputScripted() const { return false; }
  // The last picture presented, 8-bit (tests read it back).
  virtual bool LastFrame(std::uint8_t* pixels, int width, int height) const {
    (void)pixels, (void)width, (void)height;
    return false;
  }
};

std::unique_ptr<Backend> MakeNullBackend();

// Scripted input for the null back end: each pump step delivers the next message of the script
// (a message with `message` 0 is a step on which nothing arrives). Screen tests drive a screen's
// modal loop this way. Ignored by other back ends.
struct ScriptedMessage {
  std::uint32_t message = 0;
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;
};
void SalScriptInput(std::vector<ScriptedMessage> script);
// Messages of the script not delivered yet.
std::size_t SalScriptRemaining();
// Null when SDL2 is not built in.
std::unique_ptr<Backend> MakeSdlBackend();

// Chooses the back end; must be called before SalStartUp (the default is the null back end).
void SalUseBackend(std::unique_ptr<Backend> backend);

// The operations of the layer.
bool SalStartUp(const std::string& title, ExitCallback onExit);
bool SalCreateMainWindow(const WindowClass& windowClass);
void SalSetWindowProc(WindowProc proc);
// Runs at the start of every pump step, before the step's messages reach the window procedure
// (the game hands on keys that had to wait). Null for none.
void SalSetStepHook(StepHook hook);
void SalPumpStep();
void SalSetOption(int option, int value);
void SalApplyOptions();
void SalShutDown();
bool SalIsUp();
// Why SalStartUp or SalCreateMainWindow failed, in words for the player.
std::string SalLastError();

// The video drivers that show nothing ("offscreen", "dummy", "evdev"): used only when
// SDL_VIDEODRIVER (`asked`, may be null or a comma-separated list) names them.
bool IsInvisibleVideoDriver(const std::string& driver);
bool VideoDriverAsked(const std::string& driver, const char* asked);

// Waiting. A wait loop pumps, looks at what arrived, and pauses with SalIdle(pollMs) before the
// next pass. While anything happens (a message arrived or a changed frame was shown within the
// last kActiveMs, or scripted input is still to come) the pause is `pollMs`; once all is still the
// pause lasts until input arrives or a timer falls due, at most kIdleWaitMs: an idle program then
// takes next to no processor, and a loop that watches the clock is late by at most kIdleWaitMs.
inline constexpr std::uint32_t kActiveMs = 250;
inline constexpr std::uint32_t kIdleWaitMs = 50;
void SalIdle(std::uint32_t pollMs);
// Sleeps until input arrives, a posted message is waiting, a timer falls due, or `maxMs` have
// passed, whichever comes first.
void SalWaitForInput(std::uint32_t maxMs);

// Display mode and present. A present of the very frame last shown, under the same palette, is
// not passed on to the host: a loop may present on every pass at no cost.
bool SalSetDisplayMode(int width, int height, bool fullScreen);
bool SalPresent(const std::uint8_t* pixels, int width, int height, int pitch);
bool SalPresentRgb(const std::uint8_t* rgb, int width, int height);
void SalSetPaletteEntries(int first, int count, const Rgb* colours);
const Palette& SalPalette();
void SalDesktopSize(int& width, int& height);
bool SalShiftHeld();

// Mouse cursors. A kind's cursor is the host's own (arrow, cross-hair, wait) until a cursor file
// replaces it.
inline constexpr int kCursorArrow = 0, kCursorGunsight = 1, kCursorHourglass = 2;
// Reads a cursor (or icon) file for the kind; false, and the kind keeps its cursor, when the file
// cannot be read.
bool SalLoadCursor(int kind, const std::string& path);
void SalUseSystemCursor(int kind);
// Shows the kind's cursor; other kinds do nothing.
void SalSetCursor(int kind);
// Reads an icon or cursor file whole (at most 1 MB); false with the reason.
bool ReadIconFile(const std::string& path, IconImage* image, std::string* error);
Backend* SalBackend();

// Timers: the procedure runs inside the pump step once `intervalMs` has passed on the current
// clock, and again every interval after. Returns the id (0 on failure).
std::uint32_t SalSetTimer(std::uint32_t id, std::uint32_t intervalMs, TimerProc proc);
void SalKillTimer(std::uint32_t id);

// Queues a message for the window procedure; safe from any thread (the sound channels' finished
// events come from the audio thread). It is delivered by the next pump step.
void SalPostMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

// Ends the program as the host asked (the window was closed): runs the exit callback.
void SalRequestExit();

}  // namespace sal
