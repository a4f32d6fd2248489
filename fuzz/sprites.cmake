# Sprite-file readers: SHP files (index, headers, palettes, row data, edits), BMP pictures,
# JASC palettes with the settings file, and transfer scripts.
brix_add_fuzzer(shp_reader shp_reader_fuzz.cpp brix_sprites)
brix_add_fuzzer(bmp_reader bmp_reader_fuzz.cpp brix_sprites)
brix_add_fuzzer(jasc_palette jasc_palette_fuzz.cpp brix_sprites)
brix_add_fuzzer(transfer_script transfer_script_fuzz.cpp brix_sprites)
# The sprite editor's operations that walk a loaded file's index.
brix_add_fuzzer(shp_editor shp_editor_fuzz.cpp brix_sprites)
