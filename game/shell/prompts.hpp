// Text and number prompts: a small modal line editor drawn on a pane, and the number prompts
// built on it. Keys come from gLastKey.
#pragma once

#include <cstdint>
#include <optional>

// Edits `buffer` (which holds at least min(maxLength, 120) bytes) at x, y of the current pane
// until Enter or ESC; ESC empties it. With `masked` one "*" is shown for each character.
char* EditTextLine(int pane, char* buffer, int clear, int maxLength, int x, int y, int masked = 0);
// The same, showing the prompt, a blank and the text. False when it ended with ESC.
bool PromptTextLine(int pane, char* buffer, const char* prompt, int clear, int maxLength, int x,
                    int y);
char* EditTextAtCursor(int pane, char* buffer, int clear, int maxLength);

// The run-time's string-to-long rule: leading blanks, a sign, digits up to the first other
// character; 0 when there are none. Values past the 32-bit range are clamped.
std::int32_t ParseInteger(const char* text);

// -9999 after ESC; numbers past the 16-bit range are clamped to it.
std::int16_t PromptNumber(int pane, const char* prompt);
// 0 after ESC; clamped to 0..65535.
std::uint16_t PromptUnsigned(int pane, const char* prompt);
std::uint16_t PromptWordWithDefault(int pane, const char* message, std::uint16_t value);
std::int16_t PromptShortWithDefault(int pane, const char* message, std::int16_t value);
std::uint8_t PromptByteWithDefault(int pane, const char* message, std::uint8_t value);
// The same edit of a default value, giving the number as typed (past the 32-bit range clamped to
// it) so that the caller can clamp it to its field; nothing after ESC.
std::optional<std::int32_t> PromptValueWithDefault(int pane, const char* message,
                                                   std::int32_t value);
