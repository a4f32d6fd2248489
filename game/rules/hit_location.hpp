// Where a hit strikes a vehicle: the struck part and aspect mapped to a location code and an
// armour row, the location names the messages use and the names of the ammunition kinds.
#pragma once

#include <cstdint>

namespace hit_location {

// Location codes.
inline constexpr int kFrontHull = 0;
inline constexpr int kSideHull = 1;
inline constexpr int kRearHull = 2;
inline constexpr int kFrontTurret = 3;
inline constexpr int kSideTurret = 4;
inline constexpr int kRearTurret = 5;
inline constexpr int kTop = 6;
inline constexpr int kRunningGear = 7;

struct Location {
  int code;
  int row;  // armour row 0..8
};

// part 0 hull, 1 turret, 2 top; aspect 0 front, 1 side (+90), 2 rear, 3 side (+270), 4 top.
// Values outside the table count as a top hit.
inline Location Lookup(int part, int aspect) {
  static constexpr Location kTable[3][5] = {
      {{0, 0}, {1, 1}, {2, 3}, {1, 2}, {6, 8}},
      {{3, 4}, {4, 5}, {5, 7}, {4, 6}, {6, 8}},
      {{6, 8}, {6, 8}, {6, 8}, {6, 8}, {6, 8}},
  };
  if (part < 0 || part > 2 || aspect < 0 || aspect > 4) return {kTop, 8};
  return kTable[part][aspect];
}

// The slope byte of the location (hull and turret plates; none on the top or running gear).
inline int SlopeOf(const std::uint8_t (&slopes)[6], int code) {
  return code >= 0 && code < 6 ? slopes[code] : 0;
}

inline const char* LongName(int code) {
  static constexpr const char* kNames[8] = {"FRONT HULL",   "SIDE HULL",      "REAR HULL",
                                            "FRONT TURRET", "SIDE TURRET",    "REAR TURRET",
                                            "TOP",          "NON-PENETRATING"};
  return code >= 0 && code < 8 ? kNames[code] : "TOP";
}

inline const char* ShortName(int code) {
  static constexpr const char* kNames[8] = {"FRONT", "SIDE", "REAR", "FRONT",
                                            "SIDE",  "REAR", "TOP",  "NON-PENETRATING"};
  return code >= 0 && code < 8 ? kNames[code] : "TOP";
}

inline const char* AmmoName(int kind) {
  static constexpr const char* kNames[4] = {"HE", "AP", "SABOT", "HEAT"};
  return kind >= 0 && kind < 4 ? kNames[kind] : "HE";
}

}  // namespace hit_location
