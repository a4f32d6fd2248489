/*
 * Runs one-line text and number prompts, all built on one editor loop that takes its keys from
 * gLastKey. The number prompts clear their pane and any waiting key, edit in a local buffer, then
 * parse the text and clamp it to the result type. ESC is reported differently by each group: as
 * -9999, 0, false or no value.
 */
#include "game/shell/prompts.hpp"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/shell/input_state.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/screen_present.hpp"
#include "platform/clock/clock.hpp"
#include "platform/sal/sal.hpp"

namespace {

constexpr int kEditLimit = 119;  // characters the editor ever keeps
constexpr int kPromptFill = 12;

// Runs the editor; returns true when it ended with Enter, false with ESC.
bool RunEditor(char* buffer, int clear, int maxLength, int x, int y, int masked,
               const char* prompt) {
  // The buffer must have room for maxLength bytes, terminator included, and must already hold a
  // terminated string when clear is 0.
  if (clear != 0) buffer[0] = 0;
  const int limit = std::min(maxLength - 1, kEditLimit);
  for (;;) {
    std::string shown = masked != 0 ? std::string(std::strlen(buffer), '*') : std::string(buffer);
    if (prompt != nullptr) {
      PrintAt(x, y, "%s %s", prompt, shown.c_str());
    } else {
      PrintAt(x, y, "%s", shown.c_str());
    }
    UpdateScreen();
    sal::SalPumpStep();
    sal::SalIdle(5);
    const int key = gLastKey;
    // Each key is used once; left standing, it would be typed again on the next pass.
    gLastKey = 0;
    const int length = static_cast<int>(std::strlen(buffer));
    if (key >= 32 && key <= 122) {
      if (length < kEditLimit && length < limit) {
        buffer[length] = static_cast<char>(key);
        buffer[length + 1] = 0;
      }
    } else if (key == 8) {
      if (length > 0) {
        buffer[length - 1] = 0;
        // The shorter text would not cover the deleted character, so the pane is cleared and the
        // next pass prints the line anew.
        gfx8::Fill(gPane[gCurPane >= 0 && gCurPane < kPaneCount ? gCurPane : 0], kPromptFill);
      }
    } else if (key == 27) {
      buffer[0] = 0;
    }
    PresentScreen();
    if (key == 13) return true;
    if (key == 27) return false;
    // Without a system layer no key can ever come: end as ESC would.
    if (!sal::SalIsUp()) {
      buffer[0] = 0;
      return false;
    }
  }
}

// The prompt's pane made current and cleared.
void PreparePromptPane(int pane) {
  gLeftMargin = 1;
  gCurPane = pane;
  if (pane >= 0 && pane < kPaneCount) gfx8::Fill(gPane[pane], kPromptFill);
  // Drops a key still waiting from before the prompt; an old Enter would end the editor at once.
  gLastKey = 0;
}

// The typed number, or nothing after ESC.
std::optional<std::int32_t> EditDefault(int pane, const char* message, const std::string& value) {
  PreparePromptPane(pane);
  PrintAt(3, 3, "%s", message);
  UpdateScreen();
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%s", value.c_str());
  // The value is already in the buffer and clear is 0, so Enter alone returns it unchanged.
  if (!RunEditor(buffer, 0, 120, gTextCursorX, gTextCursorY, 0, nullptr)) return std::nullopt;
  return ParseInteger(buffer);
}

}  // namespace

// Drops the editor's result: after ESC the caller just finds an empty buffer, the same as after an
// empty Enter.
char* EditTextLine(int, char* buffer, int clear, int maxLength, int x, int y, int masked) {
  RunEditor(buffer, clear, maxLength, x, y, masked, nullptr);
  return buffer;
}

bool PromptTextLine(int, char* buffer, const char* prompt, int clear, int maxLength, int x, int y) {
  return RunEditor(buffer, clear, maxLength, x, y, 0, prompt);
}

char* EditTextAtCursor(int pane, char* buffer, int clear, int maxLength) {
  return EditTextLine(pane, buffer, clear, maxLength, gTextCursorX, gTextCursorY);
}

// Takes leading white space, one sign and digits, and stops at the first other character: "12a"
// gives 12, and text without a number gives 0.
std::int32_t ParseInteger(const char* text) {
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  std::int64_t value = 0;
  while (*p >= '0' && *p <= '9') {
    // The cap of 2 to the power 32 lies beyond the 32-bit range, so an overlong number still ends
    // at the INT32 bound and the 64-bit sum cannot overflow.
    value = std::min<std::int64_t>(value * 10 + (*p++ - '0'), std::int64_t{1} << 32);
  }
  if (negative) value = -value;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

std::int16_t PromptNumber(int pane, const char* prompt) {
  PreparePromptPane(pane);
  char buffer[128] = {};
  // ESC gives -9999, which a typed -9999 also gives; an empty Enter gives 0.
  if (!PromptTextLine(pane, buffer, prompt, 1, 120, 3, 3)) return -9999;
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(ParseInteger(buffer), -32768, 32767));
}

std::uint16_t PromptUnsigned(int pane, const char* prompt) {
  PreparePromptPane(pane);
  char buffer[128] = {};
  if (!PromptTextLine(pane, buffer, prompt, 1, 120, 3, 3)) return 0;
  // A typed -5 becomes 0 and 70000 becomes 65535.
  return static_cast<std::uint16_t>(std::clamp<std::int32_t>(ParseInteger(buffer), 0, 65535));
}

std::uint16_t PromptWordWithDefault(int pane, const char* message, std::uint16_t value) {
  // ESC gives 0, not the offered value; the short and byte prompts below do the same.
  return static_cast<std::uint16_t>(std::clamp<std::int32_t>(
      EditDefault(pane, message, std::to_string(value)).value_or(0), 0, 65535));
}

std::int16_t PromptShortWithDefault(int pane, const char* message, std::int16_t value) {
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(
      EditDefault(pane, message, std::to_string(value)).value_or(0), -32768, 32767));
}

std::uint8_t PromptByteWithDefault(int pane, const char* message, std::uint8_t value) {
  return static_cast<std::uint8_t>(std::clamp<std::int32_t>(
      EditDefault(pane, message, std::to_string(value)).value_or(0), 0, 255));
}

// Passes the empty result on, so the caller can tell ESC from a typed 0.
std::optional<std::int32_t> PromptValueWithDefault(int pane, const char* message,
                                                   std::int32_t value) {
  return EditDefault(pane, message, std::to_string(value));
}
