/*
 * Offers lists of codes for the pick buttons and writes the chosen code onto the page.
 * RunPickButton turns the button into a list kind, asks the pick callback for a result and passes
 * it to ApplyPick. The caption and rows for a kind come from PickListCaption and PickListRows, and
 * PickedCode turns a row into a result. Negative results stand for no choice and change nothing.
 */
#include "uniteditor/pick_list.hpp"

#include "oob/oob_file.hpp"
#include "oob/oob_tables.hpp"
#include "platform/msgbox/message_box.hpp"
#include "uniteditor/editor_state.hpp"
#include "uniteditor/formation_page.hpp"
#include "uniteditor/unit_page.hpp"
#include "uniteditor/unit_pictures.hpp"

namespace {

// The kind number indexes both this table and kLastCode and selects the case in RowText, so the
// three must keep the same order.
const char* const kCaptions[9] = {
    "Pick List : Unit",           "Pick List : Formation",    "Pick List : Movement Class",
    "Pick List : Formation Type", "Pick List : Nationality",  "Pick List : Unit Class",
    "Pick List : Unit Weapon",    "Pick List : Weapon Class", "Pick List : Purchase Page",
};
// The last code is included: 9 means ten rows, 0 to 9.
const int kLastCode[9] = {999, 999, 9, 4, 99, 255, 249, 27, 10};

std::string RowText(int kind, int code) {
  switch (kind) {
    case 0:
      return code == 0 ? "NO UNIT" : gOobData.units[static_cast<std::size_t>(code)].name;
    case 1: {
      if (code == 0) return "NO UNIT";
      const TOobFormation& f = gOobData.formations[static_cast<std::size_t>(code)];
      // Only formations of type 0 or 1 can be chosen, and only type 0 while the current formation
      // is type 3. The text doubles as a marker that PickedCode tests.
      if (f.formType > 1 || (gCurFormationType == 3 && f.formType != 0)) return kInvalidChoice;
      return f.name;
    }
    case 2:
      return GetMoveClassName(static_cast<std::uint8_t>(code));
    case 3:
      return GetFormationTypeName(static_cast<std::uint8_t>(code));
    case 4:
      return GetIniNationName(static_cast<std::uint16_t>(code));
    case 5:
      return GetIniUnitClassName(static_cast<std::uint8_t>(code));
    case 6:
      return code == 0 ? "NO WEAPON IN SLOT"
                       : gOobData.weapons[static_cast<std::size_t>(code)].name;
    case 7:
      return GetWeaponClassName(static_cast<std::uint8_t>(code));
    default:
      return GetBuyPageName(static_cast<std::uint8_t>(code));
  }
}

bool ValidKind(int kind) {
  return kind >= 0 && kind <= 8;
}

}  // namespace

std::string PickListCaption(int kind) {
  return ValidKind(kind) ? kCaptions[kind] : "";
}

std::vector<std::string> PickListRows(int kind) {
  std::vector<std::string> rows;
  if (!ValidKind(kind)) return rows;
  const bool three = kind == 0 || kind == 1 || kind == 6;
  // Unsuitable formations still get a row, because PickedCode relies on the row number being the
  // code.
  for (int code = 0; code <= kLastCode[kind]; ++code) {
    rows.push_back((three ? ThreeDigits(code) : TwoDigits(code)) + " - " + RowText(kind, code));
  }
  return rows;
}

int PickedCode(int kind, int row, bool cancelled) {
  // Cancel gives -2 and a row outside the list -1; ApplyPick ignores both.
  if (cancelled) return -2;
  if (!ValidKind(kind) || row < 0 || row > kLastCode[kind]) return -1;
  // An unsuitable formation counts as code 0, which empties the slot it was picked for.
  if (kind == 1 && RowText(kind, row) == kInvalidChoice) return 0;
  return row;
}

int PickKindOf(const std::string& button, bool rightButton) {
  if (button == "UnitGetNationBtn" || button == "FormPickNationBtn") return 4;
  if (button == "UnitPickUCBtn") return 5;
  if (button == "UnitPickMCBtn") return 2;
  if (button.rfind("UnitWpn", 0) == 0) return 6;
  if (button == "WpnClassPickbtn") return 7;
  if (button == "FormCatPickBtn") return 8;
  if (button == "FormTypePickBtn") return 3;
  if (button.rfind("FormSlot", 0) == 0) {
    // Slot 1 takes only units, whichever mouse button is used. In the other slots the right button
    // asks for formations, and gets no list when sub-formations are not allowed.
    if (!rightButton || button == "FormSlot1PickBtn") return 0;
    return gAllowsSubFormations ? 1 : -1;
  }
  return -1;
}

void ApplyPick(PageState& page, const std::string& button, int result, bool rightButton) {
  if (result < 0) return;
  const std::string r = std::to_string(result);
  if (button == "UnitGetNationBtn") {
    page.text["UnitNationEdit"] = r;
    page.text["UnitNationLabel"] = GetIniNationName(static_cast<std::uint16_t>(result));
    // The handler runs after the edit holds the new value, because it works from the page.
    UnitEditChanged(page, "UnitNationEdit");
  } else if (button == "UnitPickUCBtn") {
    page.text["UnitClassEdit"] = r;
    page.text["UnitClassLabel"] = GetIniUnitClassName(static_cast<std::uint8_t>(result));
    UnitEditChanged(page, "UnitClassEdit");
    UnitIconEditChange(page);
  } else if (button == "UnitPickMCBtn") {
    page.text["UnitMCEdit"] = r;
    page.text["UnitMCLabel"] = GetMoveClassName(static_cast<std::uint8_t>(result));
  } else if (button.rfind("UnitWpn", 0) == 0 && button.size() > 7) {
    // The character after "UnitWpn" is the weapon number, so a button starting "UnitWpn3" fills
    // UnitWpn3Edit.
    const std::string n(1, button[7]);
    page.text["UnitWpn" + n + "Edit"] = r;
    page.text["UnitWpn" + n + "NameLbl"] = WeaponNameOf(result);
    UnitEditChanged(page, "UnitROFEdit");
  } else if (button == "WpnClassPickbtn") {
    page.text["WeaponClassEdit"] = r;
    page.text["WeaponClassLabel"] = GetWeaponClassName(static_cast<std::uint8_t>(result));
  } else if (button == "FormPickNationBtn") {
    page.text["FormNationEdit"] = r;
    page.text["FormNationLabel"] = GetIniNationName(static_cast<std::uint16_t>(result));
    FormationEditChanged(page, "FormNationEdit");
  } else if (button == "FormCatPickBtn") {
    page.text["FormPageEdit"] = r;
    page.text["FormCatLabel"] = GetBuyPageName(static_cast<std::uint8_t>(result));
  } else if (button == "FormTypePickBtn") {
    page.text["FormTypeEdit"] = r;
    page.text["FormTypeLabel"] = GetFormationTypeName(static_cast<std::uint8_t>(result));
    // Set before the calls below, which bring the page and its ten slots into line with the new
    // type; RowText also reads it for the next formation list.
    gCurFormationType = result;
    UpdateFormationKind(page);
    for (int n = 1; n <= 10; ++n) ShowSlotInfo(page, n);
  } else if (button.rfind("FormSlot", 0) == 0) {
    // stoi stops at the first character that is not a digit, so "FormSlot10PickBtn" gives 10.
    const int n = std::stoi(button.substr(8));
    if (n < 1 || n > 10) return;
    const bool formation = rightButton && n > 1 && gAllowsSubFormations;
    // Formations are stored with 1000 added to tell them from units: formation 25 becomes 1025,
    // unit 25 stays 25. Zero gets no offset, so an empty slot is 0 either way.
    page.text[FormSlotEdit(n)] =
        result == 0 ? "0" : std::to_string(formation ? 1000 + result : result);
    ShowSlotInfo(page, n);
  }
}

void RunPickButton(PageState& page, const std::string& button, bool rightButton,
                   const std::function<int(int kind)>& pick) {
  // Formation 1 gets type 5 without a list being shown; that list ends at 4, so type 5 cannot be
  // picked for other formations.
  if (button == "FormTypePickBtn" && gCurFormation == 1) {
    msgbox::Show(msgbox::Kind::kInformation, kApplicationTitle,
                 "Formation 1 is the one and only Bn HQ\r\nAnd the only class 5 formation allowed");
    ApplyPick(page, button, 5);
    return;
  }
  const int kind = PickKindOf(button, rightButton);
  if (kind < 0 || !pick) return;
  ApplyPick(page, button, pick(kind), rightButton);
}
