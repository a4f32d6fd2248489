# Saved games: the save container loader (every kind), the PBEM counter store and the
# preferences file, and the turn recorder's stream.
brix_add_fuzzer(save_container save_container_fuzz.cpp brix_game_core)
brix_add_fuzzer(counter_store counter_store_fuzz.cpp brix_game_core)
brix_add_fuzzer(preferences_file preferences_file_fuzz.cpp brix_game_core)
brix_add_fuzzer(recorder_stream recorder_stream_fuzz.cpp brix_game_core)
