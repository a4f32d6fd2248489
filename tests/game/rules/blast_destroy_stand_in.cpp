// The blast tests' stand-in for the destruction of a unit: it records the unit and runs the test's
// hook, so a test sees which units a blast destroys without the wrecks and passengers.
#include "game/rules/casualties.hpp"
#include "tests/game/rules/blast_test_stand_ins.hpp"

void DestroyUnit(std::int16_t unit, std::int16_t) {
  auto& s = blast_test::Get();
  s.destroyed.push_back(unit);
  if (s.on_destroy) s.on_destroy(unit);
}
