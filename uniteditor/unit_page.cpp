/*
 * Moves one unit record between gOobData and the texts, colours and notes of the Units page. A
 * single table of number fields drives both directions: ShowUnit writes what the getters return
 * into the edits, and SaveUnit reads the edits in one pass before the setters touch the record.
 * The rules in UnitEditChanged read other edits besides their own, so ShowUnit runs them after it
 * has filled the page. CheckUnitWeapons judges the page and not the stored record, and SaveUnit
 * does not call it, so a caller who wants the check has to run it before the save.
 */
#include "uniteditor/unit_page.hpp"

#include <algorithm>
#include <array>

#include "oob/oob_tables.hpp"
#include "platform/msgbox/message_box.hpp"
#include "uniteditor/editor_state.hpp"
#include "uniteditor/unit_pictures.hpp"

namespace {

using F = NumberField<TOobUnit>;
using U = TOobUnit;

constexpr std::array<int, 16> kAirClasses = {44,  47,  50,  53,  60,  61,  62,  203,
                                             204, 205, 214, 215, 221, 222, 223, 253};
// The air classes that may carry weapons: kAirClasses without 47, 50, 60 and 61, for which
// CheckUnitWeapon refuses a weapon of whatever class. A change to one of these two sets has to be
// weighed against the other.
constexpr std::array<int, 12> kAirWeaponCarriers = {44,  53,  62,  203, 204, 205,
                                                    214, 215, 221, 222, 223, 253};
// Classes for which EwRule shows no note when their kind is 1, 2 or 6. The set holds the whole of
// kAirClasses plus 16, 22, 30, 128, 181 and 216.
constexpr std::array<int, 22> kEwExemptions = {16,  22,  30,  44,  47,  50,  53,  60,
                                               61,  62,  128, 181, 203, 204, 205, 214,
                                               215, 216, 221, 222, 223, 253};
// For these classes EW 15 reads as GPS fire control and a range finder of 20 or more gets the
// artillery wording. Class 57 is of kind 1 while 63, 229 and 243 are of kind 4, so they reach the
// GPS note through different branches of EwRule.
constexpr std::array<int, 4> kArtillerySpotting = {57, 63, 229, 243};
constexpr std::array<int, 6> kIconless = {10, 31, 155, 156, 210, 211};

template <std::size_t N>
bool In(const std::array<int, N>& set, int value) {
  return std::find(set.begin(), set.end(), value) != set.end();
}

// The order is the index order of the armour rows and of era, because BuildFields pairs name j
// with element j. kHeatControls must keep the same order.
const char* const kFaces[7] = {"HF", "HS", "HR", "TF", "TS", "TR", "Top"};
// The HEAT row spells two of its controls in capitals.
const char* const kHeatControls[7] = {"UnitHEATHFEdit", "UnitHEATHSEdit", "UNITHEATHREdit",
                                      "UnitHEATTFEdit", "UNITHEATTSEdit", "UnitHEATTREdit",
                                      "UnitHEATTopEdit"};

std::vector<F> BuildFields() {
  // The pointer to member lets one helper serve any std::uint8_t member. The setter's cast keeps
  // the low eight bits, so a maximum given here has to stay at or below 255: a value of 256 would
  // be stored as 0.
  auto byte = [](const char* control, int maximum, int chars, std::uint8_t U::*member,
                 int minimum = 0) {
    return F{control,
             minimum,
             maximum,
             chars,
             [member](const U& u) { return int(u.*member); },
             [member](U& u, int v) { u.*member = static_cast<std::uint8_t>(v); }};
  };
  auto word = [](const char* control, int maximum, int chars, std::uint16_t U::*member) {
    return F{control,
             0,
             maximum,
             chars,
             [member](const U& u) { return int(u.*member); },
             [member](U& u, int v) { u.*member = static_cast<std::uint16_t>(v); }};
  };
  std::vector<F> f = {
      byte("UnitNationEdit", 255, 2, &U::nation),
      byte("UnitClassEdit", 255, 3, &U::classId),
      byte("UnitMCEdit", 255, 2, &U::moveClass),
      byte("UnitYrAvailEdit", 125, 3, &U::firstYear),
      byte("UnitYrUnavailEdit", 125, 3, &U::lastYear),
      word("UnitCostEdit", 999, 3, &U::cost),
      byte("UnitCrewEdit", 255, 3, &U::crew),
      byte("UnitSizeEdit", 255, 2, &U::size),
      byte("UnitCarryEdit", 255, 3, &U::liftCap),
      byte("UnitWeightEdit", 255, 3, &U::loadCost),
      word("UnitLBMEdit", 65535, 9, &U::picture),
      byte("UnitSpeedEdit", 255, 3, &U::speed),
      byte("UnitSwimEdit", 255, 3, &U::swimSpeed),
      byte("UnitEWEdit", 255, 2, &U::ew),
      byte("UnitRadioEdit", 255, 2, &U::radio),
      byte("UnitVisionEdit", 255, 3, &U::vision),
      word("UnitIconEdit", 65535, 5, &U::icon),
      word("UnitWinterIconEdit", 65535, 5, &U::winterIcon),
      word("UnitDesertIconEdit", 65535, 5, &U::desertIcon),
      byte("UnitFCEdit", 255, 3, &U::fireControl),
      byte("UnitROFEdit", 255, 2, &U::rateOfFire),
      byte("UnitSDEdit", 255, 2, &U::smokeDischargers),
      byte("UnitRFEdit", 255, 3, &U::rangeFinder),
      byte("UnitStabiliserEdit", 255, 3, &U::stabiliser),
      byte("UnitSabotAmmoEdit", 255, 3, &U::sabotRounds),
      byte("UnitHEATAmmoEdit", 255, 3, &U::heatRounds),
      byte("UnitSurviveEdit", 255, 3, &U::survivability),
  };
  static const char* const kWeapon[4] = {"UnitWpn1Edit", "UnitWpn2Edit", "UnitWpn3Edit",
                                         "UnitWpn4Edit"};
  static const char* const kRounds[8] = {
      "UnitWpn1HEAmmoEdit", "UnitWpn1APAmmoEdit", "UnitWpn2HEAmmoEdit", "UnitWpn2APAmmoEdit",
      "UnitWpn3HEAmmoEdit", "UnitWpn3APAmmoEdit", "UnitWpn4HEAmmoEdit", "UnitWpn4APAmmoEdit"};
  for (std::size_t j = 0; j < 4; ++j) {
    f.push_back({kWeapon[j], 0, 249, 3, [j](const U& u) { return int(u.weapons[j]); },
                 [j](U& u, int v) { u.weapons[j] = static_cast<std::uint8_t>(v); }});
  }
  for (std::size_t j = 0; j < 8; ++j) {
    // The names run in HE, AP pairs per weapon slot, so j / 2 is the slot and j % 2 the
    // ammunition: j = 5 is UnitWpn3APAmmoEdit and reaches rounds[2][1].
    f.push_back({kRounds[j], 0, 255, 3, [j](const U& u) { return int(u.rounds[j / 2][j % 2]); },
                 [j](U& u, int v) { u.rounds[j / 2][j % 2] = static_cast<std::uint8_t>(v); }});
  }
  // The composed names live in static arrays, so a pointer taken with c_str() stays valid after
  // this function returns, for as long as the table is in use. Local strings would be gone by
  // then.
  static std::array<std::string, 7> steel;
  static std::array<std::string, 7> era;
  for (std::size_t j = 0; j < 7; ++j) {
    steel[j] = std::string("UnitSteel") + kFaces[j] + "Edit";
    era[j] = std::string("UnitERA") + kFaces[j] + "Edit";
  }
  for (std::size_t j = 0; j < 7; ++j) {
    f.push_back({steel[j].c_str(), 0, 255, 3, [j](const U& u) { return int(u.armour[0][j]); },
                 [j](U& u, int v) { u.armour[0][j] = static_cast<std::uint8_t>(v); }});
  }
  // Row 0 of armour takes the steel values above and row 1 the HEAT values, both with the face as
  // second index.
  for (std::size_t j = 0; j < 7; ++j) {
    f.push_back({kHeatControls[j], 0, 255, 3, [j](const U& u) { return int(u.armour[1][j]); },
                 [j](U& u, int v) { u.armour[1][j] = static_cast<std::uint8_t>(v); }});
  }
  for (std::size_t j = 0; j < 7; ++j) {
    f.push_back({era[j].c_str(), 0, 255, 3, [j](const U& u) { return int(u.era[j]); },
                 [j](U& u, int v) { u.era[j] = static_cast<std::uint8_t>(v); }});
  }
  // The two months are the only fields here whose minimum is above 0.
  f.push_back(byte("UnitMonthAvailEdit", 12, 3, &U::firstMonth, 1));
  f.push_back(byte("UnitMonthUnAvailEdit", 12, 3, &U::lastMonth, 1));
  f.push_back(byte("UnitSoundByteEdit", 255, 3, &U::unitSound));
  static const char* const kSounds[4] = {"UnitWPNSound1Edit", "UnitWPNSound2Edit",
                                         "UnitWPNSound3Edit", "UnitWPNSound4Edit"};
  for (std::size_t j = 0; j < 4; ++j) {
    f.push_back({kSounds[j], 0, 255, 3, [j](const U& u) { return int(u.weaponSounds[j]); },
                 [j](U& u, int v) { u.weaponSounds[j] = static_cast<std::uint8_t>(v); }});
  }
  return f;
}

// The number is held to 1..999, so a gCurUnit of 0 gives record 1 and not element 0. The result is
// a reference into gOobData: writing through it changes the loaded OOB at once.
TOobUnit& CurrentUnit() {
  return gOobData.units[std::clamp<std::size_t>(gCurUnit, 1, 999)];
}

// An edit without a readable number counts as `fallback`, so rules and checks can go on while that
// edit is empty or half typed.
int NumberOr(const PageState& page, const char* control, int fallback) {
  return ReadEditNumber(page.Text(control)).value_or(fallback);
}

void SetNormal(PageState& page, const char* edit, const char* label, const char* labelColour) {
  page.SetColour(edit, "");
  page.SetColour(label, labelColour);
}

// Puts the note and its colours back to normal before anything else, so that a note from an
// earlier class or value does not linger when no branch below sets a new one.
void EwRule(PageState& page) {
  page.SetColour("UnitEWEdit", "");
  page.visible["LabelEW"] = false;
  page.text["LabelEW"] = "";
  page.SetColour("LabelEW", "blue");
  page.SetColour("UnitEWLabel", "navy");
  std::optional<int> c = ReadEditNumber(page.Text("UnitClassEdit"));
  std::optional<int> e = ReadEditNumber(page.Text("UnitEWEdit"));
  if (!c || !e) return;
  auto show = [&](const std::string& note, const char* colour) {
    page.text["LabelEW"] = note;
    page.visible["LabelEW"] = true;
    page.SetColour("LabelEW", colour);
    page.SetColour("UnitEWEdit", colour);
    page.SetColour("UnitEWLabel", colour);
  };
  const int kind = GetUnitClassKind(*c);
  if (kind == 1 || kind == 2 || kind == 6) {
    if (In(kEwExemptions, *c)) return;
    // The value carries both the system and its shots: 1 and 2 are one and two CIWS shots, 3 and 4
    // are one and two VIRSS shots, so 4 shows "VIRSS - 2 Shots". A value such as 5 gets no note
    // for these kinds.
    if (*e == 3 || *e == 4) {
      show("VIRSS - " + std::to_string(*e - 2) + " Shots", "blue");
    } else if (*e == 1 || *e == 2) {
      show("CIWS - " + std::to_string(*e) + " Shots", "blue");
    } else if (*e == 15 && In(kArtillerySpotting, *c)) {
      show("GPS Arty F/C", "blue");
    }
    return;
  }
  // The remaining kinds are expected to have EW 0, apart from classes 8, 16 and 29, which get no
  // note. Class 2, of kind 5, with EW 1 shows the red warning, while class 63 with EW 15 shows the
  // GPS note.
  if (*c == 8 || *c == 16 || *c == 29) return;
  if (In(kArtillerySpotting, *c) && *c != 57 && *e == 15) {
    show("GPS Arty F/C", "blue");
  } else if (*e > 0) {
    show("EW should be 0!", "red");
  }
}

bool AnyWeapon(const PageState& page) {
  for (const char* w : {"UnitWpn1Edit", "UnitWpn2Edit", "UnitWpn3Edit", "UnitWpn4Edit"}) {
    if (NumberOr(page, w, 0) > 0) return true;
  }
  return false;
}

}  // namespace

const std::vector<NumberField<TOobUnit>>& UnitNumberFields() {
  // The function-local static makes BuildFields run once, on the first call; callers then share
  // the same table by reference.
  static const std::vector<F> fields = BuildFields();
  return fields;
}

bool IsAirClass(int unitClass) {
  return In(kAirClasses, unitClass);
}
bool IsIconlessClass(int unitClass) {
  return In(kIconless, unitClass);
}

std::string WeaponNameOf(int number) {
  if (number < 1 || number > 249) return "";
  return gOobData.weapons[static_cast<std::size_t>(number)].name;
}

void UnitEditChanged(PageState& page, const std::string& control) {
  if (control == "UnitNationEdit") {
    std::optional<int> n = ReadEditNumber(page.Text(control));
    if (!n) page.text[control] = "0";
    const int nation = n.value_or(0);
    // Navy stands for a nation equal to that of the loaded OOB, or for a blank record with no
    // name, nation 0 and class 0. The second case keeps empty units from being flagged when the
    // OOB belongs to another nation.
    const bool plain =
        nation == gLoadedNation || (TrimOobName(page.Text("UnitnameEdit")).empty() &&
                                    page.Text(control) == "0" && page.Text("UnitClassEdit") == "0");
    page.SetColour("UnitNationLabel", plain ? "navy" : "red");
    page.SetColour(control, plain ? "" : "red");
  } else if (control == "UnitClassEdit") {
    // The EW note depends on the class as well as on the value, so a new class has to run the EW
    // rule again.
    if (!page.Text("UnitEWEdit").empty()) EwRule(page);
  } else if (control == "UnitEWEdit") {
    EwRule(page);
  } else if (control == "UnitVisionEdit") {
    std::optional<int> v = ReadEditNumber(page.Text(control));
    if (v && *v >= 40) {
      page.text["UnitVisionLabel"] = "TI/GSR";
      SetNormal(page, control.c_str(), "UnitVisionLabel", "blue");
      page.SetColour(control, "blue");
    } else {
      page.text["UnitVisionLabel"] = "Vision";
      SetNormal(page, control.c_str(), "UnitVisionLabel", "navy");
    }
  } else if (control == "UnitSurviveEdit") {
    // Starts from the normal look and then handles the exceptions: a value below 0 becomes 0, 7
    // stays and is labelled MRAP, and 8 or more is put back to 6, so typing 9 leaves 6.
    page.text["UnitSurviveLabel"] = "Survivability";
    SetNormal(page, control.c_str(), "UnitSurviveLabel", "navy");
    std::optional<int> v = ReadEditNumber(page.Text(control));
    if (v && *v < 0) page.text[control] = "0";
    if (v && *v > 6) {
      if (*v == 7) {
        page.text["UnitSurviveLabel"] = "MRAP";
        page.SetColour(control, "blue");
        page.SetColour("UnitSurviveLabel", "blue");
      } else {
        page.text[control] = "6";
      }
    }
  } else if (control == "UnitFCEdit") {
    std::optional<int> v = ReadEditNumber(page.Text(control));
    if (v && *v >= 100) {
      // Values from 100 up are shown as a radar number counted from 1: 100 gives "AA Radar 1" and
      // 105 gives "AA Radar 6".
      page.text["UnitFCLabel"] = "AA Radar " + std::to_string(*v - 99);
      page.SetColour(control, "blue");
      page.SetColour("UnitFCLabel", "blue");
    } else {
      page.text["UnitFCLabel"] = "Fire control";
      SetNormal(page, control.c_str(), "UnitFCLabel", "navy");
    }
  } else if (control == "UnitRFEdit") {
    std::optional<int> v = ReadEditNumber(page.Text(control));
    if (v && *v >= 20) {
      const int c = NumberOr(page, "UnitClassEdit", 0);
      page.text["UnitRFLabel"] = In(kArtillerySpotting, c) ? "Art Laser R/F" : "Laser R/F";
      page.SetColour(control, "blue");
      page.SetColour("UnitRFLabel", "blue");
    } else {
      page.text["UnitRFLabel"] = "Range Finder";
      SetNormal(page, control.c_str(), "UnitRFLabel", "navy");
    }
  } else if (control == "UnitROFEdit") {
    std::optional<int> v = ReadEditNumber(page.Text(control));
    const char* colour = "";
    // A rate of fire of 0 is no concern on an unarmed unit, so the colours depend on some weapon
    // edit holding a number above 0. Then 0 turns red and 1 fuchsia.
    if (v && AnyWeapon(page)) {
      if (*v == 0) {
        colour = "red";
      } else if (*v <= 1) {
        colour = "fuchsia";
      }
    }
    page.SetColour(control, colour);
    page.SetColour("UnitROFLabel", colour);
  } else if (control == "UnitSDEdit") {
    std::optional<int> v = ReadEditNumber(page.Text(control));
    const int c = NumberOr(page, "UnitClassEdit", 0);
    const int kind = GetUnitClassKind(c);
    // Smoke dischargers belong to kinds 1, 2 and 6. The air classes have those kinds too, so they
    // need the separate IsAirClass test to be marked red.
    const bool bad = v && *v > 0 && ((kind != 1 && kind != 2 && kind != 6) || IsAirClass(c));
    page.SetColour(control, bad ? "red" : "");
    page.SetColour("UnitSDLabel", bad ? "red" : "");
  } else if (control.rfind("UnitERA", 0) == 0) {
    std::optional<int> v = ReadEditNumber(page.Text(control));
    page.SetColour(control, v && *v > 10 ? "blue" : "");
  }
}

// Fills the texts first and runs the rules afterwards, because the rules look across edits: the EW
// rule needs the class, and the nation rule needs the name and class. Run inside the first loop,
// they would judge a page that still holds parts of the previous unit.
void ShowUnit(PageState& page) {
  const TOobUnit& u = CurrentUnit();
  page.text["UnitNumLabel"] = "Unit " + ThreeDigits(gCurUnit);
  page.text["UnitnameEdit"] = TrimOobName(u.name);
  // The name in bold and underlined when a formation uses the unit.
  page.text["UnitnameStyle"] = IsUnitInAnyFormation(gCurUnit) ? "bold" : "";
  for (const F& f : UnitNumberFields()) page.text[f.control] = std::to_string(f.get(u));
  page.text["UnitNationLabel"] = GetIniNationName(u.nation);
  page.text["UnitClassLabel"] = GetIniUnitClassName(u.classId);
  page.text["UnitMCLabel"] = GetMoveClassName(u.moveClass);
  for (std::size_t j = 0; j < 4; ++j) {
    page.text["UnitWpn" + std::to_string(j + 1) + "NameLbl"] = WeaponNameOf(u.weapons[j]);
  }
  // Red points out a record that has the loaded nation but no name.
  page.SetColour("UnitNumLabel",
                 TrimOobName(u.name).empty() && u.nation == gLoadedNation ? "red" : "navy");
  for (const F& f : UnitNumberFields()) UnitEditChanged(page, f.control);
  // Comes last because the preview reads the icon, class, crew and nation edits. For a crew-drawn
  // icon it also overwrites the winter and desert edits, on the page only, until the next save
  // stores them.
  UnitIconEditChange(page);
}

bool SaveUnit(PageState& page) {
  std::string error;
  // Reading ends before the record is touched. The values come back in field order, which lets the
  // setter loop below use one index for both lists.
  std::optional<std::vector<int>> values = ReadNumberFields(UnitNumberFields(), page, &error);
  if (!values) {
    ShowApplicationError(error);
    return false;
  }
  TOobUnit& u = CurrentUnit();
  u.name = TrimOobName(page.Text("UnitnameEdit")).substr(0, 15);
  const std::vector<F>& fields = UnitNumberFields();
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i].set(u, (*values)[i]);
  // The corrections follow the setters because they overrule what was typed: a class 134 unit is
  // stored with both speeds and vision at 0. The closing ShowUnit then brings the page back in
  // line with the record.
  if (u.classId == 134) {
    u.speed = 0;
    u.swimSpeed = 0;
    u.vision = 0;
  }
  const int kind = GetUnitClassKind(u.classId);
  // Survivability is dropped for air, iconless and kind 4 or 5 classes. Class 2 is of kind 5, so a
  // typed 3 is stored as 0.
  if (IsAirClass(u.classId) || kind == 4 || kind == 5 || IsIconlessClass(u.classId)) {
    u.survivability = 0;
  }
  ShowUnit(page);
  return true;
}

namespace {

// Judges one slot by the class and weapon number on the page. A blank slot, 0 and numbers from 250
// up pass without a look at the weapon table, which keeps the index within 1..249. The first
// refusal ends the check, so the order of the rules decides which message a slot gives.
bool CheckUnitWeapon(const PageState& page, const char* edit, int n) {
  if (TrimOobName(page.Text(edit)).empty()) return true;
  const int c = NumberOr(page, "UnitClassEdit", 0);
  const int w = NumberOr(page, edit, 0);
  if (w <= 0 || w >= 250) return true;
  const TOobWeapon& weapon = gOobData.weapons[static_cast<std::size_t>(w)];
  const int b = weapon.weaponClass;
  const int r = weapon.range;
  const std::string slot = "The weapon in slot " + std::to_string(n);
  // Returns false so that a rule can show its message and fail in a single return statement.
  auto refuse = [](const std::string& text) {
    msgbox::Show(msgbox::Kind::kError, kApplicationTitle, text);
    return false;
  };
  if (c == 47 || c == 50 || c == 60 || c == 61) {
    return refuse(
        "Gliders, Transports and spotter planes do not use weapons! \r\n Unit data not saved!");
  }
  if (b == 16 && c != 214) {
    return refuse(slot + " is ANTI RADIATION MISSILE type" + "\r\n" +
                  "however the unit is NOT a Wild Weasel aircraft" + "\r\n\r\n" +
                  " Unit data not saved!");
  }
  if (b == 15 && c != 210 && c != 211) {
    return refuse(slot + " is CLUSTER MINE type" + "\r\n" +
                  "however the unit is NOT a rocket or tube minelet battery type" + "\r\n\r\n" +
                  " Unit data not saved!");
  }
  if (b == 11) {
    // This is advice and not a refusal: the check goes on and the weapon passes. Classes 62 and
    // 215 are in the set, so the two refusals below do not follow this warning.
    if (!In(kAirWeaponCarriers, c)) {
      msgbox::Show(msgbox::Kind::kWarning, kApplicationTitle,
                   slot + " is air weapon class 11" + "\r\n" +
                       "however the unit is NOT a Level Bomber, Gunship, helicopter or Wild "
                       "Weasel aircraft" +
                       "\r\n\r\n" + " ADVISORY - non air units do not use class 11 weapons!");
    }
    // Class 62 is refused a class 11 weapon with a range above 1, and class 215 one with a range
    // of 0, so a range of 1 is accepted for both.
    if (c == 62 && r > 1) {
      return refuse(slot + " is air weapon class 11" + "\r\n" +
                    "however the weapon is not a bomb ( range of 1)" + "\r\n\r\n" +
                    "Level Bomber will only drop CBU, bombs or napalm!" + "\r\n\r\n" +
                    " Unit data not saved!");
    }
    if (c == 215 && r == 0) {
      return refuse(
          "The weapon in slot is invalid for circling gunship class aircraft\r\n Unit data not "
          "saved!");
    }
  }
  if (b == 17 && (c == 62 || c == 215)) {
    return refuse(slot + " is air ASM weapon class 17" + "\r\n" +
                  "and is invalid for this unit class" + "\r\n\r\n" + " Unit data not saved!");
  }
  return true;
}

}  // namespace

bool CheckUnitWeapons(const PageState& page) {
  bool passed = true;
  // The call stands to the left of &&, so a failed slot does not keep the later ones from being
  // checked. With `passed` first, the operator would skip them and their messages.
  passed = CheckUnitWeapon(page, "UnitWpn1Edit", 1) && passed;
  passed = CheckUnitWeapon(page, "UnitWpn2Edit", 2) && passed;
  passed = CheckUnitWeapon(page, "UnitWpn3Edit", 3) && passed;
  passed = CheckUnitWeapon(page, "UnitWpn4Edit", 4) && passed;
  return passed;
}

// Resets the page alone; the record in gOobData stays as it is until a save.
void ClearUnitPage(PageState& page) {
  page.text["UnitNumLabel"] = "Unit " + ThreeDigits(gCurUnit);
  // The zeros go in first because the class, year, month and seasonal icon defaults below replace
  // some of them. The rules run at the end, once those defaults are in place.
  for (const F& f : UnitNumberFields()) page.SetText(f.control, "0");
  page.text["UnitnameEdit"] = "";
  page.text["UnitNationLabel"] = GetIniNationName(0);
  page.text["UnitClassEdit"] = "216";
  page.text["UnitClassLabel"] = GetIniUnitClassName(216);
  page.text["UnitMCLabel"] = GetMoveClassName(0);
  page.text["UnitYrAvailEdit"] = "01";
  page.text["UnitYrUnavailEdit"] = "01";
  page.text["UnitMonthAvailEdit"] = "1";
  page.text["UnitMonthUnAvailEdit"] = "12";
  page.text["UnitWinterIconEdit"] = "";
  page.text["UnitDesertIconEdit"] = "";
  for (int j = 1; j <= 4; ++j) page.text["UnitWpn" + std::to_string(j) + "NameLbl"] = "";
  for (const F& f : UnitNumberFields()) UnitEditChanged(page, f.control);
}
