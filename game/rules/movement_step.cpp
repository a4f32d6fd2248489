// The movement step: direction attempts, boat and raft launches, and what entering a hex causes.
#include "game/rules/movement_step.hpp"

#include <algorithm>
#include <cstddef>

#include "game/data/fire_plan.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/hex_moves.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/nation_flags.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/random.hpp"
#include "game/data/text_output.hpp"
#include "game/data/undo_move.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/rules/blast_damage.hpp"
#include "game/rules/blasts.hpp"
#include "game/rules/computer_services.hpp"
#include "game/rules/hex_movement_cost.hpp"
#include "game/rules/hex_path.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/spotting.hpp"
#include "game/rules/unit_creation.hpp"
#include "game/rules/unit_marker.hpp"
#include "game/rules/unit_selection.hpp"
#include "game/shell/animations.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/message_pauses.hpp"
#include "game/shell/move_animation.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/waits.hpp"

namespace {

using namespace hex_flag;
using rules::Below;
using rules::IsOneOf;
using rules::Scale;

constexpr int kRaftType = 246;
constexpr int kBargeType = 247;
constexpr int kImmobilisedSprite = 1483;
// Either bridge kind turns a water hex into a crossing: no craft is launched there and nothing
// bogs down.
constexpr std::uint32_t kBridges = kWoodenBridge | kStoneBridge;

// Checks the current map size and the array dimensions, so a true result also means the
// coordinates can index the hex tables.
bool OnMap(int x, int y) {
  return x >= 0 && y >= 0 && x < gMaxX && y < gMaxY && x < kMapWidthMax && y < kMapHeightMax;
}

// Off the map this gives 0, which reads as no water, no road and no bridge, so neighbours can be
// tested without a bounds check first.
std::uint32_t Flags(int x, int y) {
  return OnMap(x, y) ? gBlock[x][y].HexFlags : 0;
}

// The movement allowance of the step for the unit standing on (x, y), a hex of the map: its speed,
// or on water its swimming speed.
int StepAllowance(const UnitRec& u, int x, int y) {
  const int m = u.MoveClass == 8 ? 3 : u.MoveClass;
  const std::uint32_t own = Flags(x, y);
  int allowance = u.Speed;
  // Swimming speed comes into question for a unit with no ground speed on water or swamp, and for
  // every class but 7 on terrain 40. A unit with Speed 6 on an ordinary water hex keeps 6.
  if (m != 7 && (((own & (kWater | kSwamp)) != 0 && u.Speed == 0) || gTerId[x][y] == 40)) {
    if (m == 4 || m == 5) {
      allowance = u.SwimSpeed;
    } else if (own & kBridges) {
      allowance = u.Speed;
    } else {
      // The higher speed wins unless the ground lies below -1, where swimming is forced. On
      // terrain 40, Speed 8 and SwimSpeed 3 give 8 at height -1 but 3 at height -2.
      allowance = (u.Speed < u.SwimSpeed || gBlock[x][y].GroundHeight < -1) ? u.SwimSpeed : u.Speed;
    }
    if (u.UnitClass == 239) allowance = u.Speed;
  }
  return allowance;
}

// A gComputerSide of 3 makes the units of both sides computer units; ComputerActing uses the same
// convention for the side on the move.
bool IsComputerUnit(const UnitRec& u) {
  return gComputerSide == 3 || u.Side == gComputerSide;
}

bool ComputerActing() {
  return gComputerSide == 3 || gActiveSide == gComputerSide;
}

void SetInk(int colour) {
  gTextColours[0][kTextInkEntry] = static_cast<std::uint8_t>(colour);
}

// The marker object of a unit that lost its speed or men follows it to its new hex.
void MarkerFollows(std::int16_t unit, int x, int y) {
  // Needed after charges or mines on the new hex: they can place a marker or leave one behind, and
  // it must stand where the unit now stands.
  if (gUnit[unit].Speed == 0 || gUnit[unit].Men == 0) {
    MoveMapObject(loc_slot::kCompanion + unit, x, y);
  }
}

// Shows the immobilised marker (body and turret sprite 1483) over the unit.
void ShowImmobilisedMarker(std::int16_t unit) {
  PlaceUnitMarker(unit, kImmobilisedSprite, 1);
  LocRec& m = gLoc[loc_slot::kCompanion + unit];
  m.Heading = 5;
  m.Owner = 2;
}

// Makes the barge or raft unit of a carrier on the water hex; the record was found by the caller.
void LaunchCraft(std::int16_t carrier, int craft, int type, int x, int y) {
  const UnitRec& c = gUnit[carrier];
  const int side = c.Side;
  CreateUnitFromType(static_cast<std::int16_t>(craft), type, side, 1);
  UnitRec& b = gUnit[craft];
  MoveMapObject(craft, x, y);
  gLoc[craft].Heading = gLoc[carrier].Heading;
  b.Facing = static_cast<std::int16_t>(GetHexDirectionBearing(gLoc[carrier].Heading));
  // The craft's heading has to be set before this call, because a turret with no target to track
  // takes its bearing from it.
  FaceTurretAfterMove(carrier, static_cast<std::int16_t>(craft));
  b.CoreUnit = 0;
  gLoc[craft].Owner = gLoc[carrier].Owner;
  SetUnitMapIcons(side, craft);
  ChooseUnitSprites(craft);
  b.FormationIndex = c.FormationIndex;
  // The offset ties the craft to its carrier's place: place 4 gives 54. The field is a byte, so a
  // place above 205 would wrap.
  b.FormationPlace = static_cast<std::uint8_t>(c.FormationPlace + 50);
  b.Status = kStatusReady;
  b.MovePointsUsed = 3;
  b.FirstPassenger = -1;
  // The count grows only when the slot lies at or past its end: slot 40 with a count of 40 gives
  // 41, while a reused lower slot leaves it alone.
  if (craft >= gUnitCount) gUnitCount = static_cast<std::int16_t>(craft + 1);
}

// Special departures of barge and raft carriers toward a water neighbour. Sets *done when the
// step ends here.
bool TryLaunch(std::int16_t unit, int nx, int ny) {
  // A true result makes MoveUnitStep return 0 at once, even when no unit record was free and
  // nothing was launched. The carrier spends no points here; a successful launch clears the undo
  // record, since a move back could not take the craft away again.
  UnitRec& u = gUnit[unit];
  const std::uint32_t n = Flags(nx, ny);
  const bool ready = u.Status <= kStatusPinned;
  if (!ready || (n & kWater) == 0 || (n & kBridges) != 0) return false;
  if (u.UnitClass == 48 && u.CarriedBoat != 0 && u.Men > 2) {
    // The free record is found before anything changes: with none the carrier keeps its barge
    // and its passengers.
    const int barge = AllocateUnitSlot(u.Side);
    if (barge < 0) return true;
    UnloadPassengers(unit, true, 0, 0, 0);
    u.CarriedBoat = 0;
    LaunchCraft(unit, barge, kBargeType, nx, ny);
    gUndoMove.Unit = -1;
    return true;
  }
  // A road on the water hex rules out the raft, though the barge test above does not look at
  // roads.
  if (u.CarriedBoat == 1 && (n & (kSecondaryRoad | kPavedRoad)) == 0) {
    const int raft = AllocateUnitSlot(u.Side);
    if (raft < 0) return true;
    u.CarriedBoat = 0;
    LaunchCraft(unit, raft, kRaftType, nx, ny);
    UnitRec& r = gUnit[raft];
    gLoc[raft].Hidden = gLoc[unit].Hidden;
    r.Men = 3;
    // The raft is armed with the first class 1 weapon among the unit's four slots and 40 rounds
    // for it. If no slot has one, its first slot stays as creation left it.
    for (int slot = 0; slot < 4; ++slot) {
      const WeaponCacheRec* w = rules::SlotWeapon(u, slot);
      if (w != nullptr && w->WeaponClass == 1) {
        r.WeaponCacheIndex[0] = u.WeaponCacheIndex[slot];
        r.Ammo[0][0] = 40;
        break;
      }
    }
    LoadUnitOnto(raft, unit);
    gUndoMove.Unit = -1;
    return true;
  }
  return false;
}

void CollapseStructure(std::int16_t unit, int x, int y, int cost) {
  UnitRec& u = gUnit[unit];
  DamageHexByBlast(x, y, 99);
  gRoad[x][y] = gPaved[x][y];
  BlockRec& b = gBlock[x][y];
  const bool field = (b.HexFlags & kField) != 0;
  // With the building flags gone the next vehicle to enter causes no second collapse. The rough
  // flag is already in place when CheckBogging looks at the same hex later in the step.
  b.HexFlags = (b.HexFlags & ~(kStoneBuilding | kWoodenBuilding)) | kRough;
  KillMenInHex(x, y, field ? 2 : 4);
  gUndoMove.Unit = -1;
  // The entry cost sets the danger, at a third for classes 36 and 37 and never under 2. A cost of
  // 9 gives k = 9 for other units, but 3 for class 36.
  int k = (u.UnitClass == 36 || u.UnitClass == 37) ? cost / 3 : cost;
  k = std::max(k, 2);
  // With breakdowns switched off the building still falls, but the unit cannot be caught in it.
  const bool trapped = gPref[pref::kBreakdowns] != 0 && Below(20) < k;
  if (trapped) {
    // Both speeds must go to zero: StepAllowance may return either, and MoveUnitStep refuses to
    // move a unit whose allowance is 0. The zero Speed also makes CheckBogging skip the unit in
    // this step.
    u.Speed = 0;
    u.SwimSpeed = 0;
    u.MovePointsUsed = 0;
    u.Damage = static_cast<std::uint16_t>(u.Damage + 1);
    gLoc[unit].Hidden = 0;
    ShowImmobilisedMarker(unit);
    if (!ComputerActing()) {
      CentreMapOn(x, y, 0, gActiveSide);
      ClearMessagePane();
      SetInk(14);
      PrintAt(12, 4, "%.15s IMMOBILISED ", u.Name);
      PrintAt(12, 14, ">>>> Structure Collapses <<<<<");
      UpdateScreen();
      SetInk(10);
    }
  } else {
    CentreMapOn(x, y, 0, gActiveSide);
    ClearMessagePane();
    PrintAt(18, 4, "**** Structure Collapses ****");
  }
  // For a trapped computer unit the whole block is skipped, so the hex gets no smoke from the
  // collapse either.
  if (!(trapped && IsComputerUnit(u))) {
    gShotSound = 47;
    AnimateShot(x, y, x, y, 1, 1500, 0);
    AddSmokeToHex(x, y, 10);
    WaitMessageDelay();
  }
}

void FlattenWire(std::int16_t unit, int x, int y, int move_class) {
  UnitRec& u = gUnit[unit];
  // The undo record goes before the roll, so the move cannot be taken back to try the wire again.
  gUndoMove.Unit = -1;
  // The divisor makes class 2 half as effective as the heavier classes and class 1 a fifth. With
  // Weight 30 the chance is 45 in general, 22 for class 2, and 9 raised to 10 for class 1.
  const int f = move_class == 2 ? 2 : (move_class == 1 ? 5 : 1);
  const int chance = std::clamp(u.Weight * 3 / 2 / f, 10, 90);
  if (Below(99) >= chance) return;
  int wire = -1;
  for (int object = loc_slot::kMinefield; object < loc_slot::kBlast; ++object) {
    // Mines and wire share this slot range. An Overlay above 1000 marks wire, and the excess is
    // the number of strands: 1003 is three strands.
    if (gLoc[object].X == x && gLoc[object].Y == y && gLoc[object].Overlay > 1000) {
      wire = object;
      break;
    }
  }
  if (wire < 0) return;
  int strands = 1;
  // One strand is certain once the first roll succeeds, and each further roll can add one by
  // weight. Taking two from 1003 leaves 1001, one strand; taking three leaves 1000, and the wire
  // is gone. More strands may be rolled than are left, which also removes it.
  if (Below(99) < u.Weight) ++strands;
  if (Below(99) < u.Weight) ++strands;
  gComputerHooks.call_artillery_on_hex(x, y, strands * 4 + 5, u.Side);
  gLoc[wire].Overlay = static_cast<std::int16_t>(gLoc[wire].Overlay - strands);
  const bool gone = gLoc[wire].Overlay < 1001;
  if (gone) {
    // The hex table and the object must be cleared together, because CheckBogging runs next and
    // reads gWire, not the object.
    gWire[x][y] = 0;
    RemoveMapObject(wire);
  }
  if (!ComputerActing()) {
    SetInk(11);
    if (gone) {
      PrintAt(12, 4, "%.15s FLATTENS THE WIRE", u.Name);
    } else if (strands == 1) {
      PrintAt(12, 4, "%.15s FLATTENS 1 STRAND OF WIRE", u.Name);
    } else {
      PrintAt(12, 4, "%.15s FLATTENS %d STRAND OF WIRE", u.Name, strands);
    }
    UpdateScreen();
    WaitMilliseconds(2000);
    WaitMessageDelay();
  }
}

bool IsPaddy(int x, int y) {
  return OnMap(x, y) && gTerId[x][y] >= 230 && gTerId[x][y] <= 245;
}

// The cause of a bogging, by the first matching terrain.
const char* BogCause(int x, int y) {
  const std::uint32_t f = Flags(x, y);
  if (f & kSwamp) return ">>> Stuck in swamp <<<";
  if (f & kFord) return ">>> Stuck in river <<<";
  if (f & kMud) return ">>> Stuck in the mud <<<";
  if (f & kTrench) return ">>> Stuck in ditch <<<";
  if (f & kSnowdrifts) return ">>> Stuck in snowdrift <<<";
  if (f & kSoftSand) return ">>> Stuck in soft sand <<<";
  if (f & kHedgerow) return ">>> Stuck in hedgerow <<<";
  if (f & kWater) return ">>> Bogged down in shallow water <<<";
  if (f & kVolcanicSand) return ">>> Stuck in volcanic sand <<<";
  if (IsPaddy(x, y)) return ">>> Stuck in Paddy Field <<<";
  if (gWire[x][y] != 0) return ">>> Tangled in Barbed Wire <<<";
  // Plain rough ground is enough here, since CheckBogging has already demanded a slope and three
  // hexes moved before it counts rough terrain as a cause.
  if (f & kRough) return ">>> Disabled on rough slope <<<";
  return "";
}

// Builds a risk in hundredths from size, class and hexes moved, scales it by crew, terrain and
// season, then divides by 60 for a threshold of 2 to 90. A roll under the threshold immobilises
// the unit. Example: class 2, size 4, third hex, mud, no other modifier: (4 + 6 + 12) x 100 =
// 2200, x 1.4 = 3080, x 1.33 = 4096, threshold 68.
void CheckBogging(std::int16_t unit, int x, int y, int move_class, bool snow, bool reversing) {
  UnitRec& u = gUnit[unit];
  const int m = move_class;
  if (u.IsVehicle != 1 || m < 1 || m > 6 || IsOneOf(u.UnitClass, {49, 187, 188}) || u.Speed == 0)
    return;
  const std::uint32_t f = Flags(x, y);
  // A road or bridge carries the unit over whatever lies beneath, so no roll is made.
  if (gRoad[x][y] != -1 || (f & (kSecondaryRoad | kPavedRoad | kBridges)) != 0) return;
  if (gPref[pref::kBreakdowns] == 0) return;
  // MoveUnitStep has already counted the present step, so the first hex of a move arrives here as
  // 1.
  const int h = u.HexesMoved;
  const bool rough_slope = (f & kRough) != 0 && (f & kSlope) != 0 && h >= 3;
  const bool boggy = (f & (kSwamp | kFord | kMud | kTrench | kSnowdrifts | kSoftSand | kHedgerow |
                           kVolcanicSand)) != 0 ||
                     IsPaddy(x, y) || rough_slope || gWire[x][y] != 0 ||
                     ((f & kWater) != 0 && u.SwimSpeed == 0);
  if (!boggy) return;
  const int s = u.UnitSize;
  std::int32_t v;
  if (m == 3 && (f & kMud) != 0 && h == 1) {
    v = (s + 8) * 100;
  } else if (m == 1) {
    // Lighter movement classes suffer more from long moves. For size 4 on the second hex the sums
    // are 35 for class 1, 20 for class 2 and 13 for the classes from 3 up.
    v = (s + 3 * h + 25) * 100;
  } else if (m == 2) {
    v = (s + 2 * h + 12) * 100;
  } else {
    v = (s + h + 7) * 100;
  }
  // Poor crews tend to raise the risk by half. Experience is capped at 90, so even the best crew
  // can have bad luck; only when that roll passes can the risk be halved instead, with a chance of
  // at least 5.
  if (Below(100) > std::min<int>(u.Experience, 90)) {
    v = Scale(v, 3, 2);
  } else if (Below(100) < std::max(u.Experience / 10, 5)) {
    v /= 2;
  }
  if (u.Status == kStatusPinned) v = Scale(v, 6, 5);
  if (u.Status == kStatusRouted) v = Scale(v, 7, 4);
  auto by_class = [&](int m2, int m1, int other) { return m == 2 ? m2 : (m == 1 ? m1 : other); };
  // The first matching terrain alone sets the factor, so drifts hide mud on the same hex. The
  // order of these branches is therefore part of the rule.
  if (f & (kSnowdrifts | kSoftSand)) {
    v = snow ? 0 : Scale(v, by_class(35, 55, 20), 100);
  } else if (f & (kMud | kTrench)) {
    v = snow ? v / 2 : Scale(v, by_class(140, 155, 130), 100);
    // Mud is scaled on top of the factor it shares with trenches: a class 2 unit without snow
    // movement gets 1.4 and then 1.33.
    if (f & kMud) v = snow ? v / 2 : Scale(v, 133, 100);
    if ((f & kCrater) && (f & kTrench)) v = Scale(v, 3, 4);
    if (h < 2) v /= 2;
  } else if (f & kVolcanicSand) {
    v = Scale(v, m == 2 ? 110 : (m == 1 ? 140 : (snow ? 50 : 80)), 100);
  } else if (f & kHedgerow) {
    v = Scale(v, by_class(145, 175, 125), 100);
    if (f & kCrater) v /= 2;
  } else if (rough_slope) {
    v = Scale(v, by_class(100, 125, 75), 100);
    if (h < 3) v /= 2;
  }
  const int ground = gBlock[x][y].GroundHeight;
  // Only a ford at height -1 gets this relief. A risk of 2000 falls to 60, which the lower limit
  // then lifts to a threshold of 2.
  if ((f & kFord) && ground == -1) {
    v = Scale(v, 3, 100);
    if (snow) v = Scale(v, 333, 1000);
  }
  if ((f & kWater) && ground == -1) {
    v = Scale(v, 18, 100);
    if (snow) v = Scale(v, 333, 1000);
  }
  if ((f & kSwamp) && snow) v = Scale(v, 333, 1000);
  if (IsComputerUnit(u) && u.Status == kStatusReady) v = Scale(v, 15, 100);
  if (gWire[x][y] != 0) {
    v += by_class(5, 10, 3);
    if (u.UnitClass == 24) v += 3;
  }
  if (reversing) v = Scale(v, 3, 2);
  int t = std::clamp<int>(v / 60, 2, 90);
  int r = rules::FromOne(100);
  // A computer unit that would bog usually has its roll replaced by 99, and otherwise bogs only
  // under a threshold of 2, so only on an original roll of 1. Together that is about one step in
  // 500.
  if (r < t && IsComputerUnit(u)) {
    if (Below(100) < 80) r = 99;
    t = 2;
  }
  if (IsPaddy(x, y) && u.SwimSpeed > 0) t = std::min(t, 10);
  if (gScenario.TerrainSeason == 2 && gScenario.TerrainTheme != 3 &&
      (gScenario.BattleMonth == 1 || gScenario.BattleMonth == 2)) {
    // 200 lies above the highest threshold of 90, so a ford or terrain 431 cannot hold the unit in
    // these months.
    if ((f & kFord) || gTerId[x][y] == 431) r = 200;
    if ((f & kSwamp) && r < 199) r = Scale(r, 3, 10);
  }
  // Setting the roll above the threshold exempts class 239 on every terrain, whatever was computed
  // before.
  if (u.UnitClass == 239) r = t + 3;
  if (r >= t) return;
  gUndoMove.Unit = -1;
  u.Speed = 0;
  u.SwimSpeed = 0;
  u.MovePointsUsed = 0;
  if (!ComputerActing()) {
    CentreMapOn(x, y, 0, gActiveSide);
    ClearMessagePane();
    SetInk(14);
    PrintAt(12, 4, "%.15s IMMOBILISED ", u.Name);
    PrintAt(12, 14, "%s", BogCause(x, y));
    UpdateScreen();
    SetInk(10);
    WaitMilliseconds(2000);
    WaitMessageDelay();
  }
}

// Dust rises on the hex the unit has just left, since MoveUnitStep passes the old position. It
// needs a fourth hex of movement, except for class 239, and good visibility, which that class does
// not need under theme 0.
void RaiseDust(std::int16_t unit, int x, int y, int move_class) {
  const UnitRec& u = gUnit[unit];
  const bool hover = u.UnitClass == 239;
  if (move_class == 0 || move_class == 7 || !(u.HexesMoved > 3 || hover)) return;
  const std::uint32_t f = Flags(x, y);
  if (f & (kFord | kWater | kSwamp)) return;
  const int vis = gScenario.Visibility;
  const int theme = gScenario.TerrainTheme;
  if (!(vis > 75 || (hover && theme == 0))) return;
  const bool road = (f & kSecondaryRoad) != 0;
  const int month = gScenario.BattleMonth;
  int smoke = 0;
  if (theme == 0) {
    // On a secondary road at visibility 95 this gives 20 + 10 + 4 = 34.
    smoke = 20 + (road ? 10 : 0) + (vis > 90 ? 4 : 0);
  } else if (theme == 2 && month >= 6 && month <= 8 && vis > 80) {
    // In these summer months a road at visibility 85 gives 16 + 9 = 25. In the months on either
    // side, and under theme 3, dust needs both a road and visibility above 90.
    smoke = 16 + (road ? 9 : 0) + (vis > 90 ? 4 : 0);
  } else if (((theme == 2 && IsOneOf(month, {4, 5, 9, 10})) || theme == 3) && vis > 90 && road) {
    smoke = 16;
  }
  if (smoke == 0) return;
  AddSmokeToHex(x, y, smoke);
  gComputerHooks.call_artillery_on_hex(x, y, u.HexesMoved + 5, u.Side);
  gUndoMove.Unit = -1;
}

// Works from the unit's recorded position, so it must run after the move. When a mine or wire
// stops the unit before it leaves, it judges the old hex instead.
void DigInAfterMove(std::int16_t unit, int move_class) {
  UnitRec& u = gUnit[unit];
  u.DugIn = 0;
  if ((Flags(gLoc[unit].X, gLoc[unit].Y) & kTrench) != 0 && move_class != 7 &&
      !IsOneOf(u.TransitMode, {1, 2, 3})) {
    u.DugIn = 1;
  }
}

int Wrap(int direction) {
  // The remainder of a negative number is negative in C++, hence the second step: -1 becomes 5 and
  // 7 becomes 1.
  return (direction % 6 + 6) % 6;
}

}  // namespace

// Mirrors the early checks of MoveUnitStep and answers false whenever a step could still have an
// effect, such as spotting a unit by bumping into it. A new effect placed ahead of the points
// check there needs a matching test here.
bool IsStepAllowanceUsedUp(std::int16_t unit) {
  if (!rules::IsUnitInUse(unit)) return false;
  const UnitRec& u = gUnit[unit];
  if (u.InPlay == 0 || u.CarriedBy != -1 || u.Status > kStatusPinned) return false;
  const int x = gLoc[unit].X;
  const int y = gLoc[unit].Y;
  if (!OnMap(x, y) || IsOutsidePlayArea(x, y)) return false;
  // Movement classes 4 and 5 step off into the neighbour before the allowance is looked at; a foot
  // unit that is pinned stops before any neighbour is looked at.
  const int m = u.MoveClass == 8 ? 3 : u.MoveClass;
  if (m == 4 || m == 5 || (m == 0 && u.Status == kStatusPinned)) return false;
  const int allowance = StepAllowance(u, x, y);
  if (allowance <= 0 || u.MovePointsUsed < allowance) return false;
  // Every neighbour is in the play area (no other direction is tried), free of units (nobody seen
  // on it) and no water a boat or raft would be launched on.
  int nx[6] = {};
  int ny[6] = {};
  for (int d = 0; d < 6; ++d) {
    StepHex(d, 1, x, y, &nx[d], &ny[d]);
    if (!OnMap(nx[d], ny[d]) || IsOutsidePlayArea(nx[d], ny[d])) return false;
    const std::uint32_t n = Flags(nx[d], ny[d]);
    // Whether the unit carries a craft is not examined; unbridged water next to it is enough to
    // answer false.
    if (m != 7 && (n & kWater) != 0 && (n & kBridges) == 0) return false;
  }
  // The occupancy map the step builds counts every unit record standing on the hex.
  const int units = std::clamp<int>(gUnitCount, 0, kMaxUnits);
  for (int other = 0; other < units; ++other) {
    const LocRec& l = gLoc[other];
    for (int d = 0; d < 6; ++d) {
      if (l.X == nx[d] && l.Y == ny[d]) return false;
    }
  }
  return true;
}

// Searches up to nine attempts for a direction, then leaves, moves, enters and charges points in
// that order. A result of 0 does not mean nothing changed: targets may be dropped, a craft
// launched or passengers landed.
std::uint8_t MoveUnitStep(std::int16_t goal_x, std::int16_t goal_y, std::int16_t unit,
                          std::int16_t urgency, std::uint8_t update_spotting,
                          std::uint8_t drop_targets, std::uint8_t reversing) {
  // A unit number outside the table, a unit not in play and a passenger never move.
  if (!rules::IsUnitInUse(unit)) return 0;
  UnitRec& u = gUnit[unit];
  if (u.InPlay == 0 || u.CarriedBy != -1) return 0;

  // 1. Targets.
  const bool drop = drop_targets != 0 || u.Side != gComputerSide;
  if (u.AiActed == 1 && !drop) return 0;
  if (!IsOneOf(u.UnitClass, {44, 214, 215, 223})) {
    const bool mission = IsOneOf(u.Target, {1001, 1002, 1006});
    if (mission) {
      u.TargetX = 0;
      u.TargetY = 0;
      u.Spotter = -1;
      u.RangingShots = 0;
    }
    // A target kept as a plain unit number survives the step only with a stabiliser; the three
    // mission codes are dropped in either case.
    if (mission || u.Stabiliser == 0) u.Target = -1;
  }

  // 2. The unit must stand in the play area.
  const int x = gLoc[unit].X;
  const int y = gLoc[unit].Y;
  if (!OnMap(x, y) || IsOutsidePlayArea(x, y)) return 0;
  // From turn 1 on, moving cancels the unit's fire plan; before that the plan stays active.
  if (gScenario.CurrentTurn > 0) FirePlanOf(unit).Active = 0;
  BuildOccupancyMap(gLoc[unit].Owner);

  // The step runs inside a lambda so that each of its many returns still passes the memory pool
  // check below.
  const std::uint8_t result = [&]() -> std::uint8_t {
    const bool snow = u.MoveClass == 8 || u.UnitClass == 167;
    const int m = u.MoveClass == 8 ? 3 : u.MoveClass;
    const std::uint32_t own = Flags(x, y);
    const bool own_water = (own & kWater) != 0 || gTerId[x][y] == 40;

    // 3. Allowance.
    int allowance = StepAllowance(u, x, y);
    if (allowance == 0) return 0;

    // 4. Direction.
    const int base = GetDirectionToHex(x, y, goal_x, goal_y);
    // Urgency skips the cautious rounds: 0 starts with hexes of cost 1, 1 admits cost up to 3, and
    // 2 admits cost up to 9. A suppressed unit of class 0 always starts at the cautious round.
    int attempt = 3 * urgency;
    if (m == 0 && u.Suppression > 0) attempt = 0;
    if (m == 0 && u.Status == kStatusPinned) return 0;

    // 5. Attempts.
    int direction = base;
    int alternate = base;
    int gx = goal_x;
    int gy = goal_y;
    int nx = x;
    int ny = y;
    int cost = 0;
    bool found = false;
    // A direction outside 0 to 5 means there is nowhere to head for, and the search ends before
    // any neighbour is looked at.
    while (direction >= 0 && direction <= 5 && allowance > 0 && u.Status <= kStatusRouted) {
      StepHex(direction, 1, x, y, &nx, &ny);
      // A neighbour outside the play area is refused before anything else looks at it.
      bool refused = !OnMap(nx, ny) || IsOutsidePlayArea(nx, ny);
      if (!refused) {
        cost = GetHexMoveCost(nx, ny, unit, 1);
        if (reversing) cost *= 3;
        if (gOccupancy[nx][ny] > 0) {
          // Running into an occupied hex puts the unit found there on this unit's sight list, even
          // if the step is then refused.
          const int seen = FindUnitAtHex(nx, ny);
          if (seen >= 0) gLosList[unit * kMaxUnits + seen] = 1;
        }
        // This comes before the points check, so a carrier with its allowance used up can still
        // launch.
        if (m != 7 && TryLaunch(unit, nx, ny)) return 0;
        const std::uint32_t n = gBlock[nx][ny].HexFlags;
        // Craft of classes 4 and 5 that reach a hex without water land their passengers there.
        // Class 4 then returns to its old hex unless it was destroyed, while class 5 stays. Both
        // report 0 and pay no points here.
        if ((m == 5 || m == 4) && (n & kWater) == 0) {
          MoveMapObject(unit, nx, ny);
          UnloadPassengers(unit, true, 0, 0, 0);
          gUndoMove.Unit = -1;
          if (m == 4 && u.Status != kStatusDestroyed) MoveMapObject(unit, x, y);
          return 0;
        }
        if (u.MovePointsUsed >= allowance) return 0;
        const bool goal = nx == gx && ny == gy;
        // Holds the direction of the last forward step; above 5 it means none. After a step in
        // direction 4 the way back is Wrap(7) = 1, refused unless it leads to the goal, which
        // keeps a unit from shuttling between two hexes.
        const int last = u.PullBackDirection;
        refused = ny < 1 || ny > gMaxY - 2 || (m == 4 && (n & kWater) == 0 && !own_water) ||
                  (m == 5 && (n & (kWater | kFord | kSwamp)) == 0 && !own_water) ||
                  (m > 0 && m != 7 && gDragon[nx][ny] != 0) ||
                  (last <= 5 && direction == Wrap(last + 3) && !goal) ||
                  (!goal && ((cost > 1 && attempt < 3) || (cost > 3 && attempt < 6) || cost > 9));
        if (!refused) {
          // A unit that has spent nothing may enter one hex dearer than its allowance: with
          // allowance 3 and cost 5 it moves at 0 points used, but not at 1. Failing here ends the
          // step without trying a cheaper direction.
          if (allowance >= u.MovePointsUsed + cost || (u.MovePointsUsed == 0 && cost < 80)) {
            found = true;
            break;
          }
          return 0;
        }
      }
      ++attempt;
      if (attempt == 1 || attempt == 4 || attempt == 7) {
        // Each round goes straight, to a random side, then to the other side. With base 2 and side
        // 1 the order is 2, 3, 1, and the next round starts again at 2.
        const int side = Below(2) == 0 ? 1 : -1;
        direction = Wrap(base + side);
        alternate = Wrap(base - side);
      } else if (attempt == 2 || attempt == 5 || attempt == 8) {
        direction = alternate;
      } else if (attempt == 3 || attempt == 6) {
        direction = base;
      } else {
        return 0;
      }
      if ((m == 4 || m == 5 || m == 6) && attempt >= 6 && OnMap(nx, ny)) {
        gx = nx;
        gy = ny;
      }
    }
    if (!found) return 0;

    // 7. Leaving.
    if (gMine[x][y] != 0 && m != 7) ResolveMinefieldEntry(x, y, unit);
    if (m == 0 && (gWire[x][y] != 0 || gWire[nx][ny] != 0)) ApplyWireCrossing(12, unit);
    // The unit was stopped on its old hex. The step counts as carried out, but neither points nor
    // a hex are added.
    if (u.Speed == 0 || u.Men == 0) {
      DigInAfterMove(unit, m);
      return 1;
    }

    // 8. Facing and move.
    if (!reversing) {
      gLoc[unit].Heading = static_cast<std::int16_t>(direction);
      u.Facing = static_cast<std::int16_t>(GetHexDirectionBearing(direction));
      FaceTurretAfterMove(unit, unit);
    }
    if (gPref[pref::kAnimation] == 0 || (ComputerActing() && gLoc[unit].Hidden != 0)) {
      MoveMapObject(unit, nx, ny);
    } else {
      MoveObjectAndWait(gActiveSide, unit, nx, ny);
    }

    // 9. Entering.
    if (m != 7) {
      // Charges are looked up at the unit's recorded position, so this has to follow the move.
      if (ResolveDemolitionTriggers(nx, ny, unit) != 0) MarkerFollows(unit, nx, ny);
      if (gMine[nx][ny] != 0) {
        ResolveMinefieldEntry(nx, ny, unit);
        MarkerFollows(unit, nx, ny);
      } else if (gDragon[nx][ny] != 0) {
        cost += 1;
      }
    }

    // 10. Points.
    u.MovePointsUsed = rules::SaturatingAdd(u.MovePointsUsed, cost);
    u.HexesMoved = rules::SaturatingAdd(u.HexesMoved, 1);
    if (!reversing) u.PullBackDirection = static_cast<std::uint8_t>(direction);

    const std::uint32_t n = gBlock[nx][ny].HexFlags;
    // 11. Structure collapse.
    if (m >= 1 && m <= 6 && !IsOneOf(u.UnitClass, {49, 109, 172, 179, 187, 188}) &&
        (n & (kStoneBuilding | kWoodenBuilding)) != 0 && gRoad[nx][ny] == -1) {
      CollapseStructure(unit, nx, ny, cost);
    }
    // 12. Wire flattening.
    if (m > 0 && m != 7 && gWire[nx][ny] != 0) FlattenWire(unit, nx, ny, m);
    // 13. Bogging.
    CheckBogging(unit, nx, ny, m, snow, reversing != 0);
    // 14. Objective capture.
    if (u.Status <= kStatusPinned && m != 7) {
      for (int i = 0; i < 21; ++i) {
        if (gScenario.ObjectiveX[i] != nx || gScenario.ObjectiveY[i] != ny) continue;
        if (gScenario.ObjectiveOwner[i] == gLoc[unit].Owner) continue;
        gScenario.ObjectiveOwner[i] = static_cast<std::uint8_t>(gLoc[unit].Owner);
        UpdateObjectiveMarker(i);
        gUndoMove.Unit = -1;
        gComputerHooks.call_artillery_on_hex(x, y, 66, u.Side);
      }
    }
    // 15. Dust, then the spotting update.
    RaiseDust(unit, x, y, m);
    if (update_spotting) UpdateSpotting(unit, 1, 0);
    // 16. Dug in.
    DigInAfterMove(unit, m);
    return 1;
  }();
  CheckMemoryPool();
  return result;
}

// Unlike the capture inside a step, this goes by the unit's side rather than its map owner,
// ignores its status and leaves the undo record alone.
void CaptureObjectiveAtUnit(std::int16_t unit) {
  if (!rules::IsUnitInUse(unit)) return;
  const int side = gUnit[unit].Side;
  for (int i = 0; i < 21; ++i) {
    if (gScenario.ObjectiveX[i] != gLoc[unit].X || gScenario.ObjectiveY[i] != gLoc[unit].Y)
      continue;
    if (gScenario.ObjectiveOwner[i] == side) continue;
    gScenario.ObjectiveOwner[i] = static_cast<std::uint8_t>(side);
    UpdateObjectiveMarker(i);
  }
}

void UpdateObjectiveMarker(int objective) {
  if (objective < 0 || objective > 20) return;
  const int owner = std::min<int>(gScenario.ObjectiveOwner[objective], 2);
  // Owners 0 and 1 take the sides' nations; owner 2 the byte after them.
  const auto* nations =
      reinterpret_cast<const std::uint8_t*>(&gScenario) + offsetof(ScenarioRec, SideNation);
  int nation = nations[owner];
  // When both sides have the same nation, side 1 takes number 100 so that the two owners' markers
  // can differ.
  if (owner == 1 && gScenario.SideNation[0] == gScenario.SideNation[1]) nation = 100;
  const int object = loc_slot::kObjective + objective;
  LocRec& m = gLoc[object];
  m.Sprite = static_cast<std::int16_t>(GetNationFlagIcon(nation, 3) + 9500);
  m.SecondSprite = -1;
  m.Owner = 2;
  m.Heading = 5;
  m.Overlay = 0;
  m.Hidden = 0;
  const int x = gScenario.ObjectiveX[objective];
  const int y = gScenario.ObjectiveY[objective];
  MoveMapObject(object, x, y);
  // The map cursor is left on the objective, so a caller that needs the old cursor position must
  // save it.
  gMapCursorX = static_cast<std::int16_t>(x);
  gMapCursorY = static_cast<std::int16_t>(y);
  KeepCursorInView();
}

void FaceTurretAfterMove(int source, std::int16_t unit) {
  if (!rules::IsUnitInUse(unit) || source < 0 || source >= kMaxLocs) return;
  UnitRec& u = gUnit[unit];
  // Human players' turrets stay as they are, and so does a unit without a second sprite.
  if (!IsComputerUnit(u) || gLoc[unit].SecondSprite < 0) return;
  const int target = u.Target;
  // Targets above 1000 are mission codes rather than unit numbers, so they must not index the
  // location table. Without a stabiliser the turret swings to the front even if a target is held.
  if (target >= 1 && target <= 1000 && target < kMaxUnits && u.Stabiliser != 0) {
    gLoc[unit].Overlay = static_cast<std::int16_t>(
        GetHexDirection(nullptr, gLoc[unit].X, gLoc[unit].Y, gLoc[target].X, gLoc[target].Y));
    u.TurretFacing = static_cast<std::int16_t>(
        BearingDegrees(gLoc[unit].X, gLoc[unit].Y, gLoc[target].X, gLoc[target].Y));
  } else {
    gLoc[unit].Overlay = gLoc[source].Heading;
    u.TurretFacing = static_cast<std::int16_t>(GetHexDirectionBearing(gLoc[unit].Heading));
  }
}
