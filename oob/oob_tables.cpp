/*
 * Turns the numeric codes of OOB records into display text and checks numbers typed by the user.
 * Weapon, movement, buy page and formation type texts are fixed here, while nation and unit class
 * names come from two global lists. LoadOobIniNames has to run before those lists are queried,
 * since until then their entries are empty strings. Number entry runs from filter through parse to
 * clamp, and the formation search reads the loaded records in gOobData.
 */
#include "oob/oob_tables.hpp"

#include <charconv>
#include <limits>

#include "oob/oob_file.hpp"
#include "platform/profile/profile.hpp"

std::array<std::string, 100> gNationNames;
UnitClassArray gUnitClassNames;

namespace {

// Ordered by code with code 1 first, so position matters: code 13 reads index 12, "Anti Tank
// Guided Missile". A new entry also needs the upper bound in GetWeaponClassName raised.
constexpr const char* kWeaponClassNames[] = {
    "Primary Inf Weapon (Rifles, SMGs etc)",
    "Secondary Inf Weapon (LMGs, LAWs etc)",
    "Team Weapon (MMGs, Mortars, etc)",
    "FLAK, AA capable MG/Autocannon",
    "Light Gun, autocannon, CMG, BMG",
    "Medium guns < c. 101mm",
    "Guns,Howitzers > c. 101mm",
    "Infantry Flame",
    "Vehicle flame",
    "Naval Artillery",
    "off-map Aircraft Weapon - Mg, Cannon, Bombs, Rockets",
    "Surface to Air Missile",
    "Anti Tank Guided Missile",
    "Aircraft Cluster Bomb, MLRS",
    "Cluster minelets, FASCAM etc",
    "Anti Radiation Missile",
    "Air to Surface Missile, LGB",
    "Napalm",
    "Auto Cannon",
    "Top Attack ATGM",
    "Multi-Charge ATGM",
    "Multi-Charge HEAT",
    "Top Attack HEAT",
    "Top Attack HEAT-Inertial Guidance ",
    "Explosives ",
    "HESH Gun ",
    "NLOS ATGM ",
};

}  // namespace

void LoadOobIniNames(const std::filesystem::path& iniPath) {
  profile::ProfileFile ini = profile::ProfileFile::Load(iniPath);
  for (int n = 1; n <= 99; ++n) {
    gNationNames[static_cast<std::size_t>(n)] =
        ini.GetString("NationNames", "obat" + std::to_string(n), kNoIniName);
  }
  for (int c = 0; c <= 255; ++c) {
    gUnitClassNames[static_cast<std::size_t>(c)] =
        ini.GetString("UnitClassNames", "UnitClass" + std::to_string(c), kNoIniName);
  }
}

std::string GetWeaponClassName(std::uint8_t weaponClass) {
  if (weaponClass >= 1 && weaponClass <= 27) return kWeaponClassNames[weaponClass - 1];
  return "Unknown Class";
}

std::string GetMoveClassName(std::uint8_t moveClass) {
  switch (moveClass) {
    case 0:
      return "Default";
    case 1:
      return "Leg";
    case 2:
      return "Wheel";
    case 3:
      return "A/T Wheel";
    case 4:
      return "Track";
    case 5:
      return "Boat";
    case 7:
      return "Ship";
    case 8:
      return "Snowmobile";
    default:
      return "UNUSED";
  }
}

std::string GetBuyPageName(std::uint8_t buyPage) {
  switch (buyPage) {
    case 0:
      return "Default";
    case 1:
      return "Armour";
    case 2:
      return "Artillery";
    case 3:
      return "Infantry";
    case 4:
      return "Misc.";
    case 5:
      return "Air Transport + Troops";
    case 10:
      return "Battalion HQ.";
    default:
      return "Unknown";
  }
}

std::string GetFormationTypeName(std::uint8_t formType) {
  switch (formType) {
    case 0:
      return "Section";
    case 1:
      return "Platoon";
    case 2:
      return "Company";
    case 3:
      return "Combat Group";
    case 4:
      return "Naval";
    case 5:
      return "Bn HQ";
    default:
      return "Unknown";
  }
}

std::string GetIniNationName(std::uint16_t nation) {
  if (nation >= 1 && nation <= 99) return gNationNames[nation];
  return "Unknown";
}

// Needs no range check, because the 256 entries cover every value of an 8-bit code.
std::string GetIniUnitClassName(std::uint8_t unitClass) {
  return gUnitClassNames[unitClass];
}

std::string KeepNumericChars(std::string_view text) {
  std::string kept;
  for (char c : text) {
    // Dropped characters leave no gap, so "1.5" becomes "15" and "12 km" becomes "12".
    if ((c >= '0' && c <= '9') || c == '-') kept.push_back(c);
  }
  return kept.empty() ? "0" : kept;
}

std::string InvalidIntegerMessage(std::string_view text) {
  std::string message;
  // The fixed text adds 31 characters around the quoted value, so 32 spare bytes avoid a second
  // allocation.
  message.reserve(text.size() + 32);
  message.append("'").append(text).append("' is not a valid integer value");
  return message;
}

std::optional<std::string> ClampNumberText(std::int32_t minimum, std::int32_t maximum,
                                           std::string_view text, std::string* error) {
  std::string kept = KeepNumericChars(text);
  std::int32_t value = 0;
  const char* end = kept.data() + kept.size();
  auto [ptr, ec] = std::from_chars(kept.data(), end, value);
  // from_chars stops at the first character it cannot use without reporting an error, so "1-2"
  // parses as 1 and only the end pointer shows the leftover "-2". The message quotes the filtered
  // text, not what was typed.
  if (ec != std::errc() || ptr != end) {
    if (error != nullptr) *error = InvalidIntegerMessage(kept);
    return std::nullopt;
  }
  if (value > maximum) {
    value = maximum;
  } else if (value < minimum) {
    value = minimum;
  }
  // Formatting the value anew also drops leading zeros: "007" within 0 to 255 returns "7". Empty
  // input with a minimum of 1 passes through "0" and returns "1".
  return std::to_string(value);
}

bool IsUnitInAnyFormation(int unitSlot) {
  // Slot 0 is no unit; it would otherwise match every empty member.
  if (unitSlot < 1 || unitSlot > oob_layout::kMaxUnit) return false;
  // Members from 1000 up refer to formations and cannot equal a slot of at most 999. They need no
  // following, since the formation they name is scanned in its own turn.
  for (int f = 1; f <= oob_layout::kMaxFormation; ++f) {
    for (std::uint16_t member : gOobData.formations[static_cast<std::size_t>(f)].members) {
      if (member == unitSlot) return true;
    }
  }
  return false;
}
