// The unit panel and the turn status line of the message bar, and the quick card of a unit on the
// orders screen.
#pragma once

// Redraws the unit panel for the unit (-1 none), without showing it at once.
void DrawUnitPanel(int unit);
// The same; with present set the message bar is shown at once.
void DrawUnitPanel(int unit, int present);
// Turn, visibility and length at the right of the message bar.
void DrawTurnStatusLine();
// A boxed summary of the unit over the map, until a key or a click.
void ShowUnitQuickCard(int unit);
