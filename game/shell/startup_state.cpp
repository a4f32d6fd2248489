// The program's folder and settings, read at start-up and by the screens. Kept apart from the
// start-up code so that a screen reading a setting does not pull the program's whole run into a
// tool or test that links it.
#include <string>

#include "game/shell/startup.hpp"

std::string gGameFolder;
game_config::ScreenSettings gScreenSettings;
game_config::GameSettings gGameSettings;
std::uint8_t gCheckForTaskbar = 1;
std::uint8_t gUseSystemCrossHair = 0;
std::uint8_t gUseDxInWindows = 0;
std::uint8_t gShowIntro = 0;
std::uint32_t gIdleTimer = 0;
std::int32_t gSystemLayerDown = 0;
