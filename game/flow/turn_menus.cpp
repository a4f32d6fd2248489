// The turn menu, the deployment menu and the player-control menu of the battle flow.
#include <cctype>
#include <cstdint>
#include <string>

#include "game/ai/auto_deploy.hpp"
#include "game/ai/computer_turn.hpp"
#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/nation_flags.hpp"
#include "game/data/pbem_passwords.hpp"
#include "game/data/pbem_security.hpp"
#include "game/data/text_output.hpp"
#include "game/flow/battle_flow.hpp"
#include "game/flow/battle_scoring.hpp"
#include "game/forces/region_choice.hpp"
#include "game/orders/deployment.hpp"
#include "game/orders/orders_phase.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/phase_menu_layout.hpp"
#include "game/shell/phase_menus.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/slot_lists.hpp"
#include "game/shell/sound_effects.hpp"
#include "platform/clock/clock.hpp"
#include "platform/sal/sal.hpp"

using namespace phase_menu;

namespace {

constexpr int kUserCampaign = 3;
constexpr int kPasswordTries = 3;
constexpr int kMenuX = 256;

// The ink is a shared palette entry, so a colour stays in force for later text until the next
// call.
void Ink(int colour) {
  gTextColours[0][kTextInkEntry] = static_cast<std::uint8_t>(colour);
}

// Title and flag of the turn and deployment menus.
void DrawSideTitle(int side) {
  SetFont(gFontV1);
  Ink(10);
  PrintCentred(200, 60, 439, 70, "%s Player", NationOfSide(side));
  const bool sameNations = gScenario.SideNation[0] == gScenario.SideNation[1];
  UseScreenShapeFile("Icon0095.shp");
  // When both sides are the same nation, side 1 gets the second flag so that the two players can
  // be told apart.
  if (side == 1 && sameNations) {
    DrawShapeFrame(gPane[kPaneScreen], CurrentScreenShape(),
                   GetNationFlagIcon(kSecondFlagNation, 3), 320, 95);
  } else {
    DrawShapeFrame(gPane[kPaneScreen], CurrentScreenShape(),
                   GetNationFlagIcon(gScenario.SideNation[side & 1], 3), 317, 85);
  }
  // The flags come from their own shape file. Without this switch back, later drawing from the
  // current screen shape would still use the flag file.
  UseScreenShapeFile("battle.shp");
}

// The password line of a side that proved its password; the password itself is never kept, so
// the line shows its marker.
void DrawPasswordLine() {
  Ink(10);
  PrintAt(270, 400, "PASSWORD: %s", "*********");
}

// The id is what PollMenuInput hands to the menu's handler, so it must match the number tested
// there. Label and help pass through "%s", so a percent sign in them is printed as it stands.
void AddButton(int id, int y, const char* label, const char* help) {
  AddShapeTextButton(&gScreenMenu, id, kMenuX, y, Sheet(), 253, "%s", label);
  SetButtonHelp(static_cast<std::int16_t>(id), "%s", help);
}

// Up to three prompts for the side's password; true at the first right one.
bool ProvePassword(int side) {
  for (int attempt = 0; attempt < kPasswordTries; ++attempt) {
    if (AskPlayerPassword(side)) return true;
    // Once the platform layer is down no further prompt is shown, and the password counts as not
    // given.
    if (!sal::SalIsUp()) return false;
  }
  return false;
}

// EXIT GAME: true when the player confirms; the battle is then over.
bool ConfirmExit(const char* question) {
  // Cleared before the question, so answering no also removes a mark left by an earlier exit.
  // After a yes, this flag is what makes ScoreBattle return without scoring.
  gGameExited = 0;
  Ink(240);
  const bool yes = AskYesNo(question);
  Ink(10);
  if (!yes) return false;
  gScenario.CurrentTurn = 99;
  gQuitBattle = 1;
  gSpecialBattle = 0;
  gGameExited = 1;
  return true;
}

// SAVE GAME of the turn and deployment menus.
void SaveFromMenu() {
  if (IsAnyPbemPasswordSet()) {
    const int popUp =
        ShowMenuPopUp("Email Games are auto-saved.  Press any key to continue playing...");
    WaitForKeyOrClick();
    // Drops the key that closed the notice, so it is not left behind as input for the menu.
    gLastKey = 0;
    if (popUp >= 0) CloseExtraPane(popUp);
    return;
  }
  RunSaveGameList(false);
}

// With a PBEM password set, START TURN is the only button, so the player can neither skip the
// orders nor leave from here. The ids belong to this menu alone: 5 is EXIT GAME here but SAVE GAME
// in the deployment menu.
void DrawTurnMenu(int side, const PictureRows& pictures, bool proven) {
  DrawPhaseMenuBase(240, pictures);
  DrawSideTitle(side);
  SetFont(gFontV1);
  AddButton(2, 144, "START TURN", "Go to Map - Give Orders to Units\n");
  if (!IsAnyPbemPasswordSet()) {
    AddButton(3, 186, "SAVE GAME", "Save the Game in Progress\n");
    AddButton(4, 228, "QUIT ORDERS", "End the Orders Phase - Go to the Execution Phase\n");
    AddButton(5, 336, "EXIT GAME", "Exit the Game and go to the Start Menu\n");
  }
  if (proven) DrawPasswordLine();
  SetFont(gStdFont);
  UpdateScreenWith(kPaneScreen);
}

void DrawDeployMenu(int side, const PictureRows& pictures, bool proven) {
  DrawPhaseMenuBase(240, pictures);
  DrawSideTitle(side);
  SetFont(gFontV1);
  // The user campaign offers no automatic deployment, so its units are placed by hand.
  if (gCampNum != kUserCampaign) {
    AddButton(2, 108, "AUTO DEPLOY", "Your units will be deployed by the computer\n");
  }
  AddButton(3, 150, "HUMAN DEPLOY", "Go to Map - Deploy Your Units\n");
  AddButton(6, 192, "QUIT DEPLOY", "Quit the Deploy Phase - Start the Game\n");
  if (!IsAnyPbemPasswordSet()) AddButton(5, 234, "SAVE GAME", "Save the Game in Progress\n");
  AddShapeTextButton(&gScreenMenu, 11, kMenuX, 414, gMenuBut1, 0, "Mission");
  SetButtonHelp(11, "Show Mission Data");
  AddButton(7, 336, "EXIT GAME", "Exit the Game and go to the Start Menu\n");
  if (proven) DrawPasswordLine();
  SetFont(gStdFont);
  UpdateScreenWith(kPaneScreen);
}

// Shared by both ways out of the menu loop. Waiting clicks are cleared so that the one that ended
// the menu does not act on the next screen.
void EndPhaseMenu() {
  gCurPane = kPaneScreen;
  CloseMenu(&gScreenMenu);
  ClearMouseClicks();
  ClearMenuList();
}

}  // namespace

namespace {

// What a handler asks of the loop: kNone keeps polling, kRedraw rebuilds the menu after another
// screen or prompt has covered it, and kEnd leaves it.
enum class MenuStep { kNone, kRedraw, kEnd };

// The loop of the turn and deployment menus. At its first drawing a side with a password (its
// field of gEmail or its verifier set) must give it (three tries); false when it did not, and
// nothing was done. `act` handles a button.
template <typename Draw, typename Act>
bool RunSideMenuLoop(int side, Draw draw, Act act) {
  const CyclingPause pause;
  // Picked once and passed to every drawing, so the pictures stay the same when the menu is
  // redrawn.
  const PictureRows pictures = PickPictureRows();
  bool proven = false;
  if (PbemSideIsLocked(side)) {
    // The menu is drawn behind the prompt without its password line, which appears only once the
    // password has been proved.
    draw(pictures, false);
    if (!ProvePassword(side)) {
      EndPhaseMenu();
      return false;
    }
    proven = true;
  }
  bool redraw = true;
  for (;;) {
    sal::SalPumpStep();
    sal::SalIdle(5);
    if (redraw) {
      draw(pictures, proven);
      redraw = false;
    }
    const int id = PollMenuInput(1);
    UpdateHoverHelp(0, 0);
    // Checked before the handler runs, so no button is acted on after the platform layer has gone
    // down. The function still returns true in that case, because false is kept for a password
    // that was not given.
    if (!sal::SalIsUp()) break;
    const MenuStep step = act(id);
    if (step == MenuStep::kEnd) break;
    if (step == MenuStep::kRedraw) redraw = true;
    PresentScreen();
  }
  EndPhaseMenu();
  return true;
}

}  // namespace

// Gives one side its orders phase and returns false only when the side failed its password. A
// confirmed EXIT GAME also returns true, so a caller has to look at gGameExited or gQuitBattle to
// tell the two apart.
bool RunTurnMenu(int side) {
  side &= 1;
  gMapViewSide = static_cast<std::uint8_t>(side);
  ClearMenuList();
  StartMusic();
  bool passed = true;
  // A gComputerSide of 0 or 1 means one human against the computer. From turn 2 on there is nobody
  // to hide the screen from, so the orders phase opens at once without the menu or its password
  // check.
  if ((gComputerSide == 0 || gComputerSide == 1) && gScenario.CurrentTurn >= 2) {
    RunOrdersPhase(static_cast<std::int16_t>(side));
  } else {
    passed = RunSideMenuLoop(
        side,
        [side](const PictureRows& pictures, bool proven) { DrawTurnMenu(side, pictures, proven); },
        [side](int id) {
          if (id == 2) {
            SetTopLine();
            if (IsAnyPbemPasswordSet()) {
              // The counters are restored, updated and saved before the orders phase opens, so
              // stopping the program during the orders cannot skip these steps. SavePbemTurn with
              // false writes a file only when side 1 has a password.
              RestorePbemCounters(gCurrentSaveSlot);
              UpdatePbemCounters(gCurrentSaveSlot, side, 1, 0, -1);
              SavePbemTurn(side, false);
            }
            RunOrdersPhase(static_cast<std::int16_t>(side));
            // Leaving the orders phase without finishing it brings the menu back. QUIT ORDERS ends
            // the menu without opening the phase at all.
            return gOrdersPhaseDone != 0 ? MenuStep::kEnd : MenuStep::kRedraw;
          }
          if (id == 3) {
            SaveFromMenu();
            return MenuStep::kRedraw;
          }
          if (id == 4) return MenuStep::kEnd;
          if (id == 5) {
            return ConfirmExit("DO YOU REALLY WANT TO END THE GAME?  Y/N ") ? MenuStep::kEnd
                                                                            : MenuStep::kRedraw;
          }
          return MenuStep::kNone;
        });
  }
  // The map pane is wiped after the turn so that this side's view does not stay there for the next
  // player. After a failed password the orders phase never ran, and the pane is left alone.
  if (passed) gfx8::Fill(gPane[kPaneMap], 0);
  StopMusic();
  return passed;
}

// Keeps returning to the menu after each visit to the map, so a side can deploy in several goes
// until QUIT DEPLOY or a confirmed exit. As in the turn menu, false means a failed password and an
// exit returns true.
bool RunDeployMenu(int side) {
  side &= 1;
  gMapViewSide = static_cast<std::uint8_t>(side);
  return RunSideMenuLoop(
      side,
      [side](const PictureRows& pictures, bool proven) { DrawDeployMenu(side, pictures, proven); },
      [side](int id) {
        if (id == 2 || id == 3) {
          // Automatic deployment is followed by the same deployment screen as HUMAN DEPLOY, which
          // then opens on the computer's placement.
          if (id == 2) AutoDeploySide(static_cast<std::int16_t>(side));
          std::int32_t cx = 0, cy = 0;
          GetCentringOffsets(&cx, &cy);
          // The text pane is set again from the current centring offsets each time, just before
          // the deployment screen opens.
          SetMainTextPane(cx + 66, cy + 4, cx + 572, cy + 20);
          RunDeploymentPhase(static_cast<std::int16_t>(side));
          return MenuStep::kRedraw;
        }
        if (id == 5) {
          SaveFromMenu();
          return MenuStep::kRedraw;
        }
        if (id == 6) return MenuStep::kEnd;
        if (id == 7) {
          return ConfirmExit("DO YOU REALLY WANT TO END THE GAME ? Y/N ") ? MenuStep::kEnd
                                                                          : MenuStep::kRedraw;
        }
        if (id == 11) {
          ShowMissionSummary(side);
          return MenuStep::kRedraw;
        }
        return MenuStep::kNone;
      });
}

namespace {

// Indexed by the computer flags, with side 0 as bit 0 and side 1 as bit 1. No computer gives 2,
// side 0 alone gives 0, side 1 alone gives 1, and both give 3. The default of a human against a
// computer side 1 is index 2 and so yields 1.
constexpr int kComputerSideOfFlags[4] = {2, 0, 1, 3};

void DrawPlayerControl() {
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  OpenMenu(&gScreenMenu);
  DrawBackgroundShape("BIGLCD2.Shp");
  UseScreenShapeFile("BATTLE.SHP");
  ClearButtonHelp();
  gCurPane = kPaneScreen;
  gTextBackground = -1;
  gLeftMargin = 230;
  gMinButtonWidth = 180;
  InitMenu(&gScreenMenu, 230, 90, 0, "");
  SetFont(gFontV1);
  Ink(242);
  PrintAt(67, 110, "SET PLAYER CONTROL");
  SetFont(gStdFont);
  for (int p = 0; p < 2; ++p) {
    const int y = 186 + 100 * p;
    const char* nation = NationOfSide(p);
    Ink(118);
    PrintAt(115, 170 + 100 * p, "%s", p == 0 ? "PLAYER 1" : "PLAYER 2");
    PrintCentred(115, 160 + 100 * p, 160, 170 + 100 * p, "%s", nation);
    // Frame 7 shows a computer player and frame 6 a human one. The hot area added below covers
    // this picture, and clicking it switches the player.
    DrawShapeFrame(gPane[kPaneScreen], Sheet(), gSideIsComputer[p] != 0 ? 7 : 6, 130, y);
    DrawShapeFrame(gPane[kPaneScreen], Sheet(), GetNationFlagIcon(gScenario.SideNation[p], 1), 75,
                   y);
    const int id = p == 0 ? 180 : 182;
    AddHotArea(&gScreenMenu, id, 130, y, 200, y + 28);
    // Player 2's area stays in place in a campaign but only explains itself in the help line. The
    // menu loop is what ignores the click.
    if (p == 1 && gCamp != 0) {
      SetButtonHelp(static_cast<std::int16_t>(id), "%s",
                    "This Option is NOT AVAILABLE in Campaign Games");
    } else {
      SetButtonHelp(static_cast<std::int16_t>(id), "%s %s",
                    gSideIsComputer[p] != 0 ? "Computer" : "Human", nation);
    }
  }
  AddShapeTextButton(&gScreenMenu, 199, 447, 396, Sheet(), 8, "Continue");
  SetButtonHelp(199, "Continue with this Set Up");
  Ink(10);
  UpdateScreenWith(kPaneScreen);
}

}  // namespace

// Lets the players choose who plays each side, then sets the flow state that follows from the
// choice. Two humans starting a scenario at turn 0 go through the PBEM password set-up, and the
// other cases clear the PBEM start flag.
void RunPlayerControlMenu(int origin) {
  ClearButtonHelp();
  ClearMenuList();
  ClearMouseClicks();
  DrawTiledBackground(0);
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  // Choices made earlier are taken up again. Without them, side 0 starts as human and side 1 as
  // computer.
  if (gEmail.PlayerControlSet != 0) {
    gComputerSide = gEmail.ComputerSide;
    gSideIsComputer[0] = gEmail.Player1Computer;
    gSideIsComputer[1] = gEmail.Player2Computer;
  } else {
    gSideIsComputer[0] = 0;
    gSideIsComputer[1] = 1;
  }
  auto computerSide = [] {
    return static_cast<std::int16_t>(kComputerSideOfFlags[(gSideIsComputer[0] != 0 ? 1 : 0) |
                                                          (gSideIsComputer[1] != 0 ? 2 : 0)]);
  };
  // Worked out again from the two flags, so they decide even when a stored ComputerSide was just
  // loaded. The same call must follow each change of a flag.
  gComputerSide = computerSide();

  const CyclingPause pause;
  bool redraw = true;
  for (;;) {
    sal::SalPumpStep();
    sal::SalIdle(5);
    if (redraw) {
      DrawPlayerControl();
      redraw = false;
    }
    const int id = PollMenuInput(1);
    UpdateHoverHelp(0, 0);
    if (id == 199 || !sal::SalIsUp()) break;
    // In a campaign only side 0 can be switched.
    if (id == 180 || (id == 182 && gCamp == 0)) {
      std::uint8_t& flag = gSideIsComputer[id == 180 ? 0 : 1];
      flag = flag != 0 ? 0 : 1;
      gComputerSide = computerSide();
      redraw = true;
    }
    PresentScreen();
  }
  CloseMenu(&gScreenMenu);
  ClearMouseClicks();
  ClearMenuList();

  // A scenario carries no deployment choice of its own that matches the players just chosen:
  // the computer deploys the sides it plays, the players deploy theirs.
  if (origin == -11) {
    // The variable is addressed as one byte a side, 1 where the computer deploys.
    auto* deploy = reinterpret_cast<std::uint8_t*>(&gCompDeploy);
    deploy[0] = gSideIsComputer[0] != 0 ? 1 : 0;
    deploy[1] = gSideIsComputer[1] != 0 ? 1 : 0;
  }

  const bool bothHuman = gSideIsComputer[0] == 0 && gSideIsComputer[1] == 0;
  if (!bothHuman || gScenario.CurrentTurn != 0 || origin != -11) {
    gPbemState.StartFlag = 0;
    // Two humans at turn 0 who did not come from a scenario go on to side 1's purchase.
    if (bothHuman && gScenario.CurrentTurn == 0) gScenario.BattleFlowState = kFlowBuySide1;
  } else {
    gPbemState.StartFlag = 1;
    // Set before the save list opens, so that a game saved there resumes at the first PBEM step.
    // If side 0 sets no password, the state is replaced and play starts directly with side 0's
    // turn.
    gScenario.BattleFlowState = kFlowPbemFirstSave;
    RunSecurityMenu(0);
    if (IsPbemPasswordSet(0)) {
      UpdatePbemCounters(gCurrentSaveSlot, 0, 0, 0, -1);
      RunSaveGameList(true);
    } else {
      gScenario.BattleFlowState = kFlowSide0Turn;
    }
  }
  // Remembered so that the next call opens with these choices instead of the default.
  gEmail.ComputerSide = gComputerSide;
  gEmail.Player1Computer = gSideIsComputer[0];
  gEmail.Player2Computer = gSideIsComputer[1];
  gEmail.PlayerControlSet = 1;
  DrawTiledBackground(0);
}
