// The price of entering a hex: the cost table by terrain and movement class, then the obstacles,
// water, roads and the adders of slopes, sand, trees, winter, snowdrifts and holes.
#include "game/rules/hex_movement_cost.hpp"

#include <algorithm>
#include <array>

#include "game/data/globals.hpp"
#include "game/data/records.hpp"
#include "game/data/small_unit_routines.hpp"
#include "game/data/unit_classes.hpp"
#include "game/rules/demolitions.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/shell/main_menu.hpp"

// Prices a hex by running through the terrain rules in a fixed order, where the first rule that
// settles the price returns it. The mover's tests are gathered once as traits, the stacking part
// is worked out apart from the terrain part, and both meet in Cost. HexPricer stores terrain parts
// by kind of hex, so a path search runs the rules once for most hexes alike. The charge list is
// shared by the whole file and is filled and switched off by DemolitionChargeScope. Prices read
// the occupancy map as it stands, so it has to be built beforehand.
ReachProbeRec gReachProbe = {0, 0, 0};

bool IsCommandoClass(int k) {
  return (k >= 83 && k <= 88) || k == 111 || k == 114 || (k >= 145 && k <= 147) ||
         (k >= 246 && k <= 250);
}

namespace {

using rules::IsOneOf;
namespace hf = hex_flag;

// Adders may land on top of this value, so a closed hex can cost more than 19999: compare with >=,
// not ==.
constexpr int kNo = kImpassableCost;

// The cost rows by terrain, one column per movement class 0..7.
using CostRow = std::array<int, 8>;
constexpr CostRow kClearRow = {2, 3, 2, 2, kNo, kNo, 2, 0};               // row 0
constexpr CostRow kFieldRow = {3, 4, 3, 3, kNo, kNo, 3, 0};               // row 1
// Added to the base cost instead of replacing it: a vehicle of movement class 1 on clear ground
// with trees pays 3 + 6 + 2 = 11.
constexpr CostRow kTreesRow = {1, 6, 4, 2, kNo, kNo, 2, 0};               // row 3 (added)
constexpr CostRow kStreamRow = {6, 28, 21, 18, 2, 2, 3, 0};               // row 4
constexpr CostRow kStoneBuildingRow = {3, 18, 15, 12, kNo, kNo, 15, 0};   // row 5
constexpr CostRow kWoodenBuildingRow = {3, 14, 12, 10, kNo, kNo, 12, 0};  // row 6
constexpr CostRow kSecondaryRoadRow = {1, 1, 1, 1, kNo, kNo, 1, 0};       // row 7
constexpr CostRow kPavedRoadRow = {1, 1, 1, 1, kNo, kNo, 1, 0};           // row 8
constexpr CostRow kWoodenBridgeRow = {1, 1, 1, 1, kNo, 2, 1, 0};          // row 9
constexpr CostRow kStoneBridgeRow = {1, 1, 1, 1, kNo, 2, 1, 0};           // row 10
constexpr CostRow kSwampRow = {3, 12, 9, 6, 2, 2, 4, 0};                  // row 11
constexpr CostRow kRoughRow = {3, 11, 8, 5, kNo, kNo, 9, 0};              // row 13

constexpr int kHovercraft = 239;
constexpr int kWaterTerrainId = 40;

bool IsLightTransportClass(int k) {
  return IsOneOf(k, {49, 109, 187, 188});
}

bool IsBicycleClass(int k) {
  return k == 172 || k == 179;
}

bool IsWireBarredClass(int k) {
  return IsOneOf(
      k, {3, 41, 42, 43, 46, 49, 109, 150, 172, 179, 182, 187, 188, 197, 198, 199, kHovercraft});
}

bool IsComputerSide(int side) {
  // A gComputerSide of 3 makes every side count as the computer's.
  return side == gComputerSide || gComputerSide == 3;
}

constexpr int kDemolitionClass = 134;

// The charges gathered by a DemolitionChargeScope.
struct ChargeList {
  bool active = false;
  int count = 0;
  // One entry for each unit of the table, so the scope's clamped scan cannot overrun it.
  std::int16_t unit[kMaxUnits] = {};
};
ChargeList gCharges;

bool IsChargeInPlay(int i) {
  return gUnit[i].UnitClass == kDemolitionClass && gUnit[i].InPlay != 0;
}

bool IsChargeKnownAt(int i, int side, int x, int y) {
  const LocRec& loc = gLoc[loc_slot::kUnit + i];
  return loc.X == x && loc.Y == y && (gUnit[i].Side == side || loc.Hidden == 0);
}

[[gnu::noinline]] bool ScanForKnownChargeAt(int side, int x, int y) {
  const int count = std::clamp<int>(gUnitCount, 0, kMaxUnits);
  for (int i = 0; i < count; ++i) {
    if (IsChargeInPlay(i) && IsChargeKnownAt(i, side, x, y)) return true;
  }
  return false;
}

// IsKnownDemolitionAt; inside a scope (a path search pricing hex after hex) only the charges
// gathered are looked at, usually none.
inline bool KnownChargeAt(int side, int x, int y) {
  // The scope freezes which charges are looked at, but their places, sides and hidden flags are
  // still read live. A charge put in play during the scope goes unnoticed.
  if (!gCharges.active) return ScanForKnownChargeAt(side, x, y);
  for (int k = 0; k < gCharges.count; ++k) {
    if (IsChargeKnownAt(gCharges.unit[k], side, x, y)) return true;
  }
  return false;
}

using Mover = HexMoverTraits;

// The wire and charge extra (steps 2 to 6); false when the hex is closed to the mover.
bool WireAndCharges(const Mover& m, int x, int y, int* w) {
  const bool wire = gWire[x][y] == 1;
  // Dragon's teeth close the hex to hovercraft and to ground movers of movement class 1 and up;
  // class 0 gets through.
  if (((m.o > 0 && !m.air) || m.hover) && gDragon[x][y] == 1) return false;
  if (wire && !m.air) {
    switch (m.o) {
      case 1:
        *w = 60;
        break;
      case 2:
        *w = m.u->Weight < 15 ? 40 : 30;
        break;
      // Heavier vehicles cross wire more cheaply: in movement class 3 a weight of 14 pays 25, 20
      // pays 15 and 25 pays 10.
      case 3:
        *w = m.u->Weight < 15 ? 25 : m.u->Weight < 25 ? 15 : 10;
        break;
      default:
        *w = 0;
        break;
    }
    if (m.k == 24) *w += 5;
  }
  if (m.computer && !m.engineer && KnownChargeAt(m.u->Side, x, y)) {
    *w += 20;
  }
  if (wire && IsWireBarredClass(m.k)) return false;
  if (wire && m.o == 0 && !m.air) *w = IsCommandoClass(m.k) ? 4 : 12;
  return true;
}

// The road, bridge, railway and paved-area value G of step 12 (0 when none applies); -1 for a
// hovercraft on a building.
int RoadValue(const Mover& m, std::uint32_t f) {
  constexpr std::uint32_t kRoadLike = hf::kSecondaryRoad | hf::kPavedRoad | hf::kTramlines |
                                      hf::kWoodenBridge | hf::kStoneBridge | hf::kRailway |
                                      hf::kCity;
  if ((f & kRoadLike) == 0) return 0;
  int g = 0;
  if ((f & hf::kSecondaryRoad) != 0) {
    g = kSecondaryRoadRow[m.o];
  } else if ((f & (hf::kPavedRoad | hf::kTramlines)) != 0) {
    g = kPavedRoadRow[m.o];
  } else if ((f & hf::kWoodenBridge) != 0) {
    g = kWoodenBridgeRow[m.o];
  } else if ((f & (hf::kStoneBridge | hf::kCity)) != 0) {
    g = kStoneBridgeRow[m.o];
  }
  // A building outweighs the road through it: movement class 1 pays 18 on a paved road with a
  // stone building, not 1. With both building flags set, the wooden row wins.
  if ((f & hf::kStoneBuilding) != 0) g = kStoneBuildingRow[m.o];
  if ((f & hf::kWoodenBuilding) != 0) g = kWoodenBuildingRow[m.o];
  if (m.hover) {
    // The result must differ from 0, which means no road value and sends the caller on to the
    // terrain rules.
    if ((f & (hf::kStoneBuilding | hf::kWoodenBuilding)) != 0) return -1;
    g = 1;
  }
  if ((f & hf::kCrater) != 0) ++g;
  return g;
}

// The base cost H of step 16.
int BaseCost(const Mover& m, std::uint32_t f, int x, int y) {
  const int o = m.o;
  // The tests below run in order of precedence, and the first flag that matches sets the base
  // cost. A light transport of movement class 0 takes the extras of heavy movers.
  const bool heavy = o > 0 || m.light;
  if ((f & hf::kRough) != 0) return m.hover ? 6 : kRoughRow[o];
  if ((f & hf::kHedgerow) != 0) {
    if (m.hover) return kNo;
    // Movement class 1 pays 11 + 2 + 4 + 6 = 23, class 2 pays 8 + 2 + 4 + 3 = 17.
    int h = kRoughRow[o] + 2;
    if (heavy) h += 4;
    if (o == 1 || m.light) {
      h += 6;
    } else if (o == 2) {
      h += 3;
    }
    return h;
  }
  if ((f & hf::kStoneBuilding) != 0) return m.hover ? kNo : kStoneBuildingRow[o];
  if ((f & hf::kWoodenBuilding) != 0) return m.hover ? kNo : kWoodenBuildingRow[o];
  if ((f & hf::kFord) != 0) {
    if (m.hover) return 4;
    const int ground = gBlock[x][y].GroundHeight;
    if (gScenario.TerrainSeason == 2 && gScenario.TerrainTheme != 3 && gScenario.BattleMonth < 3) {
      return kClearRow[o] + (ground < -1 ? 1 : 0);
    }
    int h = kStreamRow[o];
    // Ground at exactly -1 halves the stream cost, but never below 2: movement class 1 pays 14
    // instead of 28, while class 4 stays at 2.
    if (ground == -1) h = std::max(h / 2, 2);
    return h;
  }
  if (gTerId[x][y] == kThickIceTerrainId) return m.hover ? 4 : kClearRow[o] + 1;
  if ((f & hf::kSwamp) != 0) return m.hover ? 2 : kSwampRow[o];
  if ((f & hf::kVolcanicSand) != 0) return m.hover ? 2 : kStreamRow[o];
  if ((f & hf::kMud) != 0) {
    if (m.hover) return 2;
    // Movement class 1 pays 12 + 1 + 1 + 16 = 30. An over-snow unit uses the class 3 column but
    // the middle extra, so it pays 6 + 1 + 1 + 10 = 18 where a plain class 3 unit pays 14.
    int h = kSwampRow[o] + 1;
    if (heavy) ++h;
    if (o == 1 || m.light) {
      h += 16;
    } else if (o == 2 || m.k == 167 || m.oversnow) {
      h += 10;
    } else {
      h += 6;
    }
    return h;
  }
  if ((f & hf::kTrench) != 0) {
    int h = kRoughRow[o] + 1;
    if (heavy) h += 12;
    if (m.hover) h += 12;
    return h;
  }
  if ((f & hf::kField) != 0) return m.hover ? 2 : kFieldRow[o];
  // Cost has already turned away ground movers of movement class 1 and up, so on the ground this
  // prices class 0: 3 + 1 = 4 for commandos, 3 + 3 = 6 for others.
  if ((f & hf::kImpassable) != 0) return kRoughRow[o] + (IsCommandoClass(m.k) ? 1 : 3);
  return m.hover ? 2 : kClearRow[o];
}

// True when the ground of (fx, fy) lies lower than the ground of (x, y).
bool ClimbsFrom(int fx, int fy, int x, int y) {
  const BlockRec* from = rules::BlockAt(fx, fy);
  // An origin off the tables counts as no climb.
  return from != nullptr && from->GroundHeight < gBlock[x][y].GroundHeight;
}

// The stacking part n of the price: the units on the hex, 6 more for a computer unit on a crowded
// hex, 1 more for a unit that is not ready.
int Crowding(const Mover& m, int x, int y) {
  int n = gOccupancy[x][y];
  // Tested before the readiness extra is added: a computer unit that is not ready pays 3 + 1 = 4
  // on a hex with three units, but 4 + 6 + 1 = 11 with four.
  if (m.computer && n > 3) n += 6;
  if (m.u->Status != 0) n += 1;
  return n;
}

// The price with the stacking part n given. n only ever adds to a result (or is left out of it):
// no rule looks at it.
int Cost(const Mover& m, int x, int y, int fromOwnHex, int n) {
  const UnitRec& u = *m.u;
  const BlockRec& block = gBlock[x][y];
  const std::uint32_t f = block.HexFlags;
  const auto ski = [&m] { return m.ski; };
  const bool winter = gScenario.TerrainSeason > 1;
  int w = 0;

  // Only the rows are bounded here; the callers must have checked x, and that both coordinates lie
  // inside the tables.
  if (gTerrain[x][y] == 0 || y < 1 || y > gMaxY - 2) return kNo;
  if (!WireAndCharges(m, x, y, &w)) return kNo;
  if (m.air_class) return 1;
  // A known mine sets a flat price in place of all the terrain rules below, so a mined road costs
  // as much as a mined swamp.
  if ((gMineDetect[x][y] == 1 || (m.defending && gMine[x][y] == 1)) && !m.hover) {
    return n + w + 10;
  }

  const bool water = gTerId[x][y] == kWaterTerrainId || (f & hf::kWater) != 0;
  constexpr std::uint32_t kRoadOrBridge =
      hf::kSecondaryRoad | hf::kPavedRoad | hf::kWoodenBridge | hf::kStoneBridge;
  if (water && u.SwimSpeed > 0) {
    if ((f & kRoadOrBridge) != 0) {
      int c = n + w + 1;
      if ((f & hf::kCrater) != 0) ++c;
      if (m.o == 4 || m.o == 5 || m.hover) c += 6;
      return c;
    }
    if (m.hover) return n + 1;
    // The price rises once the unit has used up its swim speed, so it holds only while the unit's
    // record stays unchanged.
    return u.MovePointsUsed < u.SwimSpeed ? n + w + 1 : n + w + 9;
  }
  if (gTerId[x][y] >= 230 && gTerId[x][y] <= 245) {
    if (m.hover) return n + w + 1;
    if (u.SwimSpeed > 0) return u.MovePointsUsed < u.SwimSpeed ? n + w + 2 : n + w + 5;
    return n + w + 5;
  }
  const bool trees = (f & hf::kTrees) != 0;
  if (trees && m.hover) return kNo;

  const int g = RoadValue(m, f);
  if (g < 0) return kNo;
  if (g > 0) {
    int c = g;
    // The probe's hex stands in for planning prices alone; a real step climbs from the unit's own
    // hex.
    const bool probe = gReachProbe.Active != 0 && fromOwnHex == 0;
    const int fx = probe ? gReachProbe.FromX : m.own_x;
    const int fy = probe ? gReachProbe.FromY : m.own_y;
    if ((f & hf::kSlope) != 0 && ClimbsFrom(fx, fy, x, y)) c += m.hover ? 4 : 1;
    if ((f & hf::kRailway) != 0) c += u.IsVehicle != 0 ? 2 : 1;
    // Winter adds to cheap results only, after slope and railway: a paved road of 1 with a climb
    // goes from 2 to 3, but a vehicle's 1 + 1 + 2 = 4 with a railway as well stays.
    if (winter && c < 4 && !m.hover && !ski()) ++c;
    return n + w + c;
  }

  if ((f & hf::kImpassable) != 0 && !m.air) {
    if (m.hover) return kNo;
    // The stacking part is left out here and in the 20 below, one reason why HexPricer has to find
    // out whether crowding counts.
    if ((f & (hf::kRailway | hf::kTramlines | kRoadOrBridge)) != 0) return w + 3;
    if (m.o > 0) return kNo;
    if (IsOneOf(m.k, {3, 49, 150, 187, 188})) return kNo;
    if (IsOneOf(m.k, {172, 179, 182})) return w + 20;
  }
  if (water) {
    if (m.hover) return n + w + 1;
    if (block.GroundHeight >= -1) return n + w + 9;
    // Water deeper than -1 stays open only to a planning price for a unit with CarriedBoat set,
    // which then goes on to the base cost.
    if (u.CarriedBoat == 0 || fromOwnHex != 0) return kNo;
  }
  if (u.SwimSpeed > 0 && u.Speed == 0 && !water && fromOwnHex == 0) return n + w + 5;

  int h = BaseCost(m, f, x, y);
  if ((f & hf::kSlope) != 0 && ClimbsFrom(m.own_x, m.own_y, x, y)) h += m.hover ? 4 : 1;
  if ((f & hf::kSoftSand) != 0) {
    if (m.hover) {
      h += 1;
    } else {
      // The extras add up: movement class 1 pays 3 + 1 = 4, class 2 pays 3, a plain class 0 unit 1
      // and a bicycle of class 0 pays 2.
      if (m.o > 0 || m.light) h += 3;
      if (m.o <= 1 || m.light) h += 1;
      if (IsBicycleClass(m.k)) h += 1;
    }
  }
  if (trees) {
    h += kTreesRow[m.o];
    if (u.IsVehicle != 0) h += 2;
  }
  if (winter && h < 4 && !m.hover && (f & (hf::kGrass | hf::kClear)) == 0 && !ski()) ++h;
  if ((f & hf::kSnowdrifts) != 0) {
    h += 1;
    if ((m.o > 0 || m.light) && !ski()) h += 2;
  }
  if ((f & hf::kCrater) != 0) h += m.hover ? 2 : 1;
  // Wire has already closed the hex to hovercraft, so w can only be the extra for a known
  // demolition charge.
  if (m.hover && w > 0) return kNo;
  return h + n + w;
}

}  // namespace

DemolitionChargeScope::DemolitionChargeScope() {
  gCharges.count = 0;
  const int count = std::clamp<int>(gUnitCount, 0, kMaxUnits);
  for (int i = 0; i < count; ++i) {
    if (IsChargeInPlay(i)) gCharges.unit[gCharges.count++] = static_cast<std::int16_t>(i);
  }
  // Set last, once the list is complete, because lookups trust the list from here on.
  gCharges.active = true;
}

DemolitionChargeScope::~DemolitionChargeScope() {
  // Ending an inner scope would switch the list off for an outer one too, which would fall back to
  // scanning the table.
  gCharges.active = false;
}

bool IsKnownDemolitionAt(int side, int x, int y) {
  return KnownChargeAt(side, x, y);
}

HexMoverTraits GetHexMoverTraits(std::int16_t unit) {
  HexMoverTraits m{};
  // Leaves u null, which every pricing function takes as impassable. The range tests stand first
  // so that the table is not read with a bad unit number.
  if (unit < 0 || unit >= kMaxUnits || gUnit[unit].MoveClass > 8) return m;
  const UnitRec& u = gUnit[unit];
  const int k = u.UnitClass;
  m.u = &u;
  m.unit = unit;
  m.k = k;
  // The cost rows have columns 0 to 7, so class 8 borrows column 3; oversnow keeps the difference
  // for the mud rule.
  m.o = u.MoveClass == 8 ? 3 : u.MoveClass;
  m.oversnow = u.MoveClass == 8;
  m.hover = k == kHovercraft;
  m.air = u.IsAircraft != 0;
  m.light = IsLightTransportClass(k);
  m.air_class = IsAirUnitClass(k) != 0;
  m.computer = IsComputerSide(u.Side);
  m.engineer = IsEngineerClass(unit);
  // Side is tested first because SideMission is read here for sides 0 and 1 only.
  m.defending = u.Side < 2 && gScenario.SideMission[u.Side] == 3;
  m.ski = IsSkiUnit(unit) != 0;
  m.own_x = gLoc[loc_slot::kUnit + unit].X;
  m.own_y = gLoc[loc_slot::kUnit + unit].Y;
  return m;
}

std::int16_t GetHexMoveCostFor(const HexMoverTraits& mover, int x, int y, int fromOwnHex) {
  if (mover.u == nullptr) return kImpassableCost;
  if (x < 0 || x >= gMaxX || x >= kMapWidthMax || y < 0 || y >= kMapHeightMax) {
    return kImpassableCost;
  }
  const int cost = Cost(mover, x, y, fromOwnHex, Crowding(mover, x, y));
  // Two closed rows can add up: movement class 4 on clear ground with trees reaches 19999 + 19999
  // = 39998, which would not fit the 16-bit result.
  return static_cast<std::int16_t>(std::min(cost, 32767));
}

// quick_ reads charges_, so charges_ must stay declared before it. The charge list is consulted
// once, here: the scope has to exist before the pricer and outlast it.
HexPricer::HexPricer(const HexMoverTraits& mover)
    : mover_(mover),
      charges_(mover.u != nullptr && mover.computer && !mover.engineer),
      quick_(mover.u != nullptr && (!charges_ || (gCharges.active && gCharges.count == 0))),
      mines_(mover.defending),
      computer_(mover.computer),
      not_ready_(mover.u != nullptr && mover.u->Status != 0 ? 1 : 0),
      own_block_(rules::BlockAt(mover.own_x, mover.own_y)) {
  // No real key equals the free mark, because the upper half of a key never exceeds 6.
  for (Slot& slot : slots_) slot.key = kFreeSlot;
}

std::int16_t HexPricer::Price(int x, int y) {
  const Mover& m = mover_;
  if (m.u == nullptr) return kImpassableCost;
  if (x < 0 || x >= gMaxX || x >= kMapWidthMax || y < 0 || y >= kMapHeightMax) {
    return kImpassableCost;
  }
  // Hexes with wire, teeth, mines, a charge, no terrain, or a terrain id the rules name, and the
  // map's first and last rows, are priced in full.
  const int id = gTerId[x][y];
  // These prices hang on things the key does not hold, so storing them would hand a wrong price to
  // other hexes with the same flags.
  if (gTerrain[x][y] == 0 || y < 1 || y > gMaxY - 2 || gWire[x][y] == 1 || gDragon[x][y] == 1 ||
      gMineDetect[x][y] == 1 || (m.defending && gMine[x][y] == 1) || id == kWaterTerrainId ||
      (id >= 230 && id <= 245) || id == kThickIceTerrainId ||
      (charges_ && KnownChargeAt(m.u->Side, x, y))) {
    return GetHexMoveCostFor(m, x, y, 0);
  }
  // What is left of the price follows from the hex flags, the ground's depth class and whether
  // the mover climbs onto the hex from its own.
  const BlockRec& block = gBlock[x][y];
  const std::uint32_t f = block.HexFlags;
  const int ground = block.GroundHeight;
  bool climbs = false;
  if ((f & hf::kSlope) != 0) {
    // The reach display's probe moves the hex a road climbs from.
    if (gReachProbe.Active != 0) return GetHexMoveCostFor(m, x, y, 0);
    climbs = ClimbsFrom(m.own_x, m.own_y, x, y);
  }
  // The rules ask of the ground only whether it is below -1, at -1 or above, so three depth
  // classes and the climb bit are enough beside the flags.
  const std::uint64_t key = KeyOf(f, ground, climbs);
  const int n = Crowding(m, x, y);
  unsigned index = SlotOf(key);
  // Slots are never emptied during the pricer's life, so the first free one proves that the kind
  // is new. After eight taken slots the hex is priced without being stored.
  for (int probe = 0; probe < kProbes; ++probe, index = (index + 1) & (kSlots - 1)) {
    Slot& slot = slots_[index];
    if (slot.key == key) {
      return static_cast<std::int16_t>(std::min(slot.cost + (slot.crowded ? n : 0), 32767));
    }
    if (slot.key == kFreeSlot) {
      const int alone = Cost(m, x, y, 0, 0);
      // Pricing with 0 and with 1 shows whether stacking counts: clear ground gives movement class
      // 1 prices of 3 and 4, so four units on the hex make 7. A closed hex gives 19999 both times
      // and stays there.
      slot = Slot{key, alone, Cost(m, x, y, 0, 1) != alone};
      return static_cast<std::int16_t>(std::min(alone + (slot.crowded ? n : 0), 32767));
    }
  }
  return static_cast<std::int16_t>(std::min(Cost(m, x, y, 0, n), 32767));
}

std::int16_t GetHexMoveCost(int x, int y, std::int16_t unit, int fromOwnHex) {
  // Gathers the traits anew on each call; a run of lookups for one unit should make them once and
  // use GetHexMoveCostFor or a HexPricer.
  return GetHexMoveCostFor(GetHexMoverTraits(unit), x, y, fromOwnHex);
}
