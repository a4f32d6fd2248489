/*
 * Keeps help texts by button identifier in a fixed table searched from the front, where identifier
 * 0 marks a free entry, next to the hover globals, of which ClearButtonHelp resets only the button
 * and hex.
 */
#include "game/data/button_help.hpp"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

ButtonHelpEntry gButtonHelp[kButtonHelpEntries];
std::int16_t gHoverButton = -1;
std::int32_t gHoverHexX = -1;
std::int32_t gHoverHexY = -1;
std::int16_t gButtonPicture[kButtonPictureEntries];
std::int16_t gButtonUnitType[kButtonPictureEntries];
std::uint8_t gHoverPictureOn = 0;
std::uint8_t gHoverBoxOn = 0;
std::int16_t gHoverPictureX = 240, gHoverPictureY = 40;
std::int16_t gHoverBoxX = 210, gHoverBoxY = 120;

namespace {

int EntriesInUse() {
  int end = 0;
  for (int i = 0; i < kButtonHelpEntries; ++i) {
    // Keeps the last hit instead of counting, so a gap can't hide later entries: used slots 0 and
    // 4 give 5.
    if (gButtonHelp[i].id != 0) end = i + 1;
  }
  return end;
}

}  // namespace

void ClearButtonHelp() {
  std::memset(gButtonHelp, 0, sizeof gButtonHelp);
  gHoverButton = -1;
  gHoverHexX = -1;
  gHoverHexY = -1;
}

int SetButtonHelp(std::int16_t id, const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);

  int entry = -1;
  for (int i = 0; i < kButtonHelpEntries && entry < 0; ++i) {
    if (gButtonHelp[i].id == id) entry = i;
  }
  for (int i = 0; i < kButtonHelpEntries && entry < 0; ++i) {
    if (gButtonHelp[i].id == 0) entry = i;
  }
  int in_use = EntriesInUse();
  if (entry < 0) return in_use;
  ButtonHelpEntry& e = gButtonHelp[entry];
  std::memset(e.text, 0, sizeof e.text);
  // At most 99 bytes go into the zeroed buffer, which keeps the text terminated; a 150-character
  // result loses its last 51.
  std::memcpy(e.text, text, std::min(std::strlen(text), sizeof e.text - 1));
  e.id = id;
  return (entry + 1 > in_use) ? entry + 1 : in_use;
}

const char* FindButtonHelp(std::int16_t id) {
  int end = EntriesInUse();
  for (int i = 0; i < end; ++i) {
    // Free entries below the end also hold 0, so without the second test identifier 0 would match
    // a gap.
    if (gButtonHelp[i].id == id && id != 0) return gButtonHelp[i].text;
  }
  return nullptr;
}
