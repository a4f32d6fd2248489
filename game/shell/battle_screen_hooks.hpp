// Connects the battle rules' messages, shots, sounds and blast circles to the map screen: the
// message pane, the fire panel, the animation player, the sound list and the map view.
#pragma once

// Installs the map screen's services into the rules' hooks (gBattleMessageHook and
// gBattleScreenHooks).
void InstallBattleScreenHooks();
// Removes them again: the rules then draw nothing.
void RemoveBattleScreenHooks();
// Draws a circle of `radius` hexes (0: the hex itself) around the hex on the map pane in the
// colour and shows it.
void DrawBlastCircle(int x, int y, int radius, int colour);
