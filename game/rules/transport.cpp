// The carry chain: a carrier's FirstPassenger names the newest passenger, each passenger's
// FirstPassenger the next older one, and every passenger's CarriedBy the unit directly above it.
// Every walk along the chain is bounded, so a damaged chain (a loop from a corrupt save) ends.
#include <algorithm>
#include <vector>

#include "game/data/class_tables.hpp"
#include "game/data/flag_markers.hpp"
#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/random.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/movement_step.hpp"
#include "game/rules/shots_fired.hpp"
#include "game/rules/spotting.hpp"
#include "game/rules/suppression.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_view.hpp"

namespace {

// Limits the list used for spotting, hits and the return value. Passengers beyond it are still set
// down.
constexpr int kMaxUnloaded = 20;
constexpr int kClassLandingBarge = 41;
constexpr int kClassHovercraft = 239;
constexpr int kClassAmmoCarrier = 56;
constexpr int kClassFortifications = 0;
constexpr int kClassHq = 55;
constexpr int kOobTypeRaft = 246;

bool IsUnitNumber(int unit) {
  return unit >= 0 && unit < kMaxUnits;
}

// The clamp keeps every scan inside the unit table, whatever gUnitCount holds.
int UnitsToScan() {
  return std::clamp<int>(gUnitCount, 0, kMaxUnits);
}

template <std::size_t N>
bool IsOneOf(int value, const int (&list)[N]) {
  return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

bool IsOnTables(int x, int y) {
  return x >= 0 && x < kMapWidthMax && y >= 0 && y < kMapHeightMax;
}

// Saturates instead of wrapping: 250 plus 120 gives 255, where a plain byte would end at 114 and
// hand movement points back.
std::uint8_t AddCapped(int value, int add) {
  return static_cast<std::uint8_t>(std::clamp(value + add, 0, 255));
}

bool HasMovesLeft(const UnitRec& u) {
  return u.MovePointsUsed < u.Speed;
}

bool IsHelicopterClass(int cls) {
  static constexpr int kHelicopters[] = {53, 203, 204, 205, 221, 222};
  return IsOneOf(cls, kHelicopters);
}

// An ammunition carrier with no cargo, no speed and one man is a towed load.
bool IsTowedAmmoCarrier(const UnitRec& u) {
  return u.UnitClass == kClassAmmoCarrier && u.Weight == 0 && u.Speed == 0 && u.Men == 1;
}

// Puts the passenger at the head of the carrier's chain and takes it off the map.
void LinkAtHead(int carrier, int passenger) {
  UnitRec& c = gUnit[carrier];
  UnitRec& p = gUnit[passenger];
  // The old head is read before it is overwritten. With carrier 5 holding 8, adding 12 gives the
  // chain 5, 12, 8.
  int old_first = c.FirstPassenger;
  c.FirstPassenger = static_cast<std::int16_t>(passenger);
  gLoc[passenger].Hidden = 1;
  p.Target = -1;
  p.TargetX = 0;
  p.TargetY = 0;
  p.CarriedBy = static_cast<std::int16_t>(carrier);
  p.FirstPassenger = static_cast<std::int16_t>(old_first);
  // The former head now hangs below the newcomer, so its CarriedBy names the passenger above it
  // and no longer the carrier itself.
  if (IsUnitNumber(old_first)) gUnit[old_first].CarriedBy = static_cast<std::int16_t>(passenger);
  RemoveMapObject(passenger);
}

}  // namespace

// Climbs the CarriedBy links to the unit that nobody carries; a unit that is not carried returns
// itself. Up to 15 links are followed. A longer chain, a loop or a link to an impossible unit
// number gives -1, so callers must test the result before using it as an index.
int FindOutermostCarrier(int unit) {
  if (!IsUnitNumber(unit)) return -1;
  int current = unit;
  for (int step = 0; step <= 15; ++step) {
    int above = gUnit[current].CarriedBy;
    if (above == -1) return current;
    if (step == 15 || !IsUnitNumber(above)) return -1;
    current = above;
  }
  return -1;
}

// More forgiving than FindOutermostCarrier: it makes at most 10 climbs and returns the unit it has
// reached, even if that one is still carried. An invalid number comes back unchanged.
int FindCarrierChainEnd(int unit) {
  if (!IsUnitNumber(unit)) return unit;
  int current = unit;
  for (int step = 0; step < 10; ++step) {
    int above = gUnit[current].CarriedBy;
    if (!IsUnitNumber(above)) break;
    current = above;
  }
  return current;
}

int GetTransportWeight(int unit) {
  if (!IsUnitNumber(unit)) return 0;
  const UnitRec& u = gUnit[unit];
  // Anything that is not a vehicle weighs its equipment plus its men, so Weight 2 with 9 men
  // counts as 11. Vehicles count by Weight alone, except the towed load, whose Weight of 0 would
  // otherwise make it free to carry.
  if (u.IsVehicle == 0) return u.Weight + u.Men;
  if (IsTowedAmmoCarrier(u)) return 6;
  return u.Weight;
}

int GetPassengerWeight(int carrier) {
  if (!IsUnitNumber(carrier)) return 0;
  int weight = 0;
  int count = 0;
  for (int p = gUnit[carrier].FirstPassenger; IsUnitNumber(p); p = gUnit[p].FirstPassenger) {
    // Up to 19 passengers are added up; reaching a twentieth gives kChainTooLong in place of a
    // weight, which also ends a loop.
    if (++count >= 20) return kChainTooLong;
    weight += GetTransportWeight(p);
  }
  return weight;
}

int GetCarryCapacity(int unit) {
  if (!IsUnitNumber(unit)) return 0;
  const UnitRec& u = gUnit[unit];
  // CarryCapacity packs two numbers: the last two digits are the weight limit, and the hundreds
  // are the heaviest kind of load, which LoadUnitOnto tests. A value of 212 means weight 12 and
  // kind 2.
  int capacity = u.CarryCapacity % 100;
  if (u.UnitClass == kClassFortifications && capacity == 0) capacity = 15;
  return capacity;
}

// Runs all its checks before it changes either record, so a refused pair is left untouched.
// Success returns the carrier's number, and the mounting routines take any result of 0 or more as
// success. Distance is not tested here; a caller that wants both units on one hex must check that
// first.
int LoadUnitOnto(int carrier, int passenger) {
  int units = UnitsToScan();
  if (carrier < 0 || carrier >= units || passenger < 0 || passenger >= units ||
      carrier == passenger) {
    return kLoadBadPair;
  }
  UnitRec& c = gUnit[carrier];
  UnitRec& p = gUnit[passenger];
  if (c.InPlay == 0 || p.InPlay == 0 || c.Side != p.Side) return kLoadBadPair;

  // The terrain test applies once the battle has started; at turn 0 an aircraft may load on any
  // hex.
  if (c.IsAircraft != 0 && gScenario.CurrentTurn > 0) {
    int x = gLoc[carrier].X;
    int y = gLoc[carrier].Y;
    constexpr std::uint32_t kNoLanding = hex_flag::kWoodenBridge | hex_flag::kStoneBridge |
                                         hex_flag::kTrees | hex_flag::kFord | hex_flag::kWater |
                                         hex_flag::kStoneBuilding | hex_flag::kWoodenBuilding;
    if (IsOnTables(x, y) && (gBlock[x][y].HexFlags & kNoLanding) != 0) return kLoadCannotLand;
  }
  // Neither unit may be carried, and the passenger must carry nothing: its FirstPassenger field
  // becomes its link in this carrier's chain, so a load of its own would be cut off.
  if (p.CarriedBy != -1 || c.CarriedBy != -1 || p.FirstPassenger != -1) return kLoadChainBusy;
  if (c.Status > kStatusPinned || p.Status > kStatusPinned) return kLoadStatus;
  if (GetCarryCapacity(carrier) < GetPassengerWeight(carrier) + GetTransportWeight(passenger)) {
    return kLoadTooHeavy;
  }

  // Kinds of load: 0 for plain foot units, 1 for hard targets that are not vehicles and for towed
  // ammunition carriers, 2 for other vehicles.
  int load_kind = 2;
  if (p.IsVehicle == 0) {
    load_kind = p.HardTarget != 0 ? 1 : 0;
  } else if (IsTowedAmmoCarrier(p)) {
    load_kind = 1;
  }
  // A vehicle joining a loaded carrier is checked against the oldest passenger, found by walking
  // to the tail of the chain, and is refused if that one is a vehicle. The two exempt classes may
  // take several.
  if (load_kind == 2 && IsUnitNumber(c.FirstPassenger) && c.UnitClass != kClassLandingBarge &&
      c.UnitClass != kClassHovercraft) {
    int last = c.FirstPassenger;
    for (int step = 0; step < 20; ++step) {
      int next = gUnit[last].FirstPassenger;
      if (!IsUnitNumber(next)) break;
      last = next;
    }
    if (gUnit[last].IsVehicle != 0) return kLoadOneVehicle;
  }
  // With CarryCapacity 112 the hundreds give 1, so kinds 0 and 1 pass and a vehicle is refused,
  // however light it is.
  if (c.CarryCapacity / 100 < load_kind) return kLoadTooHeavy;

  if (c.IsAircraft != 0) {
    c.AltitudeMode = 0;
    UpdateHelicopterAltitude(static_cast<std::int16_t>(carrier), 0);
    // An aircraft pays a flat 120 points, while a ground carrier pays the passenger's weight and
    // men. A carrier with no moves left is charged nothing more.
    if (HasMovesLeft(c)) c.MovePointsUsed = AddCapped(c.MovePointsUsed, 120);
  } else if (HasMovesLeft(c)) {
    c.MovePointsUsed = AddCapped(c.MovePointsUsed, p.Weight + p.Men);
  }
  // Boarding costs half the passenger's speed, rounded down: 4 points at speed 9.
  if (HasMovesLeft(p)) p.MovePointsUsed = AddCapped(p.MovePointsUsed, p.Speed / 2);

  // A transport aircraft taking a vehicle or gun also takes the crew that leaves it.
  int crew = -1;
  if ((c.UnitClass == 60 || c.UnitClass == 61) && (p.IsVehicle != 0 || p.HardTarget != 0)) {
    crew = BailOutCrew(static_cast<std::int16_t>(passenger), 1, 0);
  }
  LinkAtHead(carrier, passenger);
  // The crew is linked second and so becomes the new head, giving carrier, crew, vehicle. It must
  // be in play and outside any chain, because linking overwrites both of its chain fields.
  if (IsUnitNumber(crew) && crew != carrier && crew != passenger && gUnit[crew].InPlay != 0 &&
      gUnit[crew].CarriedBy == -1 && gUnit[crew].FirstPassenger == -1) {
    LinkAtHead(carrier, crew);
  }
  gCursorUnit = -1;
  return carrier;
}

// Sets down the whole chain on the carrier's hex and returns the first unit set down, which is the
// newest passenger, or one of the kUnload codes. The order is: terrain checks, landing and mines
// for an aircraft, the walk down the chain, then spotting, then hits, and last the carrier's own
// cost. The terrain checks come first so that a refusal leaves the chain whole.
int UnloadPassengers(int carrier, bool update_spotting, int hits, int hit_value, int attacker) {
  if (!IsUnitNumber(carrier) || gUnit[carrier].InPlay == 0) return kUnloadNone;
  UnitRec& c = gUnit[carrier];
  int x = gLoc[carrier].X;
  int y = gLoc[carrier].Y;
  // A carrier that is not on the map has no hex to set its passengers down on.
  if (!IsOnTables(x, y)) return kUnloadNotHere;
  const BlockRec& hex = gBlock[x][y];
  std::uint32_t flags = hex.HexFlags;
  bool water = (flags & hex_flag::kWater) != 0;
  bool bridge = (flags & (hex_flag::kWoodenBridge | hex_flag::kStoneBridge)) != 0;

  if (gScenario.CurrentTurn > 0) {
    // Water at height -2 or lower without a bridge stops any unloading; at -1 this test lets the
    // passengers out.
    if (water && hex.GroundHeight < -1 && !bridge) return kUnloadNotHere;
    // With gBeach set, a computer side may not unload on a water hex of any depth, bridged or not.
    // The value 3 matches either side.
    if (gBeach != 0 && water && (gComputerSide == c.Side || gComputerSide == 3)) {
      return kUnloadNotHere;
    }
    constexpr std::uint32_t kNoLanding =
        hex_flag::kTrees | hex_flag::kWater | hex_flag::kStoneBuilding | hex_flag::kWoodenBuilding;
    // A bridge lifts the ban here, and a ford is not in the mask, whereas loading an aircraft
    // refuses both.
    if (IsHelicopterClass(c.UnitClass) && (flags & kNoLanding) != 0 && !bridge) {
      return kUnloadHelicopterCannotLand;
    }
  }

  if (c.IsAircraft != 0) {
    c.AltitudeMode = 0;
    UpdateHelicopterAltitude(static_cast<std::int16_t>(carrier), 0);
    // Landing uses up the rest of the aircraft's move, so the quarter-speed charge at the end does
    // not apply to it.
    if (c.MovePointsUsed < c.Speed) c.MovePointsUsed = c.Speed;
    if (gMine[x][y] != 0) {
      ResolveMinefieldEntry(static_cast<std::int16_t>(carrier));
      // If the mines leave the carrier without men, the passengers are not set down here and the
      // caller gets a code of its own.
      if (c.Men == 0) return kUnloadCarrierLost;
    }
  }

  std::vector<int> unloaded;
  // Holds the unit set down just before, starting with the carrier. Each passenger takes its costs
  // and state from this unit, so they build up along the chain.
  int above = carrier;
  int p = c.FirstPassenger;
  for (int step = 0; IsUnitNumber(p) && step < kMaxUnits; ++step) {
    UnitRec& u = gUnit[p];
    // Read before mines or destruction can alter the record, so the walk can go on.
    int next = u.FirstPassenger;
    if (u.InPlay != 0) {
      UnitRec& a = gUnit[above];
      CaptureObjectiveAtUnit(static_cast<std::int16_t>(above));
      a.FirstPassenger = -1;
      u.CarriedBy = -1;
      MoveMapObject(p, x, y);
      UpdateHelicopterAltitude(static_cast<std::int16_t>(p), 0);
      // The passenger adds the points used by the unit above, at least 1, and is capped at its own
      // speed. With 2 used, 5 above and speed 6, the sum of 7 becomes 6. A unit of speed 0 is
      // capped at 1.
      int used = u.MovePointsUsed + (a.MovePointsUsed != 0 ? a.MovePointsUsed : 1);
      u.MovePointsUsed = static_cast<std::uint8_t>(std::min<int>(used, u.Speed != 0 ? u.Speed : 1));
      u.HexesMoved = std::min<std::uint8_t>(a.HexesMoved, 1);
      u.HexesMovedLastTurn = a.HexesMovedLastTurn;  // close-assault marker (byte 158)
      u.OffMap = 0;
      u.DugIn = 0;
      gLoc[p].Hidden = gLoc[above].Hidden;
      if (gShowAllObjects == 0) u.UnloadedThisTurn = 1;
      // Replaces the passenger's own suppression with one more than that of the unit above it.
      u.Suppression = AddCapped(a.Suppression, 1);
      AddSuppression(static_cast<std::int16_t>(p), 0);
      u.ReinforcementTurn = 0;
      if (gMine[x][y] != 0) ResolveMinefieldEntry(static_cast<std::int16_t>(p));
      // Units set down outside the play area are destroyed, credited to the attacker, and kept off
      // the list, so the later steps pass them by.
      if (IsOutsidePlayArea(x, y)) {
        DestroyUnit(static_cast<std::int16_t>(p), static_cast<std::int16_t>(attacker));
      } else if (static_cast<int>(unloaded.size()) < kMaxUnloaded) {
        unloaded.push_back(p);
      }
      above = p;
    }
    p = next;
  }

  if (update_spotting) {
    for (int u : unloaded) UpdateSpotting(static_cast<std::int16_t>(u), 1, 1);
  }
  if (hits > 0) {
    // Each listed passenger takes the full number of hits; they are not shared out.
    for (int u : unloaded) {
      bool marked = true;
      int strength = 150;
      if (c.ProtectedCarrier != 0) {
        // Rolled separately for each passenger. With Survivability 6, a roll of 7 or 8 gives
        // strength 100, and a lower one gives 40 and no mark.
        if (RandomBelow(9) > c.Survivability) {
          strength = 100;
        } else {
          strength = 40;
          marked = false;
        }
      }
      // The mark is there just for the call that resolves the hit and is cleared straight after
      // it.
      if (marked) gUnit[u].MarkByte = 13;
      ResolveHitOnMen(static_cast<std::int16_t>(u), hits, hit_value, strength,
                      static_cast<std::int16_t>(attacker));
      if (marked) gUnit[u].MarkByte = 0;
    }
  }
  RefreshUnitFlagMarkers();
  gCursorUnit = -1;

  if (unloaded.empty()) return kUnloadNone;
  int first = unloaded.front();
  if (c.OobType == kOobTypeRaft) {
    // A raft is used up: its first passenger keeps it for the crossing.
    UnitRec& f = gUnit[first];
    f.CarriedBoat = 1;
    f.HexesMoved = 3;
    AddShotsFired(static_cast<std::int16_t>(first), 4, 1, 0);
    f.MovePointsUsed = f.Speed;
    RemoveUnit(carrier);
    RemoveMapObject(carrier);
  } else if (HasMovesLeft(c)) {
    // A carrier with moves left pays a quarter of its speed, for example 3 points at speed 12.
    c.MovePointsUsed = AddCapped(c.MovePointsUsed, c.Speed / 4);
  }
  return first;
}

namespace {

constexpr int kObservers[] = {63, 229, 243};
constexpr int kSnipers[] = {45, 143, 147, 164, 235, 242, 249};
constexpr int kAirClasses[] = {44, 50, 62, 214, 215, 223, 253};
constexpr int kTransportClasses[] = {23,  24,  25,  26,  27,  28,  32,  33,  34,  41,
                                     42,  47,  49,  53,  60,  61,  120, 121, 122, 123,
                                     124, 125, 126, 127, 136, 138, 167, 183, 187, 188,
                                     204, 205, 217, 219, 220, 237, 238, 239, 245, 251};
constexpr int kAirTransports[] = {47, 53, 60, 61, 204, 205};
// On a beach or wide-river map a transport must be one of these or have a swimming speed.
constexpr int kWaterTransports[] = {33, 34, 41, 42, 47, 53, 60, 61, 204, 205};

bool IsFootCandidate(const UnitRec& u, int side) {
  return u.InPlay != 0 && u.Side == side && u.CarriedBy == -1 && u.IsVehicle == 0 &&
         u.Status < kStatusAbandoned && u.OffMap == 0 && u.IsAircraft == 0 &&
         u.ReinforcementTurn == 0 && u.AuxStatus != 2;
}

bool IsTransportCandidate(const UnitRec& u, int side, bool air_only) {
  int cls = u.UnitClass;
  if (u.InPlay == 0 || u.Side != side || u.CarriedBy != -1 || u.IsVehicle == 0 ||
      u.Status >= kStatusAbandoned || u.OffMap != 0 || u.AuxStatus == 2 ||
      IsOneOf(cls, kAirClasses) || !IsOneOf(cls, kTransportClasses)) {
    return false;
  }
  // The air-only choice is settled first, so the beach and river test does not apply to it.
  if (air_only) return IsOneOf(cls, kAirTransports);
  if (gBeach != 0 || gWideRiver != 0) return IsOneOf(cls, kWaterTransports) || u.SwimSpeed > 0;
  return true;
}

// Mounts the side's foot units (of one formation, or all with formation -1) into the nearest
// transport that accepts them.
void MountUnits(int side, int formation, int mode, bool air_only) {
  int units = UnitsToScan();
  bool whole_side = formation < 0;
  // Units are served in number order, so lower numbers get the first choice of space. A unit that
  // boards gets a CarriedBy and is skipped by later passes.
  for (int unit = 0; unit < units; ++unit) {
    const UnitRec& u = gUnit[unit];
    if (!IsFootCandidate(u, side)) continue;
    if (!whole_side && u.FormationIndex != formation) continue;
    int cls = u.UnitClass;
    int kind = gClassKind[static_cast<std::size_t>(cls)];
    // Mode 1 leaves headquarters, observers, snipers, guns and foot support on the ground.
    if (mode == 1 && (cls == kClassHq || IsOneOf(cls, kObservers) || IsOneOf(cls, kSnipers) ||
                      kind == kKindGun || kind == kKindFootSupport)) {
      continue;
    }
    if (gBeach == 0) {
      if (u.PicklistRoleFlag == 1) continue;
    } else if (cls == kClassHq || kind == kKindGun || (whole_side && kind == kKindFootSupport)) {
      continue;
    }
    std::vector<std::pair<int, int>> transports;  // range, unit
    for (int t = 0; t < units; ++t) {
      const UnitRec& tu = gUnit[t];
      // The air-only wish counts in the whole-side pass alone; formation passes use any suitable
      // transport.
      if (!IsTransportCandidate(tu, side, air_only && whole_side)) continue;
      if (!whole_side && tu.FormationIndex != formation) continue;
      transports.emplace_back(
          GetRangeBetweenUnits(static_cast<std::int16_t>(unit), static_cast<std::int16_t>(t)), t);
    }
    // The stable sort keeps the lower unit number first at equal range: transports 4, 9 and 12 at
    // ranges 3, 0 and 3 are tried as 9, 4, 12.
    std::stable_sort(transports.begin(), transports.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [range, t] : transports) {
      // The nearest one may be full or unable to take this load, so the next is tried until one
      // accepts; if none does, the unit stays on foot.
      if (LoadUnitOnto(t, unit) >= 0) break;
    }
  }
}

}  // namespace

void MountFormationIntoTransports(int side, int formation, int mode) {
  // A negative formation has to stop here, because MountUnits would read it as the whole side.
  if (formation < 0 || formation >= kMaxForms) return;
  MountUnits(side, formation, mode, false);
}

void MountFormationsIntoTransports(int side, int mode) {
  if (side < 0 || side > 1) return;
  int stance = gScenario.SideMission[side];
  // Formation mounting is limited to missions 0 and 1.
  if (stance != 0 && stance != 1) return;
  for (int f = 0; f < kMaxForms; ++f) {
    if (gForm[f].FormationInUse != 0 && gForm[f].FormationSide == side) {
      MountFormationIntoTransports(side, f, mode);
    }
  }
}

void MountSideIntoTransports(int side, int mode, bool air_only) {
  if (side < 0 || side > 1) return;
  // Formations go first, so units get their own formation's transports before the second pass
  // offers what is left to the whole side.
  MountFormationsIntoTransports(side, mode);
  MountUnits(side, -1, mode, air_only);
}

// Mounts the formation's foot units into its transports standing on the same hex. A negative x or
// y drops the hex filter, and each unit is then matched on its own hex. Returns the last carrier
// that took a unit, or -1 if none did.
int MountFormationInHex(int side, int formation, int x, int y) {
  static constexpr int kNoTransport[] = {44, 47, 50, 60, 61, 62, 214, 215, 223, 253};
  static constexpr int kLandedOnly[] = {53, 204, 205};
  static constexpr int kBikes[] = {49, 187, 188};
  int units = UnitsToScan();
  int last_carrier = -1;
  auto ready_or_pinned = [](const UnitRec& u) {
    return u.Status == kStatusReady || u.Status == kStatusPinned;
  };
  for (int unit = 0; unit < units; ++unit) {
    const UnitRec& u = gUnit[unit];
    if (u.InPlay == 0 || u.Side != side || u.FormationIndex != formation || u.CarriedBy != -1 ||
        u.IsVehicle != 0 || !ready_or_pinned(u) || u.OffMap != 0 || u.IsAircraft != 0 ||
        u.ReinforcementTurn != 0) {
      continue;
    }
    int hx = gLoc[unit].X;
    int hy = gLoc[unit].Y;
    if (!IsOnTables(hx, hy)) continue;
    if (x >= 0 && y >= 0 && (hx != x || hy != y)) continue;
    for (int t = 0; t < units; ++t) {
      const UnitRec& tu = gUnit[t];
      int cls = tu.UnitClass;
      if (tu.InPlay == 0 || tu.Side != side || tu.FormationIndex != formation ||
          tu.CarriedBy != -1 || tu.IsVehicle == 0 || !ready_or_pinned(tu) || tu.OffMap != 0 ||
          IsOneOf(cls, kNoTransport) || gLoc[t].X != hx || gLoc[t].Y != hy) {
        continue;
      }
      // These classes can load here only with AltitudeMode 0.
      if (IsOneOf(cls, kLandedOnly) && tu.AltitudeMode != 0) continue;
      int kind = gClassKind[static_cast<std::size_t>(cls)];
      bool can_carry = kind == kKindArmouredVehicle || kind == kKindArmouredCarrier ||
                       kind == kKindSoftTransport || IsOneOf(cls, kBikes);
      // LoadUnitOnto still decides on weight and kind of load; after a refusal the search goes on
      // with the next transport on the hex.
      if (can_carry && LoadUnitOnto(t, unit) >= 0) {
        last_carrier = t;
        break;
      }
    }
  }
  return last_carrier;
}
