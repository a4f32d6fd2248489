// The unit panel without an immediate present, in a file of its own so that a test may supply its
// own stand-in.
#include "game/forces/unit_panel.hpp"

void DrawUnitPanel(int unit) {
  DrawUnitPanel(unit, 0);
}
