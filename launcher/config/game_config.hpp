// The game configuration file "\game data\BRIXGAME.INI": every key it holds, and the three ways it
// is read.
//
// - The options launcher is the only writer. It reads every key of its table with its own default
//   (L), normalises the value and writes it straight back, so the file always holds what the
//   launcher shows. Reading uses the form programs' strict integer rule.
// - The game and the map editor read the file once at start-up with the Windows profile-function
//   integer rule, each with its own defaults (G and E), and apply their own clamps. They never
//   write it.
//
// The launcher names the file "\game data\Brixgame.ini", the game and the editor
// "\game data\BRIXGAME.INI"; the path layer matches names without regard to case, so both reach
// one file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/profile/profile.hpp"

namespace game_config {

inline constexpr std::string_view kGameConfigName = "\\game data\\BRIXGAME.INI";
inline constexpr std::string_view kLauncherConfigName = "\\game data\\Brixgame.ini";

// Every key of the file. The first kLauncherKeyCount are the launcher's, in the order its read
// pass visits them; the rest are edited by hand.
enum class ConfigKey : int {
  kCheckForTaskbar,
  kShowIntro,
  kLaunchInFullScreen,
  kScreenWidth,
  kUseDXInWindows,
  kVTBPlayer0,
  kVTBPlayer1,
  kVTBScenarioMonth,
  kVTBScenarioYear,
  kScrollSensitivity,
  kScrollSpeed,
  kVTBShowIDNos,
  kVTBRangeCode,
  kVTBShotgunpercent,
  kVTBInterfaceClick,
  kGraphdelay,
  kUnitMoveDelay,
  kAIAdjustPercent,
  kUseLargeFont,
  kWindowsVistaOrHigher,
  kWindows8,
  // Keys the launcher neither reads nor writes.
  kShowBlastCircles,
  kDelayAdjust,
  kgScrollSpeed,
  kVTBVHexPercent,
  kShellExpDelay,
  kShellExpDelayMulti,
  kDefaultspeed,
  kDefaultshotDelay,
  kMissilesSpeed,
  kMGspeed,
  kMGshotDelay,
  kBattleSoundsLevel,
  kUseWindowsCrossHairIcon,
  kFLAGBuildAllTer,
  kFLAGDebugFileOn,
  kFLAGCheatOn,
};

inline constexpr std::size_t kKeyCount = 37;
inline constexpr std::size_t kLauncherKeyCount = 21;

enum class KeyType { kBool, kInt };

// How the launcher normalises a value before writing it back.
enum class LauncherRule {
  kNotWritten,   // a hand-edited key
  kBool,         // 1 or 0
  kClamp,        // clamped to [min, max]
  kScreenWidth,  // one of kScreenWidths, else 640
  kKeep,         // written back as read (the nations: a number the picker lacks is kept)
  kOsFlag,       // written from the system kind at start-up
};

struct KeySpec {
  ConfigKey id;
  std::string_view section;  // the spelling the launcher writes (lookups ignore case)
  std::string_view key;
  KeyType type;
  LauncherRule rule;
  std::optional<std::int32_t> launcher_default;  // L: the launcher's value when missing
  std::optional<std::int32_t> reset_value;       // R: written by "Reset Default Settings"
  std::optional<std::int32_t> game_default;      // G: the game's (and scenario utility's) default
  std::optional<std::int32_t> editor_default;    // E: the map editor's default
  std::int32_t min;
  std::int32_t max;
  std::string_view description;
};

// The key table, indexed by ConfigKey.
extern const std::array<KeySpec, kKeyCount> kKeyTable;

const KeySpec& Spec(ConfigKey key);

// The widths the launcher offers; 9999 means the desktop size.
inline constexpr std::array<std::int32_t, 7> kScreenWidths = {640,  800,  1024, 1152,
                                                              1280, 1600, 9999};
inline constexpr std::int32_t kDesktopSizeWidth = 9999;

// The caption of the launcher's size button: "640 x 480" ... "1600 x 1280", "Desktop"; a width
// the launcher does not offer shows as "640 x 480", the value it becomes.
std::string_view ScreenWidthCaption(std::int32_t width);

// ---------------------------------------------------------------------------------------------
// The launcher.

// The system the launcher runs on. Linux has neither Windows kind: both marker keys are written 0
// and the DirectX choice is left to the user.
enum class OsKind { kLinux, kWindowsXpOrEarlier, kWindowsVistaOr7, kWindows8OrLater };

inline constexpr std::string_view kResetCaption = "Reset";
inline constexpr std::string_view kResetQuestion =
    "Do you want to apply the Factory Default Settings?";
inline constexpr std::string_view kSixFortyCaption = "Information";
inline constexpr std::string_view kSixFortyMessage =
    "640 screen can only be set to \n 640 wide full-screen mode";

// The 640-wide rule: on a desktop 640 pixels wide only full screen at width 640 is allowed. True
// when the given settings break it (the launcher then says so once and sets both).
bool SixFortyRuleApplies(std::int32_t desktop_width, bool full_screen, std::int32_t screen_width);

// The launcher's view of the file: the profile object it keeps open for its whole life and the
// value of every key of its table. Every change is written to the file at once; a method that
// writes returns false (and the reason in `error`) when the file could not be saved, the values
// in memory being changed all the same.
class LauncherConfig {
 public:
  LauncherConfig(profile::ProfileFile file, OsKind os);

  // Opens "\game data\Brixgame.ini" under the install folder (no reading pass yet).
  static LauncherConfig Open(const std::filesystem::path& install_folder, OsKind os);

  // Start-up: writes WindowsVistaOrHigher and Windows8, then runs the read pass.
  bool Start(std::string* error = nullptr);

  // Reads every key of the table in order with its L default, applies the key's own rule
  // (ScreenWidth below 640 becomes 640; UseDXInWindows becomes 0 on Windows Vista and 7),
  // normalises the value and writes it back.
  bool ReadPass(std::string* error = nullptr);

  // "Reset Default Settings": writes every R value, then runs the read pass. CheckForTaskbar and
  // UseLargeFont keep their values.
  bool Reset(std::string* error = nullptr);

  // A control's action: normalises `value` by the key's rule, keeps it and writes it. Returns the
  // value kept. Keys outside the launcher's table are left alone.
  std::int32_t Set(ConfigKey key, std::int32_t value, std::string* error = nullptr);
  bool SetBool(ConfigKey key, bool value, std::string* error = nullptr) {
    return Set(key, value ? 1 : 0, error) != 0;
  }

  // The edit boxes' rule for the keys where IsNumericEntryKey holds: the text becomes an integer
  // (text that is not one keeps the previous value), clamped to the key's range and written.
  // Returns the number the box shows afterwards.
  std::int32_t EnterNumber(ConfigKey key, std::string_view text, std::string* error = nullptr);
  static bool IsNumericEntryKey(ConfigKey key);

  // Applies the 640-wide rule: when it applies, sets full screen and width 640 and writes both.
  // Returns true when it applied (the caller shows kSixFortyMessage once).
  bool ApplySixFortyRule(std::int32_t desktop_width, std::string* error = nullptr);

  std::int32_t value(ConfigKey key) const;
  bool flag(ConfigKey key) const { return value(key) != 0; }
  OsKind os() const { return os_; }
  // On Windows Vista and 7 the DirectX/GDI choice is forced to GDI and its button disabled.
  bool DirectXChoiceEnabled() const { return os_ != OsKind::kWindowsVistaOr7; }
  const profile::ProfileFile& file() const { return file_; }

 private:
  std::int32_t Normalise(ConfigKey key, std::int32_t value) const;
  void Keep(ConfigKey key, std::int32_t value);
  bool SaveFile(std::string* error) const;

  profile::ProfileFile file_;
  OsKind os_;
  std::array<std::int32_t, kLauncherKeyCount> values_{};
};

// ---------------------------------------------------------------------------------------------
// The game and the map editor. Values are read with the Windows profile-function integer rule;
// a value too large for the variable that holds it is clamped, never wrapped.

enum class RangeUnit { kYards, kMetres, kHexes };

// Sections "graphics", "screen" and "debug" as the game's ReadScreenSettings reads them. The map
// editor reads the same keys except CheckForTaskbar.
struct ScreenSettings {
  std::int16_t unit_move_delay = 50;  // clamped to 5..32000
  bool check_for_taskbar = true;      // any value but 0
  std::int32_t graph_delay = 20;
  std::int16_t shell_exp_delay = 25;
  std::int16_t shell_exp_delay_multi = 3;
  std::int16_t default_speed = 30;
  std::int16_t default_shot_delay = 5;
  std::int16_t missiles_speed = 7;
  std::int16_t mg_speed = 45;
  std::int16_t mg_shot_delay = 2;
  std::int32_t battle_sounds_level = -600;
  std::int32_t screen_width = 640;  // below 640 reads as 640
  bool desktop_size_mode = false;   // ScreenWidth above 9000
  bool use_system_cross_hair = false;
  bool use_dx_in_windows = false;
  bool full_screen = false;
  bool show_intro = false;
  bool build_all_ter = false;
  bool debug_file_on = false;
  bool cheat_on = false;
  bool use_large_font = false;

  bool operator==(const ScreenSettings&) const = default;
};

// Section "game" as the game's ReadGameSettings reads it (the scenario utility reads it alike).
struct GameSettings {
  std::int32_t ai_adjust_percent = 0;  // negative reads as 0
  bool show_blast_circles = false;
  std::int32_t scroll_sensitivity = 12;
  std::int32_t scroll_speed = 500;
  std::int16_t shotgun_percent = 50;
  bool show_id_nos = false;
  bool interface_click = true;  // any value but 0
  std::int32_t delay_adjust = 0;
  std::int16_t range_code = 0;  // 0 yards, 1 metres, anything else hexes
  std::uint8_t player0 = 7;
  std::uint8_t player1 = 11;
  std::uint8_t scenario_month = 5;  // 1..12
  std::uint8_t scenario_year = 70;  // years after 1900: 46..125

  RangeUnit range_unit() const {
    return range_code == 0 ? RangeUnit::kYards
                           : (range_code == 1 ? RangeUnit::kMetres : RangeUnit::kHexes);
  }
  bool operator==(const GameSettings&) const = default;
};

struct GameConfig {
  ScreenSettings screen;
  GameSettings game;
  bool operator==(const GameConfig&) const = default;
};

// Section "game" as the map editor reads it.
struct EditorGameSettings {
  std::int32_t scroll_sensitivity = 10;
  std::int32_t scroll_speed = 100;  // the key gScrollSpeed
  std::int16_t shotgun_percent = 50;
  std::int32_t vhex_percent = 50;  // the key VTBVHexPercent
  bool show_id_nos = false;
  bool interface_click = true;
  std::int16_t range_code = 0;
  std::uint8_t player0 = 7;
  std::uint8_t player1 = 11;
  std::uint8_t scenario_month = 5;  // 1..12
  std::uint8_t scenario_year = 70;  // 49..120

  bool operator==(const EditorGameSettings&) const = default;
};

struct EditorConfig {
  ScreenSettings screen;
  EditorGameSettings game;
  bool operator==(const EditorConfig&) const = default;
};

enum class Reader { kGame, kMapEditor };

ScreenSettings ReadScreenSettings(const profile::ProfileFile& file, Reader reader = Reader::kGame);
GameSettings ReadGameSettings(const profile::ProfileFile& file);
EditorGameSettings ReadEditorGameSettings(const profile::ProfileFile& file);

GameConfig ReadGameConfig(const profile::ProfileFile& file);
EditorConfig ReadEditorConfig(const profile::ProfileFile& file);

// Loads "\game data\BRIXGAME.INI" under the game root. A missing or unreadable file reads as
// empty, so every key takes the reader's default.
profile::ProfileFile LoadGameConfigFile(const std::filesystem::path& game_root);

}  // namespace game_config
