// winVtQor, the game. It runs from the install folder: the current folder is the game root.
//
//   winVtQor              a window (or full screen) on the desktop
//   winVtQor --headless   no window and no sound: the same start-up and screens, for tests
#include <cstring>

#include "game/shell/startup.hpp"
#include "platform/msgbox/message_box.hpp"

int main(int argc, char** argv) {
  Backends backends = Backends::kHost;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--headless") == 0) backends = Backends::kNull;
  }
  return RunWinVtQor(backends);
}
