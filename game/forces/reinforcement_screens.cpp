// The prompts and messages of reinforcements and auxiliary units.
#include <algorithm>

#include "game/data/globals.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/auxiliaries.hpp"
#include "game/forces/reinforcements.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/prompts.hpp"
#include "game/shell/waits.hpp"

void EditReinforcementData(int unit) {
  if (unit < 0 || unit >= kMaxUnits) return;
  UnitRec& u = gUnit[unit];
  // The arrival hex is one byte per axis, so a position of -1 is stored as 255.
  u.ArrivalX = static_cast<std::uint8_t>(gLoc[unit].X & 0xFF);
  u.ArrivalY = static_cast<std::uint8_t>(gLoc[unit].Y & 0xFF);
  u.ArrivalChance = 100;
  const int turn = PromptNumber(kPaneMessage, "Reinforcement turn (Max 50, 0 clears) : ");
  // A turn below 1 clears the whole record and the cargo's turn, and the chance is not asked.
  if (turn < 1) {
    u.ReinforcementTurn = 0;
    u.ArrivalChance = 0;
    u.ArrivalX = 0;
    u.ArrivalY = 0;
    SetCargoReinforcementTurn(unit, 0);
    return;
  }
  u.ReinforcementTurn = static_cast<std::uint8_t>(std::min(turn, kMaxReinforcementTurn));
  // A chance is a percentage: answers above 100 mean a certain arrival.
  const int chance = PromptNumber(kPaneMessage, "Chance of arrival (10..100) : ");
  // Below 10 the 100 set above stays: 5 gives 100, 40 gives 40 and 150 gives 100.
  if (chance >= 10) u.ArrivalChance = static_cast<std::uint8_t>(std::min(chance, 100));
  // Passes on the stored turn, so cargo gets the capped value: an answer of 70 gives 50 for both.
  SetCargoReinforcementTurn(unit, u.ReinforcementTurn);
}

// The hex comes from the unit's arrival fields, which must still be set here. An off-map unit's
// text leaves the coordinates out.
void ShowReinforcementArrivalMessage(int unit) {
  const UnitRec& u = gUnit[unit];
  CentreMapOn(u.ArrivalX, u.ArrivalY, 1, u.Side);
  ClearMessagePane();
  gTextColours[0][kTextInkEntry] = 14;
  if (u.OffMapUnit != 0) {
    PrintAt(3, 3, "OFF MAP Reinforcement unit %s%d> %.15s arrives",
            FormatFormationLetters(u.FormationIndex), u.FormationPlace, u.Name);
  } else {
    PrintAt(3, 3, "Reinforcement unit %s%d> %.15s arrives at %d,%d",
            FormatFormationLetters(u.FormationIndex), u.FormationPlace, u.Name, u.ArrivalX,
            u.ArrivalY);
  }
  UpdateScreen();
  WaitMilliseconds(1000);
}

void ShowAuxiliaryNotice(int code) {
  ClearMessagePane();
  gfx8::Fill(gPane[kPaneMessage], 15);
  PrintAt(3, 3, "%s", AuxiliaryNoticeText(code));
  UpdateScreen();
  WaitMilliseconds(1000);
}
