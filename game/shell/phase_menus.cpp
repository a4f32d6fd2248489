#include "game/shell/phase_menus.hpp"

#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "game/data/button_help.hpp"
#include "game/data/data_services.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/pbem_passwords.hpp"
#include "game/data/pbem_security.hpp"
#include "game/data/random.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/list_pictures.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/palette_cycling.hpp"
#include "game/shell/phase_menu_layout.hpp"
#include "game/shell/prompts.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/waits.hpp"
#include "platform/clock/clock.hpp"
#include "platform/gfx8/shape_frames.hpp"
#include "platform/sal/sal.hpp"

std::uint8_t gQuitBattle = 0;

namespace phase_menu {

constexpr int kPbemCampaign = 5;                     // gCampNum of a PBEM campaign
constexpr int kEditLength = kPasswordMaxLength + 1;  // EditTextLine keeps maxLength - 1

ShapeHandle Sheet() {
  if (gScreenShapeFile == nullptr || gScreenShapeLength <= 0) return {};
  return {static_cast<const std::uint8_t*>(gScreenShapeFile),
          static_cast<std::size_t>(gScreenShapeLength)};
}

const char* NationOfSide(int side) {
  if (gDataServices.NationShortName == nullptr || (side != 0 && side != 1)) return "";
  const char* name = gDataServices.NationShortName(gScenario.SideNation[side]);
  return name != nullptr ? name : "";
}

bool IsTournamentSide1(int side) {
  return side == 1 && gScenario.SecurityWord[1] == kTournamentMark;
}

// Overwrites a buffer that held a typed password.
void Wipe(char* buffer, std::size_t size) {
  volatile char* p = buffer;
  for (std::size_t i = 0; i < size; ++i) p[i] = 0;
}

void SetTopLine() {
  std::int32_t cx = 0, cy = 0;
  GetCentringOffsets(&cx, &cy);
  SetMainTextPane(cx + 66, cy + 4, cx + 572, cy + 20);
}

// Frames a rectangle of the centred design (pane 5 coordinates) in a colour.
void FrameRect(int x0, int y0, int x1, int y1, int colour) {
  PaneHandle screen = gPane[kPaneScreen];
  gfx8::DrawLine(screen, x0, y0, x1, y0, 0, colour);
  gfx8::DrawLine(screen, x0, y1, x1, y1, 0, colour);
  gfx8::DrawLine(screen, x0, y0, x0, y1, 0, colour);
  gfx8::DrawLine(screen, x1, y0, x1, y1, 0, colour);
}

// The pop-up pane of these menus, filled and framed; -1 when no extra pane is free.
int OpenMenuPopUp() {
  std::int32_t cx = 0, cy = 0;
  GetCentringOffsets(&cx, &cy);
  const int pane = OpenExtraPane(cx + 190, cy + 41, cx + 450, cy + 55);
  if (pane < 0) return -1;
  gfx8::Fill(gPane[pane], 15);
  FrameRect(190, 41, 450, 55, 14);
  return pane;
}

void PrintInPane(int pane, const char* text, bool centred, int x, int y) {
  const int saved = gCurPane;
  const FontHandle font = gCurFont;
  SetFont(gStdFont);
  gCurPane = pane;
  gTextBackground = -1;
  if (centred) {
    PrintCentred(1, 1, 260, 12, "%s", text);
  } else {
    PrintAt(x, y, "%s", text);
  }
  SetFont(font);
  gCurPane = saved;
}

// Opens the pop-up with a message left on it; the caller closes it.
int ShowMenuPopUp(const char* text) {
  const int pane = OpenMenuPopUp();
  if (pane < 0) return -1;
  PrintInPane(pane, text, true, 0, 0);
  UpdateScreenWith(kPaneScreen);
  return pane;
}

PictureRows PickPictureRows() {
  PictureRows rows;
  rows.left = RandomBelow(kListPictureRows);
  do {
    rows.right = RandomBelow(kListPictureRows);
  } while (rows.right == rows.left);
  return rows;
}

// The layout every phase menu starts from: centred panes, the console background, the battle
// button sheet, the menu at menuX, 90 and the picture columns. Leaves pane 5 current. On a screen
// larger than the console, the map the screen showed before gives way to the tiled background
// round it.
void DrawPhaseMenuBase(int menuX, const PictureRows& pictures) {
  if (gScreenWidth > 640 || gScreenHeight > 480) DrawTiledBackground(0);
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  SetMainTextPane(cx + 66, cy + 4, cx + 572, cy + 20);
  UseScreenShapeFile("battle.shp");
  DrawBackgroundShape("BIGLCD2.Shp");
  gTextBackground = -1;
  gCurPane = kPaneScreen;
  OpenMenu(&gScreenMenu);
  InitMenu(&gScreenMenu, menuX, 90, 0, "");
  const int ys[3] = {95, 195, 295};
  for (int i = 0; i < 3; ++i) {
    ShowPictureAt(gListPictureTable[pictures.left][i], cx + 50, cy + ys[i]);
    ShowPictureAt(gListPictureTable[pictures.right][i], cx + 430, cy + ys[i]);
  }
  gCurPane = kPaneScreen;
}

// The password box: the side's password as one "*" a character.
void DrawPasswordBox(int shownLength) {
  std::int32_t cx = 0, cy = 0;
  GetCentringOffsets(&cx, &cy);
  const int pane = OpenExtraPane(cx + 170, cy + 400, cx + 470, cy + 414);
  if (pane < 0) return;
  gfx8::Fill(gPane[pane], 1);
  FrameRect(170, 400, 470, 414, 8);
  const int saved = gCurPane;
  gCurPane = pane;
  gTextColours[0][kTextInkEntry] = 13;
  const std::string stars(static_cast<std::size_t>(shownLength), '*');
  PrintCentred(0, 0, 300, 14, "PASSWORD: %s", stars.c_str());
  gTextColours[0][kTextInkEntry] = 10;
  gCurPane = saved;
  CloseExtraPane(pane);
}

// Pops up `message`, then edits a new password for the side on pane 4 (at most 9 characters,
// shown as "*"). Returns the length of the password now set (0 when none was typed).
int EditSidePassword(int side, const char* message) {
  const int popUp = ShowMenuPopUp(message);
  gfx8::Fill(gPane[kPaneTopLine], 12);
  const int saved = gCurPane;
  gCurPane = kPaneTopLine;
  gLastKey = 0;
  char typed[kEditLength + 6] = {};
  EditTextLine(kPaneTopLine, typed, 1, kEditLength, 3, 3, 1);
  const int length = static_cast<int>(strnlen(typed, kPasswordMaxLength));
  const bool set = SetPbemPassword(side, std::string_view(typed, static_cast<std::size_t>(length)));
  Wipe(typed, sizeof typed);
  gCurPane = saved;
  if (popUp >= 0) CloseExtraPane(popUp);
  return set && IsPbemPasswordSet(side) ? length : 0;
}

// The end of the security and password screens.
void EndSecurityScreen() {
  SetMainTextPane(66, 9, 454, 24);
  gfx8::DrawFrame(gPane[kPaneScreen], gActMenu, 3, 0, 0);  // the action-menu frame, not shown
  gCurPane = kPaneScreen;
  CloseMenu(&gScreenMenu);
  ClearMouseClicks();
  ClearMenuList();
}

// Asks a Y/N question on pane 4; true for "y".
bool AskYesNo(const char* question) {
  gfx8::Fill(gPane[kPaneTopLine], 12);
  const int saved = gCurPane;
  gCurPane = kPaneTopLine;
  gTextBackground = -1;
  PrintAt(16, 2, "%s", question);
  gCurPane = saved;
  UpdateScreenWith(kPaneScreen);
  WaitForKeyOrClick();
  const int key = std::tolower(gLastKey);
  gLastKey = 0;
  gfx8::Fill(gPane[kPaneTopLine], 0);
  return key == 'y';
}

enum class Answer { kRight, kWrong, kEmpty };

// The password prompt. An empty answer (ESC empties the line) shows no "wrong password" when
// `emptyIsWrong` is clear, so that the caller can offer a way out.
Answer AskPassword(int side, bool emptyIsWrong) {
  const char* nation = NationOfSide(side);
  const int popUp = OpenMenuPopUp();
  if (popUp >= 0) {
    const std::string text = std::string(nation) + " player enter your password";
    PrintInPane(popUp, text.c_str(), true, 0, 0);
  }
  SetTopLine();
  gfx8::Fill(gPane[kPaneTopLine], 0);
  UpdateScreenWith(kPaneScreen);
  const int saved = gCurPane;
  gCurPane = kPaneTopLine;
  gLastKey = 0;
  char typed[kEditLength + 6] = {};
  EditTextLine(kPaneTopLine, typed, 1, kEditLength, 3, 3, 1);
  gCurPane = saved;
  const std::size_t length = strnlen(typed, kPasswordMaxLength);
  Answer answer = Answer::kWrong;
  if (CheckPbemPassword(side, std::string_view(typed, length))) {
    answer = Answer::kRight;
  } else if (length == 0 && !emptyIsWrong) {
    answer = Answer::kEmpty;
  }
  Wipe(typed, sizeof typed);
  if (answer == Answer::kWrong && popUp >= 0) {
    gfx8::Fill(gPane[popUp], 15);
    FrameRect(190, 41, 450, 55, 14);
    const std::string text = std::string(nation) + " player wrong password";
    PrintInPane(popUp, text.c_str(), false, 3, 1);
    UpdateScreenWith(kPaneScreen);
    WaitMilliseconds(2000);
  }
  if (popUp >= 0) CloseExtraPane(popUp);
  return answer;
}

// Title lines of the security and password screens, with gFontV1.
void DrawTitles(const char* title, int titleX0, int side) {
  SetFont(gFontV1);
  PrintCentred(titleX0, 70, 390, 80, "%s", title);
  PrintCentred(250, 82, 390, 92, "%s Player", NationOfSide(side));
}

void DrawSecurityMenu(int side, const PictureRows& pictures, int shownLength) {
  DrawPhaseMenuBase(240, pictures);
  DrawTitles("SECURITY MENU", 250, side);
  const ShapeHandle sheet = Sheet();
  AddShapeTextButton(&gScreenMenu, 2, 270, 288, sheet, 253, "Continue");
  AddShapeTextButton(&gScreenMenu, 4, 270, 178, sheet, 253, "Password");
  if (gScenario.SecurityWord[1] != kTournamentMark && IsPbemPasswordSet(0)) {
    if (side == 1) {
      PrintAt(260, 220, "%s",
              gPBEMMode == kBasicSecurityMode ? "Basic PBEM Security" : "Full  PBEM Security");
    } else if (gCampNum == kPbemCampaign) {
      AddShapeTextButton(&gScreenMenu, 3, 270, 220, sheet, 253, "Basic Security\n");
      SetButtonHelp(3, "%s", "PBEM Security Mode is BASIC in PBEM Campaigns\n");
    } else if (gPBEMMode == kBasicSecurityMode) {
      AddShapeTextButton(&gScreenMenu, 3, 270, 220, sheet, 253, "Basic Security\n");
      SetButtonHelp(3, "%s", "PBEM Security Mode is BASIC - press to change\n");
    } else {
      AddShapeTextButton(&gScreenMenu, 3, 270, 220, sheet, 253, "Full Security\n");
      SetButtonHelp(3, "%s", "PBEM Security Mode is FULL - press to change\n");
    }
  }
  DrawPasswordBox(shownLength);
  SetButtonHelp(2, "%s",
                side == 1 ? "Go to the Deployment Menu\n"
                          : "Press Continue then select one of the email save slots IF a SECURE "
                            "PBEM game\n");
  SetButtonHelp(4, "%s",
                "Enter a Security Password (+ENTER) THEN press Continue for a SECURE PBEM game\n");
  SetFont(gStdFont);
  UpdateScreenWith(kPaneScreen);
}

void DrawP2PasswordScreen(int mode, const PictureRows& pictures, int shownLength) {
  DrawPhaseMenuBase(240, pictures);
  if (mode == 1) {
    DrawTitles("PLAYER 2 INITIAL PASSWORD", 250, 1);
  } else {
    DrawTitles("SETTING P2 INITIAL PASSWORD", 230, 1);
    const ShapeHandle sheet = Sheet();
    AddShapeTextButton(&gScreenMenu, 2, 270, 288, sheet, 143, "Continue");
    AddShapeTextButton(&gScreenMenu, 4, 270, 178, sheet, 143, "Password");
    DrawPasswordBox(shownLength);
  }
  SetButtonHelp(2, "%s", "continue to next stage");
  SetButtonHelp(4, "%s",
                "Enter a Security Password (+ENTER) THEN press Continue for a SECURE PBEM game\n");
  SetFont(gStdFont);
  UpdateScreenWith(kPaneScreen);
}

}  // namespace phase_menu

using namespace phase_menu;

bool AskPlayerPassword(int side) {
  return AskPassword(side, true) == Answer::kRight;
}

void RunSecurityMenu(int side) {
  if (side != 0 && side != 1) return;
  if (!IsTournamentSide1(side)) {
    SetPbemPassword(side, "");
    gEmail.Security[side] = 0;
  } else if (!RunSetP2PasswordScreen(1)) {
    return;
  }
  if (gComputerSide != 2) return;

  const CyclingPause pause;
  const PictureRows pictures = PickPictureRows();
  int shownLength = 0;  // the password was cleared above; only one typed here is shown
  bool redraw = true;
  for (;;) {
    sal::SalPumpStep();
    sal::SalIdle(5);
    if (gCampNum == kPbemCampaign) gPBEMMode = kBasicSecurityMode;
    if (redraw) {
      DrawSecurityMenu(side, pictures, shownLength);
      redraw = false;
    }
    const int id = PollMenuInput(1);
    UpdateHoverHelp(0, 0);
    if (!sal::SalIsUp()) break;
    if (id == 2) {
      if (IsPbemPasswordSet(0) && !IsPbemPasswordSet(1) && side == 1) {
        const int popUp = ShowMenuPopUp(" A Password is Required! ");
        WaitMilliseconds(1500);
        if (popUp >= 0) CloseExtraPane(popUp);
        redraw = true;
      } else {
        SetTopLine();
        break;
      }
    } else if (id == 3) {
      if (gCampNum != kPbemCampaign) {
        gPBEMMode = gPBEMMode == kBasicSecurityMode ? 0 : kBasicSecurityMode;
      }
      redraw = true;
    } else if (id == 4) {
      shownLength = EditSidePassword(side, "Enter Password Now");
      gEmail.Security[side] = 1;
      redraw = true;
    }
    PresentScreen();
  }
  EndSecurityScreen();
}

bool RunSetP2PasswordScreen(int mode) {
  gComputerSide = 2;
  const std::int16_t words[2] = {gScenario.SecurityWord[0], gScenario.SecurityWord[1]};
  if (mode == 1) {
    gScenario.SecurityWord[0] = RandomBelow(200);
    gScenario.SecurityWord[1] = RandomBelow(127);
  } else {
    SetPbemPassword(1, "");
    gEmail.Security[1] = 0;
    gScenario.SecurityWord[0] = kTournamentMark;
    gScenario.SecurityWord[1] = kTournamentMark;
  }

  const CyclingPause pause;
  const PictureRows pictures = PickPictureRows();
  int shownLength = 0;
  bool aborted = false;
  if (mode == 1) {
    DrawP2PasswordScreen(mode, pictures, 0);
    for (;;) {
      const Answer answer = AskPassword(1, false);
      if (answer == Answer::kRight) break;
      // Nobody is held in the prompt: an empty answer offers to give up.
      if (answer == Answer::kEmpty &&
          (!sal::SalIsUp() || AskYesNo("Abort setting password ? [Y/N]"))) {
        // Giving up keeps the game a tournament that still asks for the password.
        gScenario.SecurityWord[0] = words[0];
        gScenario.SecurityWord[1] = words[1];
        gQuitBattle = 1;
        aborted = true;
        break;
      }
      DrawP2PasswordScreen(mode, pictures, 0);
    }
    if (!aborted) {
      SetPbemPassword(1, "");
      gEmail.Security[1] = 0;
    }
    EndSecurityScreen();
    return !aborted;
  }

  bool redraw = true;
  for (;;) {
    sal::SalPumpStep();
    sal::SalIdle(5);
    if (redraw) {
      DrawP2PasswordScreen(mode, pictures, shownLength);
      redraw = false;
    }
    const int id = PollMenuInput(1);
    UpdateHoverHelp(0, 0);
    if (!sal::SalIsUp()) break;
    if (id == 2) {
      if (IsPbemPasswordSet(1)) {
        SetTopLine();
        break;
      }
    } else if (id == 4) {
      if (gEmail.Security[1] == 0) {
        shownLength = EditSidePassword(1, "Enter Tournament P2 Password Now");
        // Only a password actually entered counts: an empty line leaves the button usable.
        if (shownLength > 0) gEmail.Security[1] = 1;
        redraw = true;
      }
    } else if (id == kEscapeButtonId) {
      if (AskYesNo("Abort setting password ? [Y/N]")) {
        // Giving up leaves no half-made tournament behind: a later save of this game must not
        // carry the tournament mark or a password nobody finished setting.
        SetPbemPassword(1, "");
        gEmail.Security[1] = 0;
        gScenario.SecurityWord[0] = words[0];
        gScenario.SecurityWord[1] = words[1];
        gQuitBattle = 1;
        aborted = true;
        break;
      }
      redraw = true;
    }
    PresentScreen();
  }
  EndSecurityScreen();
  return !aborted && gEmail.Security[1] != 0 && IsPbemPasswordSet(1);
}
