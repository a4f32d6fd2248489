// Allocating, counting and walking units, and the small per-unit services.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/uniform_sets.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_view.hpp"

namespace {

// Index into gPref. CanCallArtillery reads this entry, and any value but 0 there turns on its
// class restrictions.
constexpr int kPrefSpotter = 13;  // SPOTTERS preference entry of gPref

// Bounds check for indexing gUnit and gLoc. It says nothing about whether the slot is in play.
bool IsUnitNumber(int unit) {
  return unit >= 0 && unit < kMaxUnits;
}

// Upper bound of the scans below. gUnitCount is as fresh as the last CountUnits call, and the
// clamp keeps a stray count from running a loop past gUnit.
int UnitsToScan() {
  return std::clamp<int>(gUnitCount, 0, kMaxUnits);
}

template <std::size_t N>
bool IsOneOf(int value, const int (&list)[N]) {
  return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

bool IsHelicopter(int cls) {
  static constexpr int kHelicopters[] = {53, 203, 204, 205, 221, 222};
  return IsOneOf(cls, kHelicopters);
}

// Tests against the table limits, not against the size of the current map (gMaxX, gMaxY), so a hex
// can pass here and still lie off the map in play.
bool IsOnTables(int x, int y) {
  return x >= 0 && x < kMapWidthMax && y >= 0 && y < kMapHeightMax;
}

// The sum is made in int before it is capped, so 250 + 10 gives 255 and does not wrap to 4.
std::uint8_t AddCapped(int value, int add) {
  return static_cast<std::uint8_t>(std::clamp(value + add, 0, 255));
}

}  // namespace

// Hands out the lowest slot that is not in play, wiped and with its side set, or -1 for a bad side
// or a full side or table. InPlay stays 0: the caller has to set it, and until then the next call
// returns the same slot again.
int AllocateUnitSlot(int side) {
  if (side < 0 || side > 1) return -1;
  // This call also refreshes gUnitCount, but the slot about to be handed out is not in that count
  // until it is in play and units are counted again.
  if (CountUnits(side) >= kMaxUnitsPerSide) return -1;
  for (int unit = 0; unit < kMaxUnits; ++unit) {
    UnitRec& u = gUnit[unit];
    if (u.InPlay != 0) continue;
    std::memset(static_cast<void*>(&u), 0, sizeof u);
    // The reference fields need -1 after the wipe, because 0 is a valid index and would point at
    // the first cache entry or at unit 0.
    u.TypeCacheIndex = -1;
    for (int w = 0; w < 4; ++w) u.ReservedSlotWord[w] = -1;  // packed: no references
    u.FirstPassenger = -1;
    u.CarriedBy = -1;
    u.Target = -1;
    u.CrewLink = -1;
    u.LeaderIndex = -1;
    u.Side = static_cast<std::uint8_t>(side);
    return unit;
  }
  return -1;
}

// Counts the units in play of one side, or of both for -1. As a side effect it sets gUnitCount to
// one past the highest slot in play, which is not the number of units: with only slots 0 and 5 in
// play it becomes 6 while the result for -1 is 2.
int CountUnits(int side) {
  gUnitCount = 0;
  int count = 0;
  for (int unit = 0; unit < kMaxUnits; ++unit) {
    if (gUnit[unit].InPlay == 0) continue;
    gUnitCount = static_cast<std::int16_t>(unit + 1);
    if (side == -1 || side == gUnit[unit].Side) ++count;
  }
  return count;
}

// Looks only below gUnitCount, so a unit put in a higher slot is not found before units are
// counted again.
int FindFirstUnitOfSide(int side) {
  int units = UnitsToScan();
  for (int unit = 0; unit < units; ++unit) {
    if (gUnit[unit].InPlay != 0 && gUnit[unit].Side == side) return unit;
  }
  return -1;
}

// Searches upwards from the slot after `unit`; -1 starts at slot 0. With wrap the search goes on
// from slot 0 after the last one and stops on coming back to `unit`, so `unit` itself is not
// returned even when it is the only one of its side.
int FindNextUnitOfSide(int side, int unit, bool wrap) {
  int units = UnitsToScan();
  if (unit < -1 || unit >= kMaxUnits || units == 0) return -1;
  int u = unit;
  // The step limit ends a wrapped search when `unit` is -1 or beyond the scanned slots, where u
  // never equals it again.
  for (int step = 0; step <= units; ++step) {
    ++u;
    if (u >= units) {
      if (!wrap) return -1;
      u = 0;
    }
    if (u == unit) return -1;
    if (gUnit[u].InPlay != 0 && gUnit[u].Side == side) return u;
  }
  return -1;
}

namespace {

// The one status buffer of both status texts: valid until the next call of either.
char g_statusText[160];

// "Passenger", "Buttoned", "Immobilised" or the status name. With type_check an immobile
// carrier or ammunition carrier whose type cannot move either is not called immobilised.
std::string StatusWord(UnitRec& u, bool type_check) {
  // Indexed by Status, so the order of the names must follow the status values.
  static constexpr const char* kStatusNames[] = {
      "Ready", "Pinned", "Retreating", "Routed", "Abandoned", "Destroyed", "Destroyed-Burning"};
  // The order of the tests decides the word: being carried hides every other state, and a pinned
  // vehicle is buttoned before its speed is looked at.
  if (u.CarriedBy != -1) return "Passenger";
  if (u.Status == kStatusPinned && u.IsVehicle != 0) return "Buttoned";
  bool immobilised = false;
  if (u.Status == kStatusReady && u.IsVehicle != 0 && u.Speed == 0 && u.SwimSpeed == 0) {
    immobilised = true;
    if (type_check && (u.UnitClass == 16 || u.UnitClass == 56)) {
      int index = u.TypeCacheIndex;
      // Immobilised only if the type itself can move. A cache index out of range counts as a type
      // that cannot.
      immobilised = index >= 0 && index < kUnitTypeCacheSize && gUnitTypeCache[index].Speed != 0;
    }
  }
  if (immobilised) {
    // Changes the unit, not only the text. FormatUnitStatus reads HexesMoved after this call, so
    // an immobilised unit gets no speed part.
    u.HexesMoved = 0;
    return "Immobilised";
  }
  return u.Status <= kStatusDestroyedBurning ? kStatusNames[u.Status] : "";
}

}  // namespace

// Passes false for the type check, so a carrier that could never move is still called immobilised
// here, unlike in FormatUnitStatus. An arrival turn of 5 is shown as "R[05]".
const char* FormatUnitStatusShort(int unit, int reinforcement) {
  g_statusText[0] = 0;
  if (!IsUnitNumber(unit)) return g_statusText;
  UnitRec& u = gUnit[unit];
  const std::string status = StatusWord(u, false);
  if (reinforcement == 1 && u.ReinforcementTurn > 0) {
    std::snprintf(g_statusText, sizeof g_statusText, "%s,R[%.2d]", status.c_str(),
                  u.ReinforcementTurn);
  } else {
    std::snprintf(g_statusText, sizeof g_statusText, "%s", status.c_str());
  }
  return g_statusText;
}

// Starts from the status word and appends the parts that apply. The text is put together in a
// string first and cut to the shared buffer at the end.
const char* FormatUnitStatus(int unit, bool with_speed) {
  char* text = g_statusText;
  const std::size_t text_size = sizeof g_statusText;
  text[0] = 0;
  if (!IsUnitNumber(unit)) return text;
  UnitRec& u = gUnit[unit];
  const bool carried = u.CarriedBy != -1;
  std::string status = StatusWord(u, true);
  if (u.DugIn != 0 && !carried && u.Status < kStatusDestroyed && u.OffMap == 0) {
    status += ",Dug In";
  }
  bool both_sides = gShowAllObjects != 0;
  if (both_sides || gScenario.CurrentTurn == 0) {
    if (u.AuxStatus == 1) status += " [Aux]";
    if (u.AuxStatus == 2) status += " [Fix]";
  }
  char part[96];
  if (u.ReinforcementTurn != 0) {
    if (both_sides) {
      std::snprintf(part, sizeof part, ",Reinforce turn %d at %d:%d %d%%", u.ReinforcementTurn,
                    u.ArrivalX, u.ArrivalY, u.ArrivalChance);
      status += part;
    } else {
      // Replaces the status instead of adding to it, so with gShowAllObjects off only the arrival
      // turn is told and not the unit's state.
      std::snprintf(part, sizeof part, "Reinforce %d ", u.ReinforcementTurn);
      status = part;
    }
  }
  if (with_speed && u.HexesMoved != 0) {
    // Adding 2640, half the divisor, rounds to the nearest number: 3 hexes give 32040 / 5280 = 6,
    // where plain division of 29400 would give 5.
    std::snprintf(part, sizeof part, ", moving at %d mph", (u.HexesMoved * 9800 + 2640) / 5280);
    status += part;
  }
  std::snprintf(text, text_size, "%s", status.c_str());
  return text;
}

// Sets the altitude from the altitude mode and the hex the unit is over, so it has to run again
// after a move. A nonzero `climb` first lifts a unit in mode 0 to mode 1, at a cost of half its
// speed in move points; in other modes `climb` has no effect.
void UpdateHelicopterAltitude(std::int16_t unit, int climb) {
  if (!IsUnitNumber(unit)) return;
  UnitRec& u = gUnit[unit];
  LocRec& loc = gLoc[unit];
  if (!IsHelicopter(u.UnitClass) || !IsOnTables(loc.X, loc.Y)) return;
  const BlockRec& hex = gBlock[loc.X][loc.Y];
  // Taking the higher of the two keeps modes 0 and 1 above both the ground and the obstacle.
  int base = std::max<int>(hex.GroundHeight, hex.ObstacleHeight);
  if (climb != 0 && u.AltitudeMode == 0) {
    u.AltitudeMode = 1;
    u.MovePointsUsed = AddCapped(u.MovePointsUsed, u.Speed / 2);
    gCursorUnit = -1;
  }
  // Mode 2 is a fixed height whatever the terrain, and an unknown mode leaves the altitude as it
  // was.
  switch (u.AltitudeMode) {
    case 0:
      loc.Altitude = static_cast<std::int16_t>(base + 3);
      break;
    case 1:
      loc.Altitude = static_cast<std::int16_t>(base + 9);
      break;
    case 2:
      loc.Altitude = 250;
      break;
    default:
      break;
  }
}

bool CanCallArtillery(int unit) {
  if (unit < 0 || unit >= UnitsToScan()) return false;
  const UnitRec& u = gUnit[unit];
  if (u.Radio == 0) return false;
  // With the preference off, a radio and a fit status are enough. With it on, the unit must also
  // be its formation's first HQ, an observer class or a beach spotter.
  if (gPref[kPrefSpotter] != 0) {
    static constexpr int kNoSpotting[] = {5,   7,   9,   10,  21,  31,  38,  43,  54,  130,
                                          133, 137, 151, 152, 153, 154, 155, 156, 184, 196,
                                          200, 201, 202, 210, 236, 245, 252, 255};
    static constexpr int kObservers[] = {57, 63, 204, 229, 243};
    static constexpr int kBeachSpotters[] = {33, 34, 41};
    int cls = u.UnitClass;
    bool first_hq = false;
    int formation = u.FormationIndex;
    if (formation >= 0 && formation < kMaxForms) first_hq = gForm[formation].FirstHq == unit;
    // The side is checked before it indexes SideMission.
    bool beach = gBeach != 0 && u.Side <= 1 && gScenario.SideMission[u.Side] == 0 &&
                 IsOneOf(cls, kBeachSpotters);
    // The barred classes only rule out the first HQ way in; an observer class qualifies whatever
    // its place in the formation.
    bool qualifies = (first_hq && !IsOneOf(cls, kNoSpotting)) || IsOneOf(cls, kObservers) || beach;
    if (!qualifies) return false;
  }
  return u.Status == kStatusReady || u.Status == kStatusPinned;
}

void PlaceOffMapUnitOnEdge(int unit, int* x, int* y) {
  if (x == nullptr || y == nullptr) return;
  if (unit < 0 || unit >= UnitsToScan()) return;
  // Only x decides whether the unit is off the map. When it is on the map, both coordinates are
  // left alone.
  if (*x >= 0 && *x < gMaxX) return;
  *y = gMaxY / 2;
  int side = std::min<int>(gUnit[unit].Side, 1);
  *x = gScenario.SideMapEdge[side] != 0 ? gMaxX - 1 : 1;
}

bool IsWaterHex(int x, int y) {
  if (!IsOnTables(x, y)) return false;
  return (gBlock[x][y].HexFlags & hex_flag::kWater) != 0;
}

// Picks the sprites of guns and foot units from class, the side's uniform set and the men left, so
// it has to run again when the men change. Other kinds and the bike classes keep the sprites they
// have.
void ChooseUnitSprites(int unit) {
  if (!IsUnitNumber(unit)) return;
  const UnitRec& u = gUnit[unit];
  int cls = u.UnitClass;
  int kind = gClassKind[static_cast<std::size_t>(cls)];
  static constexpr int kBikes[] = {49, 172, 179, 187, 188};
  if (u.InPlay == 0 || (kind != kKindGun && kind != kKindFoot && kind != kKindFootSupport) ||
      IsOneOf(cls, kBikes)) {
    return;
  }
  // Class 16 is handled only while it has neither speed nor move class.
  if (cls == 16 && (u.Speed != 0 || u.MoveClass != 0)) return;
  LocRec& loc = gLoc[unit];
  if (u.Men == 0) {
    loc.SecondSprite = -1;
    return;
  }
  int h = gSideUniformSet[std::min<int>(u.Side, 1)];
  // The body, crew and base tables have five entries, one for each uniform set from 0 to 4.
  if (h < 0 || h > 4) return;
  // 13 is the last index of kFootByMen, so larger units look like 13 men.
  int n = std::min<int>(u.Men, 13);
  static constexpr int kAntiTank[] = {2, 29, 142, 146, 165, 206, 207, 208, 209, 212, 213, 244};
  static constexpr int kMachineGun[] = {4, 7, 144, 149, 176, 177, 193, 194, 254};
  static constexpr int kAntiTankBody[] = {1042, 1142, 1242, 1342, 5542};
  static constexpr int kMachineGunBody[] = {1060, 1160, 1260, 1360, 5560};
  static constexpr int kCavalryBody[] = {1057, 1157, 1257, 1357, 5557};
  static constexpr int kGunCrew[] = {2812, 2912, 3012, 3112, 5612};
  static constexpr int kFootBase[] = {1000, 1100, 1200, 1300, 5500};
  static constexpr int kFootByMen[] = {0, 36, 33, 30, 27, 24, 21, 18, 15, 12, 9, 6, 3, 0};
  if (IsOneOf(cls, kAntiTank) || IsOneOf(cls, kMachineGun)) {
    loc.Sprite =
        static_cast<std::int16_t>(IsOneOf(cls, kAntiTank) ? kAntiTankBody[h] : kMachineGunBody[h]);
    loc.SecondSprite = -1;
    loc.Overlay = 0;
  } else if (cls == 3 || cls == 150) {
    // Steps down by 3 at 4 and at 8 men: in set 0, 1 to 3 men give 1057, 4 to 7 give 1054 and 8 or
    // more give 1051.
    loc.Sprite = static_cast<std::int16_t>(kCavalryBody[h] - 3 * std::min(n / 4, 2));
  } else if (kind == kKindGun) {
    // Only the crew sprite depends on the men; the gun keeps its own Sprite. In set 0, one man
    // gives 2809 and six or more give 2800.
    loc.SecondSprite = static_cast<std::int16_t>(kGunCrew[h] - 3 * std::min(n / 2 + 1, 4));
    loc.Overlay = loc.Heading;
  } else {
    // In set 0, 5 men give 1000 + 24 = 1024 and 13 or more give 1000.
    loc.Sprite = static_cast<std::int16_t>(kFootBase[h] + kFootByMen[n]);
    loc.SecondSprite = -1;
    loc.Overlay = 0;
  }
}
