/*
 * Builds a screen's buttons, draws them and turns mouse and keys into button ids. The Add
 * functions link a new button into a menu's chain, give it its style before its rectangle, and
 * draw it at once; text buttons then move the menu's layout cursor on, so that the next line
 * follows. Buttons are heap objects owned by a slot: InitMenu takes a slot and CloseMenu gives it
 * back with its whole chain. PollMenuInput looks only at menus linked in gMenuList, so a menu must
 * be opened or added before its buttons react. Drawing works through shared text globals, which
 * DrawButton saves and restores.
 */
#include "game/shell/menus.hpp"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/shell/input_state.hpp"
#include "game/shell/screen_present.hpp"
#include "platform/clock/clock.hpp"
#include "platform/gfx8/shape_frames.hpp"
#include "platform/sal/sal.hpp"

MenuRec gScreenMenu;
MenuRec* gMenuList = nullptr;
ButtonStyleOverride gButtonStyle;
// Lower bound for the widths SetButtonText works out; rectangle and shape buttons ignore it.
std::int16_t gMinButtonWidth = 0;
// AddMenuLine counts on from here: after a title with id 100 or -100 its lines get 101, 102 and so
// on.
std::int16_t gLastAutoId = 0;
// Kept as an id and not a pointer, so that freeing buttons between two polls leaves nothing
// dangling; -1 means none.
std::int16_t gHoverButtonId = -1;
// Set by a click and held until a poll with consume set takes it; -1 means none.
std::int16_t gPendingButtonId = -1;
void (*gPressHook)() = nullptr;
void (*gAfterDrawHook)() = nullptr;

namespace {

// A slot and its menu point at the same chain. The used flag is separate because a slot is taken
// before its first button exists.
struct MenuSlot {
  bool used = false;
  ButtonRec* chain = nullptr;  // every button created under the slot, newest first
};
MenuSlot g_slots[kMenuSlotCount];
// Shared by the printf-style Add functions. Longer text is cut to 4095 characters, and each call
// overwrites the last, so the result has to be copied into the button at once.
char g_format[4096];

// Saturates instead of wrapping: 40000 becomes 32767, so an oversized coordinate stays on the same
// side.
std::int16_t Short(int v) {
  return static_cast<std::int16_t>(v < -32768 ? -32768 : (v > 32767 ? 32767 : v));
}

// Null for a pane number out of range; DrawButton then takes 0, 0 as the pane's origin.
PaneHandle MenuPane(const MenuRec* menu) {
  return (menu->pane >= 0 && menu->pane < kPaneCount) ? gPane[menu->pane] : nullptr;
}

// A menu that got no slot has slot -1 and is refused here, so the Add functions return null for
// it. The title counts towards the button limit.
bool CanAdd(const MenuRec* menu) {
  return menu != nullptr && menu->slot >= 0 && menu->slot < kMenuSlotCount &&
         menu->count < kMaxMenuButtons;
}

// A new button linked into the menu's chain (appended) and its slot's list.
ButtonRec* NewButton(MenuRec* menu) {
  // Callers check CanAdd first: the slot number is used below as an index without a test.
  auto* b = new ButtonRec;
  b->next = nullptr;
  if (menu->first == nullptr) {
    // The menu's chain is its slot's: freeing the slot frees every button.
    menu->first = b;
    g_slots[menu->slot].chain = b;
  } else {
    // Appending keeps creation order, so where buttons of one menu overlap or share an id, the one
    // added first is found first.
    ButtonRec* last = menu->first;
    while (last->next != nullptr) last = last->next;
    last->next = b;
  }
  ++menu->count;
  // The font is fixed at creation; a later change of gCurFont does not alter how this button is
  // measured or drawn.
  b->font = gCurFont;
  return b;
}

// While the override is on it replaces the caller's three values entirely, and it is the only
// source here of text offsets and a draw hook.
void ApplyStyle(ButtonRec* b, std::uint8_t fixedWidth, std::uint8_t centred,
                std::uint8_t bevelled) {
  if (gButtonStyle.on) {
    b->fixedWidth = gButtonStyle.fixedWidth;
    b->centred = gButtonStyle.centred;
    b->bevelled = gButtonStyle.bevelled;
    b->textOffsetX = gButtonStyle.textOffsetX;
    b->textOffsetY = gButtonStyle.textOffsetY;
    b->drawHook = gButtonStyle.drawHook;
  } else {
    b->fixedWidth = fixedWidth;
    b->centred = centred;
    b->bevelled = bevelled;
  }
}

// Where drawing the last button's label left the text cursor (DrawButton itself puts the text
// cursor back as it found it).
std::int16_t g_labelEndX = 0, g_labelEndY = 0;

// Moves the layout cursor to where drawing the button's label left the text cursor.
void AdvanceLayoutCursor(MenuRec* menu, const ButtonRec* b) {
  menu->cursorX = g_labelEndX;
  menu->cursorY = g_labelEndY;
  // The label was drawn 3 pixels inside the bevel. A text cursor at the left margin is taken as a
  // new line, so the border is skipped downwards; otherwise it is skipped to the right.
  if (b->bevelled != 0) {
    if (menu->cursorX == gLeftMargin) {
      menu->cursorY = Short(menu->cursorY + 3);
    } else {
      menu->cursorX = Short(menu->cursorX + 3);
    }
  }
}

// The common path of all text buttons except the title. A negative id makes a label, which the
// poll neither hovers nor clicks.
ButtonRec* AddTextButtonAt(MenuRec* menu, int x, int y, int id, const char* text) {
  if (!CanAdd(menu)) return nullptr;
  ButtonRec* b = NewButton(menu);
  // The style must be set before SetButtonText, which reads fixedWidth and bevelled to work out
  // the size.
  ApplyStyle(b, 1, 0, 1);
  if (id < 0) {
    b->state = kButtonLabel;
    b->mark = 1;
  }
  SetButtonText(b, x, y, id, text);
  DrawButton(menu, b);
  AdvanceLayoutCursor(menu, b);
  return b;
}

void FreeChain(ButtonRec* b) {
  while (b != nullptr) {
    // The link is read before the delete, since the button is gone afterwards.
    ButtonRec* next = b->next;
    delete b;
    b = next;
  }
}

// Every active menu's buttons, in list order.
template <typename F>
void ForEachActiveButton(F&& visit) {
  // The visitor returns false to stop the whole walk, not just the current menu.
  for (MenuRec* m = gMenuList; m != nullptr; m = m->next) {
    for (ButtonRec* b = m->first; b != nullptr; b = b->next) {
      if (!visit(m, b)) return;
    }
  }
}

// Turns the screen point into a pane position before testing. With the pane at x 100 and a button
// from 10 to 30, screen x 110 to 129 hits and 130 misses.
bool Inside(const MenuRec* m, const ButtonRec* b, int screenX, int screenY) {
  const ScreenAreaRec& area = gPaneRect[m->pane >= 0 && m->pane < kPaneCount ? m->pane : 0];
  int x = screenX - area.x0, y = screenY - area.y0;
  return x >= b->x0 && x < b->x1 && y >= b->y0 && y < b->y1;
}

// Measures with gCurFont and gFixedWidth, so DrawButton has to set both from the button first.
// Centring wins over the text offsets, which count only for shape buttons.
void DrawLabel(const ButtonRec* b, PaneRec* pane, TextColourTable colours, int inset) {
  int lineHeight = FontLineHeightOf(gCurFont);
  int x, y;
  if (b->centred != 0) {
    // For a button from 10 to 50 and a text 20 wide this gives (10 + 50 - 20) / 2 = 20, leaving 10
    // on either side.
    x = (b->x0 + b->x1 - MeasureText(b->text)) / 2;
    y = (b->y0 + b->y1 - lineHeight) / 2;
  } else if (!b->shape.empty()) {
    x = b->x0 + b->textOffsetX;
    y = b->y0 + b->textOffsetY;
  } else {
    x = b->x0 + inset;
    y = b->y0 + inset;
  }
  DrawString(pane, x, y, colours, b->text);
}

}  // namespace

// Takes the lowest free slot and returns -1 when all are in use.
int AllocMenuSlot() {
  for (int s = 0; s < kMenuSlotCount; ++s) {
    if (!g_slots[s].used) {
      g_slots[s].used = true;
      return s;
    }
  }
  return -1;
}

// Deletes the buttons, so pointers returned by the Add functions for this slot are invalid
// afterwards. Freeing an unused slot does nothing.
void FreeMenuSlot(int slot) {
  if (slot < 0 || slot >= kMenuSlotCount) return;
  FreeChain(g_slots[slot].chain);
  g_slots[slot] = MenuSlot{};
}

// Only unlinks the menus. They keep their slots and buttons and can be added again without being
// rebuilt.
void ClearMenuList() {
  while (gMenuList != nullptr) {
    MenuRec* m = gMenuList;
    gMenuList = m->next;
    m->next = m->previous = nullptr;
  }
}

bool IsMenuActive(const MenuRec* menu) {
  for (const MenuRec* m = gMenuList; m != nullptr; m = m->next) {
    if (m == menu) return true;
  }
  return false;
}

// New menus go to the front, so hover and hot keys, which stop at the first match, prefer the menu
// added last. The check for an active menu keeps it from being linked twice, which would corrupt
// the list.
void AddMenuToList(MenuRec* menu) {
  if (menu == nullptr || IsMenuActive(menu)) return;
  menu->previous = nullptr;
  menu->next = gMenuList;
  if (gMenuList != nullptr) gMenuList->previous = menu;
  gMenuList = menu;
}

// Leaves this menu as the only active one; the others lose their place in the list but not their
// buttons.
void OpenMenu(MenuRec* menu) {
  ClearMenuList();
  AddMenuToList(menu);
}

// The buttons of a menu are owned by its slot: the chain hangs off the slot when the menu lets
// go of it.
static void ReleaseMenuButtons(MenuRec* menu) {
  // Resetting slot and first afterwards makes a second release harmless and blocks further adds
  // until InitMenu assigns a new slot.
  if (menu->slot >= 0 && menu->slot < kMenuSlotCount) FreeMenuSlot(menu->slot);
  menu->slot = -1;
  menu->first = nullptr;
}

// A menu that is not in the list is left alone, buttons included; InitMenu releases those when the
// menu is built again.
void CloseMenu(MenuRec* menu) {
  if (menu == nullptr || !IsMenuActive(menu)) return;
  ReleaseMenuButtons(menu);
  if (menu->previous != nullptr) menu->previous->next = menu->next;
  if (menu->next != nullptr) menu->next->previous = menu->previous;
  if (gMenuList == menu) gMenuList = menu->next;
  menu->next = menu->previous = nullptr;
}

// Rebuilds the menu from nothing, with the title as its first button. It does not put the menu in
// the list.
void InitMenu(MenuRec* menu, int x, int y, int id, const char* title) {
  if (menu == nullptr) return;
  gClickPending = 0;
  ReleaseMenuButtons(menu);
  int slot = AllocMenuSlot();
  // With no slot free the menu stays empty with slot -1, and later adds to it return null.
  if (slot < 0) return;
  menu->slot = static_cast<std::int16_t>(slot);
  // The pane current now is kept, and later drawing and hit tests of this menu use it.
  menu->pane = static_cast<std::int16_t>(gCurPane);
  menu->count = 0;
  menu->first = nullptr;
  ButtonRec* title_button = NewButton(menu);
  title_button->state = kButtonLabel;
  title_button->mark = 1;
  ApplyStyle(title_button, 0, 0, 1);
  SetButtonText(title_button, x, y, id, title);
  DrawButton(menu, title_button);
  AdvanceLayoutCursor(menu, title_button);
  gLastAutoId = static_cast<std::int16_t>(std::abs(id));
  // Input left over from the previous screen must not act on the new menu, so hover, key and mouse
  // buttons are cleared as well as the pending click.
  gHoverButtonId = -1;
  gLastKey = 0;
  ClearMouseClicks();
}

// x counts from the layout cursor, while y is a plain pane position.
ButtonRec* AddTextButton(MenuRec* menu, int x, int y, int id, const char* text) {
  if (menu == nullptr) return nullptr;
  return AddTextButtonAt(menu, menu->cursorX + x, y, id, text);
}

ButtonRec* AddMenuLine(MenuRec* menu, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(g_format, sizeof g_format, format, args);
  va_end(args);
  if (!CanAdd(menu)) return nullptr;
  // The id advances only once the menu is known to have room, so a refused line uses up no number.
  gLastAutoId = Short(gLastAutoId + 1);
  return AddTextButtonAt(menu, menu->cursorX, menu->cursorY, gLastAutoId, g_format);
}

ButtonRec* AddMenuLineWithId(int id, MenuRec* menu, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(g_format, sizeof g_format, format, args);
  va_end(args);
  if (!CanAdd(menu)) return nullptr;
  // Later AddMenuLine calls continue from this id: after 50 the next line gets 51.
  gLastAutoId = Short(id);
  return AddTextButtonAt(menu, menu->cursorX, menu->cursorY, id, g_format);
}

// Places text at a fixed pane position; lines added afterwards follow from the end of this text.
// The id is returned whether or not a button was made.
int AddMenuTextAt(int id, int x, int y, MenuRec* menu, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(g_format, sizeof g_format, format, args);
  va_end(args);
  if (menu != nullptr) {
    menu->cursorX = 0;
    menu->cursorY = 0;
  }
  gLastAutoId = Short(id);
  AddTextButtonAt(menu, x, y, id, g_format);
  return id;
}

// The rectangle is taken as given, not from the shape. The five frames are indexed by button state
// 0 to 4, and a number outside the shape draws no picture.
ButtonRec* AddRectButton(MenuRec* menu, int x0, int y0, int x1, int y1, int id, ShapeHandle shape,
                         int f0, int f1, int f2, int f3, int f4) {
  if (!CanAdd(menu)) return nullptr;
  ButtonRec* b = NewButton(menu);
  ApplyStyle(b, 0, 1, 1);
  b->shape = shape;
  const int frames[5] = {f0, f1, f2, f3, f4};
  for (int i = 0; i < 5; ++i) b->frame[i] = Short(frames[i]);
  b->x0 = Short(x0), b->y0 = Short(y0), b->x1 = Short(x1), b->y1 = Short(y1);
  b->id = Short(id);
  DrawButton(menu, b);
  return b;
}

// With neither shape nor text nothing is painted for it, unless a style override supplies a draw
// hook, yet it can be hovered and clicked.
ButtonRec* AddHotArea(MenuRec* menu, int id, int x0, int y0, int x1, int y1) {
  return AddRectButton(menu, x0, y0, x1, y1, id, {}, 0, 0, 0, 0, 0);
}

static ButtonRec* AddShapeButtonWithText(MenuRec* menu, int id, int x, int y, ShapeHandle shape,
                                         int frame, int hotKey, const char* text) {
  if (!CanAdd(menu) || shape.empty()) return nullptr;
  ButtonRec* b = NewButton(menu);
  ApplyStyle(b, 0, 1, 1);
  b->shape = shape;
  // The frames of the five states must follow each other in the shape: with frame 10, state 0
  // shows 10 and state 3 shows 13.
  for (int i = 0; i < 5; ++i) b->frame[i] = Short(frame + i);
  std::uint32_t size = gfx8::FrameSize(shape, frame);
  b->x0 = Short(x), b->y0 = Short(y);
  // The size holds the width in the upper 16 bits and the height in the lower: 0x00280014 is 40 by
  // 20, so x 10 gives a right edge of 50.
  b->x1 = Short(x + static_cast<int>(size >> 16));
  b->y1 = Short(y + static_cast<int>(size & 0xFFFF));
  b->hotKey = Short(hotKey);
  b->id = Short(id);
  if (text != nullptr) std::snprintf(b->text, sizeof b->text, "%.79s", text);  // cut to 79
  DrawButton(menu, b);
  return b;
}

ButtonRec* AddShapeButton(MenuRec* menu, int id, int x, int y, ShapeHandle shape, int frame,
                          int hotKey) {
  return AddShapeButtonWithText(menu, id, x, y, shape, frame, hotKey, nullptr);
}

ButtonRec* AddShapeTextButton(MenuRec* menu, int id, int x, int y, ShapeHandle shape, int frame,
                              const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(g_format, sizeof g_format, format, args);
  va_end(args);
  return AddShapeButtonWithText(menu, id, x, y, shape, frame, 0, g_format);
}

ButtonRec* AddShapeTextButtonKey(MenuRec* menu, int id, int x, int y, ShapeHandle shape, int frame,
                                 int hotKey, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(g_format, sizeof g_format, format, args);
  va_end(args);
  return AddShapeButtonWithText(menu, id, x, y, shape, frame, hotKey, g_format);
}

// Sets position, id and text and derives the size, without redrawing. Font and style must already
// be set on the button.
void SetButtonText(ButtonRec* button, int x, int y, int id, const char* text) {
  if (button == nullptr) return;
  button->x0 = Short(x);
  button->y0 = Short(y);
  button->id = Short(id);
  std::snprintf(button->text, sizeof button->text, "%s", text != nullptr ? text : "");
  // Text is measured through globals, so the button's font and width mode are put in place for it
  // and the caller's restored at the end.
  FontHandle saved = gCurFont;
  std::uint8_t savedFixed = gFixedWidth;
  gCurFont = button->font;
  gFixedWidth = button->fixedWidth;
  int width = MeasureText(button->text);
  if (button->fixedWidth != 0 && text != nullptr) {
    // The whole text length counts, even past the 79 characters kept.
    width = static_cast<int>(std::strlen(text)) * gfx8::GlyphAdvance(gCurFont, 'W');
  }
  if (button->bevelled != 0) width += 6;
  if (width < gMinButtonWidth) width = gMinButtonWidth;
  button->x1 = Short(button->x0 + width);
  button->y1 = Short(button->y0 + FontLineHeightOf(gCurFont) + (button->bevelled != 0 ? 6 : 0));
  gCurFont = saved;
  gFixedWidth = savedFixed;
}

// Returns the first match, so a later button with the same id in this menu cannot be reached by
// id.
ButtonRec* FindButton(MenuRec* menu, int id) {
  if (menu == nullptr) return nullptr;
  for (ButtonRec* b = menu->first; b != nullptr; b = b->next) {
    if (b->id == id) return b;
  }
  return nullptr;
}

// Changes the state only; RedrawButton makes it visible.
bool SetButtonState(MenuRec* menu, int id, std::int32_t state) {
  ButtonRec* b = FindButton(menu, id);
  if (b == nullptr) return false;
  b->state = state;
  return true;
}

bool SetButtonMark(MenuRec* menu, int id, int flag) {
  ButtonRec* b = FindButton(menu, id);
  if (b == nullptr) return false;
  b->mark = static_cast<std::uint8_t>(flag);
  return true;
}

// Redraws at once, so the hook runs during this call. A null hook removes the old one.
int SetButtonDrawHook(MenuRec* menu, int id, ButtonDrawHook hook) {
  ButtonRec* b = FindButton(menu, id);
  if (b == nullptr) return 0;
  b->drawHook = hook;
  DrawButton(menu, b);
  return 1;
}

int RedrawButton(MenuRec* menu, int id) {
  ButtonRec* b = FindButton(menu, id);
  if (b == nullptr) return 0;
  DrawButton(menu, b);
  return 1;
}

void DrawShapeFrame(PaneHandle pane, ShapeHandle shape, int frame, int x, int y) {
  if (shape.empty() || frame < 0 || frame >= gfx8::FrameCount(shape)) return;
  gfx8::DrawFrame(pane, shape, frame, x, y);
}

constexpr int kPressedFace = 1;

void DrawButtonBevel(MenuRec* menu, ButtonRec* b) {
  // A button without text gets no bevel.
  if (menu == nullptr || b == nullptr || b->text[0] == 0) return;
  PaneHandle pane = MenuPane(menu);
  const bool pressed = (b->state & 2) != 0 && b->state != kButtonLabel;
  // The edges are two lines thick when raised and one when pressed; they are drawn after the face,
  // since the fill would cover them.
  const int d = pressed ? 1 : 2;
  const int x0 = b->x0, y0 = b->y0, x1 = b->x1, y1 = b->y1;
  // A pressed face is near black, so that every ink a pressed label takes reads on it: the
  // green, white and yellow of a selected button and the grey-blue and red of a selected button
  // under the mouse (a mid-grey face leaves the grey-blue and the red unreadable).
  for (int y = y0; y < y1; ++y) {
    gfx8::DrawLine(pane, x0, y, x1 - 1, y, 0, pressed ? kPressedFace : 6);
  }
  for (int i = 0; i < d; ++i) {
    gfx8::DrawLine(pane, x0, y0 + i, x1 - 1, y0 + i, 0, pressed ? 6 : 8);
    gfx8::DrawLine(pane, x0, y1 - 2 + i, x1 - 1, y1 - 2 + i, 0, pressed ? 1 : 3);
    gfx8::DrawLine(pane, x0 + i, y0 + i + 1, x0 + i, y1 - i - 1, 0, pressed ? 7 : 9);
    gfx8::DrawLine(pane, x1 - i, y0 + i, x1 - i, y1 - i - 1, 0, pressed ? 2 : 4);
  }
}

void DrawButton(MenuRec* menu, ButtonRec* b) {
  if (menu == nullptr || b == nullptr) return;
  PaneHandle menuPane = MenuPane(menu);
  // Button coordinates are relative to the pane, but the drawing area lies in the main buffer. Its
  // right and bottom are inclusive: pane 100 and a button from 10 to 50 give 110 to 149.
  const int px = menuPane != nullptr ? menuPane->x0 : 0;
  const int py = menuPane != nullptr ? menuPane->y0 : 0;
  PaneRec area{gMainBuffer, px + b->x0, py + b->y0, px + b->x1 - 1, py + b->y1 - 1};

  FontHandle savedFont = gCurFont;
  std::uint8_t savedFixed = gFixedWidth;
  std::int16_t savedX = gTextCursorX, savedY = gTextCursorY, savedBackground = gTextBackground;
  gCurFont = b->font;
  // The state indexes both colours and frames, so a value outside 0 to 4 is drawn as 0.
  const int state = (b->state >= 0 && b->state <= 4) ? b->state : 0;
  TextColourTable colours =
      gButtonColours[state] != nullptr ? gButtonColours[state] : gTextColours[0];
  gFixedWidth = b->fixedWidth;
  gTextBackground = -1;
  int inset = 3;
  bool hooked = false;
  // The hook runs before face and label, so these are painted over whatever it draws.
  if (b->drawHook != nullptr) {
    b->drawHook();
    hooked = true;
  }
  // Without a label the end stays at the text cursor as it was on entry.
  std::int16_t endX = savedX, endY = savedY;
  if (b->shape.empty()) {
    if (b->text[0] != 0) {
      if (b->bevelled != 0) {
        DrawButtonBevel(menu, b);
      } else {
        inset = 0;
      }
      DrawLabel(b, menuPane, colours, inset);
      endX = gTextCursorX, endY = gTextCursorY;
    }
  } else {
    const int frame = b->frame[state];
    if (frame >= 0 && frame < gfx8::FrameCount(b->shape))
      gfx8::DrawFrame(&area, b->shape, frame, 0, 0);
    if (b->text[0] != 0) {
      DrawLabel(b, menuPane, colours, inset);
      endX = gTextCursorX, endY = gTextCursorY;
    }
  }
  // Runs only for buttons with their own hook, and after the label's end was taken, so it cannot
  // shift the layout.
  if (hooked && gAfterDrawHook != nullptr) gAfterDrawHook();
  gCurFont = savedFont;
  gFixedWidth = savedFixed;
  gTextBackground = savedBackground;
  gTextCursorX = savedX;
  gTextCursorY = savedY;
  // The label's end is where the next button of a menu line goes.
  g_labelEndX = endX;
  g_labelEndY = endY;
}

// ESC gives its id even when no button has it. Other keys match in either case, and the first
// active button wins; -1 means no match.
int FindHotKeyButton(int key) {
  if (key == 27) return kEscapeButtonId;
  const int lower = std::tolower(key), upper = std::toupper(key);
  int found = -1;
  ForEachActiveButton([&](MenuRec*, ButtonRec* b) {
    if (b->id > 0 && b->hotKey != 0 && (b->hotKey == lower || b->hotKey == upper)) {
      found = b->id;
      return false;
    }
    return true;
  });
  return found;
}

std::int16_t PollMenuInput(int consume) {
  // 1. The pending click; a hit in a later menu of the list wins.
  if (gClickPending != 0 && consume != 0) {
    for (MenuRec* m = gMenuList; m != nullptr; m = m->next) {
      for (ButtonRec* b = m->first; b != nullptr; b = b->next) {
        if (b->id > 0 && b->state != kButtonLabel && Inside(m, b, gFirstClickX, gFirstClickY)) {
          gPendingButtonId = b->id;
          // Leaves only this menu's loop; the search goes on, so a hit in a later menu overwrites
          // this one.
          break;
        }
      }
    }
    // Cleared on a miss too, so that an old click cannot hit a button that appears later.
    gClickPending = 0;
  }
  // 2. Hover.
  int hovered = -1;
  MenuRec* hoveredMenu = nullptr;
  ButtonRec* hoveredButton = nullptr;
  ForEachActiveButton([&](MenuRec* m, ButtonRec* b) {
    if (b->state != kButtonLabel && Inside(m, b, gMouseX, gMouseY)) {
      hovered = b->id;
      hoveredMenu = m;
      hoveredButton = b;
      return false;
    }
    return true;
  });
  // Buttons are redrawn only when the hovered id changes, not at every poll.
  if (hovered != gHoverButtonId) {
    if (hoveredButton != nullptr) {
      hoveredButton->state |= 1;
      DrawButton(hoveredMenu, hoveredButton);
    }
    if (gHoverButtonId != -1) {
      const int old = gHoverButtonId;
      ForEachActiveButton([&](MenuRec* m, ButtonRec* b) {
        // Every button with the old id loses its highlight except the one just lit, which may
        // share that id.
        if (b->id == old && b->state != kButtonLabel && b != hoveredButton) {
          b->state &= ~1;
          DrawButton(m, b);
        }
        return true;
      });
    }
    gHoverButtonId = static_cast<std::int16_t>(hovered);
  }
  // 3. The result.
  int result = -1;
  if (consume != 0 && gPendingButtonId > 0) {
    result = gPendingButtonId;
    gPendingButtonId = -1;
  }
  // 4. Keys.
  if (result == -1 && consume != 0) {
    // While an arrow count is positive the last key is dropped, so it cannot also act as a hot
    // key.
    for (std::int32_t count : gArrowCount) {
      if (count > 0) {
        gLastKey = 0;
        return -1;
      }
    }
    if (gLastKey > 0) {
      // A key that matches no button stays in gLastKey in lower case, so Q can be read as q after
      // the poll.
      gLastKey = static_cast<std::uint16_t>(std::tolower(gLastKey));
      result = FindHotKeyButton(gLastKey);
      if (result != -1) gLastKey = 0;
    }
  }
  // 5. Show the press.
  if (result != -1) {
    ForEachActiveButton([&](MenuRec* m, ButtonRec* b) {
      if (b->id != result) return true;
      // Bit 1 is cleared after the press even if it was set before, so a screen that keeps a
      // button selected has to set its state again.
      b->state |= 2;
      if (gPressHook != nullptr) gPressHook();
      DrawButton(m, b);
      b->state &= ~2;
      DrawButton(m, b);
      return false;
    });
  }
  return static_cast<std::int16_t>(result);
}

// The hook runs before the present so that what it draws appears in the same frame.
void UpdateScreenWith(int pane) {
  sal::SalPumpStep();
  FrameHook hook = CurrentFrameHook();
  if (gFrameHooksOn != 0 && hook != nullptr) hook(pane);
  PresentScreen();
}

void UpdateScreen() {
  UpdateScreenWith(gCurPane);
}

void WaitForKeyOrClick() {
  // Keys and buttons from before the call are cleared, so only new input ends the wait.
  gLastKey = 0;
  gMouseButtons[0] = gMouseButtons[1] = 0;
  while (gLastKey == 0 && gMouseButtons[0] == 0 && gMouseButtons[1] == 0) {
    sal::SalPumpStep();
    sal::SalIdle(10);
    PresentScreen();
    if (!sal::SalIsUp()) break;  // no system layer: nothing can ever arrive
  }
  // The click that ended the wait is removed so that it does not count again; the key stays in
  // gLastKey.
  ClearMouseClicks();
  if (gPressHook != nullptr) gPressHook();
}

void ResetMenus() {
  // The list is emptied before the slots are freed, so no active menu is left pointing at deleted
  // buttons. The press and after-draw hooks stay set.
  ClearMenuList();
  for (int s = 0; s < kMenuSlotCount; ++s) FreeMenuSlot(s);
  gScreenMenu = MenuRec{};
  gButtonStyle = ButtonStyleOverride{};
  gMinButtonWidth = 0;
  gLastAutoId = 0;
  gHoverButtonId = -1;
  gPendingButtonId = -1;
}
