// Layer 2 of the game (game/layers.txt): game/shell, the screen toolkit. Its files include
// game/data only; the rules reach the screen through the hooks of battle_messages.hpp.
//
// Menus, buttons and the input poll of the screen toolkit.
//
// A screen builds its buttons on a menu (nearly always gScreenMenu), opens it, and polls in its
// loop: the poll turns the pending click, the mouse position and the last key into the id of the
// clicked or hot-key button. Buttons live in one of 20 menu slots and are freed with the slot.
#pragma once

#include <cstdint>
#include <span>

#include "game/shell/panes_text.hpp"

// An SHP file loaded whole; empty when none.
using ShapeHandle = std::span<const std::uint8_t>;
using ButtonDrawHook = void (*)();

inline constexpr std::int16_t kEscapeButtonId = 9999;
inline constexpr std::int32_t kButtonLabel = 4;  // state of a label: never hovered or clicked
inline constexpr int kMenuSlotCount = 20;
inline constexpr int kMaxMenuButtons = 999;

struct ButtonRec {
  char text[80] = {};
  ShapeHandle shape;
  std::int16_t frame[5] = {};
  std::int16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // relative to the menu's pane; right/bottom excl.
  std::int16_t hotKey = 0;
  std::int16_t id = 0;
  std::int32_t state = 0;  // bit 0 mouse over, bit 1 pressed; 4 a label
  std::uint8_t mark = 0;
  std::uint8_t fixedWidth = 0, centred = 0, bevelled = 0;
  ButtonRec* next = nullptr;
  FontHandle font;
  std::int16_t textOffsetX = 0, textOffsetY = 0;
  ButtonDrawHook drawHook = nullptr;
};

struct MenuRec {
  std::int16_t pane = 0;
  MenuRec* next = nullptr;
  MenuRec* previous = nullptr;
  std::int16_t count = 0;
  std::int16_t cursorX = 0, cursorY = 0;
  ButtonRec* first = nullptr;
  std::int16_t slot = -1;
};

struct ButtonStyleOverride {
  bool on = false;
  std::uint8_t fixedWidth = 0, centred = 0, bevelled = 0;
  std::int16_t textOffsetX = 0, textOffsetY = 0;
  ButtonDrawHook drawHook = nullptr;
};

extern MenuRec gScreenMenu;
extern MenuRec* gMenuList;
extern ButtonStyleOverride gButtonStyle;
extern std::int16_t gMinButtonWidth;
extern std::int16_t gLastAutoId;
extern std::int16_t gHoverButtonId;
extern std::int16_t gPendingButtonId;
extern void (*gPressHook)();
extern void (*gAfterDrawHook)();

void InitMenu(MenuRec* menu, int x, int y, int id, const char* title);
void OpenMenu(MenuRec* menu);
void ClearMenuList();
void AddMenuToList(MenuRec* menu);
bool IsMenuActive(const MenuRec* menu);
void CloseMenu(MenuRec* menu);
int AllocMenuSlot();
void FreeMenuSlot(int slot);

ButtonRec* AddTextButton(MenuRec* menu, int x, int y, int id, const char* text);
ButtonRec* AddMenuLine(MenuRec* menu, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
ButtonRec* AddMenuLineWithId(int id, MenuRec* menu, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
int AddMenuTextAt(int id, int x, int y, MenuRec* menu, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
ButtonRec* AddRectButton(MenuRec* menu, int x0, int y0, int x1, int y1, int id, ShapeHandle shape,
                         int f0, int f1, int f2, int f3, int f4);
ButtonRec* AddHotArea(MenuRec* menu, int id, int x0, int y0, int x1, int y1);
ButtonRec* AddShapeButton(MenuRec* menu, int id, int x, int y, ShapeHandle shape, int frame,
                          int hotKey);
ButtonRec* AddShapeTextButton(MenuRec* menu, int id, int x, int y, ShapeHandle shape, int frame,
                              const char* format, ...) __attribute__((format(printf, 7, 8)));
ButtonRec* AddShapeTextButtonKey(MenuRec* menu, int id, int x, int y, ShapeHandle shape, int frame,
                                 int hotKey, const char* format, ...)
    __attribute__((format(printf, 8, 9)));

void SetButtonText(ButtonRec* button, int x, int y, int id, const char* text);
ButtonRec* FindButton(MenuRec* menu, int id);
bool SetButtonState(MenuRec* menu, int id, std::int32_t state);
bool SetButtonMark(MenuRec* menu, int id, int flag);
int SetButtonDrawHook(MenuRec* menu, int id, ButtonDrawHook hook);
int RedrawButton(MenuRec* menu, int id);
void DrawButton(MenuRec* menu, ButtonRec* button);
void DrawButtonBevel(MenuRec* menu, ButtonRec* button);
void DrawShapeFrame(PaneHandle pane, ShapeHandle shape, int frame, int x, int y);

// The clicked or hot-key button id, 9999 for ESC, or -1; with consume 0 a pending click stays
// pending and only the hover is tracked.
std::int16_t PollMenuInput(int consume);
int FindHotKeyButton(int key);
// Clears the three mouse-button bytes; returns 0.
int ClearMouseClicks();

// One pump step, the frame hook, and a present.
void UpdateScreen();
void UpdateScreenWith(int pane);
void WaitForKeyOrClick();

// Frees every slot and forgets every menu (tests).
void ResetMenus();
