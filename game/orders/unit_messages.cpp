/*
 * Formats a message, shows it alone in the message pane for the message delay, then clears it and
 * redraws the unit's panel; the caller waits meanwhile.
 */
#include "game/shell/unit_messages.hpp"

#include <cstdarg>
#include <cstdio>

#include "game/forces/unit_panel.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/message_pauses.hpp"
#include "game/shell/panes_text.hpp"

void ShowUnitMessage(int unit, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  ClearMessagePane();
  gCurPane = kPaneMessage;
  PrintAt(16, 12, "%s", text);
  UpdateScreen();
  WaitMessageDelay();
  ClearMessagePane();
  DrawUnitPanel(unit);
}
