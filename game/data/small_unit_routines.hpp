// Small routines used around battles: the auto-save, crews and losses between campaign battles,
// the next unit in play, unloading a side's transports, the ski-unit test and stale emplacement
// marks.
#pragma once

// The comment written beside the auto-saved game (a whole comment record, zero-padded).
inline constexpr char kAutoSaveComment[] = ">> Auto-Saved Game";

// Saves the game with the recorder blocks into saved-game slot 0 with its comment file; nothing
// while a PBEM password is set, and no save when the comment file cannot be written.
void AutoSaveGame(int ignored = 0);
// Crews and units out of action of the side leave the map and every link; a status of Routed or
// better becomes Ready.
void RemoveCrewsAndLosses(int side);
// The next unit in play after `unit` below gUnitCount (wrapping to 0 when asked; `unit` itself
// after a full circle when it is in play); -1 when none.
int GetNextActiveUnit(int unit, int wrap);
// Every transport of the side standing on the map unloads its passengers onto its hex (not
// reinforcements, not Fixed Auxiliaries).
void UnloadAllTransports(int side);
// 1 for the ski classes 162..169 and the ski mobility kind 8.
int IsSkiUnit(int unit);
// Clears the emplacement flag of every hex without a dug-in marker in use on it.
void ClearOrphanEmplacementFlags();
// An empty hook called after unit moves.
void DoNothing();
