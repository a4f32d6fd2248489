# The companion tools' readers: scenario files as the scenario utility loads, reports and saves
# them, and the unit editor's settings file. Loading a scenario runs the battle preparation, which
# calls services of later subsystems: the stand-ins of the utility's tests provide them here.
brix_add_fuzzer(scenario_slot scenario_slot_fuzz.cpp brix_scenutil brix_game_core)
target_sources(fuzz_scenario_slot PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/game/fakes.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/forces/stand_ins.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/rules/fire_test_stand_ins.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/rules/demolition_stand_in.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/rules/blast_test_stand_ins.cpp)
brix_add_fuzzer(unit_editor_ini unit_editor_ini_fuzz.cpp brix_uniteditor)
