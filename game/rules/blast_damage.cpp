// What an impact does to the hex itself: fires, collapsing bridges and buildings, craters and
// rubble, and the men buried under them.
#include "game/rules/blast_damage.hpp"

#include <algorithm>

#include "game/data/class_tables.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/terrain_edges.hpp"
#include "game/rules/blasts.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/shell/animations.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/message_pauses.hpp"
#include "game/shell/panes_text.hpp"

namespace {

using namespace hex_flag;

// 999 and 888 arrive in the weapon argument as markers; BlastOf catches them before any weapon
// record is looked up.
constexpr int kLargeExplosion = 999;
constexpr int kMediumExplosion = 888;
constexpr int kBurningSprite = 8020;
constexpr int kCollapseSize = 99;
constexpr int kCraterOnly = -1;

// Rubble sprites by kind and damage stage (before the sprite offset of the kind).
constexpr int kRubble[6][6] = {
    {1220, 1221, 1222, 1223, 1224, 1225}, {1212, 1213, 1231, 1214, 1215, 1232},
    {1226, 1227, 1228, 1226, 1227, 1228}, {1216, 1217, 1229, 1218, 1219, 1230},
    {1290, 1291, 1293, 1290, 1292, 1294}, {1298, 1299, 1301, 1298, 1300, 1302},
};

// The upper limits are tested as well because callers index gBlock, gRoad and gPaved with x and y
// straight afterwards.
bool InPlayArea(int x, int y) {
  return !IsOutsidePlayArea(x, y) && x < kMapWidthMax && y < kMapHeightMax;
}

// The weapon an explosion stands for: its class, warhead and whether it is a bomb.
struct Blast {
  int weapon_class = 0;
  int warhead = 0;
  bool bomb = false;
};

// Returns false and leaves *out untouched when the weapon has no record; both callers then stop.
bool BlastOf(int weapon, Blast* out) {
  if (weapon == kLargeExplosion) {
    *out = Blast{9, 50, false};
    return true;
  }
  // The medium explosion has no weapon record: it is not taken for a bomb.
  if (weapon == kMediumExplosion) {
    *out = Blast{11, 30, false};
    return true;
  }
  const WeaponCacheRec* w = rules::WeaponAt(weapon);
  if (w == nullptr) return false;
  out->weapon_class = w->WeaponClass;
  out->warhead = w->WarheadSize;
  out->bomb = w->WeaponClass == 11 && w->WarheadSize > 5 && w->Range < 2 && w->HeKill > 9;
  return true;
}

bool IsFlameClass(int weapon_class) {
  return rules::IsOneOf(weapon_class, {8, 9, 18});
}

// A building of the hex that has the sprites to fall: a ruin sprite in gPaved, no gRoad sprite.
bool CanCollapse(int x, int y) {
  return gPaved[x][y] != -1 && gRoad[x][y] == -1;
}

// The building falls into the rubble kept in gPaved.
void CollapseBuilding(int x, int y, bool stone) {
  // Filling gRoad also makes CanCollapse false for this hex, so the same building does not fall a
  // second time while the rubble sprite stays there.
  gRoad[x][y] = gPaved[x][y];
  KillMenInHex(x, y, 3);
  BlockRec& b = gBlock[x][y];
  b.HexFlags &= ~(stone ? kStoneBuilding : kWoodenBuilding);
  b.HexFlags |= kRough;
  gMapCursorX = static_cast<std::int16_t>(x);
  gMapCursorY = static_cast<std::int16_t>(y);
  KeepCursorInView();
  gShotSound = 47;
  AnimateShot(x, y, x, y, 1, 1500, -1);
}

void SetBurning(int x, int y, int frames) {
  gBlock[x][y].SmokeLevel = 101;
  gSmoke[x][y] = static_cast<std::int16_t>(kBurningSprite + rules::Below(frames));
}

// Percentage that DamageHexByBlast compares its roll with. It falls by 10 a step from size 7 (70)
// to size 11 (30), then stays at 20 up to 23 and 10 up to 47.
int BlastChanceToFail(int size) {
  if (size <= 6) return 80;
  if (size <= 11) return 70 - (size - 7) * 10;
  if (size <= 23) return 20;
  if (size <= 47) return 10;
  return 1;
}

// Moves the sprites in [lo, hi] of one layer `by` on.
void BreakSprites(std::int16_t& sprite, int lo, int hi, int by) {
  if (sprite >= lo && sprite <= hi) sprite = static_cast<std::int16_t>(sprite + by);
}

// Shifts intact bridge sprites to their broken ones in both layers. The offset is added after the
// sprite lookup, so one routine serves the plain set (0) and the rail set (8250).
void BreakBridgeSprites(int x, int y, bool wooden, int offset) {
  for (std::int16_t* layer : {&gRoad[x][y], &gPaved[x][y]}) {
    if (wooden) {
      BreakSprites(*layer, GetSet24Sprite(973) + offset, GetSet24Sprite(977) + offset, 6);
    } else {
      const int a = GetSet24Sprite(1025) + offset;
      const int b = GetSet24Sprite(1029) + offset;
      const int c = GetSet24Sprite(1032) + offset;
      // b is left out of this range and belongs to the next one, so a sprite moves by 6 or by 8
      // but not by both.
      if (*layer >= a && *layer < b) {
        *layer = static_cast<std::int16_t>(*layer + 6);
      } else {
        BreakSprites(*layer, b, c, 8);
      }
    }
  }
}

// The bridge of the hex falls; every unit on it is lost.
void CollapseBridge(int x, int y, bool wooden) {
  BlockRec& b = gBlock[x][y];
  // Has to be read before the bridge bit is cleared, since the test works on the same flags.
  const bool rail = IsRailBridge(b.HexFlags);
  b.HexFlags &= ~(wooden ? kWoodenBridge : kStoneBridge);
  BreakBridgeSprites(x, y, wooden, 0);
  if (rail) {
    BreakBridgeSprites(x, y, wooden, 8250);
    b.HexFlags &= ~(kRailway | kTramlines);
  }
  // The hex keeps a single terrain flag, ford before swamp before water, and loses all its other
  // flags. Terrain 40 becomes water regardless, and the wooden case for terrain 431 comes last so
  // that it overrides the choice.
  const std::uint32_t f = b.HexFlags;
  if (gTerId[x][y] == 40) {
    b.HexFlags = kWater;
  } else {
    b.HexFlags = (f & kFord) != 0    ? kFord
                 : (f & kSwamp) != 0 ? kSwamp
                 : (f & kWater) != 0 ? kWater
                                     : 0;
  }
  if (wooden && gTerId[x][y] == 431) b.HexFlags = 0;
  const int count = std::clamp<int>(gUnitCount, 0, kMaxUnits);
  for (int unit = 0; unit < count; ++unit) {
    if (gUnit[unit].InPlay == 0 || gLoc[unit].X != x || gLoc[unit].Y != y) continue;
    DestroyUnit(static_cast<std::int16_t>(unit), -1);
    RemoveMapObject(unit);
    if (gShowAllObjects == 0 && gScenario.CurrentTurn != 0) {
      gCurPane = kPaneMessage;
      PrintAt(14, 4, "%.15s Destroyed ****", gUnit[unit].Name);
      UpdateScreen();
      WaitMessageDelay();
    }
  }
}

// The crater or rubble object of the hex.
void PlaceCrater(int x, int y, int size) {
  BlockRec& b = gBlock[x][y];
  if ((b.HexFlags & (kWater | kFord)) != 0) return;
  int object = -1;
  // Takes the object already on this hex, or else claims the first free slot (X is -1). The search
  // ends at a free slot, so used slots must stay without gaps or an existing crater further on
  // would be missed. With every slot taken by other hexes, no crater is made.
  for (int i = loc_slot::kBlast; i < loc_slot::kCount; ++i) {
    if (gLoc[i].X == x && gLoc[i].Y == y) {
      object = i;
      break;
    }
    if (gLoc[i].X == -1) {
      gLoc[i].X = static_cast<std::int16_t>(x);
      gLoc[i].Y = static_cast<std::int16_t>(y);
      gLoc[i].Owner = -1;
      gLoc[i].Overlay = -1;
      object = i;
      break;
    }
  }
  if (object < 0) return;
  LocRec& loc = gLoc[object];
  const bool stone = (b.HexFlags & kStoneBuilding) != 0;
  const bool wooden = (b.HexFlags & kWoodenBuilding) != 0;
  // Overlay holds the rubble kind and Owner the damage stage; -1 in both marks a new object. The
  // kind is drawn once and kept for later impacts: 5 stone, 4 wooden, 0 or 2 for small blasts or
  // trees, 1 or 3 for size 9 and up on open ground.
  int kind = loc.Overlay;
  if (kind < 0 || kind > 5) {
    if (size < 9 || (b.HexFlags & kTrees) != 0 || stone || wooden) {
      kind = rules::Below(2) * 2;
      if (stone) {
        kind = 5;
      } else if (wooden) {
        kind = 4;
      }
    } else {
      kind = rules::Below(2) * 2 + 1;
    }
  }
  int stage = loc.Owner;
  if (stage > 5 || size == kCollapseSize) stage = 5;
  if (stage < 0) stage = 0;
  // Stages 0 to 2 and 3 to 5 are two separate runs of sprites; a new crater starts in either with
  // even odds.
  if (stage == 0 && rules::Below(100) < 50) stage = 3;
  loc.Overlay = static_cast<std::int16_t>(kind);
  loc.Sprite = static_cast<std::int16_t>(kRubble[kind][stage] + (kind >= 4 ? 158 : 188));
  loc.Heading = 5;
  loc.SecondSprite = -1;
  loc.Hidden = 0;
  b.HexFlags |= kCrater;
  // Stores the stage the next impact will show. A run goes 0, 1, 2 or 3, 4, 5 and then stays at
  // its last stage.
  loc.Owner = static_cast<std::int16_t>(stage == 2 || stage == 5 ? stage : stage + 1);
  // Fully ruined buildings usually swap the table sprite for one of four variants, 1460 to 1463
  // for stone or 1452 to 1455 for wood.
  if ((stage == 2 || stage == 5) && (kind == 5 || kind == 4) && rules::Below(100) < 74) {
    loc.Sprite = static_cast<std::int16_t>((kind == 5 ? 1460 : 1452) + rules::Below(4));
  }
}

}  // namespace

// Hits foot units only, each with its own roll from 0 to most. The loss is capped at Men - 1, so
// one man always survives: with most 3, a unit of 2 men loses at most 1.
void KillMenInHex(int x, int y, int most) {
  if (!InPlayArea(x, y)) return;
  const int count = std::clamp<int>(gUnitCount, 0, kMaxUnits);
  for (int unit = 0; unit < count; ++unit) {
    UnitRec& u = gUnit[unit];
    if (u.InPlay == 0 || u.Men == 0 || gLoc[unit].X != x || gLoc[unit].Y != y ||
        gClassMoveKind[u.UnitClass] != kMoveFoot) {
      continue;
    }
    const int lost = std::min(rules::Below(std::max(most, 0) + 1), u.Men - 1);
    u.Men = static_cast<std::uint8_t>(u.Men - lost);
    u.Damage = static_cast<std::uint16_t>(u.Damage + lost);
    u.LossCount = rules::SaturatingAdd(u.LossCount, lost);
  }
}

void DamageHexByBlast(int x, int y, int strength) {
  if (!InPlayArea(x, y)) return;
  // Skips the strength limit, the failure roll and the bridge checks, so a crater is tried every
  // time.
  if (strength == kCraterOnly) {
    PlaceCrater(x, y, strength);
    return;
  }
  if (strength < 6) return;
  // The roll counts as a failure when equal too: strength 50 has chance 1, so rolls 0 and 1 fail,
  // 2 in 100. A nonzero gShowAllObjects skips the roll.
  if (gShowAllObjects == 0 && rules::Below(100) <= BlastChanceToFail(strength)) return;
  const std::uint32_t flags = gBlock[x][y].HexFlags;
  // A bridge that falls leaves no crater. A hex flagged with both bridge types is treated as
  // wooden only.
  if ((flags & kWoodenBridge) != 0 && rules::Below(10) < 4) {
    CollapseBridge(x, y, true);
    return;
  }
  if ((flags & kWoodenBridge) == 0 && (flags & kStoneBridge) != 0 && strength > 7 &&
      rules::Below(10) < 2) {
    CollapseBridge(x, y, false);
    return;
  }
  PlaceCrater(x, y, strength);
}

// Each of the six neighbours is hit with a chance of warhead percent, so 50 reaches about half of
// them. Buildings that fall here do not set off their own neighbours.
void CollapseNearbyBuildings(int x, int y, int weapon) {
  Blast blast;
  if (!InPlayArea(x, y) || !BlastOf(weapon, &blast) || blast.warhead < 5) return;
  for (int d = 0; d < 6; ++d) {
    int nx = 0, ny = 0;
    StepHex(d, 1, x, y, &nx, &ny);
    if (!InPlayArea(nx, ny) || rules::Below(100) >= blast.warhead) continue;
    const std::uint32_t flags = gBlock[nx][ny].HexFlags;
    if ((flags & (kStoneBuilding | kWoodenBuilding)) == 0 || !CanCollapse(nx, ny)) continue;
    AddSmokeToHex(nx, ny, 40);
    // The crater comes before the collapse because PlaceCrater picks building rubble from the flag
    // that CollapseBuilding clears.
    DamageHexByBlast(nx, ny, kCraterOnly);
    CollapseBuilding(nx, ny, (flags & kStoneBuilding) != 0);
  }
}

void ApplyExplosionToHex(int x, int y, int weapon, int fire) {
  if (!InPlayArea(x, y) || gIndirectShell != 0) return;
  // Size of the die rolled for fires outside the flame classes, so a larger value means fewer of
  // them. Warhead 50 lights trees with 50 in 150, but only 50 in 250 in season 2.
  int e = gScenario.TerrainSeason == 2 ? 250 : 150;
  if (gScenario.TerrainTheme == 3) e += 30;
  Blast blast;
  // The large explosion counts as class 9 and leaves through the flame branch below, which makes
  // no crater, so its damage to the hex has to be done here.
  if (weapon == kLargeExplosion) {
    DamageHexByBlast(x, y, 50);
  } else if (weapon == kMediumExplosion) {
    DamageHexByBlast(x, y, 30);
  }
  if (!BlastOf(weapon, &blast) || blast.weapon_class == 12) return;
  const int warhead = blast.warhead;
  const std::uint32_t flags = gBlock[x][y].HexFlags;
  const bool stone = (flags & kStoneBuilding) != 0;
  const bool wooden = (flags & kWoodenBuilding) != 0;
  if (IsFlameClass(blast.weapon_class)) {
    // Warhead 50 on a wooden building among trees gives 60 + 10 + 10 = 80; rolls of 0 to 80 set
    // the hex burning and the rest only leave smoke.
    int chance = warhead <= 12 ? 10 : warhead <= 40 ? 30 : 60;
    if (stone) chance += 5;
    if (wooden) chance += 10;
    if ((flags & kTrees) != 0) chance += 10;
    if (chance < rules::Below(100)) {
      AddSmokeToHex(x, y, 15);
    } else {
      SetBurning(x, y, 10);
    }
    gShowSmoke = 1;
    return;
  }
  if (fire != 0 || blast.bomb) DamageHexByBlast(x, y, warhead);
  // A road keeps the hex from burning or collapsing under weapons numbered above 0, though the
  // crater damage above has already been applied.
  if (((flags & (kSecondaryRoad | kPavedRoad)) != 0 && weapon > 0) || warhead < 2) return;
  const bool burns = (stone && rules::Below(e + 40) < warhead) ||
                     (((flags & kTrees) != 0 || wooden) && rules::Below(e) < warhead);
  if (burns) {
    SetBurning(x, y, 36);
    gShowSmoke = 1;
    return;
  }
  if (warhead < 5) return;
  // Wood gives way more easily than stone: warhead 30 succeeds with 30 in 90 against wood and 30
  // in 150 against stone.
  if (!((stone && rules::Below(150) < warhead) || (wooden && rules::Below(90) < warhead))) return;
  if ((stone || wooden) && CanCollapse(x, y)) {
    AddSmokeToHex(x, y, stone ? 40 : 20);
    // Size 99 forces the last rubble stage, and the building flags must still be set for the right
    // rubble kind.
    DamageHexByBlast(x, y, kCollapseSize);
    CollapseBuilding(x, y, stone);
    WaitMessageDelay();
  }
  // Reached once the collapse roll succeeds, even if this building has no sprites to fall.
  CollapseNearbyBuildings(x, y, weapon);
}
