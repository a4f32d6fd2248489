#include "game/shell/input_state.hpp"

#include <cstddef>
#include <deque>

#include "game/shell/menus.hpp"
#include "game/shell/window_proc.hpp"
#include "platform/sal/sal.hpp"

std::uint16_t gLastKey = 0;
std::int32_t gArrowCount[4] = {};
std::int32_t gMouseX = 0;
std::int32_t gMouseY = 0;
std::uint8_t gMouseButtons[3] = {};
std::int32_t gFirstClickX = 0;
std::int32_t gFirstClickY = 0;
std::uint8_t gClickPending = 0;
std::int32_t gInputSeen = 0;

namespace {
SoundEventHandler g_soundEvents = nullptr;
bool g_shiftTest = false;

// Keys typed faster than the screens take them wait here, oldest first. A key goes to gLastKey at
// once when it is free; otherwise each pump step hands on the next waiting key once the screen has
// taken the one before (set gLastKey back to 0), or once that one has stayed untaken for
// kStaleSteps steps, so that a screen that ignores keys does not hold up the rest.
constexpr std::size_t kKeyQueueSize = 32;
constexpr int kStaleSteps = 4;

struct TypedKey {
  std::uint16_t key;
  std::uint32_t serial;
};

struct KeyQueue {
  std::deque<TypedKey> waiting;
  std::uint32_t serial = 0;       // of the last key typed
  std::uint32_t shownSerial = 0;  // of the key last put in gLastKey
  int shownSteps = 0;             // pump steps gLastKey has held a key untaken
  std::uint32_t charTarget = 0;   // the key-down that a character message replaces; 0 none
};
KeyQueue g_keys;

bool KeySlotFree() {
  return gLastKey == 0 || g_keys.shownSteps >= kStaleSteps;
}

void ShowKey(const TypedKey& typed) {
  gLastKey = typed.key;
  g_keys.shownSerial = typed.serial;
  g_keys.shownSteps = 0;
}

void AdvanceKeyQueue() {
  g_keys.shownSteps = gLastKey == 0 ? 0 : g_keys.shownSteps + 1;
  if (!g_keys.waiting.empty() && KeySlotFree()) {
    ShowKey(g_keys.waiting.front());
    g_keys.waiting.pop_front();
  }
}

// A typed key: shown at once when gLastKey is free and none waits, else queued behind the others.
// A repeat of an arrow key right behind the same arrow adds only to its counter. Returns the key's
// serial (0 for such a repeat).
std::uint32_t TakeKey(std::uint16_t key, bool arrow) {
  sal::SalSetStepHook(AdvanceKeyQueue);
  if (arrow && (g_keys.waiting.empty() ? gLastKey == key : g_keys.waiting.back().key == key)) {
    return 0;
  }
  const TypedKey typed{key, ++g_keys.serial};
  if (g_keys.waiting.empty() && KeySlotFree()) {
    ShowKey(typed);
  } else if (g_keys.waiting.size() < kKeyQueueSize) {
    g_keys.waiting.push_back(typed);
  }
  return typed.serial;
}

// A character message: it replaces the key-down just before it while that key is still untaken
// (a key-down then its character are one key), else it is a key of its own.
void TakeCharacter(std::uint16_t character) {
  const std::uint32_t target = g_keys.charTarget;
  g_keys.charTarget = 0;
  if (target != 0) {
    if (!g_keys.waiting.empty()) {
      if (g_keys.waiting.back().serial == target) {
        g_keys.waiting.back().key = character;
        return;
      }
    } else if (g_keys.shownSerial == target && gLastKey != 0) {
      gLastKey = character;
      return;
    }
  }
  TakeKey(character, false);
}
}  // namespace

void ResetInputState() {
  gLastKey = 0;
  g_keys = KeyQueue{};
  for (std::int32_t& c : gArrowCount) c = 0;
  gMouseX = gMouseY = 0;
  ClearMouseClicks();
  gFirstClickX = gFirstClickY = 0;
  gClickPending = 0;
  gInputSeen = 0;
}

void EnableShiftKeyTest() {
  g_shiftTest = true;
}

bool IsShiftHeld() {
  return g_shiftTest && sal::SalShiftHeld();
}

void SetSoundEventHandler(SoundEventHandler handler) {
  g_soundEvents = handler;
}

int ClearMouseClicks() {
  gMouseButtons[0] = gMouseButtons[1] = gMouseButtons[2] = 0;
  return 0;
}

void OnMouseButtonDown(int left, int right, int middle) {
  ClearMouseClicks();
  if (left != 0) {
    gMouseButtons[0] = 1;
    gInputSeen = 1;
    if (gClickPending == 0) {
      gFirstClickX = gMouseX;
      gFirstClickY = gMouseY;
      gClickPending = 1;
    }
  }
  if (right != 0) gMouseButtons[1] = 1;
  if (middle != 0) gMouseButtons[2] = 1;
  gInputSeen = 1;
}

std::intptr_t MainWindowProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  switch (message) {
    case sal::kWmKeyDown: {
      bool arrow = true;
      switch (wParam) {
        case sal::kVkRight:
          ++gArrowCount[kArrowRight];
          break;
        case sal::kVkLeft:
          ++gArrowCount[kArrowLeft];
          break;
        case sal::kVkUp:
          ++gArrowCount[kArrowUp];
          break;
        case sal::kVkDown:
          ++gArrowCount[kArrowDown];
          break;
        default:
          arrow = false;
          break;
      }
      g_keys.charTarget = TakeKey(static_cast<std::uint16_t>(wParam & 0xFF), arrow);
      return 0;
    }
    case sal::kWmChar:
      TakeCharacter(static_cast<std::uint16_t>(wParam & 0xFF));
      return 0;
    case sal::kWmMouseMove:
      gMouseX = sal::PointX(lParam);
      gMouseY = sal::PointY(lParam);
      return 0;
    case sal::kWmLButtonDown:
    case sal::kWmRButtonDown:
    case sal::kWmMButtonDown:
      gMouseX = sal::PointX(lParam);
      gMouseY = sal::PointY(lParam);
      OnMouseButtonDown(message == sal::kWmLButtonDown, message == sal::kWmRButtonDown,
                        message == sal::kWmMButtonDown);
      return 0;
    default:
      if (message >= sal::kWmSoundEventBase && message < sal::kWmSoundEventBase + 21) {
        if (g_soundEvents != nullptr) {
          g_soundEvents(static_cast<int>(message - sal::kWmSoundEventBase), wParam, lParam);
        }
      }
      return 0;
  }
}
