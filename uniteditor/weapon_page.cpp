/*
 * Moves one weapon record and the OOB title between gOobData and the text of the page's controls.
 * A single table of number fields, pairing each edit with a getter and a setter, drives showing,
 * saving and clearing, so the three stay in step. Saving reads all numbers before it touches the
 * record, then shows the record again so the page holds what was stored.
 */
#include "uniteditor/weapon_page.hpp"

#include <algorithm>

#include "oob/oob_tables.hpp"
#include "uniteditor/editor_state.hpp"

namespace {

using F = NumberField<TOobWeapon>;
using W = TOobWeapon;

// The bounds 0 and 255 are those of a uint8_t, so a value within them survives the setter's
// narrowing cast.
F Byte(const char* control, std::uint8_t W::*member) {
  return F{control,
           0,
           255,
           3,
           [member](const W& w) { return int(w.*member); },
           [member](W& w, int v) { w.*member = static_cast<std::uint8_t>(v); }};
}

// The index is clamped on each call: 0 gives weapon 1, 300 gives weapon 249.
TOobWeapon& CurrentWeapon() {
  return gOobData.weapons[std::clamp<std::size_t>(gCurWeapon, 1, 249)];
}

}  // namespace

const std::vector<NumberField<TOobWeapon>>& WeaponNumberFields() {
  static const std::vector<F> fields = {
      Byte("WeaponClassEdit", &W::weaponClass),     Byte("WeaponSizeEdit", &W::weaponSize),
      Byte("WarheadSizeEdit", &W::warheadSize),     Byte("WeaponHEPenEdit", &W::hePen),
      Byte("WeaponHEKillEdit", &W::heKill),         Byte("WeaponAPPenEdit", &W::apPen),
      Byte("WeaponAPKillEdit", &W::apKill),         Byte("WeaponSabotPenEdit", &W::sabotPen),
      Byte("WeaponsabotrangeEdit", &W::sabotRange), Byte("WeaponHEATPenEdit", &W::heatPen),
      Byte("WeaponRangeEdit", &W::range),           Byte("WeaponAccuracyEdit", &W::accuracy),
  };
  return fields;
}

void WeaponEditChanged(PageState& page, const std::string& control) {
  if (control != "WeaponClassEdit") return;
  // Text that gives no number leaves the previous label standing.
  std::optional<int> c = ReadEditNumber(page.Text(control));
  if (c) page.text["WeaponClassLabel"] = GetWeaponClassName(static_cast<std::uint8_t>(*c));
}

void ShowWeapon(PageState& page) {
  const TOobWeapon& w = CurrentWeapon();
  page.text["WeaponNumberLabel"] = "Weapon " + ThreeDigits(gCurWeapon);
  page.text["WeaponNameEdit"] = TrimOobName(w.name);
  for (const F& f : WeaponNumberFields()) page.text[f.control] = std::to_string(f.get(w));
  page.text["WeaponClassLabel"] = GetWeaponClassName(w.weaponClass);
}

bool SaveWeapon(PageState& page) {
  std::string error;
  std::optional<std::vector<int>> values = ReadNumberFields(WeaponNumberFields(), page, &error);
  if (!values) {
    ShowApplicationError(error);
    return false;
  }
  TOobWeapon& w = CurrentWeapon();
  w.name = TrimOobName(page.Text("WeaponNameEdit")).substr(0, 15);
  const std::vector<F>& fields = WeaponNumberFields();
  // Values pair with fields by position, so both must follow the table's order.
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i].set(w, (*values)[i]);
  ShowWeapon(page);
  return true;
}

void ClearWeaponPage(PageState& page) {
  page.text["WeaponNameEdit"] = "";
  for (const F& f : WeaponNumberFields()) page.text[f.control] = "";
}

void ShowInfo(PageState& page) {
  page.text["VarkCommentEdit"] = gOobData.title;
}

void SaveInfo(PageState& page) {
  // A title of 90 characters keeps its first 80, and the edit then shows the shortened text.
  gOobData.title = page.Text("VarkCommentEdit").substr(0, 80);
  ShowInfo(page);
}
