# The game core: OOB images loaded into the unit caches. The game core calls services of later
# subsystems; the test stand-ins provide them here.
brix_add_fuzzer(game_oob_cache game_oob_cache_fuzz.cpp brix_game_core)
target_sources(fuzz_game_oob_cache PRIVATE ${PROJECT_SOURCE_DIR}/tests/game/fakes.cpp)
