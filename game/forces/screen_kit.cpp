/*
 * Gives the game's screens their common tools: buttons, bar messages, zoom, pane layout and the
 * main loop. A screen puts its buttons in gScreenMenu and hands its hooks to the loop, which
 * redraws when needed, polls the menu and presents the result until a command ends it. Leaving a
 * map screen then closes the menu and clears the clicks and hex shading.
 */
#include "game/forces/screen_kit.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include "game/data/button_help.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/rules/unit_selection.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/overview_map.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/startup.hpp"
#include "game/shell/waits.hpp"
#include "platform/clock/clock.hpp"
#include "platform/gfx8/buffers.hpp"
#include "platform/gfx8/shape_frames.hpp"
#include "platform/sal/sal.hpp"

namespace {
constexpr int kButtonWidth = 30, kButtonHeight = 28;
}  // namespace

// One hex counts as 50 yards or 50 metres, so a range of 12 prints 600, or 12 in hexes. The range
// must not be negative, as it is printed unsigned.
void PrintRangeInUnits(int x, int y, int range) {
  const auto hexes = static_cast<unsigned>(range);
  if (gRangeUnits == 0) {
    PrintAt(x, y, "%u yards", hexes * 50u);
  } else if (gRangeUnits == 1) {
    PrintAt(x, y, "%u metres", hexes * 50u);
  } else {
    PrintAt(x, y, "%u hexes", hexes);
  }
}

void SetInk(int ink) {
  gTextColours[0][kTextInkEntry] = static_cast<std::uint8_t>(ink);
}

// The handle points into the loaded shape file and owns nothing, so it is good only while that
// file stays loaded. It is empty when the file cannot be used.
ShapeHandle OrdersButtonSheet() {
  if (!UseScreenShapeFile("newbut.shp") || gScreenShapeFile == nullptr || gScreenShapeLength <= 0) {
    return {};
  }
  return {static_cast<const std::uint8_t*>(gScreenShapeFile),
          static_cast<std::size_t>(gScreenShapeLength)};
}

void AddPanelButton(int id, int x, int y, int frame, int key, const char* label, const char* help) {
  const ShapeHandle sheet = OrdersButtonSheet();
  ButtonRec* b = nullptr;
  if (!sheet.empty() && gfx8::FrameSize(sheet, frame) != 0) {
    b = AddShapeButton(&gScreenMenu, id, x, y, sheet, frame, key);
  }
  // A missing sheet or frame, or a shape button that could not be added, leads to a drawn
  // rectangle with the label, so the command can still be reached.
  if (b == nullptr) {
    b = AddRectButton(&gScreenMenu, x, y, x + kButtonWidth, y + kButtonHeight, id, {}, 0, 0, 0, 0,
                      0);
    if (b != nullptr) {
      b->hotKey = static_cast<std::int16_t>(key);
      const int pane =
          gScreenMenu.pane >= 0 && gScreenMenu.pane < kPaneCount ? gScreenMenu.pane : kPaneSide;
      if (gPane[pane] != nullptr) {
        for (int row = y; row < y + kButtonHeight; ++row) {
          gfx8::DrawLine(gPane[pane], x, row, x + kButtonWidth - 1, row, 0, 8);
        }
        DrawString(gPane[pane], x + 2, y + 9, gButtonColours[0], label);
      }
    }
  }
  if (help != nullptr) SetButtonHelp(static_cast<std::int16_t>(id), "%s", help);
}

namespace {

// A text button of the panel at least `min_width` wide: the minimum another screen left in
// gMinButtonWidth may be wider than the panel or than the spacing of its buttons.
void AddPanelTextButtonOfWidth(int id, int x, int y, int min_width, int key, const char* label,
                               const char* help) {
  const std::int16_t saved = gMinButtonWidth;
  gMinButtonWidth = static_cast<std::int16_t>(min_width);
  AddMenuTextAt(id, x, y, &gScreenMenu, "%s", label);
  gMinButtonWidth = saved;
  if (ButtonRec* b = FindButton(&gScreenMenu, id)) b->hotKey = static_cast<std::int16_t>(key);
  SetButtonHelp(static_cast<std::int16_t>(id), "%s", help);
}

}  // namespace

void AddPanelTextButton(int id, int x, int y, int key, const char* label, const char* help) {
  AddPanelTextButtonOfWidth(id, x, y, 0, key, label, help);
}

void AddCentredPanelTextButton(int id, int y, int key, const char* label, const char* help) {
  const int pane =
      gScreenMenu.pane >= 0 && gScreenMenu.pane < kPaneCount ? gScreenMenu.pane : kPaneSide;
  const int pane_width = gPaneRect[pane].x1 - gPaneRect[pane].x0 + 1;
  constexpr int kBevel = 6;
  // The centred buttons share one width that leaves a margin on each side of the panel.
  constexpr int kMargin = 6;
  // A panel 160 wide gives buttons 148 wide at x 6. A label 170 wide needs 176, and the button
  // then starts at x 0 instead of left of the panel.
  const int min_width = std::max(pane_width - 2 * kMargin, 0);
  const int width = std::max<int>(MeasureText(label) + kBevel, min_width);
  const ButtonStyleOverride saved = gButtonStyle;
  gButtonStyle = ButtonStyleOverride{true, 0, 0, 1, 0, 0, nullptr};
  AddPanelTextButtonOfWidth(id, std::max((pane_width - width) / 2, 0), y, min_width, key, label,
                            help);
  gButtonStyle = saved;
}

// Ends with ink 10, whatever it was before. With ms 0 the text stays up and control returns at
// once, so that AskOnBar can wait for the answer itself.
void ShowBarMessage(int x, int y, int ink, int ms, const char* text) {
  const std::int32_t saved = gCurPane;
  ClearMessagePane();
  gCurPane = kPaneMessage;
  SetInk(ink);
  PrintAt(x, y, "%s", text);
  SetInk(10);
  gCurPane = saved;
  PresentScreen();
  if (ms > 0) WaitMilliseconds(ms);
}

int AskOnBar(int x, int y, const char* text) {
  ShowBarMessage(x, y, 13, 0, text);
  // Cleared before the wait so that an earlier key is not taken as the answer, and again after it
  // so that the next screen does not act on this one.
  gLastKey = 0;
  WaitForKeyOrClick();
  const int key = std::tolower(gLastKey);
  gLastKey = 0;
  ClearMouseClicks();
  ClearMessagePane();
  return key;
}

void StepZoom(int step, int side) {
  // The limits are tested on the old level, so step should be 1 or -1; 2 at level 4 would give 6.
  // The map is centred again even when the level stays.
  if ((step > 0 && gZoomLevel < 5) || (step < 0 && gZoomLevel > 0)) {
    SetZoomLevel(gZoomLevel + step);
  }
  CentreMapOn(gMapCursorX, gMapCursorY, 1, side);
}

bool RefuseOffMap(int unit) {
  if (!IsUnitNumber(unit) || gUnit[unit].OffMap != 1) return false;
  ShowBarMessage(16, 8, 13, 1000, "Not available if off map! ..");
  return true;
}

bool IsUnitNumber(int unit) {
  return unit >= 0 && unit < kMaxUnits && unit < gUnitCount;
}

bool NextScreenPass() {
  sal::SalPumpStep();
  sal::SalIdle(5);
  return sal::SalIsUp();
}

void WidenSidePanel(int pixels) {
  ComputeScreenLayout(0);
  // The freshly computed layout is the base, so repeated calls do not add up. With 40 pixels the
  // map's right edge and the panel's left edge both move 40 to the left.
  gLayoutRect[kPaneSide][0] -= pixels;
  gLayoutRect[kPaneMap][2] -= pixels;
  for (int pane : {kPaneMap, kPaneSide}) {
    const std::int32_t* r = gLayoutRect[pane];
    gPaneRect[pane] = {static_cast<std::int16_t>(r[0]), static_cast<std::int16_t>(r[1]),
                       static_cast<std::int16_t>(r[2]), static_cast<std::int16_t>(r[3])};
    DefinePane(pane, r[0], r[1], r[2], r[3]);
  }
  SetZoomLevel(gZoomLevel);
  FitViewportToPane(kPaneMap);
}

void RestoreMapPane() {
  ComputeScreenLayout(0);
  const std::int32_t* r = gLayoutRect[kPaneMap];
  gPaneRect[kPaneMap] = {static_cast<std::int16_t>(r[0]), static_cast<std::int16_t>(r[1]),
                         static_cast<std::int16_t>(r[2]), static_cast<std::int16_t>(r[3])};
  DefinePane(kPaneMap, r[0], r[1], r[2], r[3]);
  SetZoomLevel(gZoomLevel);
  FitViewportToPane(kPaneMap);
}

// The first pass draws. The redraw and command hooks must be set; no_button and each_pass may be
// empty. A command that returns false leaves at once, without each_pass or a last present; a
// handled one asks for a redraw on the next pass.
void RunScreenLoop(const ScreenLoopHooks& hooks) {
  bool redraw = true;
  for (;;) {
    if (!NextScreenPass()) break;
    if (redraw) {
      hooks.redraw();
      redraw = false;
    }
    const int id = PollMenuInput(1);
    UpdateHoverHelp(15, hooks.hover_map_flag);
    if (id > 0) {
      if (!hooks.command(id)) break;
      redraw = true;
    } else if (hooks.no_button && hooks.no_button()) {
      redraw = true;
    }
    if (hooks.each_pass) hooks.each_pass();
    PresentScreen();
  }
}

bool HandleMapPick(int side, bool* picked) {
  *picked = false;
  // True with picked still false means that the overview or scrolling used the input, so the
  // caller should not look for a hex.
  if (HandleOverviewClick(side, 0) || ScrollMapFromInput()) return true;
  if (!PickHexAtLeftClick()) return false;
  const int x = gMapCursorX, y = gMapCursorY;
  // The outermost hexes cannot be picked: with gMaxX 40, x must be 1 to 38.
  if (x < 1 || y < 1 || x > gMaxX - 2 || y > gMaxY - 2) return false;
  *picked = true;
  return true;
}

void LeaveMapScreen() {
  ClearMouseClicks();
  ClearHexShading();
  if (gPane[kPaneTopLine] != nullptr) gfx8::Fill(gPane[kPaneTopLine], 0);
  SetMouseCursor(nullptr, 0);
  CloseMenu(&gScreenMenu);
  ClearMenuList();
  gMapCursorHidden = 0;
}
