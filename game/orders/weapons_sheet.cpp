// The weapons and ammunition sheet of an OOB unit type: name, class, weapons and rounds, speed,
// capacity, crew, fire control, size, vision, electronic fit, cost, availability and armour.
#include <algorithm>
#include <cstdio>

#include "game/data/class_tables.hpp"
#include "game/data/oob_cache.hpp"
#include "game/forces/purchase_state.hpp"
#include "game/forces/screen_kit.hpp"
#include "game/forces/unit_costs.hpp"
#include "game/forces/unit_sheets.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/panes_text.hpp"
#include "oob/oob_layout.hpp"

// The top left corner of the sheet within the current pane, read by both sheets below.
// ShowUnitWeaponsOnPane sets it to 0, 0 for its call and then puts it back.
std::int16_t gTypePanelX = 0;
std::int16_t gTypePanelY = 0;

namespace {

constexpr int kAircraftPanelClasses[] = {44, 47, 50, 60, 61, 214, 215, 223};
constexpr int kCountedWeaponClasses[] = {44, 62, 214, 215, 223, 253};
constexpr int kElectronicClasses[] = {8,   16,  22,  29,  30,  44,  47,  50,  53,  60,  61, 62,
                                      128, 181, 203, 204, 205, 214, 215, 221, 222, 223, 253};
constexpr int kObserverClasses[] = {57, 63, 204, 229, 243};
constexpr int kAirArmourClasses[] = {44, 47, 50, 60, 61, 62, 214, 215, 223, 253};
constexpr int kHelicopterClasses[] = {53, 203, 204, 205, 221, 222};
const char* const kMonths[12] = {"Jan",  "Feb", "March", "April", "May", "June",
                                 "July", "Aug", "Sept",  "Oct",   "Nov", "Dec"};

template <std::size_t N>
bool In(int value, const int (&list)[N]) {
  for (int v : list) {
    if (v == value) return true;
  }
  return false;
}

bool ValidType(int type) {
  return type >= 0 && type < oob_layout::kUnitEntries;
}

// Reads one byte of the loaded OOB image: `width` is the size of a table entry and `offset` the
// byte within it. The entry number isn't checked here, so callers check the type or weapon first.
int Byte(std::size_t base, int entry, int offset = 0, std::size_t width = 1) {
  return gOobImage[oob_layout::Entry(base, entry, width) + static_cast<std::size_t>(offset)];
}

int Word(std::size_t base, int entry) {
  // Words are stored low byte first: bytes 44 and 1 give 44 + 256 = 300.
  return Byte(base, entry, 0, 2) | (Byte(base, entry, 1, 2) << 8);
}

const char* Name(std::size_t base, int entry, char* out) {
  // `out` must hold 16 characters. The precision stops the read after 15, so a name that fills its
  // field without an end mark is still cut cleanly.
  std::snprintf(out, 16, "%.15s",
                reinterpret_cast<const char*>(
                    &gOobImage[oob_layout::Entry(base, entry, oob_layout::kNameSize)]));
  return out;
}

int Weapon(int type, int slot) {
  return Byte(oob_layout::kUnitWeapons, type, slot, 4);
}
int He(int type, int slot) {
  // A type has eight round bytes, two for each slot: He takes the even one and Ap the odd one, so
  // slot 2 uses bytes 4 and 5.
  return Byte(oob_layout::kUnitRounds, type, slot * 2, 8);
}
int Ap(int type, int slot) {
  return Byte(oob_layout::kUnitRounds, type, slot * 2 + 1, 8);
}

const char* WeaponName(int weapon, char* out) {
  // Weapon 0 and numbers past the table give an empty name, so the row still prints its rounds.
  if (weapon <= 0 || weapon >= oob_layout::kWeaponEntries) {
    out[0] = 0;
    return out;
  }
  return Name(oob_layout::kWeaponName, weapon, out);
}

void VisionLine(int px, int y, int vision) {
  // From 40 up the number gives way to the words TI/GSR, in ink 14 for 40 to 49 and ink 13 from
  // 50. Ink 13 is set again afterwards for the lines that follow.
  if (vision < 40) {
    PrintAt(px + 10, y, "Vision");
    PrintAt(px + 120, y, " %3d", vision);
  } else {
    SetInk(vision < 50 ? 14 : 13);
    PrintAt(px + 10, y, "TI/GSR");
    SetInk(13);
  }
}

void PrintYear(char* out, std::size_t size, int year) {
  // Years count from 1900: 85 prints as 1985 and 103 as 2003, the precision supplying the zero.
  if (year < 100) {
    std::snprintf(out, size, "19%d", year);
  } else {
    std::snprintf(out, size, "20%.2d", year - 100);
  }
}

}  // namespace

void ShowAircraftTypePanel(int type) {
  if (!ValidType(type)) return;
  const int px = gTypePanelX, py = gTypePanelY;
  const int cls = Byte(oob_layout::kUnitClass, type);
  char name[16];
  SetInk(13);
  PrintAt(px + 10, py + 18, "%.15s", Name(oob_layout::kUnitName, type, name));
  PrintAt(px + 10, py + 29, "%s", gClassName[cls]);
  PrintAt(px + 10, py + 40, "WEAPONS\n\n");
  int y = py + 58;
  for (int slot = 0; slot < 4; ++slot, y += 9) {
    const int w = Weapon(type, slot);
    if (w == 0) {
      PrintAt(px + 20, y, "  -                  \n");
      continue;
    }
    PrintAt(px + 10, y, "%.15s", WeaponName(w, name));
    // The two round bytes change meaning here. If Ap isn't 0 it is the number of weapons and He
    // their ammunition: He 60 with Ap 1 prints "x 1" and "ammo 60". If Ap is 0, He is the number:
    // He 2 prints "x 2".
    PrintAt(px + 130, y, "x %d ", Ap(type, slot) != 0 ? Ap(type, slot) : He(type, slot));
    if (Ap(type, slot) != 0) PrintAt(px + 164, y, "ammo %d \n", He(type, slot));
  }
  y += 9;
  const char* const labels[4] = {"Speed ", "Fire Control ", "Size ", "Cost "};
  const int values[4] = {Byte(oob_layout::kUnitSpeed, type),
                         Byte(oob_layout::kUnitFireControl, type),
                         Byte(oob_layout::kUnitSize, type), Word(oob_layout::kUnitCost, type)};
  // The labels and values are paired by index, so a new line needs an entry in both arrays and a
  // higher loop limit.
  for (int i = 0; i < 4; ++i, y += 9) {
    PrintAt(px + 10, y, "%s", labels[i]);
    PrintAt(px + 120, y, " %3d \n", values[i]);
  }
  PrintAt(px + 10, y, "Carry capacity");
  PrintAt(px + 120, y, " %3d \n", Byte(oob_layout::kUnitLiftCap, type));
  y += 9;
  VisionLine(px, y, Byte(oob_layout::kUnitVision, type));
  PrintAt(px + 150, y, "EW%3d\n", Byte(oob_layout::kUnitEw, type));
  // The diagram stands at the fixed row 330, whatever gTypePanelY and the number of lines above
  // it.
  DrawUnitTypeArmourDiagram(px + 20, 330, type);
  SetInk(10);
}

// The ammunition columns' header, a word over each column of rounds (the columns stand at
// px + 105, 130, 162 and 192): one line of blanks and words would run past a panel 220 wide in a
// font wider than 5 pixels.
void AmmoHeader(int px, int y) {
  const int he = px + 112, ap = px + 137, heat = px + 220 - MeasureText("HEAT");
  PrintAt(he, y, "HE");
  PrintAt(ap, y, "AP");
  // HEAT ends at px + 220 and SABOT gives way to it. If HEAT measures 32 and SABOT 40, HEAT starts
  // at 188 and SABOT at 146; in a narrow font, with widths 20 and 25, SABOT keeps its place at
  // 164.
  PrintAt(std::min(px + 164, heat - MeasureText("SABOT") - 2), y, "SABOT");
  PrintAt(heat, y, "HEAT\n\n");
}

void ShowUnitWeaponsScreen(int type, int side, int flag) {
  if (!ValidType(type)) return;
  const bool encyclopaedia = gInEncyclopaedia != 0;
  const int cls = Byte(oob_layout::kUnitClass, type);
  // Outside the encyclopaedia these classes get the shorter panel. Inside it they stay on this
  // sheet, which is why the encyclopaedia branches further down still deal with them.
  if (!encyclopaedia && In(cls, kAircraftPanelClasses)) {
    ShowAircraftTypePanel(type);
    return;
  }
  const int px = gTypePanelX, py = gTypePanelY;
  char name[16];
  // The buffer is used again for weapon names in the loop below, so the unit's name must be
  // printed before that.
  Name(oob_layout::kUnitName, type, name);
  int y = 0;
  if (encyclopaedia) {
    SetInk(118);
    PrintAt(px + 10, py + 1, "%.15s     \n", name);
    SetInk(14);
    PrintAt(px + 10, py + 13, "%s     \n", gClassName[cls]);
    SetInk(flag != 0 ? 10 : 13);
    PrintAt(px + 10, py + 25, "WEAPONS                   AMMO\n\n");
    AmmoHeader(px, py + 35);
    y = py + 51;
  } else {
    SetInk(13);
    PrintAt(px + 2, py + 13, "%.15s     \n", name);
    SetInk(14);
    PrintAt(px + 2, py + 25, "%s     \n", gClassName[cls]);
    PrintAt(px + 2, py + 40, "WEAPONS                   AMMO\n\n");
    SetInk(241);
    AmmoHeader(px, py + 50);
    y = py + 66;
  }
  SetInk(13);
  for (int slot = 0; slot < 4; ++slot, y += 9) {
    const int w = Weapon(type, slot);
    // For these classes the round bytes are read as in ShowAircraftTypePanel: a number of weapons,
    // with the ammunition in brackets when Ap isn't 0.
    if (In(cls, kCountedWeaponClasses)) {
      if (w == 0) {
        PrintAt(px + 20, y, "  -   \n");
        continue;
      }
      PrintAt(px + 10, y, "%.15s ", WeaponName(w, name));
      PrintAt(px + 130, y, "x %d ", Ap(type, slot) != 0 ? Ap(type, slot) : He(type, slot));
      if (Ap(type, slot) != 0) PrintAt(px + 150, y, "(%d) \n", He(type, slot));
      continue;
    }
    if (w == 0) {
      PrintAt(px + 10, y, "  -  \n");
      continue;
    }
    PrintAt(px + 10, y, "%.15s", WeaponName(w, name));
    PrintAt(px + 105, y, " %d ", He(type, slot));
    PrintAt(px + 130, y, " %d", Ap(type, slot));
    // Sabot and HEAT rounds are stored once for the type, not for each slot, and are shown beside
    // the first weapon.
    if (slot == 0) {
      PrintAt(px + 162, y, " %d", Byte(oob_layout::kUnitSabotRounds, type));
      PrintAt(px + 192, y, " %d \n", Byte(oob_layout::kUnitHeatRounds, type));
    }
  }
  y += 9;
  const int swim = Byte(oob_layout::kUnitSwimSpeed, type);
  if (swim > 0) {
    PrintAt(px + 10, y, "Speed");
    PrintAt(px + 10, y + 9, "      : Amphibious");
    PrintAt(px + 120, y, "  %d:  ", Byte(oob_layout::kUnitSpeed, type));
    PrintAt(px + 150, y, "     %d\n", swim);
    // An amphibious unit takes two rows, so y moves by 18 here and by 9 in the other branch; the
    // lines below depend on it.
    y += 18;
  } else {
    PrintAt(px + 10, y, "Speed");
    PrintAt(px + 120, y, " %3d\n", Byte(oob_layout::kUnitSpeed, type));
    y += 9;
  }
  PrintAt(px + 10, y, "Carry capacity");
  PrintAt(px + 120, y, " %3d \n", Byte(oob_layout::kUnitLiftCap, type));
  y += 9;
  PrintAt(px + 10, y, "Men ");
  PrintAt(px + 120, y, " %3d \n", Byte(oob_layout::kUnitCrew, type));
  y += 9;
  const int fire_control = Byte(oob_layout::kUnitFireControl, type);
  // From 100 up the value is shown as words and not as a number.
  if (fire_control < 100) {
    PrintAt(px + 10, y, "Fire Control ");
    PrintAt(px + 120, y, " %3d \n", fire_control);
  } else {
    SetInk(14);
    PrintAt(px + 10, y, "AA Radar F/C");
    SetInk(13);
  }
  y += 9;
  PrintAt(px + 10, y, "Size ");
  PrintAt(px + 120, y, " %3d \n", Byte(oob_layout::kUnitSize, type));
  y += 9;
  VisionLine(px, y, Byte(oob_layout::kUnitVision, type));
  const int ew = Byte(oob_layout::kUnitEw, type);
  const int mobility = gClassMoveKind[cls];
  if (!encyclopaedia) {
    // The electronic fit shares the row of the vision line, so y hasn't moved yet. The order of
    // the tests matters: class 204 is in both lists and shows its EW number even at 15. Another
    // class at 15 that isn't an observer shows nothing.
    if (In(cls, kElectronicClasses)) {
      PrintAt(px + 150, y, "EW%3d\n", ew);
    } else if (ew == 15) {
      if (In(cls, kObserverClasses)) {
        SetInk(14);
        PrintAt(px + 150, y, "GPS Arty F/C\n");
        SetInk(13);
      }
    } else if (mobility > kMoveFoot && ew >= 1 && ew <= 4) {
      static const char* const kFit[5] = {"", "CIWS Shots 1\n", "CIWS Shots 2\n", "VIRSS Shots 1\n",
                                          "VIRSS Shots 2\n"};
      SetInk(14);
      PrintAt(px + 150, y, "%s", kFit[ew]);
      SetInk(13);
    } else {
      PrintAt(px + 150, y, "EW%3d\n", ew);
    }
  }
  y += 9;
  const int cost = Word(oob_layout::kUnitCost, type);
  PrintAt(px + 10, y, "Cost ");
  // A negative side asks for the cost as stored in the OOB. For a real side the cost is rated, in
  // the encyclopaedia with both modifiers at 0 and elsewhere with those of the purchase.
  if (side < 0) {
    PrintAt(px + 120, y, " %3d \n\n", cost);
  } else if (encyclopaedia) {
    PrintAt(px + 120, y, " %3d \n\n", ComputeRatedUnitCost(cost, side, 0, 0));
  } else {
    PrintAt(px + 120, y, " %3d \n\n", ComputeRatedUnitCost(cost, side, gBuyMorMod, gBuyExpMod));
  }
  y += 18;
  const int first_month = Byte(oob_layout::kUnitFirstMonth, type);
  const int last_month = Byte(oob_layout::kUnitLastMonth, type);
  // The months index kMonths less one, so values outside 1 to 12 must not get through. The line is
  // then left out and y stays, closing the gap.
  if (encyclopaedia && first_month >= 1 && first_month <= 12 && last_month >= 1 &&
      last_month <= 12) {
    int first_year = Byte(oob_layout::kUnitFirstYear, type);
    // A first year of 0 is shown as 10, that is 1910.
    if (first_year == 0) first_year = 10;
    char from[8], to[8];
    PrintYear(from, sizeof from, first_year);
    PrintYear(to, sizeof to, Byte(oob_layout::kUnitLastYear, type));
    SetInk(242);
    PrintAt(px + 10, y, "Available %s %s to %s %s", kMonths[first_month - 1], from,
            kMonths[last_month - 1], to);
    SetInk(13);
    y += 9;
  }
  if (mobility > kMoveFoot || cls == 0) {
    SetInk(14);
    if (encyclopaedia) {
      if (In(cls, kAirArmourClasses)) {
        DrawUnitTypeArmourDiagram(px + 40, 180, type);
      } else if (In(cls, kHelicopterClasses)) {
        DrawUnitTypeArmourDiagram(px + 40, 225, type);
      } else {
        DrawUnitTypeArmourDiagramSmall(px + 7, y + 20, type);
      }
    } else if (In(cls, kAirArmourClasses) && cls != 62 && cls != 253) {
      DrawUnitTypeArmourDiagramSmall(px + 40, 100, type);
    } else if (cls == 62 || cls == 253) {
      // These two classes also belong to kAirArmourClasses, so the test before this one has to
      // leave them out for them to get the full diagram.
      DrawUnitTypeArmourDiagram(px + 40, 320, type);
    } else if (In(cls, kHelicopterClasses)) {
      DrawUnitTypeArmourDiagram(px + 40, y - 60, type);
    } else {
      DrawUnitTypeArmourDiagramSmall(px, y + 5, type);
    }
  }
  // Both sheets finish with ink 10 for whatever is printed next.
  SetInk(10);
}

void ShowUnitWeaponsOnPane(int pane, int type) {
  if (pane < 0 || pane >= kPaneCount || gPane[pane] == nullptr) return;
  // The sheets take their pane and corner from globals, so these are borrowed for the call and put
  // back; a return in between would shift the next sheet. Side -1 makes the sheet show the stored
  // cost.
  const std::int32_t saved = gCurPane;
  const std::int16_t x = gTypePanelX, y = gTypePanelY;
  gCurPane = pane;
  gTypePanelX = 0;
  gTypePanelY = 0;
  ShowUnitWeaponsScreen(type, -1, 0);
  gTypePanelX = x;
  gTypePanelY = y;
  gCurPane = saved;
}
