// The button help table behind the hover line: a help text per button identifier.
#pragma once

#include <cstdint>

inline constexpr int kButtonHelpEntries = 999;
inline constexpr int kButtonHelpTextSize = 100;  // at most 99 characters and a NUL

struct ButtonHelpEntry {
  std::int16_t id;  // 0 = free
  char text[kButtonHelpTextSize];
};

extern ButtonHelpEntry gButtonHelp[kButtonHelpEntries];
// Hover state of the hover line: the button whose text is shown and the last hex, -1 when cleared.
extern std::int16_t gHoverButton;
extern std::int32_t gHoverHexX;
extern std::int32_t gHoverHexY;

// Empties the table and the hover state.
void ClearButtonHelp();

// Stores a formatted help text for the button, in its own entry or the first free one. Returns one
// past the higher of that entry and the highest entry in use; with the table full and no entry
// for the identifier nothing is stored.
int SetButtonHelp(std::int16_t id, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The help text of a button among the entries in use, or null.
const char* FindButtonHelp(std::int16_t id);
