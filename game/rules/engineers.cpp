// Engineers against obstacles at the end of a side's turn, and the end-of-turn upkeep of units.
#include <algorithm>

#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/random.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/computer_services.hpp"
#include "game/rules/movement_step.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/turn_flow.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/message_pauses.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/waits.hpp"
#include "platform/gfx8/buffers.hpp"

namespace {

using rules::Below;

// Lets a side's units work on mines, dragon's teeth and wire after its turn, and removes units
// left in deep water. The three clearing functions share one scheme: WorkHex picks the hex, men,
// experience and class give a work value, and random rolls lower the count kept in the obstacle
// object's Overlay. The grid says whether there is an obstacle and the object says how much, so
// both are cleared together when a path is open. OnMap guards the grids against the battle's map
// size and the array size.
bool OnMap(int x, int y) {
  return x >= 0 && y >= 0 && x < gMaxX && y < gMaxY && x < kMapWidthMax && y < kMapHeightMax;
}

bool ComputerActing() {
  return gComputerSide == 3 || gActiveSide == gComputerSide;
}

int CentringSide() {
  // While the computer acts, 2 is passed instead of the side whose view is shown.
  return ComputerActing() ? 2 : gMapViewSide;
}

// The action pane is cleared and the text goes to the message pane without a background.
void PrepareScreen() {
  if (gScreenWidth == 640) {
    DrawActionMenuFrame(kPaneScreen, 0, 0);
  } else if (gPane[kPaneScreen] != nullptr) {
    gfx8::Fill(gPane[kPaneScreen], 0);
  }
  gCurPane = kPaneMessage;
  gTextBackground = -1;
}

// The hex an engineer works on: the neighbour in its drawing direction when its own hex lacks
// the obstacle, else its own hex; other units work on their own hex.
void WorkHex(int unit, const HexLayer8& layer, int* x, int* y) {
  *x = gLoc[unit].X;
  *y = gLoc[unit].Y;
  if (!IsEngineerClass(static_cast<std::int16_t>(unit))) return;
  if (OnMap(*x, *y) && layer[*x][*y] != 0) return;
  // The neighbour can lie outside the map, so callers check OnMap before they read a grid there.
  StepHex(gLoc[unit].Heading, 1, *x, *y, x, y);
}

// The first object of the range on the hex that passes the test, or -1.
template <typename Test>
int FindObject(int first, int end, int x, int y, Test test) {
  // The end of the range is not included. Mines and wire share one range and are told apart by
  // Overlay: up to 1000 is a minefield, above that is wire.
  for (int object = first; object < end; ++object) {
    const LocRec& m = gLoc[object];
    if (m.X == x && m.Y == y && test(m.Overlay)) return object;
  }
  return -1;
}

bool CanWork(const UnitRec& u, int side, int unit) {
  // The map object's owner must match as well as the unit's side.
  return u.InPlay != 0 && u.Side == side && gLoc[unit].Owner == side && u.Status <= kStatusPinned;
}

bool IsFoot(const UnitRec& u) {
  return gClassKind[u.UnitClass] == 4;
}

}  // namespace

void EngineersClearMines(std::int16_t side) {
  PrepareScreen();
  for (int unit = 0; unit < gUnitCount && unit < kMaxUnits; ++unit) {
    UnitRec& u = gUnit[unit];
    if (u.InPlay == 0 || u.Side != side) continue;
    int x = 0;
    int y = 0;
    WorkHex(unit, gMine, &x, &y);
    if (!OnMap(x, y) || IsOutsidePlayArea(x, y) || gLoc[unit].Owner != side) continue;
    // Only mines that have been detected can be lifted.
    if (gMineDetect[x][y] != 1) continue;
    const bool tank = u.UnitClass == 36 || u.UnitClass == 37;
    if (!(tank || IsFoot(u)) || u.Status > kStatusPinned) continue;
    // Example: 8 men with experience 70 give 56, engineers 224, and 112 if they moved or are not
    // Ready. Classes 36 and 37 have a fixed value whatever their crew.
    int w = u.Men * u.Experience / 10;
    if (u.UnitClass == 36) {
      w = 250;
    } else if (u.UnitClass == 37) {
      w = 150;
    } else if (IsEngineerClass(static_cast<std::int16_t>(unit))) {
      w *= 4;
    }
    if (u.HexesMoved > 0 || u.Status != kStatusReady) w /= 2;
    const int field =
        FindObject(loc_slot::kMinefield, loc_slot::kBlast, x, y, [](int s) { return s <= 1000; });
    int mines = field >= 0 ? gLoc[field].Overlay : 0;
    int lifted = 0;
    while (w > 0 && mines > 0) {
      // Three rolls must succeed for each mine: work, morale and low suppression. The work value
      // halves after every try, successful or not, so 224 allows eight tries with falling chances.
      if (Below(w + 1) > Below(50) && Below(80) < u.Morale && Below(100) > u.Suppression) {
        --mines;
        ++lifted;
        // The sprite follows the tens of mines left and stops changing at 30 or more.
        gLoc[field].Sprite = static_cast<std::int16_t>(1426 + std::min(mines / 10, 3));
        gLoc[field].Overlay = static_cast<std::int16_t>(mines);
        // A thin field may be opened at once: with 4 mines left the chance is 6 in 10, with 0 it
        // is certain, and with 10 or more it cannot happen.
        if (Below(10) >= mines) {
          gMine[x][y] = 0;
          gMineDetect[x][y] = 0;
          mines = 0;
          RemoveMapObject(field);
        }
      }
      w /= 2;
    }
    // A unit that lifted nothing may set the field off: 50 mines give one chance in four, which a
    // further roll against experience can still prevent.
    if (Below(200) < mines && lifted == 0 && u.Experience < Below(100)) {
      ResolveMinefieldEntry(x, y, static_cast<std::int16_t>(unit));
    }
    CentreMapOn(x, y, 0, CentringSide());
    ClearMessagePane();
    if (lifted > 0) {
      if (mines == 0) {
        PrintAt(18, 4, "%.15s CLEARS A PATH THROUGH THE MINES", u.Name);
      } else if (lifted == 1) {
        PrintAt(18, 4, "%.15s CLEARS 1 MINE (%d)", u.Name, mines);
      } else {
        PrintAt(18, 4, "%.15s CLEARS %d MINES (%d)", u.Name, lifted, mines);
      }
      gComputerHooks.call_artillery_on_hex(x, y, 75, gActiveSide);
      UpdateScreenWith(kPaneScreen);
      WaitMilliseconds(2000);
      WaitMessageDelay();
      ClearMessagePane();
    }
  }
}

void EngineersClearDragonTeeth(std::int16_t side) {
  PrepareScreen();
  for (int unit = 0; unit < gUnitCount && unit < kMaxUnits; ++unit) {
    UnitRec& u = gUnit[unit];
    if (!CanWork(u, side, unit) || !IsEngineerClass(static_cast<std::int16_t>(unit))) continue;
    int x = 0;
    int y = 0;
    WorkHex(unit, gDragon, &x, &y);
    if (!OnMap(x, y) || gDragon[x][y] == 0) continue;
    int w = u.Men * u.Experience / 10;
    // These classes use fixed values instead of the men's work, and here class 37 is the stronger,
    // the reverse of mine clearing.
    if (u.UnitClass == 37) w = 300;
    if (u.UnitClass == 36) w = 100;
    if (u.HexesMoved > 0 || u.Status != kStatusReady) w /= 2;
    const int teeth_object =
        FindObject(loc_slot::kDragonTeeth, loc_slot::kDugIn, x, y, [](int) { return true; });
    int teeth = teeth_object >= 0 ? gLoc[teeth_object].Overlay : 0;
    int cleared = 0;
    while (w >= 1 && teeth >= 1) {
      if (Below(w + 1) > Below(50) && Below(100) > u.Suppression) {
        --teeth;
        ++cleared;
        LocRec& m = gLoc[teeth_object];
        m.Sprite = static_cast<std::int16_t>(teeth >= 10 ? 1423 + Below(2) : 1421 + Below(2));
        m.Overlay = static_cast<std::int16_t>(teeth);
        // The limit varies from 5 to 9, so fewer than 5 teeth always open the path, 8 do so one
        // time in five, and 9 or more never.
        if (teeth < Below(5) + 5) {
          gDragon[x][y] = 0;
          RemoveMapObject(teeth_object);
          teeth = 0;
        }
      }
      w /= 2;
    }
    CentreMapOn(x, y, 0, CentringSide());
    ClearMessagePane();
    if (cleared >= 2) {
      PrintAt(18, 4, "%.15s CLEARS %d DRAGON TEETH", u.Name, cleared);
    } else {
      PrintAt(18, 4, "%.15s CLEARS 1 DRAGONS TOOTH", u.Name);
    }
    if (cleared > 0) {
      gComputerHooks.call_artillery_on_hex(x, y, 75, gActiveSide);
      UpdateScreenWith(kPaneScreen);
      WaitMessageDelay();
      ClearMessagePane();
    }
  }
}

void EngineersClearWire(std::int16_t side) {
  PrepareScreen();
  for (int unit = 0; unit < gUnitCount && unit < kMaxUnits; ++unit) {
    UnitRec& u = gUnit[unit];
    if (!CanWork(u, side, unit)) continue;
    const bool engineer = IsEngineerClass(static_cast<std::int16_t>(unit));
    if (!engineer && !IsFoot(u)) continue;
    int x = 0;
    int y = 0;
    WorkHex(unit, gWire, &x, &y);
    if (!OnMap(x, y) || gWire[x][y] == 0) continue;
    int w = u.Men * u.Experience / 10;
    if (engineer) {
      w += u.UnitClass == 37 ? 85 : (u.UnitClass == 36 ? 60 : 40);
    } else {
      w /= 2;
    }
    if (Below(80) < u.Experience) w += 20;
    // Moving a single hex costs nothing here, unlike in the other two clearing functions.
    if (u.HexesMoved > 1 || u.Status != kStatusReady) w /= 2;
    // Keeps a small chance even for a unit whose work value came to 0.
    w = std::max(w, 1);
    const int wire =
        FindObject(loc_slot::kMinefield, loc_slot::kBlast, x, y, [](int s) { return s > 1000; });
    if (wire < 0) continue;
    // A single roll decides for the unit; there is no repeated try with a halved value as for
    // mines and teeth.
    if (Below(w + 1) <= Below(50)) continue;
    int strands = 1;
    if (u.UnitClass == 37) {
      // Class 37 takes a second strand in about three of four successes, and only then may
      // experience add a third.
      if (Below(99) >= 26) {
        ++strands;
        if (Below(99) < u.Experience) ++strands;
      }
    } else if (u.UnitClass == 36) {
      if (Below(99) > 50) ++strands;
    } else if (engineer && Below(99) < u.Experience / 2) {
      ++strands;
    }
    gLoc[wire].Overlay = static_cast<std::int16_t>(gLoc[wire].Overlay - strands);
    // The strands are Overlay less 1000. Three taken from 1003 leaves 1000, which would read as a
    // minefield, so the object has to go at that point.
    const bool gone = gLoc[wire].Overlay < 1001;
    if (gone) {
      gWire[x][y] = 0;
      RemoveMapObject(wire);
    }
    CentreMapOn(x, y, 0, CentringSide());
    ClearMessagePane();
    if (gone) {
      PrintAt(18, 4, "%.15s CLEARS A PATH THROUGH THE WIRE", u.Name);
    } else if (strands == 1) {
      PrintAt(18, 4, "%.15s CLEARS 1 STRAND OF WIRE", u.Name);
    } else {
      PrintAt(18, 4, "%.15s CLEARS %d STRANDS OF WIRE", u.Name, strands);
    }
    gComputerHooks.call_artillery_on_hex(x, y, 75, gActiveSide);
    UpdateScreen();
    WaitMilliseconds(2000);
    WaitMessageDelay();
  }
}

// Runs over the units of both sides each time a side's turn ends.
void EndTurnUpkeep() {
  for (int unit = 0; unit < gUnitCount && unit < kMaxUnits; ++unit) {
    UnitRec& u = gUnit[unit];
    if (u.UnitClass != 210 && u.UnitClass != 211) {
      for (int slot = 0; slot < 4; ++slot) {
        const WeaponCacheRec* w = rules::SlotWeapon(u, slot);
        if (w != nullptr && w->WeaponClass == 15) u.WeaponKnockedOut[slot] = 1;
      }
    }
    const int x = gLoc[unit].X;
    const int y = gLoc[unit].Y;
    // Passengers are passed over because DestroyUnit takes them along with their carrier. Units
    // that swim, are off the map or have move kind 7 cannot drown.
    if (u.InPlay == 0 || u.Status >= kStatusDestroyed || u.SwimSpeed != 0 || u.UnitClass == 239 ||
        u.CarriedBy != -1 || u.OffMapUnit != 0 || u.ReinforcementTurn != 0 || x <= 0 || y <= 0 ||
        !OnMap(x, y) || gClassMoveKind[u.UnitClass] == 7) {
      continue;
    }
    const BlockRec& b = gBlock[x][y];
    constexpr std::uint32_t kFooting =
        hex_flag::kWoodenBridge | hex_flag::kStoneBridge | hex_flag::kFord | hex_flag::kSwamp;
    // Ground at -2 or lower is deep enough to lose the unit, -1 is not; a bridge, ford or swamp on
    // the hex saves it.
    if ((b.HexFlags & hex_flag::kWater) != 0 && b.GroundHeight < -1 &&
        (b.HexFlags & kFooting) == 0) {
      DestroyUnit(static_cast<std::int16_t>(unit), -1);
      // DestroyUnit leaves the map object of hard targets in place, so it is removed here to leave
      // no wreck on the water.
      RemoveMapObject(unit);
    }
  }
}
