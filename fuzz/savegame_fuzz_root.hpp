// A private game root for the saved-game fuzz targets: made once per process, under the system's
// temporary folder.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/files/files.hpp"

inline const std::filesystem::path& FuzzGameRoot() {
  static const std::filesystem::path root = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "brix-save-fuzz-XXXXXX").string();
    const char* made = ::mkdtemp(pattern.data());
    std::filesystem::path path = made != nullptr ? made : "/tmp";
    files::SetGameRoot(path);
    return path;
  }();
  return root;
}
