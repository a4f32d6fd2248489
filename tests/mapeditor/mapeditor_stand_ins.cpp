// Stand-ins for the battle routines that the generator's bridge removal reaches through the blast
// and destruction code, which the map editor's tests never run.
#include <cstdint>

__attribute__((weak)) void ShowLeaderChangeSheet(std::int16_t, std::int16_t, std::int16_t, int) {}
__attribute__((weak)) void RecordFireReceived(std::int16_t, std::int16_t, std::int16_t,
                                              std::int16_t) {}
