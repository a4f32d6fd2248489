// BrixMapEdit, the map editor. It runs from the install folder: the current folder is the game
// root.
//
//   BrixMapEdit              a window (or full screen) on the desktop
//   BrixMapEdit --headless   no window and no sound, for tests
#include <cstring>

#include "game/ai/computer_reactions.hpp"
#include "mapeditor/main_menu.hpp"

int main(int argc, char** argv) {
  Backends backends = Backends::kHost;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--headless") == 0) backends = Backends::kNull;
  }
  // The battle rules the editor runs reach the computer player through its hook table.
  InstallComputerPlayerHooks();
  return RunBrixMapEdit(backends);
}
