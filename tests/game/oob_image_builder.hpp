// Builds OOB images for the game tests, column by column at the offsets of oob/oob_layout.hpp.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "oob/oob_layout.hpp"
#include "tests/support/temp_dir.hpp"

namespace test_oob {

// Keeps one zero-filled OOB image in memory and pokes values into it at the layout's offsets.
// Unit, Weapon, DatedUnit and Formation fill typical records through the low-level setters, and
// columns they don't name keep their earlier bytes. Setters return the builder, so calls chain and
// a later one overwrites an earlier one. Nothing reaches the game until WriteNation saves the
// image or a test installs bytes() itself.
class ImageBuilder {
 public:
  ImageBuilder() : bytes_(oob_layout::kFileSize, 0) {}

  // `width` is the size of one slot's entry and `at` the byte inside it: width 4, at 1 is the
  // second of a unit's four weapons. The bounds check covers the whole image, not the column.
  ImageBuilder& Byte(std::size_t base, int slot, std::uint8_t value, std::size_t width = 1,
                     std::size_t at = 0) {
    bytes_.at(oob_layout::Entry(base, slot, width) + at) = value;
    return *this;
  }
  ImageBuilder& Word(std::size_t base, int slot, std::uint16_t value) {
    std::size_t offset = oob_layout::Entry(base, slot, 2);
    // Low byte first: 310 is stored as 54, then 1.
    bytes_.at(offset) = static_cast<std::uint8_t>(value & 0xFF);
    bytes_.at(offset + 1) = static_cast<std::uint8_t>(value >> 8);
    return *this;
  }
  ImageBuilder& Name(std::size_t base, int slot, std::string_view name) {
    std::size_t offset = oob_layout::Entry(base, slot, oob_layout::kNameSize);
    // No terminator is written: a short name ends at the zeros already there, and a shorter name
    // over a longer one leaves the old tail.
    for (std::size_t i = 0; i < name.size() && i < oob_layout::kNameSize; ++i) {
      bytes_.at(offset + i) = static_cast<std::uint8_t>(name[i]);
    }
    return *this;
  }

  // A unit type with the columns most tests need.
  ImageBuilder& Unit(int type, std::string_view name, std::uint8_t cls, std::uint8_t crew,
                     std::uint8_t weapon1 = 0) {
    namespace L = oob_layout;
    Name(L::kUnitName, type, name);
    Byte(L::kUnitClass, type, cls);
    Byte(L::kUnitCrew, type, crew);
    Byte(L::kUnitWeapons, type, weapon1, 4, 0);
    return *this;
  }
  ImageBuilder& Weapon(int weapon, std::string_view name, std::uint8_t weapon_class,
                       std::uint8_t warhead, std::uint8_t range) {
    namespace L = oob_layout;
    Name(L::kWeaponName, weapon, name);
    Byte(L::kWeaponClass, weapon, weapon_class);
    Byte(L::kWarheadSize, weapon, warhead);
    Byte(L::kWeaponRange, weapon, range);
    return *this;
  }

  // A unit type in service from `first_year` to `last_year` (all months), of `nation`.
  ImageBuilder& DatedUnit(int type, std::uint8_t cls, int cost, int nation, int first_year = 50,
                          int last_year = 120) {
    namespace L = oob_layout;
    Unit(type, "Type", cls, 4);
    Word(L::kUnitCost, type, static_cast<std::uint16_t>(cost));
    // Years count from 1900, so the defaults 50 and 120 mean 1950 to 2020.
    Byte(L::kUnitFirstYear, type, static_cast<std::uint8_t>(first_year));
    Byte(L::kUnitLastYear, type, static_cast<std::uint8_t>(last_year));
    Byte(L::kUnitFirstMonth, type, 1).Byte(L::kUnitLastMonth, type, 12);
    Byte(L::kUnitNation, type, static_cast<std::uint8_t>(nation));
    return *this;
  }
  // A formation of the given type available 1946 to 2025 with these member entries.
  template <typename Members>
  ImageBuilder& Formation(int formation, int form_type, const Members& members) {
    namespace L = oob_layout;
    Byte(L::kFormType, formation, static_cast<std::uint8_t>(form_type));
    Byte(L::kFormFromMonth, formation, 1).Byte(L::kFormFromYear, formation, 46);
    Byte(L::kFormToMonth, formation, 12).Byte(L::kFormToYear, formation, 125);
    std::size_t slot = 0;
    for (int m : members) {
      // An entry is 20 bytes at two per member, so `members` may hold at most ten values.
      const std::size_t at = L::Entry(L::kFormMembers, formation, 20) + 2 * slot++;
      bytes_.at(at) = static_cast<std::uint8_t>(m & 0xFF);
      bytes_.at(at + 1) = static_cast<std::uint8_t>((m >> 8) & 0xFF);
    }
    return *this;
  }

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t>& bytes() { return bytes_; }

  // Writes the image as the nation's file under the game root `root`.
  void WriteNation(const std::filesystem::path& root, int nation) const {
    std::filesystem::create_directories(root / "game data" / "oobs");
    char name[32];
    // Pads to three digits: nation 1 gives obat001.obf.
    std::snprintf(name, sizeof name, "obat%.3d.obf", nation);
    test_support::WriteBytes(root / "game data" / "oobs" / name, bytes_);
  }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace test_oob
