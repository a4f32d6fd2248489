// The unit panel and the turn status line of the message bar, and the quick card of a unit.
#include "game/forces/unit_panel.hpp"

#include <cstdio>
#include <cstring>

#include "game/data/class_tables.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/screen_kit.hpp"
#include "game/rules/shots_left.hpp"
#include "game/rules/spotting.hpp"
#include "game/rules/unit_selection.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/screen_present.hpp"
#include "platform/gfx8/buffers.hpp"

// Draws a unit's state as text in the message pane, and as a boxed card over the map pane.
// DrawUnitPanel chooses between the full panel, a short one for a unit of the other side, and a
// blank one. Printing goes to the pane selected in gCurPane, so the public functions save it,
// switch it and put it back. The full panel does more than read: it may clear the unit's target
// through DropLostTarget before printing it.
extern std::uint8_t gFormationOrders;

namespace {

constexpr int kInkText = 13, kInkDefault = 10, kInkWarning = 14, kInkAlarm = 15, kInkGood = 11,
              kInkSwim = 100;

// Parallel to kContactInk. Both are indexed by the command link, which DrawFullPanel caps at 2, so
// a higher link reads as In Contact.
const char* const kContactText[3] = {"  Out of Contact", "  Radio Contact", "  In Contact"};
const int kContactInk[3] = {kInkAlarm, kInkWarning, kInkGood};
const char* const kAltitudeText[3] = {"LANDED", "LOW ALTITUDE", "HIGH ALTITUDE"};
const char* const kMobilityName[8] = {"Foot",  "Wheel", "AT-Wheel", "Track",
                                      "Barge", "Boat",  "Amphib",   "Air"};

// While one of these codes is the target, the panel shows X in place of the shot counts. 1003 and
// 1004 are not in the set, so the counts stay visible for them.
bool IsMissionCode(int target) {
  return target == 1001 || target == 1002 || target == 1005 || target == 1006 || target == 1100;
}

bool IsHelicopterClass(int cls) {
  return cls == 53 || cls == 203 || cls == 204 || cls == 205 || cls == 221 || cls == 222;
}

int EnemiesSeen(int unit) {
  int count = 0;
  for (int other = 0; other < gUnitCount && other < kMaxUnits; ++other) {
    if (gUnit[other].InPlay != 0 && gUnit[other].Side != gUnit[unit].Side &&
        gLosList[unit * kMaxUnits + other] != 0) {
      ++count;
    }
  }
  return count;
}

// Drops a unit target that is gone, out of sight or hidden.
void DropLostTarget(int unit) {
  UnitRec& u = gUnit[unit];
  const int t = u.Target;
  if (t < 0 || t >= kMaxUnits) return;
  // Three separate reasons lose the target: a status from kStatusAbandoned up, a sight range above
  // 99, or a hidden location. The ranging shots are zeroed with it so that none carry over to the
  // next target.
  const bool gone =
      gUnit[t].Status > kStatusAbandoned - 1 ||
      GetLineOfSightRange(static_cast<std::int16_t>(unit), static_cast<std::int16_t>(t),
                          GetVisibilityRange(static_cast<std::int16_t>(unit))) > 99 ||
      gLoc[t].Hidden != 0;
  if (gone) {
    u.Target = -1;
    u.RangingShots = 0;
  }
}

bool MayMove(const UnitRec& u) {
  // Move kinds below kMoveWheeledArmoured need status 0 to move; the others still move at status
  // 1.
  const bool slow = gClassMoveKind[u.UnitClass] < kMoveWheeledArmoured;
  return slow ? u.Status == 0 : u.Status <= 1;
}

void DrawFullPanel(int unit) {
  UnitRec& u = gUnit[unit];
  if (gEditorMode == 0) {
    const int link = u.CommandLink > 2 ? 2 : u.CommandLink;
    SetInk(kContactInk[link]);
    PrintAt(116, 4, "%s", kContactText[link]);
    SetInk(kInkText);
  }
  char line[64];
  if (gFormationOrders != 0) {
    std::snprintf(line, sizeof line, "%s-ALL> %.15s ", FormatFormationLetters(u.FormationIndex),
                  u.Name);
  } else {
    std::snprintf(line, sizeof line, "%s%d>  %.15s ", FormatFormationLetters(u.FormationIndex),
                  u.FormationPlace, u.Name);
  }
  PrintAt(2, 4, "%s", line);
  SetInk(u.Status == 1 ? kInkWarning : (u.Status >= 2 ? kInkAlarm : kInkText));
  PrintAt(2, 14, "%s  ", FormatUnitStatus(unit, true));
  SetInk(kInkText);
  // A carried unit ends here: its target, shots, range and moves are not printed, and
  // DropLostTarget does not run for it.
  if (u.CarriedBy >= 0) {
    const int outer = FindOutermostCarrier(unit);
    if (outer >= 0) PrintAt(2, 24, "CARRIED BY: %.15s ", gUnit[outer].Name);
    return;
  }
  // The altitude test keeps the index into kAltitudeText within 0 to 2. Load and altitude share
  // the spot at 200,24, so when both apply they are joined in one line.
  const bool helicopter_text = u.IsAircraft != 0 && u.AltitudeMode >= 0 && u.AltitudeMode <= 2 &&
                               IsHelicopterClass(u.UnitClass);
  if (u.FirstPassenger >= 0) {
    char load[64];
    std::snprintf(load, sizeof load, "LOADED: %d (of %d)", GetPassengerWeight(unit),
                  GetCarryCapacity(unit));
    if (helicopter_text) {
      PrintAt(200, 24, "%s, %s", load, kAltitudeText[u.AltitudeMode]);
    } else {
      PrintAt(200, 24, "%s", load);
    }
  } else if (helicopter_text) {
    PrintAt(200, 24, "%s", kAltitudeText[u.AltitudeMode]);
  }
  if (gScenario.CurrentTurn == 0) return;
  // Has to run before the target is read: a target dropped here becomes -1, and the line falls
  // through to ENEMY SEEN.
  DropLostTarget(unit);
  const int t = u.Target;
  if (t == 1001 || t == 1004) {
    PrintAt(2, 24, "BOMBARD: %d,%d", u.TargetX, u.TargetY);
  } else if (t == 1002 || t == 1003) {
    PrintAt(2, 24, "SMOKE HEX: %d,%d", u.TargetX, u.TargetY);
  } else if (t >= 0 && t < kMaxUnits) {
    PrintAt(2, 24, "TARGET: %.15s", gUnit[t].Name);
  } else {
    PrintAt(2, 24, "ENEMY SEEN: %d", EnemiesSeen(unit));
  }
  // Builds one mark a slot, joined by colons: a dash for an empty or knocked-out slot, X under a
  // mission code, the count for an active weapon and a star for an inactive one. The order of the
  // tests matters: a knocked-out slot keeps its dash even under a mission code.
  char shots[48] = "SHOTS: ";
  for (int slot = 0; slot < 4; ++slot) {
    char mark[8];
    if (u.WeaponCacheIndex[slot] < 0 || u.WeaponKnockedOut[slot] != 0) {
      std::snprintf(mark, sizeof mark, "-");
    } else if (IsMissionCode(t)) {
      std::snprintf(mark, sizeof mark, "X");
    } else if (u.WeaponActive[slot] != 0) {
      std::snprintf(
          mark, sizeof mark, "%d",
          ComputeShotsLeft(static_cast<std::int16_t>(unit), static_cast<std::int16_t>(slot), 0));
    } else {
      std::snprintf(mark, sizeof mark, "*");
    }
    std::strncat(shots, mark, sizeof shots - std::strlen(shots) - 1);
    if (slot < 3) std::strncat(shots, ":", sizeof shots - std::strlen(shots) - 1);
  }
  PrintAt(200, 4, "%s", shots);
  // Each unit owns 25 bytes after a two-byte header, so unit 3 starts at 2 + 75 = 77. A nonzero
  // first byte replaces the range with the filter notice.
  const std::uint8_t* filter = gExtraBlock + 2 + unit * 25;
  if (filter[0] != 0) {
    SetInk(kInkWarning);
    PrintAt(300, 4, "RANGE: - Filtered");
    SetInk(kInkText);
  } else if (gRangeUnits == 0) {
    // One factor of 50 a hex serves yards and metres alike: a fire range of 12 prints as 600 in
    // both.
    PrintAt(300, 4, "RANGE: %u yards", u.FireRange * 50u);
  } else if (gRangeUnits == 1) {
    PrintAt(300, 4, "RANGE: %u metres", u.FireRange * 50u);
  } else {
    PrintAt(300, 4, "RANGE: %u hexes", static_cast<unsigned>(u.FireRange));
  }
  const bool may_move = MayMove(u);
  const int remaining = u.Speed - u.MovePointsUsed;
  const bool motorcycle = u.UnitClass == 49 || u.UnitClass == 187 || u.UnitClass == 188;
  // These three classes show their remaining moves at status 1 whatever MayMove says. The speed
  // test keeps the figure from going negative; when it fails, the branches below clamp to 0 or
  // print a dash.
  if (motorcycle && u.Status == 1 && u.Speed >= u.MovePointsUsed) {
    PrintAt(200, 14, "MOVES: %d :", remaining);
  } else if (may_move) {
    PrintAt(200, 14, "MOVES: %d :", remaining < 0 ? 0 : remaining);
  } else {
    PrintAt(200, 14, "MOVES: %s :", "-");
  }
  SetInk(kInkSwim);
  // The figure after the colon is the swim allowance, charged with the same points used: speed 12,
  // swim 4 and 6 points used print 6 and 0.
  if (u.SwimSpeed > 0) {
    const int swim = u.SwimSpeed - u.MovePointsUsed;
    PrintAt(265, 14, "%d", swim >= 0 && may_move ? swim : 0);
  } else if (may_move) {
    PrintAt(265, 14, "%d", 0);
  } else {
    PrintAt(265, 14, "-");
  }
  SetInk(u.Status >= 2 ? kInkAlarm : (u.Suppression > 1 ? kInkWarning : kInkText));
  PrintAt(300, 14, "SUPPRESSION: %d ", u.Suppression);
  SetInk(u.Damage > 0 ? kInkAlarm : kInkText);
  PrintAt(401, 14, "DAMAGE: %d", u.Damage);
  SetInk(kInkText);
}

}  // namespace

// Draws over the pane without clearing or presenting it. DrawUnitPanel fills the pane, so this
// text has to be drawn again after that call.
void DrawTurnStatusLine() {
  if (gPane[kPaneMessage] == nullptr) return;
  const std::int32_t saved_pane = gCurPane;
  const std::int16_t saved_background = gTextBackground;
  gCurPane = kPaneMessage;
  SetInk(kInkText);
  if (gEditorMode != 0) {
    PrintAt(2, 24, "Location: %.30s", gScenario.BattleLocation);
  } else {
    PrintAt(468, 4, " Turn %d ", gScenario.CurrentTurn);
  }
  PrintAt(468, 14, " Visibility %d ", gScenario.Visibility);
  PrintAt(468, 24, " Length %d ", gScenario.BattleLength);
  gTextBackground = saved_background;
  SetInk(kInkDefault);
  gCurPane = saved_pane;
}

// A unit number out of range still clears the pane, which is how -1 blanks the panel. gCurPane is
// restored on return, but gTextBackground stays at -1.
void DrawUnitPanel(int unit, int present) {
  if (gPane[kPaneMessage] == nullptr) return;
  const std::int32_t saved_pane = gCurPane;
  gCurPane = kPaneMessage;
  gTextBackground = -1;
  gfx8::Fill(gPane[kPaneMessage], 0);
  SetInk(kInkText);
  ClearMouseClicks();
  if (unit >= 0 && unit < kMaxUnits && gUnit[unit].InPlay != 0) {
    const UnitRec& u = gUnit[unit];
    if (u.Side == gActiveSide || gEditorMode != 0) {
      DrawFullPanel(unit);
    } else if (gLoc[unit].Hidden == 0) {
      PrintAt(2, 4, "%.15s\n", u.Name);
      PrintAt(2, 14, "%s\n", FormatUnitStatus(unit, true));
    }
  }
  if (present != 0) PresentScreen();
  SetInk(kInkDefault);
  gCurPane = saved_pane;
}

// Blocks until a key or a click. With a map pane, the box is drawn and waited on even for a hidden
// or invalid unit, whose text is left out.
void ShowUnitQuickCard(int unit) {
  ClearHexShading();
  KeepCursorWellInView();
  PaneHandle map = gPane[kPaneMap];
  if (map == nullptr) return;
  for (int y = 3; y <= 400; ++y) gfx8::DrawLine(map, 3, y, 260, y, 0, 0);
  gfx8::DrawLine(map, 3, 3, 260, 3, 0, 14);
  gfx8::DrawLine(map, 3, 400, 260, 400, 0, 14);
  gfx8::DrawLine(map, 3, 3, 3, 400, 0, 14);
  gfx8::DrawLine(map, 260, 3, 260, 400, 0, 14);
  const std::int32_t saved_pane = gCurPane;
  gCurPane = kPaneMap;
  if (unit >= 0 && unit < kMaxUnits && (gLoc[unit].Hidden == 0 || gEditorMode != 0)) {
    const UnitRec& u = gUnit[unit];
    const std::int16_t margin = gLeftMargin;
    gLeftMargin = 8;
    SetInk(kInkText);
    PrintAt(8, 100, "%.15s \n", u.Name);
    PrintAt(8, 108, "%s \n\n", FormatUnitStatus(unit, true));
    PrintAtCursor("WEAPON\n\n");
    for (int slot = 0; slot < 4; ++slot) {
      const int w = u.WeaponCacheIndex[slot];
      // A slot without a cached weapon still prints a row, so the list keeps four rows.
      if (w >= 0 && w < kWeaponCacheSize) {
        PrintAtCursor("%.15s \n", gWeaponCache[w].Name);
      } else {
        PrintAtCursor("  -                  \n");
      }
    }
    PrintAtCursor("\n\n");
    const int y = gTextCursorY;
    PrintAt(8, y, "Speed ");
    PrintAt(90, y, " %3d \n", u.Speed);
    PrintAt(8, y + 8, "Men ");
    PrintAt(90, y + 8, " %3d \n", u.Men);
    PrintAt(8, y + 16, "Size ");
    PrintAt(90, y + 16, " %3d \n", u.UnitSize);
    PrintAt(8, y + 24, "Cost ");
    PrintAt(90, y + 24, " %3d \n", u.Cost);
    PrintAt(8, y + 32, "Class ");
    PrintAt(90, y + 32, " %s \n\n", kMobilityName[gClassMoveKind[u.UnitClass] & 7]);
    SetInk(kInkWarning);
    PrintAt(12, y + 56, "\nPress I for more info\n");
    SetInk(kInkDefault);
    gLeftMargin = margin;
  }
  gCurPane = saved_pane;
  PresentScreen();
  WaitForKeyOrClick();
  // Clears the closing key so that later readers of gLastKey do not act on it as a command.
  gLastKey = 0;
  gTextBackground = 0;
  KeepCursorWellInView();
}
