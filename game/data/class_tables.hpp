// Constant tables of the unit classes (0..255), indexed by UnitRec::UnitClass: the class name
// shown in lists and data sheets, its kind, whether it may carry a turret sprite and its default
// movement class.
#pragma once

#include <array>
#include <cstdint>

enum ClassKind : std::uint8_t {
  kKindNone = 0,
  kKindArmouredVehicle = 1,  // armoured vehicle or gun vehicle (aircraft too)
  kKindArmouredCarrier = 2,
  kKindGun = 3,  // gun or artillery piece
  kKindFoot = 4,
  kKindFootSupport = 5,  // foot support team
  kKindSoftTransport = 6,
  kKindOffMap = 7,  // off-map artillery or naval
};

enum MoveKind : std::uint8_t {
  kMoveFoot = 0,
  kMoveWheeledSoft = 1,
  kMoveWheeledArmoured = 2,
  kMoveTracked = 3,
  kMoveLandingCraft = 4,
  kMoveBoat = 5,
  kMoveAmphibious = 6,
  kMoveAir = 7,
  kMoveNone = 8,
};

struct UnitClassRow {
  const char* name;
  std::uint8_t kind;        // ClassKind
  std::uint8_t has_turret;  // 1 = the class may carry a turret sprite
  std::uint8_t move_kind;   // MoveKind
};

inline constexpr int kClassCount = 256;

// The one data table; the four tables below are its columns.
extern const std::array<UnitClassRow, kClassCount> gUnitClassRows;

extern const std::array<const char*, kClassCount> gClassName;
extern const std::array<std::uint8_t, kClassCount> gClassKind;
extern const std::array<std::uint8_t, kClassCount> gClassHasTurret;
extern const std::array<std::uint8_t, kClassCount> gClassMoveKind;
