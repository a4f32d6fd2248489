/*
 * Calls to the two editor screens are counted in one shared record, and the weak definitions give
 * way to ordinary ones linked into the same program.
 */
#include "tests/game/forces/scened_stand_ins.hpp"

#include "game/forces/unit_data_editor.hpp"
#include "game/orders/map_editor/map_edit_screen.hpp"

namespace scened_stand_ins {
Calls& calls() {
  static Calls c;
  return c;
}
}  // namespace scened_stand_ins

__attribute__((weak)) void RunUnitDataEditor(int unit) {
  ++scened_stand_ins::calls().unit_data_editor;
  scened_stand_ins::calls().last_unit = unit;
}
__attribute__((weak)) void RunMapEditScreen() {
  ++scened_stand_ins::calls().map_edit_screen;
}
