// EDIT UNIT DATA: the scenario designer changes one unit in play field by field. Every answer is
// written straight into the unit's record; ESC at a prompt leaves that field as it was. Clone
// gives the unit's hardware to every other unit of its type on its side.
#include "game/forces/unit_data_editor.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

#include "game/data/button_help.hpp"
#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/oob_columns.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/battle_preparation.hpp"
#include "game/forces/screen_kit.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/palette_cycling.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/prompts.hpp"
#include "game/shell/screen_present.hpp"
#include "oob/oob_layout.hpp"

namespace {

constexpr int kPrompt = kPaneTopLine;  // the message line of the editors
constexpr int kPromptFill = 12;
constexpr int kMaxEra = 20;
constexpr int kMaxCost = 999;
constexpr int kNoAnswer = -9999;  // PromptNumber after ESC

// Button ids shared by the menu, the help and Dispatch. Weapon ids 3 to 6 and armour ids 11 to 17
// must stay consecutive, because Dispatch subtracts the first id of each run to get a slot or a
// row of kArmourEdits.
enum : int {
  kName = 2,
  kWeapon1 = 3,
  kWeapon4 = 6,
  kSpeed = 7,
  kSize = 8,
  kRadio = 9,
  kMen = 10,
  kHullFront = 11,
  kTop = 17,
  kExperience = 18,
  kMorale = 19,
  kCost = 20,
  kUnitLeader = 21,
  kFormationLeader = 22,
  kFireControl = 23,
  kExit = 24,
  kMisc = 27,
  kClone = 30,
};

// Facings of the armour block and the reactive-armour bytes.
enum : int {
  kFaceHullFront = 0,
  kFaceHullSide = 1,
  kFaceHullSide2 = 2,
  kFaceHullRear = 3,
  kFaceTurretFront = 4,
  kFaceTurretSide = 5,
  kFaceTurretSide2 = 6,
  kFaceTurretRear = 7,
  kFaceTop = 8,
};

// The prompts of one armour button and the facings it writes (a second facing of -1: none).
struct ArmourEdit {
  // The three prompts are asked in this order by EditArmour.
  const char* steel;
  const char* heat;
  const char* era;
  int face, second_face;
};
// One row per armour button, in id order from kHullFront. Id 15 picks row 4, the side turret,
// which writes facings 5 and 6.
constexpr ArmourEdit kArmourEdits[] = {
    {"Armour - Front Hull : ", "Armour - Front Hull (HEAT) :\t",
     "ERA blocks - Hull Front:", kFaceHullFront, -1},
    {"Armour - Side Hull : ", "Armour - Side Hull (HEAT) : ", "ERA blocks - Hull Side:",
     kFaceHullSide, kFaceHullSide2},
    {"Armour - Rear Hull : ", "Armour - Rear Hull (HEAT) : ", "ERA blocks - Hull Rear:",
     kFaceHullRear, -1},
    {"Armour - Front Turret : ", "Armour - Front Turret (HEAT) :\t",
     "ERA blocks - Turret Front:", kFaceTurretFront, -1},
    {"Armour - Side Turret : ", "Armour - Side Turret (HEAT) : ", "ERA blocks - Turret Side:",
     kFaceTurretSide, kFaceTurretSide2},
    {"Armour - Rear Turret : ", "Armour - Rear Turret (HEAT) : ", "ERA blocks - Turret Rear:",
     kFaceTurretRear, -1},
    {"Armour - Top : ", "Armour - Top (HEAT) : ", "ERA blocks - Top:", kFaceTop, -1},
};

struct HelpLine {
  int id;
  const char* text;
};
// The ids must match those of the menu lines and the four buttons made in Draw, as help is looked
// up by id.
constexpr HelpLine kHelp[] = {
    {kName, "Type in New Unit Name\n"},
    {3, "Change Weapon #1\n"},
    {4, "Change Weapon #2\n"},
    {5, "Change Weapon #3\n"},
    {6, "Change Weapon #4\n"},
    {kSpeed, "Change the Unit's Speed\n"},
    {kSize, "Change the Unit's Size (1-6)\n"},
    {kRadio, "Set to 1 if Unit has a Radio\n"},
    {kFireControl, "Set the Fire Control Rating for the Main Gun"},
    {kMen, "Change the Number of Men in the Unit\n"},
    {11, "Change the Front Hull Armour\n"},
    {12, "Change the Side Hull Armour\n"},
    {13, "Change the Rear Hull Armour\n"},
    {14, "Change the Front Turret Armour\n"},
    {15, "Change the Side Turret Armour\n"},
    {16, "Change the Rear Turret Armour\n"},
    {17, "Change the Top Armour\n"},
    {kExperience, "Change the Unit Experience\n"},
    {kMorale, "Change the Unit Morale\n"},
    {kCost, "Change the Unit Value\n"},
    {kUnitLeader, "Edit Unit Leader Data\n"},
    {kFormationLeader, "Edit Formation Leader Data\n"},
    {kExit, "Exit and Return to the Map\n"},
    {kMisc, "Edit Misc Data items"},
    {kClone, "Update all examples of this unit to these values"},
};

struct MenuLine {
  int id;
  const char* text;
};
// Clone, the two leader editors and Exit are missing here because Draw adds them as shape buttons.
// The line breaks in the texts make the spacing between the groups.
constexpr MenuLine kMenu[] = {
    {kName, " Name\n"},
    {3, " Weapon 1\n"},
    {4, " Weapon 2\n"},
    {5, " Weapon 3\n"},
    {6, " Weapon 4\n\n"},
    {kSpeed, " Speed\n"},
    {kSize, " Size\n"},
    {kRadio, " Radio\n"},
    {kFireControl, " Fire Control\n"},
    {kMen, " Men\n\n"},
    {11, " Armour - Front Hull\n"},
    {12, " Armour - Side Hull\n"},
    {13, " Armour - Rear Hull\n"},
    {14, " Armour - Front Turret\n"},
    {15, " Armour - Side Turret\n"},
    {16, " Armour - Rear Turret\n"},
    {17, " Armour - Top\n\n"},
    {kExperience, " Experience\n"},
    {kMorale, " Morale\n"},
    {kCost, " Cost\n\n"},
    {kMisc, "Miscellaneous"},
};

// What the editor keeps for one visit.
struct Editor {
  int unit = 0;
  int side = 0;
  // Both leader numbers are looked up once when the editor opens; -1 means none, and Dispatch then
  // ignores the button.
  int unit_leader = -1;
  int formation_leader = -1;
};

// Guards the array bounds only; a number that passes may still belong to a record that is not in
// play.
bool IsUnit(int unit) {
  return unit >= 0 && unit < kMaxUnits;
}

// The unit's side: the owner of its map object, else the side in its record.
int SideOf(int unit) {
  const int owner = gLoc[unit].Owner;
  if (owner == 0 || owner == 1) return owner;
  return gUnit[unit].Side == 1 ? 1 : 0;
}

int LeaderOfUnit(int unit) {
  // The bounds test matters for the call from FormationHqLeader, where the number comes from a
  // formation record.
  return IsUnit(unit) ? gUnit[unit].LeaderIndex : -1;
}

// The leader of the HQ unit of the unit's formation, -1 when there is none.
int FormationHqLeader(int unit) {
  const int formation = gUnit[unit].FormationIndex;
  if (formation < 0 || formation >= kMaxForms) return -1;
  return LeaderOfUnit(gForm[formation].FormationHq);
}

std::uint8_t ToByte(std::int32_t value) {
  // An answer of 300 is stored as 255 and -5 as 0, instead of wrapping round.
  return static_cast<std::uint8_t>(std::clamp<std::int32_t>(value, 0, 255));
}

// The byte prompt with the field's value as default; ESC leaves the field.
void AskByte(const char* prompt, std::uint8_t* field) {
  if (const auto v = PromptValueWithDefault(kPrompt, prompt, *field)) *field = ToByte(*v);
}
// The short prompt into a byte field (armour, smoke rounds), clamped to the byte.
void AskShortIntoByte(const char* prompt, std::uint8_t* field) {
  if (const auto v = PromptValueWithDefault(kPrompt, prompt, *field)) *field = ToByte(*v);
}
// The word prompt into a 16-bit field (icons, picture).
void AskWord(const char* prompt, std::int16_t* field) {
  // The field is signed but shown as unsigned, so a stored -1 appears as 65535; typing 65535
  // stores -1 again.
  if (const auto v = PromptValueWithDefault(kPrompt, prompt, static_cast<std::uint16_t>(*field))) {
    *field = static_cast<std::int16_t>(std::clamp<std::int32_t>(*v, 0, 65535));
  }
}

// --- Drawing ------------------------------------------------------------------------------------

void DrawWeapons(const UnitRec& u) {
  PrintAt(75, gTextCursorY, "Weapon\n\n");
  for (int slot = 0; slot < 4; ++slot) {
    const int index = u.WeaponCacheIndex[slot];
    // An empty slot still prints a row, so the four rows keep to slots 1 to 4.
    if (index < 0 || index >= kWeaponCacheSize) {
      PrintAt(75, gTextCursorY, "  -  \n");
      continue;
    }
    // The row is read once for all three columns; only the last text carries the line break that
    // moves on to the next row.
    const int y = gTextCursorY;
    PrintAt(75, y, "%.15s ", gWeaponCache[index].Name);
    PrintAt(200, y, "he %d", u.Ammo[slot][0]);
    PrintAt(260, y, "ap %d\n", u.Ammo[slot][1]);
  }
  PrintAtCursor("\n");
}

// The format carries the line breaks, so the caller decides whether a blank row follows.
void Labelled(const char* label, const char* format, int value) {
  const int y = gTextCursorY;
  PrintAt(75, y, "%s", label);
  PrintAt(170, y, format, value);
}

void DrawValues(const UnitRec& u) {
  SetInk(118);
  int y = gTextCursorY;
  PrintAt(75, y, "Smoke Ammo");
  PrintAt(200, y, "SD ");
  PrintAt(210, y, "%3d ", u.SmokeDischargers);
  // Printed last although it stands left of the discharger columns, because this text ends the
  // row.
  PrintAt(170, y, "%3d\n", u.SmokeRounds);
  Labelled("Sabot Ammo", "%3d\n", u.Ammo[0][2]);
  Labelled("HEAT Ammo", "%3d\n\n", u.Ammo[0][3]);

  SetInk(242);
  // Of each facing, entry 1 is the steel value and entry 3, in brackets, the HEAT value. One side
  // facing is enough for both, as EditArmour writes the pair together.
  const auto& a = u.Armour;
  y = gTextCursorY;
  PrintAt(75, y, "Armour Hull   ");
  PrintAt(170, y, "%2d[%d] %2d[%d] %2d[%d]\n", a[kFaceHullFront][1], a[kFaceHullFront][3],
          a[kFaceHullSide][1], a[kFaceHullSide][3], a[kFaceHullRear][1], a[kFaceHullRear][3]);
  y = gTextCursorY;
  PrintAt(75, y, "Armour Turret ");
  PrintAt(170, y, "%2d[%d] %2d[%d] %2d[%d] %d[%d]\n", a[kFaceTurretFront][1],
          a[kFaceTurretFront][3], a[kFaceTurretSide][1], a[kFaceTurretSide][3],
          a[kFaceTurretRear][1], a[kFaceTurretRear][3], a[kFaceTop][1], a[kFaceTop][3]);

  Labelled("Speed", "%3d\n", u.Speed);
  Labelled("Men ", "%3d\n", u.Men);
  Labelled("Radio ", "%3d\n\n", u.Radio);
  SetInk(15);
  Labelled("Fire Control ", "%3d\n\n", u.FireControl);
  SetInk(67);
  Labelled("Exp ", "%3d\n", u.Experience);
  Labelled("Morale ", "%3d\n", u.Morale);
  Labelled("Size ", "%3d\n", u.UnitSize);
  Labelled("Cost ", "%3d\n", u.Cost);
  y = gTextCursorY;
  PrintAt(75, y, "Class ");
  PrintAt(170, y, "%s\n\n", gClassName[u.UnitClass]);
}

// Rebuilds the whole screen and its menu from the unit's record. It runs at the start and after
// every command, which is how a new value becomes visible.
void Draw(const Editor& e) {
  UnitRec& u = gUnit[e.unit];
  AssignSideUniformSets();
  // Icons and sprites are chosen again on every redraw, so that an icon number just typed in takes
  // effect at once.
  SetUnitMapIcons(e.side, e.unit);
  ChooseUnitSprites(e.unit);

  std::int32_t x0 = 0, y0 = 0;
  OpenEditorScreen("BIGLCD10.SHP", &x0, &y0);

  SetInk(14);
  SetFont(gStdFont);
  PrintAt(73, 145, "%s%d> ", FormatFormationLetters(u.FormationIndex), u.FormationPlace);
  PrintAtCursor("%.15s \n", u.Name);
  SetFont(gFont1);
  SetInk(10);
  DrawWeapons(u);
  DrawValues(u);

  // Changes a global margin; RunUnitDataEditor puts the old one back when the editor closes.
  gLeftMargin = 380;
  SetInk(10);
  SetFont(gFontV1);
  InitMenu(&gScreenMenu, 380, 40, 0, "       EDIT UNIT DATA\n");
  SetFont(gFont1);
  for (const MenuLine& line : kMenu) AddMenuLineWithId(line.id, &gScreenMenu, "%s", line.text);

  SetFont(gFontV1);
  // The picture needs the centring offsets that OpenEditorScreen returned, unlike the texts and
  // buttons, which are given in plain layout positions.
  ShowPictureAt(u.PictureId, x0 + 115, y0 + 55);
  const ShapeHandle sheet = CurrentScreenShape();
  AddShapeTextButton(&gScreenMenu, kClone, 58, 395, sheet, 8, "Clone");
  AddShapeTextButton(&gScreenMenu, kUnitLeader, 190, 395, sheet, 8, "Unit Leader");
  AddShapeTextButton(&gScreenMenu, kFormationLeader, 322, 395, sheet, 8, "Formation Leader");
  AddShapeTextButton(&gScreenMenu, kExit, 454, 395, sheet, 8, "Exit");
  SetFont(gFont1);
  for (const HelpLine& h : kHelp) SetButtonHelp(static_cast<std::int16_t>(h.id), "%s", h.text);
  SetInk(10);
  UpdateScreenWith(kPaneScreen);
}

// --- Edits --------------------------------------------------------------------------------------

void EditName(UnitRec& u) {
  char line[128] = {};
  // The prompt starts with the present name, at most 15 characters of it, ready to be edited.
  std::snprintf(line, sizeof line, "%.15s", u.Name);
  gCurPane = kPrompt;
  if (gPane[kPrompt] != nullptr) gfx8::Fill(gPane[kPrompt], kPromptFill);
  if (!PromptTextLine(kPrompt, line, "New Name : ", 0, 120, 3, 3)) return;
  // Clearing the field first leaves no tail of a longer old name, and copying at most one byte
  // less than its size keeps the closing zero.
  std::memset(u.Name, 0, sizeof u.Name);
  std::memcpy(u.Name, line, std::min<std::size_t>(std::strlen(line), sizeof u.Name - 1));
}

// Weapons a unit of the class may carry; weapon classes 10 (naval artillery) and 15 (cluster
// minelets) and the off-map artillery classes keep to each other.
bool WeaponOffered(int unit_class, int weapon) {
  // A weapon number with warhead 0 is treated as an empty entry of the list.
  if (oob_column::WeaponWarhead(weapon) == 0) return false;
  const int weapon_class = oob_column::WeaponClass(weapon);
  // Off-map artillery, classes 10, 155 and 156, is offered weapon classes from 6 up, and is the
  // only group that sees class 10.
  const bool off_map_artillery = unit_class == 10 || unit_class == 155 || unit_class == 156;
  if (weapon_class == 10 && !off_map_artillery) return false;
  if (off_map_artillery && weapon_class < 6) return false;
  if (weapon_class == 15 && unit_class != 210) return false;
  return true;
}

// Picks the slot's weapon from the side's OOB with its rounds. 0 or another negative answer
// empties the slot (its rounds stay); ESC, a number past the OOB's weapons and a weapon that
// cannot be cached leave the slot as it was.
void EditWeapon(const Editor& e, int slot) {
  UnitRec& u = gUnit[e.unit];
  const int nation = gScenario.SideNation[e.side];
  // The pick list reads the weapon columns of the OOB, so the nation's file must be loaded before
  // the loop.
  if (LoadOobFile(nation) == nullptr) return;  // no list to pick from
  int page = 1;
  char prompt[40];
  int answer = 0;
  for (;;) {
    ShowWeaponPickList(u.UnitClass, page);
    std::snprintf(prompt, sizeof prompt, "Weapon %d ID : ", slot + 1);
    answer = PromptNumber(kPrompt, prompt);
    // These three answers turn pages instead of choosing: -2 selects page 2, and the list is drawn
    // again from weapon 100.
    if (answer >= -3 && answer <= -1) {
      page = -answer;
      continue;
    }
    if (answer > oob_layout::kMaxWeapon) continue;  // refused: ask again
    break;
  }
  // Must come before the next test: ESC returns -9999, which would otherwise count as an answer
  // below zero and empty the slot.
  if (answer == kNoAnswer) return;
  if (answer <= 0) {
    u.WeaponActive[slot] = 0;
    u.WeaponCacheIndex[slot] = -1;
    return;
  }
  // The weapon is cached before any field is written, so a failure here leaves the old weapon
  // complete.
  const int index = CacheWeapon(nation, answer);
  if (index < 0) return;
  u.WeaponCacheIndex[slot] = static_cast<std::int16_t>(index);
  // Nation and number are stored beside the cache index, and together they name the weapon within
  // the OOB.
  u.WeaponNation[slot] = static_cast<std::uint8_t>(nation);
  u.WeaponNumber[slot] = static_cast<std::uint8_t>(answer);
  u.WeaponActive[slot] = 1;
  std::snprintf(prompt, sizeof prompt, "Weapon %d HE Ammo : ", slot + 1);
  AskByte(prompt, &u.Ammo[slot][0]);
  std::snprintf(prompt, sizeof prompt, "Weapon %d AP Ammo : ", slot + 1);
  AskByte(prompt, &u.Ammo[slot][1]);
  // Smoke, sabot and HEAT rounds are asked for the first slot only, which is also where DrawValues
  // reads the sabot and HEAT counts.
  if (slot == 0) {
    AskShortIntoByte("Smoke Ammo : ", &u.SmokeRounds);
    AskByte("Smoke Discharger Shots:", &u.SmokeDischargers);
    AskByte("Sabot Ammo : ", &u.Ammo[0][2]);
    AskByte("HEAT Ammo : ", &u.Ammo[0][3]);
  }
  u.Changed = 1;
}

// Asks for steel, HEAT and ERA in turn. Each prompt stands alone, so ESC at one keeps that value
// and goes on to the next.
void EditArmour(UnitRec& u, const ArmourEdit& edit) {
  auto& a = u.Armour;
  if (const auto v = PromptValueWithDefault(kPrompt, edit.steel, a[edit.face][1])) {
    for (int face : {edit.face, edit.second_face}) {
      // The steel answer fills entries 0 to 2 of the facing: 40 for the side hull sets those three
      // entries in facings 1 and 2. The second facing is -1 for the other buttons and is skipped.
      if (face >= 0) std::fill_n(a[face], 3, ToByte(*v));
    }
  }
  if (const auto v = PromptValueWithDefault(kPrompt, edit.heat, a[edit.face][3])) {
    for (int face : {edit.face, edit.second_face}) {
      if (face >= 0) a[face][3] = ToByte(*v);
    }
  }
  if (const auto v = PromptValueWithDefault(kPrompt, edit.era, u.Era[edit.face])) {
    for (int face : {edit.face, edit.second_face}) {
      // ERA is held to 0 to 20 rather than the full byte, so 25 is stored as 20.
      if (face >= 0) u.Era[face] = static_cast<std::uint8_t>(ClampEraBlocks(*v));
    }
  }
}

void EditCost(UnitRec& u) {
  const auto v = PromptValueWithDefault(kPrompt, "Unit Cost : ", static_cast<std::int16_t>(u.Cost));
  if (!v) return;
  // Taken as the 16-bit word the field holds: -1 is 65535, and so the cap.
  const auto word = static_cast<std::uint16_t>(std::clamp<std::int32_t>(*v, -32768, 32767));
  // The stored cost is 0 to 999; an answer of 40000 is first held to 32767 and then cut to 999.
  u.Cost = std::min<std::uint16_t>(word, kMaxCost);
}

void EditEquipment(UnitRec& u) {
  AskByte("Fire Control Rating : ", &u.FireControl);
  AskByte("Range Finder Rating: ", &u.RangeFinder);
  AskByte("Stabiliser Rating: ", &u.Stabiliser);
  AskByte("Rate of Fire: ", &u.RateOfFire);
  AskByte("Vision : ", &u.SightRange);
}

void EditMiscellaneous(UnitRec& u) {
  AskByte("EW Rating: ", &u.EwRating);
  AskByte("Cost to Carry: ", &u.Weight);
  AskByte("Carry Capacity: ", &u.CarryCapacity);
  // The present damage is the default and the answer replaces it; it is not added to what the unit
  // already has.
  if (const auto v = PromptValueWithDefault(
          kPrompt, "Damage Unit this amount: ", static_cast<std::uint8_t>(u.Damage))) {
    u.Damage = ToByte(*v);
  }
  AskByte("0=Passengers are riders, else APC: ", &u.ProtectedCarrier);
  AskByte("Survivability: ", &u.Survivability);
  AskWord("Unit Normal Icon : ", &u.Icon);
  AskWord("Unit Winter Icon : ", &u.WinterIcon);
  AskWord("Unit Desert Icon : ", &u.DesertIcon);
  AskWord("Unit Picture : ", &u.PictureId);
  // Brings any radio value other than 0 to 1, so a 5 typed at the radio prompt becomes 1 here.
  if (u.Radio != 0) u.Radio = 1;
}

void AskClone(int unit) {
  gCurPane = kPrompt;
  if (gPane[kPrompt] != nullptr) gfx8::Fill(gPane[kPrompt], kPromptFill);
  PrintAt(16, 1, "Update all unit hardware to these values Y/N? ");
  UpdateScreen();
  // Cleared before the wait so that a mouse click leaves 0 and counts as no; a key pressed earlier
  // cannot answer the question.
  gLastKey = 0;
  WaitForKeyOrClick();
  const int key = std::tolower(gLastKey);
  // Cleared again so that the answer is not taken as a key press by the screen loop.
  gLastKey = 0;
  // Only y or Y starts the copy; any other key leaves the other units alone.
  if (key == 'y') UpdateAllUnitsOfType(unit);
}

// One command; false on Exit and ESC.
bool Dispatch(Editor& e, int id) {
  UnitRec& u = gUnit[e.unit];
  // The weapon and armour ids are handled as ranges, since the switch below has no case for them.
  if (id >= kWeapon1 && id <= kWeapon4) {
    EditWeapon(e, id - kWeapon1);
    return true;
  }
  if (id >= kHullFront && id <= kTop) {
    EditArmour(u, kArmourEdits[id - kHullFront]);
    return true;
  }
  switch (id) {
    case kName:
      EditName(u);
      break;
    case kSpeed:
      AskByte("New Speed : ", &u.Speed);
      AskByte("New Water Speed: ", &u.SwimSpeed);
      break;
    case kSize:
      AskByte("New Size : ", &u.UnitSize);
      break;
    case kRadio:
      AskByte("Radio 0=NO 1=YES : ", &u.Radio);
      break;
    case kMen:
      AskByte("Number of Men : ", &u.Men);
      break;
    case kExperience:
      AskByte("Unit Experience :", &u.Experience);
      break;
    case kMorale:
      AskByte("Unit Morale : ", &u.Morale);
      break;
    case kCost:
      EditCost(u);
      break;
    case kUnitLeader:
      // A unit without a leader has -1 here, and the button then does nothing.
      if (e.unit_leader >= 0 && e.unit_leader < kMaxLeaders) RunLeaderEditor(e.unit_leader);
      break;
    case kFormationLeader:
      if (e.formation_leader >= 0 && e.formation_leader < kMaxLeaders) {
        RunLeaderEditor(e.formation_leader);
      }
      break;
    case kFireControl:
      EditEquipment(u);
      break;
    case kMisc:
      EditMiscellaneous(u);
      break;
    case kClone:
      AskClone(e.unit);
      break;
    case kExit:
    case kEscapeButtonId:
      return false;
    // An unknown id keeps the editor open; only Exit and ESC end the loop.
    default:
      break;
  }
  return true;
}

}  // namespace

// Sets up panes, menu, shape sheet and background for an editor screen. The offsets come first
// because the main text pane is placed from them, and the caller gets them for its own pictures.
// Fixed-width text is left switched on, so the caller must switch it off on leaving.
void OpenEditorScreen(const char* background, std::int32_t* x0, std::int32_t* y0) {
  LayOutCentredPanes(x0, y0);
  OpenMenu(&gScreenMenu);
  SetMainTextPane(*x0 + 66, *y0 + 4, *x0 + 572, *y0 + 20);
  UseScreenShapeFile("BATTLE.SHP");
  DrawBackgroundShape(background);
  gFixedWidth = 1;
  gCurPane = kPaneScreen;
  gTextBackground = -1;
}

int ClampEraBlocks(int value) {
  return std::clamp(value, 0, kMaxEra);
}

void CopyUnitArmour(int to, int from) {
  // Copying a unit onto itself is skipped, as memcpy must not be given overlapping memory.
  if (to == from || !IsUnit(to) || !IsUnit(from)) return;
  std::memcpy(gUnit[to].Armour, gUnit[from].Armour, sizeof gUnit[to].Armour);
  std::memcpy(gUnit[to].Era, gUnit[from].Era, sizeof gUnit[to].Era);
}

// Gives one unit's hardware, name, cost and pictures to the units in play that share its side and
// type. Experience, morale, damage, leader and formation are not copied, so each unit keeps its
// own crew and condition.
void UpdateAllUnitsOfType(int unit) {
  if (!IsUnit(unit)) return;
  const UnitRec& u = gUnit[unit];
  // A unit without a type is the type of no other unit.
  if (u.TypeCacheIndex < 0) return;
  // The count is held to the array size before it bounds the loop.
  const int count = std::clamp<int>(gUnitCount, 0, kMaxUnits);
  for (int i = 0; i < count; ++i) {
    UnitRec& t = gUnit[i];
    if (i == unit || t.InPlay == 0 || t.Side != u.Side || t.TypeCacheIndex != u.TypeCacheIndex) {
      continue;
    }
    t.Changed = 1;
    t.SwimSpeed = u.SwimSpeed;
    // Takes the rounds of all four slots, so units that have fired get the edited unit's present
    // counts.
    std::memcpy(t.Ammo, u.Ammo, sizeof t.Ammo);
    CopyUnitArmour(i, unit);
    t.CarryCapacity = u.CarryCapacity;
    t.Cost = u.Cost;
    t.EwRating = u.EwRating;
    t.FireControl = u.FireControl;
    t.Weight = u.Weight;
    t.Men = u.Men;
    t.MoveClass = u.MoveClass;
    t.Radio = u.Radio;
    t.CarriedBoat = u.CarriedBoat;
    t.RangeFinder = u.RangeFinder;
    t.RateOfFire = u.RateOfFire;
    t.ProtectedCarrier = u.ProtectedCarrier;
    t.UnitSize = u.UnitSize;
    t.SmokeRounds = u.SmokeRounds;
    t.SmokeDischargers = u.SmokeDischargers;
    t.Speed = u.Speed;
    t.Stabiliser = u.Stabiliser;
    t.Survivability = u.Survivability;
    t.UnitClass = u.UnitClass;
    t.Reserved17 = u.Reserved17;
    t.SightRange = u.SightRange;
    t.Icon = u.Icon;
    t.WinterIcon = u.WinterIcon;
    t.DesertIcon = u.DesertIcon;
    t.PictureId = u.PictureId;
    for (int slot = 0; slot < 4; ++slot) {
      t.WeaponActive[slot] = u.WeaponActive[slot];
      t.WeaponNation[slot] = u.WeaponNation[slot];
      t.WeaponNumber[slot] = u.WeaponNumber[slot];
      t.ReservedSlotWord[slot] = u.ReservedSlotWord[slot];
      // The cache index goes along with the nation and number above, so that all three still name
      // the same weapon.
      t.WeaponCacheIndex[slot] = u.WeaponCacheIndex[slot];
    }
    std::memcpy(t.Name, u.Name, sizeof t.Name);
    // Has to follow the copying of the icon numbers, because the map icons and sprites are chosen
    // from the updated record.
    SetUnitMapIcons(u.Side, i);
    ChooseUnitSprites(i);
  }
}

void ShowWeaponPickList(int unit_class, int page) {
  // Page 1 starts at weapon 1, page 2 at 100 and any other page at 200. A page may run past the
  // start of the next, since it shows up to 120 weapons.
  const int start = page == 1 ? 1 : page == 2 ? 100 : 200;
  gCurPane = kPaneScreen;
  DrawBackgroundShape("BIGLCD7.SHP");
  gFixedWidth = 1;
  PrintAt(50, 40, "Showing up to 120 weapons starting at %d", start);
  PrintAt(50, 440, "Enter -1,-2 or -3 to change List Start, 0 for no weapon");
  int shown = 0;
  for (int w = start; w <= oob_layout::kMaxWeapon && shown < 120; ++w) {
    // A weapon that is not offered takes no place in the list, so the numbers shown can have gaps
    // while the columns stay full.
    if (!WeaponOffered(unit_class, w)) continue;
    char name[16];
    oob_column::WeaponName(w, name);
    // Three columns of 40 rows. The entry with shown at 85 goes to column 2, row 5, at x = 70 +
    // 340 = 410 and y = 70 + 40 = 110.
    PrintAt(70 + 170 * (shown / 40), 70 + 8 * (shown % 40), "%3d. %.15s ", w, name);
    ++shown;
  }
  UpdateScreenWith(kPaneScreen);
  // Switched off for the prompt that follows; the next redraw of the editor turns it on again
  // through OpenEditorScreen.
  gFixedWidth = 0;
}

// Runs the editor until Exit or ESC, between saving and restoring the shell state it changes.
// Edits go straight into the record, so leaving cannot undo them.
void RunUnitDataEditor(int unit) {
  // The editor lays out centred panes and its own colours: the deployment screen gets its text
  // state back.
  const TextStateKeeper keep;
  if (!IsUnit(unit)) return;
  Editor e;
  e.unit = unit;
  std::int32_t x0 = 0, y0 = 0;
  LayOutCentredPanes(&x0, &y0);
  // The screen stands centred: on a larger screen the map view around it goes.
  DrawTiledBackground(0);
  StopPaletteCycling();
  // Set on entry, so the unit counts as changed even when no field is edited afterwards.
  gUnit[unit].Changed = 1;
  ClearMenuList();
  gFixedWidth = 1;
  // The side decides which nation's OOB the weapons come from and which map icons are used.
  e.side = SideOf(unit);
  e.unit_leader = LeaderOfUnit(unit);
  e.formation_leader = FormationHqLeader(unit);
  ClearMouseClicks();
  ClearButtonHelp();
  // Both globals are saved before the loop, as the next line switches off the map hover output and
  // Draw moves the margin.
  const std::uint8_t hover_output = gMapHoverOutput;
  const std::int16_t margin = gLeftMargin;
  gMapHoverOutput = 0;

  // The hooks are given in the order redraw, command, no_button, each_pass. The last two are
  // empty, so input that presses no button is ignored.
  RunScreenLoop({[&] { Draw(e); }, [&](int id) { return Dispatch(e, id); }, nullptr, nullptr});

  // Neither the help of the last button under the mouse nor the last prompt stays on the help
  // line for the screen the editor was opened from.
  if (gPane[kPrompt] != nullptr) gfx8::Fill(gPane[kPrompt], 0);
  ClearButtonHelp();
  ClearMouseClicks();
  // The saved values go back only after the loop has ended, when no further redraw can change
  // them.
  gMapHoverOutput = hover_output;
  gLeftMargin = margin;
  gFixedWidth = 0;
  // Closes the menu that the last redraw opened, so that its buttons do not stay behind for the
  // calling screen.
  CloseMenu(&gScreenMenu);
  ClearMenuList();
}
