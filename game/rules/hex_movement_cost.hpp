// The price of entering a hex, shared by every mover: the movement step, the path searches, the
// formation move, deployment and the reach display. 19999 (or more) means impassable.
#pragma once

#include <cstdint>

#include "game/data/globals.hpp"
#include "game/data/terrain_kinds.hpp"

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

// GetHexMoveCostFor(mover, x, y, 0) for many hexes, for a run of look-ups (the path search) over a
// map, unit records and scenario that do not change meanwhile: the part of the price that follows
// from a hex's flags alone is worked out once for each kind of hex the run meets. Lives no longer
// than such a run, nor than a DemolitionChargeScope in force when it is made.
class HexPricer {
 public:
  explicit HexPricer(const HexMoverTraits& mover);
  HexPricer(const HexPricer&) = delete;
  HexPricer& operator=(const HexPricer&) = delete;

  std::int16_t Price(int x, int y);
  // Price for a hex of the play area (columns 1..gMaxX - 2, rows 1..gMaxY - 2): the kinds of hex
  // met before are priced here, the others by Price.
  std::int16_t PriceInPlay(int x, int y) {
    const int i = x * kMapHeightMax + y;
    const int id = (&gTerId[0][0])[i];
    if (!quick_ || (&gTerrain[0][0])[i] == 0 || (&gWire[0][0])[i] == 1 ||
        (&gDragon[0][0])[i] == 1 || (&gMineDetect[0][0])[i] == 1 ||
        (mines_ && (&gMine[0][0])[i] == 1) || id == kWaterId ||
        static_cast<unsigned>(id - kPaddyIds) <= kPaddyIdCount - 1 || id == kIceId) {
      return Price(x, y);
    }
    const BlockRec& block = (&gBlock[0][0])[i];
    const std::uint32_t f = block.HexFlags;
    bool climbs = false;
    if ((f & hex_flag::kSlope) != 0) {
      // The reach display's probe moves the hex a road climbs from.
      if (gReachProbe.Active != 0) return Price(x, y);
      climbs = own_block_ != nullptr && own_block_->GroundHeight < block.GroundHeight;
    }
    const std::uint64_t key = KeyOf(f, block.GroundHeight, climbs);
    const Slot& slot = slots_[SlotOf(key)];
    if (slot.key != key) return Price(x, y);
    int n = (&gOccupancy[0][0])[i];
    if (computer_ && n > 3) n += 6;
    n += not_ready_;
    const int cost = slot.cost + (slot.crowded ? n : 0);
    return static_cast<std::int16_t>(cost < 32767 ? cost : 32767);
  }

 private:
  // A kind of hex: its flags, the depth class of its ground and the climb onto it; the price
  // without the stacking part, and whether the stacking part adds to it.
  struct Slot {
    std::uint64_t key;
    int cost;
    bool crowded;
  };
  static constexpr int kSlotBits = 7;
  static constexpr int kSlots = 1 << kSlotBits;
  static constexpr int kProbes = 8;  // a kind not found within as many slots is priced in full
  static constexpr std::uint64_t kFreeSlot = ~std::uint64_t{0};

  static constexpr int kWaterId = 40;  // terrain ids with rules of their own
  static constexpr int kPaddyIds = 230;
  static constexpr int kPaddyIdCount = 16;
  static constexpr int kIceId = kThickIceTerrainId;

  static std::uint64_t KeyOf(std::uint32_t flags, int ground, bool climbs) {
    const std::uint64_t depth = static_cast<std::uint64_t>(ground >= -1) + (ground >= 0 ? 1 : 0);
    return (depth | (climbs ? 4 : 0)) << 32 | flags;
  }
  static unsigned SlotOf(std::uint64_t key) {
    return static_cast<unsigned>((key * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits));
  }

  HexMoverTraits mover_;
  bool charges_;   // the mover minds the known demolition charges
  bool quick_;     // PriceInPlay may price from the slots: a mover, and no charge to mind
  bool mines_;     // laid mines count (the side defends)
  bool computer_;  // crowded hexes cost the computer's units more
  int not_ready_;  // 1 for a unit that is not ready
  const BlockRec* own_block_;  // the mover's own hex (null off the table): slopes climb from it
  Slot slots_[kSlots];
};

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

// The commando classes, who cross wire faster and more safely.
bool IsCommandoClass(int unitClass);

// The casualty roll of a foot unit entering barbed wire (the move step passes 12, a parachute
// landing 80).
void ApplyWireCrossing(int baseChance, std::int16_t unit);
// Shades the hexes the unit can still reach (the MOVE_RADIUS display).
void ShadeMoveRadius(int unit);
// The best movement left found for each hex by the last ShadeMoveRadius (-1 not reached).
extern std::int16_t gReachGrid[160][200];
// True when the hex lies within 45 degrees of the unit's facing (its turret's for an armoured
// vehicle with a turret).
bool IsHexInFrontArc(int unit, int x, int y);
// Shades every hex outside the unit's front arc or out of its sight.
void ShadeHexesOutsideArc(int unit);
// Shades every hex out of the unit's sight ("Unit View").
void ShadeHexesNotVisible(int unit);
// Appends the hex's terrain words at the text cursor (the hover line).
void PrintHexTerrain(int x, int y);
