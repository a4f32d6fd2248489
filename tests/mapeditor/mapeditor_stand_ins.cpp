// Stand-ins for the battle routines of other subsystems that the game's shell links in (the op-fire
// screen, the leader-change sheet, the fire record), which the map editor's tests never reach.
#include <cstdint>

__attribute__((weak)) void ShowLeaderChangeSheet(std::int16_t, std::int16_t, std::int16_t, int) {}
__attribute__((weak)) void RecordFireReceived(std::int16_t, std::int16_t, std::int16_t,
                                              std::int16_t) {}
__attribute__((weak)) void RunOpFireFilterScreen(int) {}
