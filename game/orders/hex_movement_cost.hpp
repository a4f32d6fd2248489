// The price of entering a hex, shared by every mover: the movement step, the path searches, the
// formation move, deployment and the reach display. 19999 (or more) means impassable.
#pragma once

#include <cstdint>

inline constexpr std::int16_t kImpassableCost = 19999;

// The probe the reach display sets while it explores: the hex it steps from stands in for the
// unit's own hex in the slope rule of roads.
struct ReachProbeRec {
  std::uint8_t Active;
  std::int16_t FromX;
  std::int16_t FromY;
};
extern ReachProbeRec gReachProbe;

// The cost for the unit to enter (x, y). fromOwnHex is 1 for a real step of a unit standing next
// to the hex, 0 for planning. A hex off the map, a unit number outside the unit table and a hex
// with no terrain cost 19999. Sums over 19999 count as impassable too.
std::int16_t GetHexMoveCost(int x, int y, std::int16_t unit, int fromOwnHex);

// The mover's own tests, made once for a run of look-ups (the path search) over a unit record that
// does not change meanwhile. u is null for a unit number outside the table or a movement class
// outside 0..8: every hex is then impassable.
struct UnitRec;
struct HexMoverTraits {
  const UnitRec* u;
  int unit;
  int k;          // class
  int o;          // movement class 0..7 (over-snow counted as tracked)
  bool oversnow;  // movement class 8
  bool hover;
  bool air;        // in the air
  bool light;      // light-transport class
  bool air_class;  // an air class
  bool computer;   // of the side the computer plays
  bool engineer;
  bool defending;  // its side's mission is defend
  bool ski;
  int own_x;
  int own_y;
};
HexMoverTraits GetHexMoverTraits(std::int16_t unit);
// GetHexMoveCost for the mover the traits were made of.
std::int16_t GetHexMoveCostFor(const HexMoverTraits& mover, int x, int y, int fromOwnHex);

// True when a demolition charge in play stands on the hex and belongs to the side or is not
// hidden.
bool IsKnownDemolitionAt(int side, int x, int y);

// While it lives, IsKnownDemolitionAt looks only at the demolition charges in play when the scope
// began instead of scanning the whole unit table. For runs of cost look-ups over unit records
// that do not change meanwhile (a path search); scopes do not nest.
class DemolitionChargeScope {
 public:
  DemolitionChargeScope();
  ~DemolitionChargeScope();
  DemolitionChargeScope(const DemolitionChargeScope&) = delete;
  DemolitionChargeScope& operator=(const DemolitionChargeScope&) = delete;
};

// The casualty roll of a foot unit entering barbed wire (the move step passes 12, a parachute
// landing 80).
void ApplyWireCrossing(int baseChance, std::int16_t unit);
// Shades the hexes the unit can still reach (the MOVE_RADIUS display).
void ShadeMoveRadius(int unit);
// True when the hex lies within 45 degrees either side of the unit's facing (the turret's for an
// armoured unit with a turret sprite).
bool IsHexInFrontArc(int unit, int x, int y);
// Shades every hex the unit cannot see in its front arc.
void ShadeHexesOutsideArc(int unit);
// Shades every hex the unit cannot see in any direction.
void ShadeHexesNotVisible(int unit);
