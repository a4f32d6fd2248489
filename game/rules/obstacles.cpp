// Minefields and demolition charges met by a unit entering a hex.
#include <algorithm>

#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/random.hpp"
#include "game/data/text_output.hpp"
#include "game/data/undo_move.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/rules/blasts.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/computer_services.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/movement_step.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/suppression.hpp"
#include "game/rules/turn_flow.hpp"
#include "game/rules/unit_marker.hpp"
#include "game/shell/animations.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/message_pauses.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/sound_effects.hpp"

namespace {

using rules::Below;
using rules::IsOneOf;

constexpr int kMinefieldSprite = 1426;
constexpr int kImmobilisedSprite = 1483;

bool OnMap(int x, int y) {
  return x >= 0 && y >= 0 && x < gMaxX && y < gMaxY && x < kMapWidthMax && y < kMapHeightMax;
}

bool ComputerActing() {
  return gComputerSide == 3 || gActiveSide == gComputerSide;
}

// The side whose view a centring shows.
int CentringSide() {
  // View 2 stands for neither player's own side and is used while the computer acts.
  return ComputerActing() ? 2 : gMapViewSide;
}

// The first minefield or wire object on the hex, or -1.
int FirstObstacleObject(int x, int y) {
  for (int object = loc_slot::kMinefield; object < loc_slot::kBlast; ++object) {
    if (gLoc[object].X == x && gLoc[object].Y == y) return object;
  }
  return -1;
}

bool IsMineResistant(const UnitRec& u) {
  return IsOneOf(u.UnitClass, {217, 219, 220, 237, 238}) || u.Survivability == 7;
}

// The caller must limit the loss to the men present, because Men is a byte and would wrap below
// zero.
void TakeLosses(UnitRec& u, int men) {
  u.Men = static_cast<std::uint8_t>(u.Men - men);
  u.Damage = static_cast<std::uint16_t>(u.Damage + men);
  u.LossCount = rules::SaturatingAdd(u.LossCount, men);
}

// A mine under a vehicle: passengers thrown off, then the vehicle destroyed or immobilised.
void MineUnderVehicle(std::int16_t unit, int x, int y) {
  UnitRec& u = gUnit[unit];
  int resistance = std::max<int>(u.UnitSize, u.Armour[1][0]);
  if (IsMineResistant(u)) resistance = std::max(resistance, 7);
  // Remembered before unloading, which may break the link. Only this first passenger takes the
  // losses rolled here; it is also pinned and given 99 points used, so it cannot walk on this
  // turn.
  const int first = u.FirstPassenger;
  if (first >= 0 && first < kMaxUnits) {
    UnloadPassengers(unit, false, 25, 10, -1);
    UnitRec& p = gUnit[first];
    int lost = 0;
    if (IsMineResistant(u)) {
      lost = Below(99) < 34 ? Below(3) : 0;
    } else {
      lost = Below(10);
    }
    lost = std::min<int>(lost, p.Men);
    TakeLosses(p, lost);
    p.Status = kStatusPinned;
    p.MovePointsUsed = 99;
    ChooseUnitSprites(first);
  }
  // The roll runs from 0 to 8. Resistance 3 loses the vehicle on 4 to 8, five cases in nine;
  // resistance 7, the least a mine-resistant vehicle has, only on 8; from 8 up it is always
  // immobilised instead.
  if (resistance < Below(9)) {
    // The crew gets its chance to leave before the vehicle is destroyed, and experience improves
    // it.
    if (Below(110) < u.Experience) BailOutCrew(unit, 1, 99);
    DestroyUnit(unit, -1);
    PlaceUnitMarker(unit, kBurningWreckSprite, 3);
    LocRec& m = gLoc[loc_slot::kCompanion + unit];
    m.Heading = 5;
    m.Hidden = 0;
    m.Owner = 2;
    gBlock[x][y].SmokeLevel = 101;
    KeepCursorInView();
    PrintAt(18, 14, "%.15s DESTROYED by MINE", u.Name);
    PlaySoundEffect(72);
    WaitMessageDelay();
    SpreadSuppression(unit);
    return;
  }
  u.Speed = 0;
  u.SwimSpeed = 0;
  AddSuppression(unit, 10);
  u.Damage = static_cast<std::uint16_t>(u.Damage + 1);
  gLoc[unit].Hidden = 0;
  PlaceUnitMarker(unit, kImmobilisedSprite, 1);
  gLoc[loc_slot::kCompanion + unit].Heading = 5;
  gLoc[loc_slot::kCompanion + unit].Owner = 2;
  PrintAt(18, 14, "%.15s IMMOBILISED by MINE", u.Name);
  UpdateScreen();
  WaitMessageDelay();
}

// A mine under men on foot or a motorcycle.
void MineUnderMen(std::int16_t unit) {
  UnitRec& u = gUnit[unit];
  if (IsOneOf(u.UnitClass, {49, 187, 188})) UnloadPassengers(unit, false, 25, 10, -1);
  // One or two men are lost, but never more than are left. A unit already without men loses 0,
  // shows no message and is still removed below.
  const int lost = std::min<int>(Below(2) + 1, u.Men);
  TakeLosses(u, lost);
  u.Status = kStatusPinned;
  u.MovePointsUsed = 99;
  if (lost > 0) {
    ChooseUnitSprites(unit);
    if (lost == 1) {
      PrintAt(18, 14, " %d CASUALTY in MINEFIELD", lost);
    } else {
      PrintAt(18, 14, " %d CASUALTIES in MINEFIELD", lost);
    }
    UpdateScreen();
    WaitMessageDelay();
    AddSuppression(unit, static_cast<std::int16_t>(lost * 3));
  }
  if (u.Men == 0) {
    DestroyUnit(unit, -1);
    RemoveMapObject(unit);
  }
}

}  // namespace

void ResolveMinefieldEntry(int x, int y, std::int16_t unit) {
  if (gPref[pref::kMines] == 0 || !rules::IsUnitInUse(unit)) return;
  UnitRec& u = gUnit[unit];
  if (u.Status > kStatusRouted || !OnMap(x, y) || IsOutsidePlayArea(x, y)) return;
  const int field = FirstObstacleObject(x, y);
  // A mine mark without an object, or on a hex with wire, is stale and gets cleared here, so later
  // steps no longer call this for it.
  if (field < 0 || gWire[x][y] != 0) {
    gMine[x][y] = 0;
    gMineDetect[x][y] = 0;
    return;
  }
  // Class 239 crosses without setting mines off, but only after the stale marks above are dealt
  // with.
  if (u.UnitClass == 239) return;
  gUndoMove.Unit = -1;
  int strength = gLoc[field].Overlay;
  const bool known = gMineDetect[x][y] != 0;
  // A field of strength 20 met unknown by 8 men with two hexes moved gives 20 + 2 + 8 = 30;
  // engineers cut that to 6. Once known the men do not count, and 22 - 5 leaves 17.
  int v = strength + u.HexesMoved;
  if (!known && u.HexesMoved > 1) v += u.Men;
  const bool careful = u.UnitClass == 36 || u.UnitClass == 37 || gClassKind[u.UnitClass] == 4;
  // Careful movement pays only as the first action of a unit on a known field. MoveUnitStep
  // charges its points after this call, so the first step still shows 0 used.
  if (u.MovePointsUsed == 0 && careful && known) {
    v /= 10;
  } else if (IsEngineerClass(unit)) {
    v /= 5;
  }
  if (known) v = std::min(v - 5, 30);

  // With the roll running from 0 to 49, a value of 30 goes off 31 times in 50. The floor of 1
  // keeps a small risk of 2 in 50 even when the reductions go below zero.
  if (std::max(v, 1) >= Below(50)) {
    gMineDetect[x][y] = 1;
    ClearMessagePane();
    strength -= 1;
    LocRec& m = gLoc[field];
    // Each explosion costs the field one point. From 5 up it always remains; with 2 left it
    // remains two times in five, and at 0 it is always removed.
    if (Below(5) < strength) {
      m.Overlay = static_cast<std::int16_t>(strength);
      // Thinner fields use earlier sprites: strength below 20 gives stage 0, 25 gives 1, 35 gives
      // 2, and 40 or more gives 3.
      const int stage = strength < 10 ? 0 : (strength < 50 ? strength / 10 - 1 : 3);
      m.Sprite = static_cast<std::int16_t>(kMinefieldSprite + stage);
      m.Hidden = 0;
    } else {
      gMine[x][y] = 0;
      gMineDetect[x][y] = 0;
      RemoveMapObject(field);
    }
    gShotSound = 24;
    CentreMapOn(x, y, 0, CentringSide());
    AnimateShot(x, y, x, y, 1, 1548, 0);
    if (gClassMoveKind[u.UnitClass] != 0 && !IsOneOf(u.UnitClass, {49, 187, 188})) {
      MineUnderVehicle(unit, x, y);
    } else {
      MineUnderMen(unit);
    }
    return;
  }
  // Nothing went off. Other units pass without learning of the field, while engineers uncover it.
  if (!IsEngineerClass(unit)) return;
  gLoc[field].Hidden = 0;
  if (known) return;
  // Finding a field uses up the ground allowance, so an engineer unit moving on its Speed gets no
  // further step.
  u.MovePointsUsed = u.Speed;
  PlaySoundEffect(1);
  gMineDetect[x][y] = 1;
  CentreMapOn(x, y, 0, CentringSide());
  ClearMessagePane();
  gTextColours[0][kTextInkEntry] = 14;
  PrintAt(12, 14, "%.15s detects MINEFIELD", u.Name);
  UpdateScreen();
  WaitMessageDelay();
}

void ResolveMinefieldEntry(std::int16_t unit) {
  if (!rules::IsUnitInUse(unit)) return;
  ResolveMinefieldEntry(gLoc[unit].X, gLoc[unit].Y, unit);
}

// The coordinates passed in are ignored in favour of the unit's recorded position, so the unit
// must already stand on the new hex.
std::uint8_t ResolveDemolitionTriggers(int, int, std::int16_t unit) {
  if (!rules::IsUnitInUse(unit)) return 0;
  const UnitRec& u = gUnit[unit];
  const int x = gLoc[unit].X;
  const int y = gLoc[unit].Y;
  if (u.Status >= kStatusAbandoned || !OnMap(x, y) || IsOutsidePlayArea(x, y)) return 0;
  std::uint8_t result = 0;
  for (int c = 0; c < gUnitCount && c < kMaxUnits; ++c) {
    const UnitRec& charge = gUnit[c];
    if (charge.UnitClass != 134 || charge.InPlay == 0 || charge.Status >= kStatusAbandoned ||
        charge.Side == u.Side || charge.ReinforcementTurn != 0 || charge.OffMapUnit != 0 ||
        gLoc[c].X != x || gLoc[c].Y != y) {
      continue;
    }
    // Haste raises the chance: two earlier hexes give 82. A visible charge halves that to 41, and
    // engineers who moved two hexes or more cut 82 to 65. Ready engineers who moved less face only
    // 2.
    int chance = u.HexesMoved * 6 + 70;
    if (gLoc[c].Hidden == 0) chance /= 2;
    if (IsEngineerClass(unit)) {
      if (u.HexesMoved > 1) {
        chance = chance * 8 / 10;
      } else {
        chance /= 2;
        if (u.Status == kStatusReady) chance = 2;
      }
    }
    chance = std::clamp(chance, 2, 95);
    // The attack is tried only after the roll succeeds, and a result of 0 counts as no trigger.
    // The loop goes on afterwards, so several charges on one hex can go off in the same step.
    if (Below(100) < chance && DemolitionAttack(static_cast<std::int16_t>(c)) != 0) {
      CentreMapOn(x, y, 0, CentringSide());
      ClearMessagePane();
      gTextColours[0][kTextInkEntry] = 14;
      PrintAt(18, 4, "%.15s TRIGGERS A DEMOLITION!", u.Name);
      UpdateScreen();
      WaitMessageDelay();
      gComputerHooks.call_artillery_on_hex(x, y, 75, gActiveSide);
      result = 1;
    }
  }
  return result;
}
