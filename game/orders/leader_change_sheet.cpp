// The sheet shown when a leader is promoted after a battle.
#include "game/orders/leader_change_sheet.hpp"

#include "game/data/globals.hpp"
#include "game/data/pbem_passwords.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/screen_kit.hpp"
#include "game/orders/sheet_box.hpp"
#include "game/rules/rally.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/waits.hpp"

// Shows a promoted leader's ratings, kills and post in a box on the map pane for a second and a
// half, then returns without waiting for a key. The map pane becomes current even when nothing is
// drawn.
void ShowLeaderChangeSheet(std::int16_t leader, std::int16_t formation, std::int16_t unit,
                           int kind) {
  gCurPane = kPaneMap;
  if (unit < 0 || unit >= kMaxUnits || leader < 0 || leader >= kMaxLeaders) return;
  const UnitRec& u = gUnit[unit];
  // No sheet appears for a unit out of play or with an AuxStatus above 0, for kind 2, or while any
  // PBEM password is set.
  if (u.AuxStatus > 0 || u.InPlay == 0 || IsAnyPbemPasswordSet() || kind == 2) return;
  const LeaderRec& l = gLeader[leader];
  campaign_sheets::DrawSheetBox(200, 30, 340, 190);
  SetInk(10);
  // New lines start at gLeftMargin, so it is moved inside the box and restored before leaving.
  const std::int16_t margin = gLeftMargin;
  gLeftMargin = 208;
  PrintAt(208, 40, "LEADER PROMOTED\n");
  PrintAtCursor("Leader %u\n", static_cast<unsigned>(leader));
  PrintAtCursor("%s %.15s\n\n", LeaderRankName(leader), l.LeaderName);
  const struct {
    const char* label;
    int value;
  } ratings[] = {{"Rally", l.RallyRating},
                 {"Inf Command", l.InfantryCommand},
                 {"Art Command", l.ArtilleryCommand},
                 {"Arm Command", l.ArmourCommand}};
  for (const auto& r : ratings) {
    PrintAtCursor("%s", r.label);
    // The fixed column lines the values up whatever the label's length, while the cursor's y keeps
    // them on its row.
    PrintAt(310, gTextCursorY, " %d\n", r.value);
  }
  PrintAtCursor("Kills");
  PrintAt(310, gTextCursorY, " %d\n\n", static_cast<int>(l.Kills));
  // Units numbered from 200 up are named by formation alone, others by formation letters and
  // place.
  if (unit >= 200) {
    PrintAtCursor("Formation %s", FormatFormationLetters(formation));
  } else {
    PrintAtCursor("Unit %s%d", FormatFormationLetters(formation), u.FormationPlace);
  }
  gLeftMargin = margin;
  PresentScreen();
  WaitMilliseconds(1500);
  SetInk(10);
}
