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

// What the hover line shows beside a list button (identifiers 2..1000, index identifier - 2): a
// picture number (0 none) and a unit type for the weapons sheet; the screens that list unit types
// fill them.
inline constexpr int kButtonPictureEntries = 999;
extern std::int16_t gButtonPicture[kButtonPictureEntries];
extern std::int16_t gButtonUnitType[kButtonPictureEntries];
// The hover picture and the hover box (the weapons sheet) with their positions.
extern std::uint8_t gHoverPictureOn;
extern std::uint8_t gHoverBoxOn;
extern std::int16_t gHoverPictureX, gHoverPictureY;
extern std::int16_t gHoverBoxX, gHoverBoxY;

// Empties the table and the hover state.
void ClearButtonHelp();

// Stores a formatted help text for the button, in its own entry or the first free one. Returns one
// past the higher of that entry and the highest entry in use; with the table full and no entry
// for the identifier nothing is stored.
int SetButtonHelp(std::int16_t id, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The help text of a button among the entries in use, or null.
const char* FindButtonHelp(std::int16_t id);
