// Stand-ins for the editors the scenario editor and the deployment screen open that other
// developers build: each counts its calls.
#pragma once

namespace scened_stand_ins {
struct Calls {
  int unit_data_editor = 0;
  int last_unit = -1;
  int map_edit_screen = 0;
};
Calls& calls();
}  // namespace scened_stand_ins
