// Smoke on the map: the smoke level of hexes, its fading and drift with the wind, smoke screens,
// smoke dischargers, and the scatter of an aim point.
#include <algorithm>

#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/rules/blasts.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/shell/animations.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"

namespace {

constexpr int kBurning = 101;  // smoke levels above 100 mark a burning hex
constexpr int kSmokeSprite = 8000;
// Lies above the unit numbers 0..999, so as a Target value it cannot be mistaken for a unit.
constexpr std::int16_t kSmokeScreenOrder = 1003;

// A hex that can carry smoke: x 1..gMaxX - 2, y 0..gMaxY - 1 (and inside the tables).
bool IsSmokeHex(int x, int y) {
  return x >= 1 && x <= std::min(gMaxX, kMapWidthMax) - 2 && y >= 0 &&
         y <= std::min(gMaxY, kMapHeightMax) - 1;
}

bool IsOnMap(int x, int y) {
  return x >= 0 && y >= 0 && x < std::min(gMaxX, kMapWidthMax) &&
         y < std::min(gMaxY, kMapHeightMax);
}

// Smoke pushed off the map is lost. So is smoke pushed into column 0 or the last column: it passes
// the test here, but AddSmokeToHex refuses those hexes.
void GiveSmokeToward(int x, int y, int direction, int amount) {
  int nx = 0, ny = 0;
  StepHex(WrapDirection(direction), 1, x, y, &nx, &ny);
  if (IsOnMap(nx, ny)) AddSmokeToHex(nx, ny, amount);
}

}  // namespace

// Adds to the level and picks the sprite to match. An amount of 0 leaves a level up to 100 as it
// is and only picks the sprite again, which DriftSmoke relies on after lowering a level.
void AddSmokeToHex(int x, int y, int amount) {
  if (!IsSmokeHex(x, y)) return;
  BlockRec& b = gBlock[x][y];
  if (b.SmokeLevel >= kBurning) return;
  // The cap of 100 keeps piled-up smoke from ever turning into the mark of a burning hex.
  const int level = std::clamp(b.SmokeLevel + amount, 0, 100);
  b.SmokeLevel = static_cast<std::uint8_t>(level);
  // Thin smoke from a small amount keeps its level but gets no sprite.
  if (amount <= 48 && level < 15) {
    gSmoke[x][y] = -1;
  } else {
    int frame = 0;
    if (amount > 48) {
      frame = rules::Below(5);
    } else if (level < 30) {
      frame = rules::Below(5) + 15;
    } else {
      frame = rules::Below(10) + 5;
    }
    gSmoke[x][y] = static_cast<std::int16_t>(kSmokeSprite + frame);
  }
  if (amount > 10) gShowSmoke = 1;
}

// Works in place, column by column, so smoke pushed into a hex still ahead in the sweep can be
// handled again in the same call.
void DriftSmoke() {
  const int wind = gScenario.BattleRandom % 6;
  const int max_x = std::min(gMaxX, kMapWidthMax) - 2;
  const int max_y = std::min(gMaxY, kMapHeightMax) - 1;
  for (int x = 1; x <= max_x; ++x) {
    for (int y = 0; y <= max_y; ++y) {
      BlockRec& b = gBlock[x][y];
      const int a = b.SmokeLevel;
      if (a == 0) continue;
      bool drifts = a > 100;
      if (a <= 100) {
        if (gScenario.CurrentTurn > 2) {
          // Integer division lets the faintest smoke die out: a level of 1 becomes 0.
          b.SmokeLevel = static_cast<std::uint8_t>(a * 7 / 10);
          AddSmokeToHex(x, y, 0);
        }
        drifts = rules::Below(100) <= 25;
      }
      if (!drifts || a <= 7) continue;
      // Each share is taken from what the earlier ones left: a level of 40 gives 4 downwind, then
      // 3 and 3 to the sides. A burning hex at 101 gives 10, 5 and 5.
      const int to_wind = std::min(a / 10, 10);
      const int to_left = std::min((a - to_wind) / 10, 5);
      const int to_right = std::min((a - to_wind - to_left) / 10, 5);
      GiveSmokeToward(x, y, wind, to_wind);
      GiveSmokeToward(x, y, wind - 1, to_left);
      GiveSmokeToward(x, y, wind + 1, to_right);
      // A burning hex gives smoke without losing any, so its level stays above 100.
      if (a <= 100) {
        b.SmokeLevel = static_cast<std::uint8_t>(a - to_wind - to_left - to_right);
        AddSmokeToHex(x, y, 0);
      }
    }
  }
}

// Every check comes before the first write, so a unit that is refused keeps its present target.
void LaySmokeScreenToward(std::int16_t unit, std::int16_t enemy) {
  if (!rules::IsUnitInUse(unit) || !rules::IsUnitInUse(enemy)) return;
  UnitRec& u = gUnit[unit];
  const int kind = gClassKind[u.UnitClass];
  if (kind != kKindArmouredVehicle && kind != kKindArmouredCarrier) return;
  const WeaponCacheRec* w = rules::SlotWeapon(u, 0);
  if (w == nullptr || w->WarheadSize < 4) return;
  const LocRec& from = gLoc[unit];
  const LocRec& to = gLoc[enemy];
  if (!IsOnMap(from.X, from.Y) || !IsOnMap(to.X, to.Y)) return;
  if (HexDistance(from.X, from.Y, to.X, to.Y) < 5) return;
  // Halving twice puts the aim point about three quarters of the way to the enemy: from X 10 to X
  // 20 the middle is 15 and the aim 17.
  const int mid_x = (from.X + to.X) / 2;
  const int mid_y = (from.Y + to.Y) / 2;
  u.TargetX = static_cast<std::uint8_t>((mid_x + to.X) / 2);
  u.TargetY = static_cast<std::uint8_t>((mid_y + to.Y) / 2);
  u.RangingShots = 0;
  u.Spotter = unit;
  u.Target = kSmokeScreenOrder;
  u.MissionCounter = 0;
  FireAtTarget(unit, -1);
}

void FireSmokeDischargers(std::int16_t unit) {
  if (!rules::IsUnitInUse(unit)) return;
  UnitRec& u = gUnit[unit];
  if (u.SmokeDischargers == 0) return;
  const LocRec& loc = gLoc[unit];
  if (!IsOnMap(loc.X, loc.Y)) return;
  const int raw = loc.SecondSprite != -1 ? loc.Overlay : loc.Heading;
  // The second modulo brings a negative value into 0..5: -1 becomes 5.
  const int facing = (raw % 6 + 6) % 6;
  for (int direction : {facing, facing + 1, facing - 1}) {
    int nx = 0, ny = 0;
    StepHex(WrapDirection(direction), 1, loc.X, loc.Y, &nx, &ny);
    if (!IsOnMap(nx, ny)) continue;
    AddSmokeToHex(nx, ny, 75);
    // Sound and animation play once per discharge, for the hex straight ahead, though up to three
    // hexes get smoke.
    if (direction == facing) {
      gShotSound = 21;
      AnimateShot(nx, ny, nx, ny, 1, 1500, -1);
    }
  }
  KeepCursorInView();
  --u.SmokeDischargers;
}

// A random walk whose steps may cancel out, so `steps` is the greatest scatter, not the usual one.
// A point that starts off the map is not walked, only pulled back onto it.
int ScatterAimPoint(int steps, int x, int y, int* out_x, int* out_y) {
  if (IsOnMap(x, y)) {
    for (int i = 0; i < steps; ++i) StepHex(rules::Below(6), 1, x, y, &x, &y);
  }
  const int width = std::min(gMaxX, kMapWidthMax);
  const int height = std::min(gMaxY, kMapHeightMax);
  if (x < 0) x = 1;
  if (x >= width) x = width - 1;
  // y is kept on the map whatever x was, so that no caller indexes a table off the map.
  if (y < 0) y = 0;
  if (y >= height) y = height - 1;
  if (out_x != nullptr) *out_x = x;
  if (out_y != nullptr) *out_y = y;
  return x;
}
