#include "game/shell/input_state.hpp"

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
}  // namespace

void ResetInputState() {
  gLastKey = 0;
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
    case sal::kWmKeyDown:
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
          break;
      }
      gLastKey = static_cast<std::uint16_t>(wParam & 0xFF);
      return 0;
    case sal::kWmChar:
      gLastKey = static_cast<std::uint16_t>(wParam & 0xFF);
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
