/*
 * Carries weapons, units and formations between nations through one copy record per kind and a
 * buffer of numbered slots. The Fill functions read a page into the copy record, PasterLogic::Ok
 * moves that record to or from a slot, and the PasteTo functions write it onto a page, whose edits
 * are not stored here. PasterLogic::All skips the copy record and works directly between the
 * buffer and gOobData. Setup must choose the kind and direction before the other dialog calls mean
 * anything. The copy records and options are globals, so they last from one dialog to the next.
 */
#include "uniteditor/paste_transfer.hpp"

#include <algorithm>
#include <cstdio>

#include "oob/oob_tables.hpp"
#include "platform/msgbox/message_box.hpp"
#include "uniteditor/editor_state.hpp"
#include "uniteditor/formation_page.hpp"
#include "uniteditor/page_state.hpp"
#include "uniteditor/unit_page.hpp"
#include "uniteditor/weapon_page.hpp"

TXferWeapon gCopyWeapon;
TXferUnit gCopyUnit;
TXferFormation gCopyFormation;

// For units gPasteOnlyIconData is tested first and overrides the rest; gPasteArmourOnly comes next
// and makes the keep options irrelevant. Weapons consult none of these, and formations only
// gPasteAsTargetNation.
bool gPasteArmourOnly = false;
bool gPasteAsTargetNation = false;
bool gKeepTargetDates = false;
bool gKeepTargetWeapons = false;
bool gKeepTargetIcons = false;
bool gKeepTargetUnitClass = false;
bool gPasteOnlyIconData = false;

void ResetCopyRecords() {
  gCopyWeapon = TXferWeapon{};
  gCopyUnit = TXferUnit{};
  gCopyFormation = TXferFormation{};
  gPasteArmourOnly = gPasteAsTargetNation = gKeepTargetDates = gKeepTargetWeapons = false;
  gKeepTargetIcons = gKeepTargetUnitClass = gPasteOnlyIconData = false;
}

namespace {

// Reads all the edits before it touches the record, so a failure leaves the record as it was.
// monthA and monthB name edits whose lower limit is dropped to 0; the table is copied first so
// that this change does not reach the page's own store.
template <typename Record>
bool FillRecord(const std::vector<NumberField<Record>>& fields, const PageState& page,
                const char* nameEdit, Record& record, const char* monthA = nullptr,
                const char* monthB = nullptr) {
  std::vector<NumberField<Record>> copy = fields;
  for (NumberField<Record>& f : copy) {
    if ((monthA != nullptr && std::string(f.control) == monthA) ||
        (monthB != nullptr && std::string(f.control) == monthB)) {
      // With this limit a month typed as 0 stays 0 instead of being raised to the table's minimum.
      f.minimum = 0;
    }
  }
  std::string error;
  std::optional<std::vector<int>> values = ReadNumberFields(copy, page, &error);
  if (!values) {
    ShowApplicationError(error);
    return false;
  }
  // Trimming comes first, so the blanks it removes do not use up the 15 characters.
  record.name = TrimOobName(page.Text(nameEdit)).substr(0, 15);
  // The values are in table order, so index i pairs a setter with the value of its own edit.
  for (std::size_t i = 0; i < copy.size(); ++i) copy[i].set(record, (*values)[i]);
  return true;
}

}  // namespace

bool FillXferBufferWpn(const PageState& page) {
  // Starting from the present copy record keeps the fields that no edit covers.
  TOobWeapon record = gCopyWeapon;
  if (!FillRecord(WeaponNumberFields(), page, "WeaponNameEdit", record)) return false;
  // The cast assigns only the OOB part of the copy record, which leaves its used flag alone; the
  // source nation is set separately below, and only after a successful read.
  static_cast<TOobWeapon&>(gCopyWeapon) = record;
  gCopyWeapon.sourceNation = gLoadedNation;
  return true;
}

bool FillXferBufferUnit(const PageState& page) {
  TOobUnit record = gCopyUnit;
  if (!FillRecord(UnitNumberFields(), page, "UnitnameEdit", record, "UnitMonthAvailEdit",
                  "UnitMonthUnAvailEdit")) {
    return false;
  }
  // As for weapons, just the OOB part is replaced, after the whole page has proved readable.
  static_cast<TOobUnit&>(gCopyUnit) = record;
  gCopyUnit.sourceNation = gLoadedNation;
  return true;
}

bool FillXferBufferFormation(const PageState& page) {
  TOobFormation record = gCopyFormation;
  if (!FillRecord(FormationNumberFields(), page, "FormNameEdit", record)) return false;
  static_cast<TOobFormation&>(gCopyFormation) = record;
  gCopyFormation.sourceNation = gLoadedNation;
  return true;
}

// The heading shows the target slot gCurWeapon, not the slot the data came from, because the page
// still stands for the target record.
void PasteToWeapon(PageState& page) {
  const TOobWeapon& w = gCopyWeapon;
  page.text["WeaponNumberLabel"] = "Weapon " + ThreeDigits(gCurWeapon);
  page.text["WeaponNameEdit"] = TrimOobName(w.name);
  for (const NumberField<TOobWeapon>& f : WeaponNumberFields()) {
    page.text[f.control] = std::to_string(f.get(w));
  }
  page.text["WeaponClassLabel"] = GetWeaponClassName(w.weaponClass);
}

void PasteToUnit(PageState& page) {
  const TOobUnit& u = gCopyUnit;
  // Writing to the text map runs no change handler by itself, so put calls UnitEditChanged after
  // each number it writes.
  auto put = [&](const std::string& control, int value) {
    page.text[control] = std::to_string(value);
    UnitEditChanged(page, control);
  };
  // Leaves before anything else is written, so name, nation, weapons and armour on the page stay
  // as they are.
  if (gPasteOnlyIconData) {
    put("UnitIconEdit", u.icon);
    put("UnitWinterIconEdit", u.winterIcon);
    put("UnitDesertIconEdit", u.desertIcon);
    return;
  }
  const bool all = !gPasteArmourOnly;
  if (all) {
    page.text["UnitNumLabel"] = "Unit " + ThreeDigits(gCurUnit);
    page.text["UnitnameEdit"] = TrimOobName(u.name);
    // A unit of nation 5 pasted while nation 12 is loaded gets 12 with the option on and stays 5
    // with it off.
    const int nation = gPasteAsTargetNation ? gLoadedNation : u.nation;
    put("UnitNationEdit", nation);
    page.text["UnitNationLabel"] = GetIniNationName(static_cast<std::uint16_t>(nation));
  }
  if (all && !gKeepTargetDates) {
    put("UnitYrAvailEdit", u.firstYear);
    put("UnitYrUnavailEdit", u.lastYear);
    put("UnitMonthAvailEdit", u.firstMonth);
    put("UnitMonthUnAvailEdit", u.lastMonth);
  }
  if (all && !gKeepTargetUnitClass) {
    put("UnitClassEdit", u.classId);
    page.text["UnitClassLabel"] = GetIniUnitClassName(u.classId);
  }
  if (all) {
    put("UnitMCEdit", u.moveClass);
    page.text["UnitMCLabel"] = GetMoveClassName(u.moveClass);
    put("UnitCostEdit", u.cost);
    put("UnitCrewEdit", u.crew);
    put("UnitSizeEdit", u.size);
    put("UnitCarryEdit", u.liftCap);
    put("UnitWeightEdit", u.loadCost);
    put("UnitLBMEdit", u.picture);
    put("UnitSpeedEdit", u.speed);
    put("UnitSwimEdit", u.swimSpeed);
    put("UnitEWEdit", u.ew);
    put("UnitRadioEdit", u.radio);
    put("UnitVisionEdit", u.vision);
  }
  if (all && !gKeepTargetIcons) {
    put("UnitIconEdit", u.icon);
    put("UnitWinterIconEdit", u.winterIcon);
    put("UnitDesertIconEdit", u.desertIcon);
  }
  if (all) {
    put("UnitFCEdit", u.fireControl);
    put("UnitROFEdit", u.rateOfFire);
    put("UnitRFEdit", u.rangeFinder);
    put("UnitSDEdit", u.smokeDischargers);
    put("UnitStabiliserEdit", u.stabiliser);
    put("UnitSurviveEdit", u.survivability);
  }
  // One flag governs ammunition, weapon slots and, further down, the sounds, so keeping the
  // target's weapons also keeps their matching sounds.
  const bool weapons = all && !gKeepTargetWeapons;
  if (weapons) {
    put("UnitSabotAmmoEdit", u.sabotRounds);
    put("UnitHEATAmmoEdit", u.heatRounds);
    // The record counts weapons from 0 and the controls from 1: weapons[0] goes to UnitWpn1Edit,
    // with rounds[0][0] as its HE and rounds[0][1] as its AP ammunition.
    for (std::size_t j = 0; j < 4; ++j) {
      const std::string n = std::to_string(j + 1);
      put("UnitWpn" + n + "Edit", u.weapons[j]);
      page.text["UnitWpn" + n + "NameLbl"] = WeaponNameOf(u.weapons[j]);
      put("UnitWpn" + n + "HEAmmoEdit", u.rounds[j][0]);
      put("UnitWpn" + n + "APAmmoEdit", u.rounds[j][1]);
    }
  }
  // The 21 armour values go over in every case.
  for (const NumberField<TOobUnit>& f : UnitNumberFields()) {
    // Armour edits are recognised by the start of their control name. The comparison is
    // case-sensitive, hence both spellings of the HEAT prefix. A new edit whose name starts this
    // way would be pasted even with the armour-only option.
    const std::string c = f.control;
    if (c.rfind("UnitSteel", 0) == 0 || c.rfind("UnitHEAT", 0) == 0 ||
        c.rfind("UNITHEAT", 0) == 0 || c.rfind("UnitERA", 0) == 0) {
      // Shares the armour prefix but holds ammunition, which must obey gKeepTargetWeapons and was
      // handled above.
      if (c == "UnitHEATAmmoEdit") continue;
      put(c, f.get(u));
    }
  }
  if (weapons) {
    put("UnitSoundByteEdit", u.unitSound);
    for (std::size_t j = 0; j < 4; ++j) {
      put("UnitWPNSound" + std::to_string(j + 1) + "Edit", u.weaponSounds[j]);
    }
  }
  // The weapon name labels are written without a handler, so one more call follows once all values
  // are in place; ApplyPick makes the same call after a weapon pick.
  UnitEditChanged(page, "UnitROFEdit");
}

// The type goes in and its exit handler runs before the ten members are written and shown, the
// same order as in ApplyPick. The nation is likewise written before its change handler is called.
void PasteToFormation(PageState& page) {
  const TOobFormation& f = gCopyFormation;
  page.text["FormNamelabel"] = "Formation " + ThreeDigits(gCurFormation);
  page.text["FormNameEdit"] = TrimOobName(f.name);
  const int nation = gPasteAsTargetNation ? gLoadedNation : f.country;
  page.text["FormNationEdit"] = std::to_string(nation);
  page.text["FormNationLabel"] = GetIniNationName(static_cast<std::uint16_t>(nation));
  FormationEditChanged(page, "FormNationEdit");
  page.text["FormAvailEdit"] = std::to_string(f.fromYear);
  page.text["FormUntilEdit"] = std::to_string(f.toYear);
  page.text["FormPageEdit"] = std::to_string(f.buyPage);
  page.text["FormCatLabel"] = GetBuyPageName(f.buyPage);
  page.text["FormTypeEdit"] = std::to_string(f.formType);
  FormTypeEditExit(page);
  for (int n = 1; n <= 10; ++n) {
    page.text[FormSlotEdit(n)] = std::to_string(f.members[static_cast<std::size_t>(n - 1)]);
    ShowSlotInfo(page, n);
  }
  page.text["FormMonthAvailEdit"] = std::to_string(f.fromMonth);
  page.text["FormMonthUnAvailEdit"] = std::to_string(f.toMonth);
  page.text["FormExpModEdit"] = std::to_string(f.expMod);
  page.text["FormMoraleModEdit"] = std::to_string(f.morMod);
}

void PasterLogic::Setup(BufferKind kind, BufferOperation operation) {
  // gPasteAsTargetNation is left out on purpose of the reset, since PasteToFormation reads it.
  if (kind == BufferKind::kFormations) {
    gPasteArmourOnly = gKeepTargetDates = gKeepTargetWeapons = false;
    gKeepTargetIcons = gKeepTargetUnitClass = gPasteOnlyIconData = false;
  }
  kind_ = kind;
  operation_ = operation;
}

std::string PasterLogic::StatusText() const {
  // Indexed by the BufferKind value, so the order must follow that enum.
  static const char* const kKinds[3] = {"weapon buffer ", "unit buffer", "formation buffer "};
  return std::string("Select ") + kKinds[static_cast<int>(kind_)] +
         (operation_ == BufferOperation::kPaste ? " to PASTE from" : " to COPY to");
}

namespace {

// Builds one line of the slot list. Names shorter than 16 characters are padded so that the nation
// columns line up; a slot 7 filled from nation 5 starts with "007: " and shows "[05]" after the
// name.
template <typename Slot>
std::string SlotRow(int n, const Slot& slot) {
  char head[8];
  std::snprintf(head, sizeof head, "%3.3d: ", n);
  if (!slot.used) return std::string(head) + "*Unused*        " + " [..] " + " " + "...";
  std::string name = slot.name;
  if (name.size() < 16) name.resize(16, ' ');
  const int nation = slot.sourceNation;
  // Without the clamp the cast would wrap round: 70000 would look up nation 4464, and now looks up
  // 65535.
  return std::string(head) + name + " [" + TwoDigits(nation) + "] " + " " +
         GetIniNationName(static_cast<std::uint16_t>(std::clamp(nation, 0, 65535)));
}

// Copying stores the whole copy record, source nation included, and marks the slot used. Pasting
// from an unused slot does nothing, so the copy record keeps its former contents.
template <typename Buffer, typename Copy>
void OkOn(Buffer& buffer, Copy& copy, int slot, BufferOperation operation) {
  auto& entry = buffer[static_cast<std::size_t>(slot)];
  if (operation == BufferOperation::kCopy) {
    entry = copy;
    entry.used = true;
  } else if (entry.used) {
    // The assignment below replaces the whole entry, so the copy record's own source nation and
    // used flag are saved first and put back.
    const std::int32_t nation = copy.sourceNation;
    const bool used = copy.used;
    copy = entry;
    copy.sourceNation = nation;
    copy.used = used;
  }
}

}  // namespace

std::vector<std::string> PasterLogic::SlotRows() const {
  std::vector<std::string> rows;
  rows.reserve(kXferSlots);
  // Slots start at 1, so row 0 of the result is slot 1; Ok reverses this shift.
  for (int n = 1; n <= kXferSlots; ++n) {
    const std::size_t k = static_cast<std::size_t>(n);
    switch (kind_) {
      case BufferKind::kWeapons:
        rows.push_back(SlotRow(n, gXferWeapons[k]));
        break;
      case BufferKind::kUnits:
        rows.push_back(SlotRow(n, gXferUnits[k]));
        break;
      case BufferKind::kFormations:
        rows.push_back(SlotRow(n, gXferFormations[k]));
        break;
    }
  }
  return rows;
}

void PasterLogic::Ok(int row) {
  const int slot = row + 1;
  // No selection, row -1, becomes slot 0 and is ignored here.
  if (slot < 1 || slot > kXferSlots) return;
  switch (kind_) {
    case BufferKind::kWeapons:
      OkOn(gXferWeapons, gCopyWeapon, slot, operation_);
      break;
    case BufferKind::kUnits:
      OkOn(gXferUnits, gCopyUnit, slot, operation_);
      break;
    case BufferKind::kFormations:
      OkOn(gXferFormations, gCopyFormation, slot, operation_);
      break;
  }
}

namespace {

// Copying fills slots 1 to last and marks as used those whose name is not blank. Pasting does not
// look at that flag: records 1 to last are all replaced, those from unused slots too. The casts
// move only the OOB part, so the flag and source nation never reach the OOB data.
template <typename Buffer, typename Records>
void AllOn(Buffer& buffer, Records& records, int last, BufferOperation operation) {
  using Record = typename Records::value_type;
  if (operation == BufferOperation::kCopy) {
    for (int n = 1; n <= last; ++n) buffer[static_cast<std::size_t>(n)].used = false;
    for (int n = 1; n <= last; ++n) {
      auto& entry = buffer[static_cast<std::size_t>(n)];
      static_cast<Record&>(entry) = records[static_cast<std::size_t>(n)];
      entry.used = !TrimOobName(entry.name).empty();
      entry.sourceNation = gLoadedNation;
    }
  } else {
    for (int n = 1; n <= last; ++n) {
      records[static_cast<std::size_t>(n)] =
          static_cast<const Record&>(buffer[static_cast<std::size_t>(n)]);
    }
  }
}

}  // namespace

void PasterLogic::All() {
  switch (kind_) {
    case BufferKind::kWeapons:
      // Weapons end at 249, so the buffer slots above that are neither filled nor read by this
      // command.
      AllOn(gXferWeapons, gOobData.weapons, 249, operation_);
      break;
    case BufferKind::kUnits:
      AllOn(gXferUnits, gOobData.units, 999, operation_);
      break;
    case BufferKind::kFormations:
      AllOn(gXferFormations, gOobData.formations, 999, operation_);
      break;
  }
}

void PasterLogic::Clear() {
  // Any answer but Yes leaves all three buffers untouched.
  if (msgbox::Show(msgbox::Kind::kConfirmation, "Clear All?", "Clear all Paste Buffers?",
                   msgbox::Buttons::kYesNo) != msgbox::Answer::kYes) {
    return;
  }
  InitPasteBuffers();
}
