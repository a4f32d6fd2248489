// Messages about a unit on the message bar, each left for the message delay.
#pragma once

// Formats the text, clears the message pane, prints it at 16, 12 of pane 3, shows it, waits the
// message delay, clears the pane again and redraws the unit's panel.
void ShowUnitMessage(int unit, const char* format, ...) __attribute__((format(printf, 2, 3)));
