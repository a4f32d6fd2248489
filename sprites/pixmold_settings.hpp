// The sprite editor's settings file "Pixmold.cfg" beside the program:
//
//   1     "%d"     the settings flag; 0 or a missing file: nothing more is read, never written
//   2     start-up palette file name (looked for in the program's folder)
//   3     second palette file name (only remembered)
//   4..8  "%d %d"  left and top of the main form, picture window, SHP window, header-fix form
//                  and transfer form
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace sprites {

inline constexpr char kSettingsFileName[] = "Pixmold.cfg";

enum PixmoldWindow { kMainWindow, kBmpWindow, kShpWindow, kVtFixWindow, kTransWindow };

struct WindowPosition {
  int left = 0;
  int top = 0;
  friend bool operator==(const WindowPosition&, const WindowPosition&) = default;
};

struct PixmoldSettings {
  int flag = 0;
  std::string startupPalette = "default";
  std::string secondPalette = "default";
  std::array<WindowPosition, 5> positions{};
};

// Lines past the flag are read only when it is not 0; missing lines keep their defaults.
PixmoldSettings ParsePixmoldSettings(std::string_view text);

// The file's text; palette names are reduced to their file names.
std::string FormatPixmoldSettings(const PixmoldSettings& settings);

// Reads "Pixmold.cfg" from `folder`; a missing file gives the defaults (flag 0).
PixmoldSettings ReadPixmoldSettings(const std::filesystem::path& folder);

// Writes "Pixmold.cfg" into `folder` when the flag is not 0 (true without writing when it is 0).
bool WritePixmoldSettings(const std::filesystem::path& folder, const PixmoldSettings& settings,
                          std::string& error);

}  // namespace sprites
