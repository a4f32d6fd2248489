// Blasts, smoke, fires and pull-back: what a shell, bomb or charge does around its point of
// impact, the smoke level of hexes and its drift, smoke screens, the scatter of an aim point, the
// spread of suppression, the men lost to hits and the hex a unit pulls back to. The damage an
// impact does to the hex itself is in blast_damage.hpp.
#pragma once

#include <cstdint>

// Direction result of FindPullBackHex when the unit cannot pull back.
inline constexpr int kNoPullBack = 99;

// The blast around an impact on (x, y): suppresses and hits the units around it. `hit_unit` is the
// unit struck (0..999), 1004 when none, or -1; `kind` the ammunition kind 0..3. A weapon index
// outside the cache, a firer that is not a unit or a hex off the map changes nothing.
void ApplyBlastAroundImpact(int x, int y, int hit_unit, int firer, int weapon, int kind);

// Adds `amount` of smoke to the hex (level capped at 100) and refreshes its smoke sprite; nothing
// off the play area or on a burning hex.
void AddSmokeToHex(int x, int y, int amount);
// The end-of-turn smoke pass: levels fade after turn 2 and smoke drifts with the wind.
void DriftSmoke();
// A vehicle or carrier with a suitable main weapon fires a smoke screen toward the enemy when the
// enemy is 5 or more hexes away.
void LaySmokeScreenToward(std::int16_t unit, std::int16_t enemy);
// Fires the unit's smoke dischargers toward its facing (one shot).
void FireSmokeDischargers(std::int16_t unit);
// Moves the aim point `steps` random hexes and keeps it on the map; returns the new x.
int ScatterAimPoint(int steps, int x, int y, int* out_x, int* out_y);

// Suppression spreads from a hit unit to the units of its owner around it.
void SpreadSuppression(int unit);
// Men of the target lost to `hits_x100` / 100 hits of kill value `kill` at distance `distance`.
// The target's men are not changed.
int CountCasualtiesFromHits(int target, int distance, int kill, int hits_x100);

// The direction 0..5 a unit pulls back in, or kNoPullBack.
int FindPullBackHex(int unit);
// The score of pulling back in `direction`; -2 when refused.
int ScorePullBackDirection(int unit, int direction);
// Units in play of another side than `side` on the hex: not hidden / Ready or Pinned.
int CountVisibleEnemiesInHex(int x, int y, int side);
int CountEnemiesInHex(int x, int y, int side);
// The blast of an exploding ammunition carrier (source) on the units in play around the hex; while
// the blast display is on, its circle of 3 hexes is shown for a second and each unit next to it
// that the player sees is marked as it is struck.
void ApplyBlastNearHex(int x, int y, std::int16_t source);
