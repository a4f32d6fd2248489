// Unit experience after a battle, and the small drawing routines the information sheets, the
// move animation and the main menu share.
#pragma once

// Turns the points gathered during a campaign battle into experience steps, morale and leader
// ratings of side 0's core units, and promotes or replaces formation leaders.
void ApplyPostBattleExperience();
// The same pass for the side's core units, leaders and formations; a PBEM campaign (`pbem`) counts
// the battle result itself and raises only the side's own leaders.
void ApplySidePostBattleExperience(int side, bool pbem);
// Sets every pixel above colour 0 of the inclusive rectangle of the pane to 0.
void ClearPaneRect(int pane, int x0, int y0, int x1, int y1);
// Presents the whole-screen pane.
void PresentMainPane();
