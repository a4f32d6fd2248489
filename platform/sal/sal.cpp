/*
 * Keeps the state between the game and a replaceable back end: a message queue, timers, a palette
 * and a copy of the last frame. SalStartUp must succeed before windows, timers or presents work.
 * The game then alternates SalPumpStep, which collects host events, delivers messages, fires due
 * timers and reports an exit request, with SalIdle or SalWaitForInput, which sleep until something
 * may be due. The queue has its own mutex and the waiting flag is atomic, so that a post can wake
 * a sleeping wait; the other state has no lock.
 */
#include "platform/sal/sal.hpp"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/clock/clock.hpp"
#include "platform/sal/renderer_choice.hpp"

namespace sal {
namespace {

struct Message {
  std::uint32_t message;
  std::uintptr_t wParam;
  std::intptr_t lParam;
};

// The due field is an absolute tick, compared through Reached because the counter wraps. A null
// proc sends kWmTimer to the window procedure instead.
struct Timer {
  std::uint32_t id;
  std::uint32_t interval;
  std::uint32_t due;
  TimerProc proc;
};

struct State {
  std::unique_ptr<Backend> backend;
  bool up = false;
  bool exitRequested = false;
  ExitCallback onExit = nullptr;
  WindowProc proc = nullptr;
  StepHook stepHook = nullptr;
  int options[16] = {};
  Palette palette{};
  bool paletteChanged = false;
  std::vector<std::uint8_t> lastFrame;
  int lastWidth = 0, lastHeight = 0;
  // Whether the host shows lastFrame (false after a mode change or a true-colour picture).
  bool frameShown = false;
  // When a message was last delivered or a changed frame shown.
  std::uint32_t lastActivity = 0;
  // Set while SalWaitForInput may be sleeping; SalPostMessage reads it to decide whether to wake
  // the back end.
  std::atomic<bool> waiting{false};
  std::vector<Timer> timers;
  std::mutex queueMutex;
  std::deque<Message> queue;
};

State& S() {
  static State state;
  return state;
}

// A timer is due when the clock has reached its due time (the tick counter wraps).
bool Reached(std::uint32_t now, std::uint32_t due) {
  // The signed difference stays right across the wrap: with due = 5 and now = 0xFFFFFFF0 it is
  // -21, so the timer is not due yet. This holds while the two are less than 2^31 ms apart.
  return static_cast<std::int32_t>(now - due) >= 0;
}

}  // namespace

// Default for back ends without a wait of their own: it sleeps on the current clock and does not
// look at the queue.
void Backend::WaitEvents(std::uint32_t ms) {
  clocks::Current().Sleep(ms);
}

// Replaces and destroys the earlier back end but does not start the new one, so it belongs before
// SalStartUp.
void SalUseBackend(std::unique_ptr<Backend> backend) {
  S().backend = std::move(backend);
}

Backend* SalBackend() {
  return S().backend.get();
}

bool SalStartUp(const std::string& title, ExitCallback onExit) {
  State& s = S();
  // Without a chosen back end the null one is used, so the layer also runs with no window.
  if (!s.backend) s.backend = MakeNullBackend();
  // A second call while up changes nothing: the first title and exit callback stay in force.
  if (s.up) return true;
  if (!s.backend->StartUp(title)) return false;
  s.up = true;
  s.exitRequested = false;
  s.frameShown = false;
  s.lastActivity = clocks::Current().Milliseconds();
  s.onExit = onExit;
  return true;
}

bool SalIsUp() {
  return S().up;
}

std::string SalLastError() {
  State& s = S();
  return s.backend ? s.backend->LastError() : std::string();
}

namespace {
bool SameNoCase(std::string_view a, std::string_view b) {
  // The size test comes first because std::equal reads as many characters of b as a has. The casts
  // matter because tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

bool IsInvisibleVideoDriver(const std::string& driver) {
  for (const char* name : {"offscreen", "dummy", "evdev"}) {
    if (SameNoCase(driver, name)) return true;
  }
  return false;
}

// Whether the driver is named in a comma-separated list, ignoring case and spaces around names.
// For "x11, Offscreen" and driver "offscreen", the first name fails and the second, once trimmed,
// matches. A null or empty list asks for nothing.
bool VideoDriverAsked(const std::string& driver, const char* asked) {
  if (asked == nullptr) return false;
  std::string_view rest(asked);
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    std::string_view name = rest.substr(0, comma);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    if (SameNoCase(name, driver)) return true;
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return false;
}

bool KeepAcceleratedRenderer(std::string_view rendererName, bool softwareFlag,
                             std::string_view glRenderer) {
  if (softwareFlag || rendererName.empty() || SameNoCase(rendererName, "software")) return false;
  // Comparing six characters also catches names that continue after the prefix, such as
  // "opengles2".
  if (!SameNoCase(rendererName.substr(0, 6), "opengl")) return true;  // not GL: a real device
  if (glRenderer.empty()) return false;
  std::string lower(glRenderer);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Searched as substrings of the lowered text, because drivers put version details around the
  // name.
  for (const char* rasteriser : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
    if (lower.find(rasteriser) != std::string::npos) return false;
  }
  return true;
}

bool SalCreateMainWindow(const WindowClass& windowClass) {
  State& s = S();
  return s.up && s.backend->CreateMainWindow(windowClass);
}

void SalSetWindowProc(WindowProc proc) {
  S().proc = proc;
}

void SalSetStepHook(StepHook hook) {
  S().stepHook = hook;
}

void SalPostMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  State& s = S();
  {
    // The lock covers only the push, so that Wake is not called with the queue locked.
    std::lock_guard<std::mutex> lock(s.queueMutex);
    s.queue.push_back({message, wParam, lParam});
  }
  if (s.waiting.load() && s.backend) s.backend->Wake();
}

void SalRequestExit() {
  S().exitRequested = true;
}

// One turn of the message loop. Callbacks run here without the queue lock, so they may post
// messages, change timers or shut the layer down. After a shutdown in a callback, the null
// procedure and the emptied timer list stop further deliveries.
void SalPumpStep() {
  State& s = S();
  if (!s.up) return;
  s.backend->CollectEvents();

  std::deque<Message> pending;
  {
    std::lock_guard<std::mutex> lock(s.queueMutex);
    // Taking the whole queue at once bounds the step: a message posted by the hook or a procedure
    // from here on waits for the next step, so a procedure that keeps posting cannot hold the
    // loop.
    pending.swap(s.queue);
  }
  if (s.stepHook != nullptr) s.stepHook();
  if (!pending.empty()) s.lastActivity = clocks::Current().Milliseconds();
  for (const Message& m : pending) {
    // The procedure is read again for each message, since handling one may replace or clear it.
    if (s.proc != nullptr) s.proc(m.message, m.wParam, m.lParam);
  }

  std::uint32_t now = clocks::Current().Milliseconds();
  // A procedure may set or kill timers: work on a copy of the ids that are due now.
  std::vector<std::uint32_t> due;
  for (const Timer& t : s.timers) {
    if (Reached(now, t.due)) due.push_back(t.id);
  }
  for (std::uint32_t id : due) {
    // Looked up again by id, because an earlier callback may have killed this timer or moved the
    // vector's contents.
    auto it =
        std::find_if(s.timers.begin(), s.timers.end(), [id](const Timer& t) { return t.id == id; });
    if (it == s.timers.end()) continue;
    // Counted from now, not from the old due time, so missed ticks are not made up: a 100 ms timer
    // due at 1000 and reached at 1350 fires once and is next due at 1450. This is done before the
    // call, as the callback may invalidate the iterator.
    it->due = now + it->interval;
    TimerProc proc = it->proc;
    if (proc != nullptr) {
      proc(id);
    } else if (s.proc != nullptr) {
      s.proc(kWmTimer, id, 0);
    }
  }

  // A palette change shows at once, not only at the game's next present.
  if (s.paletteChanged && !s.lastFrame.empty()) {
    s.paletteChanged = false;
    s.frameShown =
        s.backend->Present(s.lastFrame.data(), s.lastWidth, s.lastHeight, s.lastWidth, s.palette);
    s.lastActivity = clocks::Current().Milliseconds();
  }

  if (s.exitRequested) {
    // Cleared before the callback, so one request gives one call and a request made inside the
    // callback is kept for the next step.
    s.exitRequested = false;
    if (s.onExit != nullptr) s.onExit();
  }
}

void SalSetOption(int option, int value) {
  // Only stores the value; the back end learns of it in SalApplyOptions. Indexes outside 0 to 15
  // are ignored.
  if (option >= 0 && option < 16) S().options[option] = value;
}

void SalApplyOptions() {
  State& s = S();
  if (!s.up) return;
  s.backend->ApplyOptions(s.options[kOptionAltEnter], s.options[kOptionAccelerated]);
  s.frameShown = false;  // the host may have a new renderer that shows nothing yet
}

// Sleeps for at most maxMs, less when a timer falls due or a message is waiting. It delivers
// nothing itself; SalPumpStep does that.
void SalWaitForInput(std::uint32_t maxMs) {
  State& s = S();
  if (!s.up) {
    clocks::Current().Sleep(maxMs);
    return;
  }
  const std::uint32_t now = clocks::Current().Milliseconds();
  for (const Timer& t : s.timers) {
    if (Reached(now, t.due)) return;
    // Cannot wrap, since Reached has just ruled out a past due time. With now = 1000, a timer due
    // at 1030 cuts a 50 ms wait to 30.
    maxMs = std::min(maxMs, t.due - now);
  }
  // Must be set before the queue is checked. A message posted earlier is then seen in the queue,
  // and one posted later finds the flag set and calls Wake; the other order could miss a message.
  s.waiting = true;
  bool queued = false;
  {
    std::lock_guard<std::mutex> lock(s.queueMutex);
    queued = !s.queue.empty();
  }
  if (!queued && maxMs > 0) s.backend->WaitEvents(maxMs);
  s.waiting = false;
}

void SalIdle(std::uint32_t pollMs) {
  State& s = S();
  if (!s.up) {
    clocks::Current().Sleep(pollMs);
    return;
  }
  const std::uint32_t now = clocks::Current().Milliseconds();
  // Unsigned subtraction keeps the elapsed time right when the tick counter wraps.
  const bool active = now - s.lastActivity < kActiveMs || s.backend->InputScripted();
  // A quiet program waits longer between steps, but never less than the caller's poll interval.
  SalWaitForInput(active ? pollMs : std::max(pollMs, kIdleWaitMs));
}

// Drops timers, queued messages and the kept frame. The back end object, options, palette and step
// hook survive for another SalStartUp, but the window procedure must be set again.
void SalShutDown() {
  State& s = S();
  if (!s.up) return;
  s.up = false;
  s.timers.clear();
  {
    std::lock_guard<std::mutex> lock(s.queueMutex);
    s.queue.clear();
  }
  s.lastFrame.clear();
  s.frameShown = false;
  s.backend->ShutDown();
  s.proc = nullptr;
}

bool SalSetDisplayMode(int width, int height, bool fullScreen) {
  State& s = S();
  // Cleared even if the change fails, so the next present reaches the back end instead of being
  // skipped as a repeat.
  s.frameShown = false;
  return s.up && width > 0 && height > 0 && s.backend->SetDisplayMode(width, height, fullScreen);
}

// Pixels are one byte each, an index into the palette, and pitch is the distance in bytes between
// rows. An unchanged frame returns true without reaching the back end and does not count as
// activity, so a game that redraws a still picture can go idle.
bool SalPresent(const std::uint8_t* pixels, int width, int height, int pitch) {
  State& s = S();
  if (!s.up || pixels == nullptr || width <= 0 || height <= 0 || pitch < width) return false;
  // Keep a copy so a palette change can be shown without the game presenting again, and so the
  // very frame the host shows already is not sent again.
  const auto w = static_cast<std::size_t>(width);
  // The kept bytes can be compared only if the host shows them, with the same palette and size. At
  // an equal size, the resize below leaves them untouched.
  bool same = s.frameShown && !s.paletteChanged && width == s.lastWidth && height == s.lastHeight;
  s.lastFrame.resize(w * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row =
        pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch);
    std::uint8_t* kept = s.lastFrame.data() + static_cast<std::size_t>(y) * w;
    if (same && std::memcmp(row, kept, w) == 0) continue;
    // From the first differing row on, rows are copied without comparing; the rows before it
    // already match, so the copy ends up complete.
    same = false;
    std::memcpy(kept, row, w);
  }
  if (same) return true;
  s.lastWidth = width;
  s.lastHeight = height;
  s.paletteChanged = false;
  s.lastActivity = clocks::Current().Milliseconds();
  s.frameShown = s.backend->Present(pixels, width, height, pitch, s.palette);
  return s.frameShown;
}

bool SalPresentRgb(const std::uint8_t* rgb, int width, int height) {
  State& s = S();
  if (!s.up || rgb == nullptr || width <= 0 || height <= 0) return false;
  s.frameShown = false;  // the picture covers the frame: the next present is shown again
  return s.backend->PresentRgb(rgb, width, height);
}

void SalSetPaletteEntries(int first, int count, const Rgb* colours) {
  State& s = S();
  if (colours == nullptr || first < 0 || count <= 0 || first >= 256) return;
  // Clamped to the end of the palette: first = 250 with count = 10 changes 6 entries.
  count = std::min(count, 256 - first);
  std::copy_n(colours, count, s.palette.begin() + first);
  s.paletteChanged = true;
}

const Palette& SalPalette() {
  return S().palette;
}

void SalDesktopSize(int& width, int& height) {
  State& s = S();
  // Usable before SalStartUp. If no back end was chosen, the null one is installed and stays until
  // SalUseBackend replaces it.
  if (!s.backend) s.backend = MakeNullBackend();
  s.backend->DesktopSize(width, height);
}

bool SalShiftHeld() {
  State& s = S();
  return s.backend && s.backend->ShiftHeld();
}

bool ReadIconFile(const std::string& path, IconImage* image, std::string* error) {
  constexpr std::streamsize kLimit = 1 << 20;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error != nullptr) *error = "cannot open " + path;
    return false;
  }
  // Only as much memory as the file holds: the window's icon and every cursor pass through here.
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size < 0 || !in) {
    if (error != nullptr) *error = "cannot read " + path;
    return false;
  }
  if (size > kLimit) {
    if (error != nullptr) *error = path + " is too large";
    return false;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  // After a short read only the bytes that arrived are kept, so DecodeIconFile checks offsets
  // against real data.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return DecodeIconFile(bytes, image, error);
}

bool SalLoadCursor(int kind, const std::string& path) {
  if (kind < kCursorArrow || kind > kCursorHourglass) return false;
  IconImage image;
  if (!ReadIconFile(path, &image, nullptr)) return false;
  State& s = S();
  // The image is a local, so its address is good only during this call.
  if (s.backend) s.backend->DefineCursor(kind, &image);
  // Success means that the file was decoded, even when there is no back end to receive it.
  return true;
}

void SalUseSystemCursor(int kind) {
  if (kind < kCursorArrow || kind > kCursorHourglass) return;
  State& s = S();
  // A null image, in place of a decoded one, is how the back end is told to use no file.
  if (s.backend) s.backend->DefineCursor(kind, nullptr);
}

void SalSetCursor(int kind) {
  if (kind < kCursorArrow || kind > kCursorHourglass) return;
  State& s = S();
  if (s.backend) s.backend->ShowCursorKind(kind);
}

// Returns the id, or 0 when the layer is down or the id is 0. Setting an existing id replaces its
// interval and procedure and restarts its countdown, so ids stay unique in the list.
std::uint32_t SalSetTimer(std::uint32_t id, std::uint32_t intervalMs, TimerProc proc) {
  State& s = S();
  if (!s.up || id == 0) return 0;
  std::uint32_t due = clocks::Current().Milliseconds() + intervalMs;
  for (Timer& t : s.timers) {
    if (t.id == id) {
      t = {id, intervalMs, due, proc};
      return id;
    }
  }
  s.timers.push_back({id, intervalMs, due, proc});
  return id;
}

// Also works from inside a timer callback, because SalPumpStep looks each due id up again. An
// unknown id changes nothing.
void SalKillTimer(std::uint32_t id) {
  auto& timers = S().timers;
  timers.erase(
      std::remove_if(timers.begin(), timers.end(), [id](const Timer& t) { return t.id == id; }),
      timers.end());
}

}  // namespace sal
