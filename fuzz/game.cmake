# The game core: OOB images loaded into the unit caches. The game core calls services of later
# subsystems; the test stand-ins provide them here.
brix_add_fuzzer(game_oob_cache game_oob_cache_fuzz.cpp brix_game_core)
target_sources(fuzz_game_oob_cache PRIVATE ${PROJECT_SOURCE_DIR}/tests/game/fakes.cpp)
# Readers of the shell's outside files: "cycle.dat", the text pager's files, the leader and rank
# name files, and the save lists' comment files.
brix_add_fuzzer(cycle_file cycle_file_fuzz.cpp brix_game)
brix_add_fuzzer(text_pager text_pager_fuzz.cpp brix_game)
brix_add_fuzzer(name_tables name_tables_fuzz.cpp brix_game)
brix_add_fuzzer(comment_files comment_files_fuzz.cpp brix_game)
# The campaign and purchase files a player or designer may edit: user campaigns and the
# computer's purchase lists.
brix_add_fuzzer(user_campaign user_campaign_fuzz.cpp brix_game_core)
target_sources(fuzz_user_campaign PRIVATE ${PROJECT_SOURCE_DIR}/tests/game/fakes.cpp)
brix_add_fuzzer(purchase_lists purchase_lists_fuzz.cpp brix_game_core)
target_sources(fuzz_purchase_lists PRIVATE ${PROJECT_SOURCE_DIR}/tests/game/fakes.cpp)
