/*
 * Draws a full-screen sheet for one unit type from the OOB image in memory and can hold it until a
 * key or click. DrawUnitDataSheet looks up the type's class and move kind first, and these decide
 * which rows appear and how some values are labelled. Rows flow downwards through the shared text
 * cursor: Line reads it and a newline in the printed text moves it on, so the order of the calls
 * is the layout. Ink colour is shared state too and holds until the next change.
 * ShowUnitDataSheetAndWait draws once, loops for input, then resets the text and menu state.
 */
#include "game/forces/unit_data_sheet.hpp"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "game/data/button_help.hpp"
#include "game/data/class_tables.hpp"
#include "game/data/oob_cache.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/palette_cycling.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/sound_effects.hpp"
#include "game/shell/text_pager.hpp"
#include "oob/oob_layout.hpp"
#include "platform/clock/clock.hpp"
#include "platform/sal/sal.hpp"

namespace {

namespace L = oob_layout;

// Columns of the loaded OOB image; a type or weapon number outside its table reads as 0.
int TypeByte(std::size_t base, int type, int index = 0, std::size_t width = 1) {
  // `width` is the size of one type's entry and `index` a byte inside it. Just the type number is
  // checked, so callers must keep index below width.
  if (type < 0 || type >= L::kUnitEntries) return 0;
  return gOobImage[L::Entry(base, type, width) + static_cast<std::size_t>(index)];
}
int TypeWord(std::size_t base, int type) {
  if (type < 0 || type >= L::kUnitEntries) return 0;
  // The word is stored low byte first: bytes 44 and 1 read as 44 + 256 = 300.
  const std::size_t at = L::Entry(base, type, 2);
  return gOobImage[at] | (gOobImage[at + 1] << 8);
}
int WeaponByte(std::size_t base, int weapon, int index = 0, std::size_t width = 1) {
  if (weapon < 0 || weapon >= L::kWeaponEntries) return 0;
  return gOobImage[L::Entry(base, weapon, width) + static_cast<std::size_t>(index)];
}
void Name(std::size_t base, int n, int entries, char* out) {
  // Emptied first, so a number outside the table gives an empty string. `out` must hold kNameSize
  // + 1 bytes, as the whole field is copied and a terminator added after it.
  out[0] = '\0';
  if (n < 0 || n >= entries) return;
  const std::size_t at = L::Entry(base, n, L::kNameSize);
  for (std::size_t i = 0; i < L::kNameSize; ++i) out[i] = static_cast<char>(gOobImage[at + i]);
  out[L::kNameSize] = '\0';
}

void Ink(int colour) {
  // Writes the shared colour table, so later prints by other helpers take this colour too. Helpers
  // that switch to 14 go back to 10 before their next plain row.
  gTextColours[0][kTextInkEntry] = static_cast<std::uint8_t>(colour);
}

bool InSet(int cls, std::initializer_list<int> set) {
  for (int c : set) {
    if (c == cls) return true;
  }
  return false;
}
bool IsAirStrikeClass(int cls) {
  return InSet(cls, {44, 62, 214, 215, 223, 253});
}
bool IsObserverClass(int cls) {
  return InSet(cls, {57, 63, 204, 229, 243});
}
bool IsEwClass(int cls) {
  // The air strike classes are all in this set, and so is observer class 204; EwLine tests this
  // set first, which settles how 204 is shown.
  return InSet(cls, {8,   16,  22,  29,  30,  44,  47,  50,  53,  60,  61, 62,
                     128, 181, 203, 204, 205, 214, 215, 221, 222, 223, 253});
}

const char* AmmoNote(int weapon_class) {
  switch (weapon_class) {
    case 4:
      return "AAA";
    case 12:
      return "SAM";
    case 13:
      return "ATGM";
    case 14:
      return "BOMBLETS";
    case 15:
      return "MINELETS";
    case 16:
      return "ARM";
    case 17:
      return "PGM";
    case 19:
      return "AUTOCANNON";
    case 20:
      return "TA-ATGM";
    case 21:
      return "DC-ATGM";
    case 22:
      return "DC-HEAT";
    case 23:
      return "TA-HEAT";
    case 24:
      return "MBT-LAW";
    case 25:
      return "EXPLOSIVES";
    case 26:
      return "HESH";
    case 27:
      return "NLOS";
    default:
      // Null means no note, and AmmoLines then picks a format without the notes column.
      return nullptr;
  }
}

// Two names that read the same: equal but for letter case and trailing blanks.
bool ReadsTheSame(const char* a, const char* b) {
  // Trailing blanks are cut by shortening the lengths, leaving the strings untouched. "M60  " and
  // "m60" match, but a leading blank still counts.
  std::size_t na = std::strlen(a), nb = std::strlen(b);
  while (na > 0 && a[na - 1] == ' ') --na;
  while (nb > 0 && b[nb - 1] == ' ') --nb;
  if (na != nb) return false;
  for (std::size_t i = 0; i < na; ++i) {
    // The cast matters: tolower is undefined for negative values, which a plain char above 127 can
    // be.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

int Line() {
  return gTextCursorY;
}

// A label at 50 and its value at `x` on the same line.
void Labelled(const char* label, int value, int x = 180, const char* format = "%3d\n") {
  // The label carries no newline, so both prints land on one row. `format` must supply the
  // newline, or the next row would overprint this one.
  PrintAt(50, Line(), "%s", label);
  PrintAt(x, Line(), format, value);
}

void WeaponLines(int type) {
  for (int slot = 0; slot < 4; ++slot) {
    Ink(10);
    // A type has four weapon bytes, one for each slot. A number below 1 is an empty slot, which
    // still takes a row so that slots keep their positions.
    const int w = TypeByte(L::kUnitWeapons, type, slot, 4);
    if (w < 1) {
      PrintAt(50, Line(), "  -  \n");
      continue;
    }
    char name[16];
    Name(L::kWeaponName, w, L::kWeaponEntries, name);
    // The row is read once and shared by the columns; the newline comes after the last one.
    const int y = Line();
    PrintAt(50, y, "%.15s ", name);
    PrintAt(184, y, "%3d ", WeaponByte(L::kWeaponAccuracy, w));
    PrintAt(240, y, "%3d:%-3d ", WeaponByte(L::kWeaponKill, w, 0, 2),
            WeaponByte(L::kWeaponKill, w, 1, 2));
    // Penetration is a pair of bytes, the AP value second. From 222 up that value is shown as 0:
    // 221 prints as 221, 230 as 0.
    const int ap_pen = WeaponByte(L::kWeaponPen, w, 1, 2);
    if (ap_pen < 222) {
      PrintAt(292, y, "%3d:%-3d ", WeaponByte(L::kWeaponPen, w, 0, 2), ap_pen);
    } else {
      PrintAt(292, y, "%3d:0 ", WeaponByte(L::kWeaponPen, w, 0, 2));
    }
    PrintAt(368, y, "%2d ", WeaponByte(L::kHeatPen, w));
    PrintAt(428, y, "%2d ", WeaponByte(L::kSabotPen, w));
    PrintAt(468, y, "%3d:%-3d ", WeaponByte(L::kWeaponRange, w), WeaponByte(L::kSabotRange, w));
    PrintAt(540, y, "%3d ", WeaponByte(L::kWarheadSize, w));
    PrintAtCursor("\n");
  }
}

void AmmoLines(int type, int cls) {
  for (int slot = 0; slot < 4; ++slot) {
    Ink(10);
    const int w = TypeByte(L::kUnitWeapons, type, slot, 4);
    if (w < 1) {
      PrintAt(50, Line(), "  -  \n");
      continue;
    }
    char name[16];
    Name(L::kWeaponName, w, L::kWeaponEntries, name);
    // Eight bytes hold the rounds as HE and AP pairs by slot: slot 2 reads bytes 4 and 5. For air
    // strike classes the second count stands under the "#Guns" heading.
    const int he = TypeByte(L::kUnitRounds, type, 2 * slot, 8);
    const int ap = TypeByte(L::kUnitRounds, type, 2 * slot + 1, 8);
    const char* note = AmmoNote(WeaponByte(L::kWeaponClass, w));
    // Sabot and HEAT rounds are stored once per type, not per slot, so they go on the first slot's
    // row. Class 44 leaves them out.
    if (slot == 0 && cls != 44) {
      const int sabot = TypeByte(L::kUnitSabotRounds, type);
      const int heat = TypeByte(L::kUnitHeatRounds, type);
      if (note != nullptr) {
        PrintAt(50, Line(), "%-15.15s  %3d  %3d  %3d   %3d    %s", name, he, ap, sabot, heat, note);
      } else {
        PrintAt(50, Line(), "%-15.15s  %3d  %3d  %3d   %3d ", name, he, ap, sabot, heat);
      }
    } else if (note != nullptr) {
      PrintAt(50, Line(), "%-15.15s  %3d  %3d               %s", name, he, ap, note);
    } else {
      PrintAt(50, Line(), "%-15.15s  %3d  %3d", name, he, ap);
    }
    PrintAtCursor("\n");
  }
}

// An ERA value above 10 is advanced: 'A' and the value less 10.
char EraMark(int v) {
  // Works together with EraNumber: 13 prints as A3, while 10 is still plain and prints as 10.
  return v > 10 ? 'A' : ' ';
}
int EraNumber(int v) {
  return v > 10 ? v - 10 : v;
}

void ArmourLines(int type, int cls, int kind) {
  auto armour = [&](int i) { return TypeByte(L::kUnitArmour, type, i, 14); };
  auto era = [&](int i) { return TypeByte(L::kUnitEra, type, i, 7); };
  // Aircraft use the first two armour bytes differently, as durability and a single armour value,
  // so they must be handled before the table below.
  if (kind == kMoveAir) {
    Labelled("Durability", armour(0), 180, " %2d \n");
    Labelled("Armour", armour(1), 180, " %2d \n\n");
    return;
  }
  // Relies on the numeric order of the move kinds: those below kMoveWheeledArmoured get no table.
  // Class 0 gets one regardless.
  if (kind < kMoveWheeledArmoured && cls != 0) return;
  Ink(14);
  PrintAt(224, Line(), "F   S   R   T \n\n");
  Ink(10);
  int y = Line();
  PrintAt(50, y, "Armour Hull (Steel)");
  // The 14 armour bytes run hull steel 0-2, turret steel 3-6, hull HEAT 7-9, turret HEAT 10-13.
  // Each group follows the F, S, R, T heading; the hull has no T value.
  PrintAt(204, y, " %3d %3d %3d \n", armour(0), armour(1), armour(2));
  y = Line();
  PrintAt(50, y, "Armour Turret (Steel)");
  PrintAt(204, y, " %3d %3d %3d %3d \n\n", armour(3), armour(4), armour(5), armour(6));
  y = Line();
  PrintAt(50, y, "Armour Hull (HEAT)");
  PrintAt(204, y, " %3d %3d %3d \n", armour(7), armour(8), armour(9));
  y = Line();
  PrintAt(50, y, "Armour Turret (HEAT)");
  PrintAt(204, y, " %3d %3d %3d %3d \n\n", armour(10), armour(11), armour(12), armour(13));
  y = Line();
  PrintAt(50, y, "Armour Hull (ERA)");
  // The seven ERA bytes follow the same facing order: hull 0-2, then turret 3-6.
  PrintAt(210, y, " %c%-2d %c%-2d %c%-2d \n", EraMark(era(0)), EraNumber(era(0)), EraMark(era(1)),
          EraNumber(era(1)), EraMark(era(2)), EraNumber(era(2)));
  y = Line();
  PrintAt(50, y, "Armour Turret (ERA)");
  PrintAt(210, y, " %c%-2d %c%-2d %c%-2d %c%-2d \n", EraMark(era(3)), EraNumber(era(3)),
          EraMark(era(4)), EraNumber(era(4)), EraMark(era(5)), EraNumber(era(5)), EraMark(era(6)),
          EraNumber(era(6)));
  PrintAt(50, Line(), " (A=ADVANCED ERA)\n\n");
}

void EwLine(int type, int cls, int kind) {
  const int ew = TypeByte(L::kUnitEw, type);
  // The same byte means different things by class, and the first match wins. EW classes show it as
  // a plain rating, even when it is 15 or 1 to 4.
  if (IsEwClass(cls)) {
    Labelled("EW", ew);
    return;
  }
  // For the other classes 15 is a flag, not a rating: observer classes get the GPS row and the
  // rest get no row.
  if (ew == 15) {
    if (IsObserverClass(cls)) {
      Ink(14);
      Labelled("GPS Arty F/C", ew);
      Ink(10);
    }
    return;
  }
  if (kind > 0 && ew >= 1 && ew <= 4) {
    Ink(14);
    // Values 1 and 2 stand for one and two CIWS shots, 3 and 4 for one and two VIRSS shots. The
    // count is part of the format text, so the 0 passed as value is not printed.
    if (ew == 3) Labelled("VIRSS Shots", 0, 180, "  1\n");
    if (ew == 4) Labelled("VIRSS Shots", 0, 180, "  2\n");
    if (ew == 1) Labelled("CIWS Shots", 0, 180, "  1\n");
    if (ew == 2) Labelled("CIWS Shots", 0, 180, "  2\n");
    Ink(10);
    return;
  }
  Labelled(kind > 0 ? "EW" : "EW ", ew);
}

}  // namespace

void DrawUnitDataSheet(int type, int nation) {
  std::int32_t x0 = 0;
  std::int32_t y0 = 0;
  LayOutCentredPanes(&x0, &y0);
  ClearMenuList();
  // Stays on after this function returns; ShowUnitDataSheetAndWait turns it off. The columns
  // padded with blanks depend on it.
  gFixedWidth = 1;
  ClearMouseClicks();
  ClearButtonHelp();
  DrawBackgroundShape("BIGLCD9.SHP");

  SetFont(gFont1);
  gCurPane = kPaneScreen;
  gTextBackground = -1;
  Ink(243);
  // Printed before the title because it moves the cursor to the bottom; the rows below continue
  // from wherever the last print left it.
  PrintAt(35, 445, "(Click on this screen or press any key to exit)\n");

  // A type number outside the table reads as class 0, so the lookups by class use entry 0.
  const int cls = TypeByte(L::kUnitClass, type);
  const int kind = gClassMoveKind[static_cast<std::size_t>(cls)];
  char name[16];
  Name(L::kUnitName, type, L::kUnitEntries, name);
  SetFont(gFontV1);
  Ink(118);
  PrintAt(50, 50, "%.15s \n", name);
  SetFont(gFont1);
  Ink(14);
  // A type named after its class would show its name twice: the class line stays empty then.
  const char* class_name = gClassName[static_cast<std::size_t>(cls)];
  PrintAt(50, Line(), "%s\n\n", ReadsTheSame(name, class_name) ? "" : class_name);
  Ink(10);
  PrintAt(50, Line(), "Weapon\n");
  Ink(14);
  PrintAt(180, Line(), " ACC      KILL    PEN     HEAT    APCR    RANGE   WARHEAD \n");
  WeaponLines(type);

  Ink(10);
  PrintAtCursor("\n");
  PrintAt(50, Line(), "Ammo loadout:\n\n");
  Ink(14);
  if (IsAirStrikeClass(cls)) {
    PrintAt(50, Line(), "Weapon            HE  #Guns\n");
  } else {
    PrintAt(50, Line(), "Weapon            HE   AP  SABOT HEAT   NOTES\n");
  }
  AmmoLines(type, cls);
  Ink(10);
  PrintAtCursor("\n");

  ArmourLines(type, cls, kind);
  Ink(10);
  const int smoke = TypeByte(L::kUnitSmokeDischargers, type);
  if (smoke > 0) PrintAt(50, Line(), "Smoke Discharger shots %d \n\n", smoke);
  if (kind != kMoveAir)
    Labelled("Survivability ", TypeByte(L::kUnitSurvivability, type), 180, "%3d\n\n");

  const int swim = TypeByte(L::kUnitSwimSpeed, type);
  if (swim == 0) {
    Labelled("Speed", TypeByte(L::kUnitSpeed, type));
  } else {
    const int y = Line();
    // Two colours on one row: each string is blank where the other has text. The last print alone
    // ends the row. Speed 60 and swim speed 10 come out as " 60:10", the 10 in the second colour.
    PrintAt(50, y, "Speed :         ");
    Ink(118);
    PrintAt(50, y, "        Amphibious");
    Ink(10);
    PrintAt(180, y, "%3d:  ", TypeByte(L::kUnitSpeed, type));
    Ink(118);
    PrintAt(180, y, "    %d\n", swim);
    Ink(10);
  }
  Labelled("Men ", TypeByte(L::kUnitCrew, type), 180, "%3d\n\n");
  Labelled("Rate of Fire ", TypeByte(L::kUnitRateOfFire, type));
  EwLine(type, cls, kind);

  Ink(10);
  const int vision = TypeByte(L::kUnitVision, type);
  // The value picks both label and colour: 39 is plain vision, 40 to 49 is TI/GSR in colour 14,
  // and 50 or more is TI/GSR in colour 13.
  if (vision < 40) {
    Labelled("Vision", vision);
  } else {
    Ink(vision < 50 ? 14 : 13);
    Labelled("TI/GSR", vision);
  }
  Ink(10);
  if (kind > 0 && cls != 44 && cls != 223) {
    Labelled("Stabiliser ", TypeByte(L::kUnitStabiliser, type));
  }
  const int fire_control = TypeByte(L::kUnitFireControl, type);
  // Above 99 the rating also marks an AA radar: 99 is ordinary fire control, 100 a radar. The
  // number is printed unchanged.
  if (fire_control > 99) {
    Ink(14);
    Labelled("AA Radar F/C", fire_control);
  } else {
    Labelled("Fire Control ", fire_control);
  }
  Ink(10);
  const int range_finder = TypeByte(L::kUnitRangeFinder, type);
  // From 20 up the range finder counts as a laser, and its label depends on whether the class is
  // an observer.
  if (range_finder >= 20) {
    Ink(14);
    Labelled(IsObserverClass(cls) ? "Artillery Laser R/F" : "Laser Range Finder", range_finder);
  } else {
    Labelled("Range Finder", range_finder);
  }
  Ink(10);
  if (!IsAirStrikeClass(cls)) {
    Labelled("Lift Capacity ", TypeByte(L::kUnitLiftCap, type));
    Labelled("Load Cost ", TypeByte(L::kUnitLoadCost, type));
  }
  Labelled("Size ", TypeByte(L::kUnitSize, type));
  Labelled("Cost (at exp=70)", TypeWord(L::kUnitCost, type));
  PrintAtCursor("\n");

  Ink(13);
  // The picture and the text box add the centring offsets themselves, while the PrintAt calls pass
  // none.
  ShowPictureAt(TypeWord(L::kUnitPicture, type), x0 + 430, y0 + 140);
  char path[64];
  // The precision pads both numbers with zeros to three digits: nation 7 and type 42 give
  // et007042.txt.
  std::snprintf(path, sizeof path, "game data/text/et%-.3d%-.3d.txt", nation, type);
  ShowTextFilePage(path, x0 + 220, y0 + 250, x0 + 590, y0 + 450, 0, 0);
  UpdateScreenWith(kPaneScreen);
  PresentScreen();
}

void ShowUnitDataSheetAndWait(int type, int nation) {
  const TextStateKeeper keep;
  // Clears presses already recorded, so the click that opened the sheet does not close it at once.
  gMouseButtons[0] = gMouseButtons[1] = gMouseButtons[2] = 0;
  StopPaletteCycling();
  bool first = true;
  for (;;) {
    sal::SalPumpStep();
    sal::SalIdle(5);
    // Drawn on the first pass only, after the events have been pumped; later passes just present
    // the finished screen again.
    if (first) {
      first = false;
      DrawUnitDataSheet(type, nation);
    }
    // Ends the wait when the platform layer is no longer up, since no key or click could then be
    // expected.
    if (!sal::SalIsUp()) break;
    if (gLastKey != 0 || gMouseButtons[0] != 0 || gMouseButtons[1] != 0) break;
    PresentScreen();
    sal::SalWaitForInput(50);
  }
  // Drops the closing click so that the calling screen does not act on it as well.
  ClearMouseClicks();
  PlayClickSound();
  gFixedWidth = 0;
  ClearMenuList();
}
