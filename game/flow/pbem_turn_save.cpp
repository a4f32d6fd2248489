// The battle flow's player-control flags and the PBEM save of a step.
#include "game/data/globals.hpp"
#include "game/data/pbem_passwords.hpp"
#include "game/data/pbem_security.hpp"
#include "game/data/save_container.hpp"
#include "game/flow/battle_flow.hpp"
#include "game/shell/main_menu.hpp"

std::uint8_t gSideIsComputer[2] = {0, 1};

void SavePbemFile(bool withPoints) {
  BlockList list = gPbemBlockList;
  if (withPoints) {
    AddBlockToList(60, list);  // gMoney2
    AddBlockToList(61, list);  // gSpent
  }
  SaveGameFile(kSavePbemGame, gCurrentSaveSlot, 0, &list);
}

void SavePbemTurn(int player, bool force) {
  if (!force && !IsPbemPasswordSet(1)) return;
  UpdatePbemCounters(gCurrentSaveSlot, player, 0, 0, -1);
  SavePbemFile(true);
}
