// What the air strikes and the air missions share while an aircraft crosses the map: its
// approach direction from the air zones, the entry hex, one step of flight, the messages of the
// run, going down and the crash.
#pragma once

#include <cstdint>

namespace air_flight {

// The hex direction from the target toward each of the eight air zones of the plotting screen.
inline constexpr int kAirZoneDirection[8] = {4, 5, 0, 1, 1, 2, 3, 4};
inline constexpr int kNoSide = -1;

// The side is played by the computer.
bool IsComputerSide(int side);
// Zones above 7 become entry zone 1 and exit zone 4; a computer side then has both chosen for
// the mission (they are hex directions there).
void PrepareAirZones(std::int16_t unit);
// The first steps of every run: the MESSAGE DELAY preference set to `delay` (the old value is
// returned through *saved_delay), the map icons of the side, the view side chosen (the aircraft's
// own side's view, or with strike_view the view of its targets' side) and returned, and the
// aircraft out of the air pool: target code 1004, Ready, OffMap 0, mission delay 0, its map
// object owned by its side, gAttackRunMode 0, movement bytes set to `mark`.
int TakeOff(std::int16_t unit, int delay, bool strike_view, int mark, std::int16_t* saved_delay);
// The direction of the approach (exit false) or of the way home (exit true): the edge itself for
// a computer side, else the direction of its zone. Always 0..5.
int AirDirection(std::int16_t unit, bool exit);
// From the aim, hex by hex in the direction until x < 3, y < 3, x >= gMaxX - 2 or
// y >= gMaxY - 2, or after max_steps steps (0 for no limit).
void FindEntryHex(int aim_x, int aim_y, int direction, int max_steps, int* x, int* y);
// The aircraft's hex is outside the flying area: x or y 0 or below, x >= gMaxX - 1 or
// y >= gMaxY - 1.
bool HasLeftMap(int x, int y);
// Facing and turret facing turn toward the next hex in the direction.
void TurnToward(std::int16_t unit, int x, int y, int direction);
// One hex of flight: heading, step, the map object moved and kept in view for the view side,
// the altitude written.
void FlyOneHex(std::int16_t unit, int direction, int* x, int* y, int altitude, int view_side);
// Clears the message pane and prints the text in colour 14 at (column, line) without a text
// background; the screen is updated with the pane (or whole when pane is -1) and the ink goes
// back to 10.
void ShowRunMessage(int column, int line, int pane, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void SetInk(int colour);
// The aircraft goes down: Retreating, a smoke trail, sound 5 and "GOING DOWN", its target
// cleared; wait_ms after it is shown again.
void AnnounceGoingDown(std::int16_t unit, int x, int y, int wait_ms);
// The aircraft crashes on (x, y): two explosions, destroyed with everything aboard, with the
// waits between and after them; the MESSAGE DELAY preference goes back to saved_delay.
void CrashAircraft(std::int16_t unit, int x, int y, int wait_between, int wait_after,
                   std::int16_t saved_delay);
// The engine sound of a bomber or transport: 7 for slow aircraft, else 201 for big ones, else 84.
int EngineSound(std::int16_t unit, int slow_sound);

}  // namespace air_flight
