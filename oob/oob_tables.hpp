// Texts for the codes an OOB file stores, the name lists of the unit editor's INI, and the
// filter and clamp every numeric entry of the unit editor goes through.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

using UnitClassArray = std::array<std::string, 256>;

// Nation names 1 to 99 (index 0 unused) and unit class names 0 to 255.
extern std::array<std::string, 100> gNationNames;
extern UnitClassArray gUnitClassNames;

// Text a name list holds for a key its INI does not have.
inline constexpr std::string_view kNoIniName = "*NO INI FILE!*";

// Fills gNationNames (section [NationNames], keys "obat1".."obat99") and gUnitClassNames
// (section [UnitClassNames], keys "UnitClass0".."UnitClass255") from the unit editor's INI.
// A missing file or key gives "*NO INI FILE!*".
void LoadOobIniNames(const std::filesystem::path& iniPath);

std::string GetWeaponClassName(std::uint8_t weaponClass);
std::string GetMoveClassName(std::uint8_t moveClass);
std::string GetBuyPageName(std::uint8_t buyPage);
std::string GetFormationTypeName(std::uint8_t formType);
std::string GetIniNationName(std::uint16_t nation);
std::string GetIniUnitClassName(std::uint8_t unitClass);

// Keeps "0".."9" and "-" in order; an empty result becomes "0".
std::string KeepNumericChars(std::string_view text);

// KeepNumericChars, then the integer clamped to [minimum, maximum], as decimal text. When the kept
// characters are not an integer ("1-2", "--5", or more than a 32-bit integer holds) the result is
// empty and `error`, when given, receives the conversion message.
std::optional<std::string> ClampNumberText(std::int32_t minimum, std::int32_t maximum,
                                           std::string_view text, std::string* error = nullptr);

// The conversion message for a text that is not an integer: "'abc' is not a valid integer value".
std::string InvalidIntegerMessage(std::string_view text);

// True when a member of any formation 1 to 999 of gOobData equals the unit slot.
bool IsUnitInAnyFormation(int unitSlot);
