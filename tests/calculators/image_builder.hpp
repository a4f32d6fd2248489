// A hand-made OOB image for the calculator tests: every byte zero, with the few columns a case
// sets.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "oob/oob_layout.hpp"

namespace calc_test {

namespace L = oob_layout;

struct Image {
  std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(L::kFileSize, 0);

  void Set(std::size_t column, int slot, int value, std::size_t width = 1, int index = 0) {
    bytes[L::Entry(column, slot, width) + static_cast<std::size_t>(index)] =
        static_cast<std::uint8_t>(value);
  }
  void Name(std::size_t column, int slot, std::string_view name) {
    std::memcpy(&bytes[L::Entry(column, slot, L::kNameSize)], name.data(),
                std::min(name.size(), L::kNameSize));
  }

  // The name is a view of a literal: a table of weapons holding strings makes gcc 12 at -O3 warn
  // falsely that their members may be used uninitialized.
  struct Weapon {
    std::string_view name = "Gun";
    int cls = 1, warhead = 0, hePen = 0, apPen = 0, heKill = 0, accuracy = 0, range = 0,
        sabotRange = 0, sabotPen = 0, heatPen = 0;
  };
  void AddWeapon(int w, const Weapon& x) {
    Name(L::kWeaponName, w, x.name);
    Set(L::kWeaponClass, w, x.cls);
    Set(L::kWarheadSize, w, x.warhead);
    Set(L::kWeaponPen, w, x.hePen, 2, 0);
    Set(L::kWeaponPen, w, x.apPen, 2, 1);
    Set(L::kWeaponKill, w, x.heKill, 2, 0);
    Set(L::kWeaponAccuracy, w, x.accuracy);
    Set(L::kWeaponRange, w, x.range);
    Set(L::kSabotRange, w, x.sabotRange);
    Set(L::kSabotPen, w, x.sabotPen);
    Set(L::kHeatPen, w, x.heatPen);
  }

  // A named unit of the class; the other columns are set one by one.
  void AddUnit(int u, int cls, const std::string& name = "Unit") {
    Name(L::kUnitName, u, name);
    Set(L::kUnitClass, u, cls);
  }
  void UnitWeapon(int u, int slot, int w, int he = 0, int ap = 0) {
    Set(L::kUnitWeapons, u, w, 4, slot);
    Set(L::kUnitRounds, u, he, 8, 2 * slot);
    Set(L::kUnitRounds, u, ap, 8, 2 * slot + 1);
  }
  int Cost(int u) const {
    const std::size_t at = L::Entry(L::kUnitCost, u, 2);
    return bytes[at] | bytes[at + 1] << 8;
  }
};

}  // namespace calc_test
