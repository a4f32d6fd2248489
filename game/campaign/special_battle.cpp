// Special battles of a generated campaign: the enemy's counter-attack (kind 1) or the pursuit of a
// beaten enemy (kind 2) fought at once after a battle, and the screen that explains them and the
// campaign's other fixed notices.
#include <cstdio>

#include "game/campaign/campaign_setup.hpp"
#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/data/random.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/text_pager.hpp"
#include "platform/clock/clock.hpp"
#include "platform/sal/sal.hpp"

std::uint8_t gSpecialBattlePending = 0;

namespace {

constexpr std::int16_t kCounterAttack = 1;
constexpr std::int16_t kPursuit = 2;
constexpr int kLeadUnitLostNotice = 99;
constexpr int kDoNotAttack = 2;
constexpr std::uint8_t kAdvance = 1;
constexpr std::uint8_t kDelay = 2;
// This value matches no button, so a caller comparing the answer with kDoNotAttack treats a closed
// window as not having declined.
constexpr int kEscapeId = 9999;

// Writes the kind to gSpecialBattle and to the scenario's byte together, so that the two agree.
void SetSpecialBattle(std::int16_t kind) {
  gSpecialBattle = kind;
  gScenario.SpecialBattleByte = static_cast<std::uint8_t>(kind);
}

void AddButton(int id, int y, const char* label, const char* help) {
  AddShapeTextButton(&gScreenMenu, id, 270, y, gMenuBut1, 5, "%s", label);
  SetButtonHelp(static_cast<std::int16_t>(id), "%s", help);
}

}  // namespace

// Decides whether a special battle comes next and returns 1 if so. It leaves the kind in
// gSpecialBattle and each side's mission in gScenario.
std::uint8_t RollSpecialBattle() {
  // Two special battles never follow each other.
  if (gSpecialBattle > 0) {
    gSpecialBattle = 0;
    return 0;
  }
  // The byte is read as signed, so 255 counts as -1 and takes the early exit below, just as 0
  // does.
  const int difficulty = static_cast<std::int8_t>(gScenario.CampaignByte475);
  if (difficulty <= 0) {
    SetSpecialBattle(0);
    return 0;
  }
  // The bonus is added to a base of 10. Difficulty 1 gives 12 chances in 100, difficulty 2 gives
  // 15, and anything higher falls back to 10.
  const int bonus = difficulty == 1 ? 2 : difficulty == 2 ? 5 : 0;
  if (RandomBelow(100) < bonus + 10) {
    SetSpecialBattle(RandomBelow(100) < 40 ? kCounterAttack : kPursuit);
    // Only the pursuit screen has a button with this id, so a counter-attack cannot be declined.
    if (ShowSpecialBattleScreen(gSpecialBattle) == kDoNotAttack) {
      SetSpecialBattle(0);
      return 0;
    }
  }
  // Side 0 is the player. In a counter-attack the player delays while the enemy advances, and in a
  // pursuit the roles are swapped. If the roll failed, neither branch runs and the missions stay
  // as they were.
  if (gSpecialBattle == kCounterAttack) {
    gScenario.SideMission[0] = kDelay;
    gScenario.SideMission[1] = kAdvance;
  } else if (gSpecialBattle == kPursuit) {
    gScenario.SideMission[0] = kAdvance;
    gScenario.SideMission[1] = kDelay;
  }
  gScenario.SpecialBattleByte = static_cast<std::uint8_t>(gSpecialBattle);
  return gSpecialBattle > 0 ? 1 : 0;
}

// Shows the notice for the kind, waits for a button and returns its id. A kind outside 1 to 9 and
// 99 draws nothing, clears the special battle state and returns 1, the same answer as Attack or
// Continue.
int ShowSpecialBattleScreen(int kind) {
  if ((kind < 1 || kind > 9) && kind != kLeadUnitLostNotice) {
    gSpecialBattlePending = 0;
    gSpecialBattle = 0;
    return 1;
  }
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  CloseMenu(&gScreenMenu);
  ClearMouseClicks();
  gCurPane = kPaneScreen;
  gTextBackground = -1;
  DrawBackgroundShape("BIGLCD2.Shp");
  SetFont(gFont1);
  gTextColours[0][kTextInkEntry] = 40;
  char path[40];
  // The number is padded to two digits, so kind 1 reads spec01.txt and the lead unit notice reads
  // spec99.txt.
  std::snprintf(path, sizeof path, "scenarios\\spec%.2d.txt", kind);
  ShowTextFilePage(path, 120, 90, 520, 340, 0, 0);
  gCurPane = kPaneScreen;
  OpenMenu(&gScreenMenu);
  ClearButtonHelp();
  InitMenu(&gScreenMenu, 124, 378, -1, "");
  gTextColours[0][kTextInkEntry] = 118;
  PrintAt(260, 50, "SPECIAL BATTLE");
  SetFont(gFontV1);
  if (kind == kPursuit) {
    AddButton(1, 390, "Attack", "Attack now without refit");
    AddButton(kDoNotAttack, 420, "Do not attack", "Refit your forces");
  } else {
    AddButton(1, 420, "Continue", "Fight the next battle");
  }
  SetDefaultTextColours();
  UpdateScreenWith(kPaneScreen);

  // An id of -1 means that nothing has been pressed yet. The loop keeps pumping events and
  // presenting the screen until a button answers or the window goes away.
  int id = -1;
  while (id == -1) {
    sal::SalPumpStep();
    sal::SalIdle(5);
    id = PollMenuInput(1);
    UpdateHoverHelp(0, 0);
    if (id == -1 && !sal::SalIsUp()) id = kEscapeId;  // the window closed
    PresentScreen();
  }
  CloseMenu(&gScreenMenu);
  ClearMenuList();
  return id;
}
