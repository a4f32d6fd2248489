# The 8-bit graphics library's readers of outside files: LBM pictures, fonts and shape files.
brix_add_fuzzer(lbm_reader lbm_reader_fuzz.cpp brix_gfx8)
brix_add_fuzzer(font_reader font_reader_fuzz.cpp brix_gfx8)
brix_add_fuzzer(shape_frames shape_frames_fuzz.cpp brix_gfx8)
# The system layer reads the window icon and the cursor files.
brix_add_fuzzer(icon_file icon_file_fuzz.cpp brix_sal)
