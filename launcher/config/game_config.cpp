/*
 * Keeps the settings file that the launcher writes and the game and map editor read. One table,
 * kKeyTable, gives each key its section, type, rule, range and the defaults of each program, and
 * the rest of the code works from its rows. On the launcher side, LauncherConfig is opened, then
 * started, which reads, corrects and saves its keys; later changes pass through the same
 * correction before they are stored. On the reading side, free functions turn a loaded file into
 * plain settings structs and do their own clamping, because a hand-edited file need not have
 * passed through the launcher.
 */
#include "launcher/config/game_config.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/files/files.hpp"

namespace game_config {
namespace {

constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
// Marks a value that a key does not have. As a default it is read as 0; as a reset value it makes
// Reset leave the key alone.
constexpr std::optional<std::int32_t> kNone = std::nullopt;

using K = ConfigKey;
using T = KeyType;
using R = LauncherRule;

// The enum value is the row number in kKeyTable and, for launcher keys, the slot in values_.
constexpr std::size_t Index(ConfigKey key) {
  return static_cast<std::size_t>(key);
}

// Ties the enum to the table: the cheat flag must stay the last key, and Windows8 the last one the
// launcher handles. The launcher's loops run over the first kLauncherKeyCount rows, so a new
// launcher key has to go before Windows8, in the enum and in the table alike. The order of the
// rows themselves is not checked here.
static_assert(Index(ConfigKey::kFLAGCheatOn) + 1 == kKeyCount);
static_assert(Index(ConfigKey::kWindows8) + 1 == kLauncherKeyCount);

// Stops at the limits of the narrower type instead of wrapping: as a 16-bit value 40000 becomes
// 32767, where a plain cast would give -25536.
template <typename Int>
Int ClampTo(std::int32_t value) {
  return static_cast<Int>(std::clamp<std::int32_t>(value, std::numeric_limits<Int>::min(),
                                                   std::numeric_limits<Int>::max()));
}

// The Windows profile-function read with the game's (or the editor's) default of the table.
std::int32_t ReadWithDefault(const profile::ProfileFile& file, ConfigKey key, Reader reader) {
  // The two programs can have different defaults for one key: without a ScrollSensitivity entry
  // the game gets 12 and the editor 10. A key with no default for the reader falls back to 0.
  const KeySpec& spec = Spec(key);
  const std::optional<std::int32_t>& fallback =
      reader == Reader::kGame ? spec.game_default : spec.editor_default;
  return file.GetInt(spec.section, spec.key, fallback.value_or(0));
}

}  // namespace

// clang-format off
const std::array<KeySpec, kKeyCount> kKeyTable = {{
    {K::kCheckForTaskbar, "screen", "CheckForTaskbar", T::kBool, R::kBool, 1, kNone, 1, kNone, 0, 1,
     "Check for Taskbar auto-hide: the game warns at start-up when a windowed game meets a "
     "taskbar that hides itself"},
    {K::kShowIntro, "Screen", "ShowIntro", T::kBool, R::kBool, 1, 1, 0, 0, 0, 1,
     "Show the introductory screen"},
    {K::kLaunchInFullScreen, "Screen", "LaunchInFullScreen", T::kBool, R::kBool, 1, 1, 0, 0, 0, 1,
     "Full screen (1) or windowed (0)"},
    {K::kScreenWidth, "Screen", "ScreenWidth", T::kInt, R::kScreenWidth, 640, 800, 640, 640, 640,
     kDesktopSizeWidth,
     "Screen or window width: 640, 800, 1024, 1152, 1280, 1600, or 9999 for the desktop size"},
    {K::kUseDXInWindows, "Screen", "UseDXInWindows", T::kBool, R::kBool, 0, 1, 0, 0, 0, 1,
     "Use DirectX or GDI Graphics when in Windowed Mode"},
    {K::kVTBPlayer0, "game", "VTBPlayer0", T::kInt, R::kKeep, 12, 12, 7, 7, 1, 93,
     "Nation of player one of the default battle pairing"},
    {K::kVTBPlayer1, "game", "VTBPlayer1", T::kInt, R::kKeep, 11, 11, 11, 11, 1, 93,
     "Nation of player two of the default battle pairing"},
    {K::kVTBScenarioMonth, "game", "VTBScenarioMonth", T::kInt, R::kClamp, 6, 6, 5, 5, 1, 12,
     "Month of the default battle date"},
    {K::kVTBScenarioYear, "game", "VTBScenarioYear", T::kInt, R::kClamp, 67, 67, 70, 70, 46, 125,
     "Year of the default battle date minus 1900"},
    {K::kScrollSensitivity, "game", "ScrollSensitivity", T::kInt, R::kClamp, 12, 12, 12, 10, 0,
     100, "Mouse Map Scroll Sensitivity in pixels from map edge (0=no mouse scrolling)"},
    {K::kScrollSpeed, "game", "ScrollSpeed", T::kInt, R::kClamp, 250, 250, 500, kNone, 0, 32000,
     "Scroll speed delay (0 is fastest scroll)"},
    {K::kVTBShowIDNos, "game", "VTBShowIDNos", T::kBool, R::kBool, 0, 0, 0, 0, 0, 1,
     "This Game Debug Setting shows unit and formation IDs (Useful for error reporting)"},
    {K::kVTBRangeCode, "game", "VTBRangeCode", T::kInt, R::kClamp, 1, 1, 0, 0, 0, 2,
     "Unit of most printed ranges: 0 yards, 1 metres, 2 hexes"},
    {K::kVTBShotgunpercent, "game", "VTBShotgunpercent", T::kInt, R::kClamp, 50, 50, 50, 50, 0, 100,
     "Chance the Game uses the Shotgun V-hex pattern (0=none)"},
    {K::kVTBInterfaceClick, "game", "VTBInterfaceClick", T::kBool, R::kBool, 1, 1, 1, 1, 0, 1,
     "When game sound is ON, Allow mouse click sound"},
    {K::kGraphdelay, "graphics", "Graphdelay", T::kInt, R::kClamp, 40, 40, 20, 20, 0, 32000,
     "Minimum wait between screen frames (o is fastest) In Milliseconds. use larger numbers to "
     "slow fast CPUS"},
    {K::kUnitMoveDelay, "graphics", "UnitMoveDelay", T::kInt, R::kClamp, 50, 50, 50, 50, 0, 32000,
     "How much to wait per hex a unit moves (Milliseconds) in multi-hex moves"},
    {K::kAIAdjustPercent, "game", "AIAdjustPercent", T::kInt, R::kClamp, 100, 100, 0, kNone, 1, 500,
     "AI Advantage (% of points)"},
    {K::kUseLargeFont, "screen", "UseLargeFont", T::kBool, R::kBool, 0, kNone, 0, 0, 0, 1,
     "Use Large Font"},
    {K::kWindowsVistaOrHigher, "Screen", "WindowsVistaOrHigher", T::kBool, R::kOsFlag, kNone, kNone,
     kNone, kNone, 0, 1, "Written at every launcher start: 1 on Windows Vista and 7; not read"},
    {K::kWindows8, "Screen", "Windows8", T::kBool, R::kOsFlag, kNone, kNone, kNone, kNone, 0, 1,
     "Written at every launcher start: 1 on Windows 8 and later; not read"},
    {K::kShowBlastCircles, "game", "ShowBlastCircles", T::kBool, R::kNotWritten, kNone, kNone, 0,
     kNone, 0, 1, "The game draws blast circles and hit-hex marks"},
    {K::kDelayAdjust, "game", "DelayAdjust", T::kInt, R::kNotWritten, kNone, kNone, 0, kNone,
     kIntMin, kIntMax, "Milliseconds added to every message pause of the game"},
    {K::kgScrollSpeed, "game", "gScrollSpeed", T::kInt, R::kNotWritten, kNone, kNone, kNone, 100,
     kIntMin, kIntMax, "The map editor's scroll delay in milliseconds"},
    {K::kVTBVHexPercent, "game", "VTBVHexPercent", T::kInt, R::kNotWritten, kNone, kNone, kNone, 50,
     kIntMin, kIntMax, "The map editor's V-hex percentage"},
    {K::kShellExpDelay, "graphics", "ShellExpDelay", T::kInt, R::kNotWritten, kNone, kNone, 25, 25,
     kIntMin, kIntMax, "Shell explosion animation delay"},
    {K::kShellExpDelayMulti, "graphics", "ShellExpDelayMulti", T::kInt, R::kNotWritten, kNone,
     kNone, 3, 3, kIntMin, kIntMax, "Multiplier of the shell explosion delay"},
    {K::kDefaultspeed, "graphics", "Defaultspeed", T::kInt, R::kNotWritten, kNone, kNone, 30, 30,
     kIntMin, kIntMax, "Default speed of shot animations"},
    {K::kDefaultshotDelay, "graphics", "DefaultshotDelay", T::kInt, R::kNotWritten, kNone, kNone, 5,
     5, kIntMin, kIntMax, "Default delay between shot animation steps"},
    {K::kMissilesSpeed, "graphics", "MissilesSpeed", T::kInt, R::kNotWritten, kNone, kNone, 7, 7,
     kIntMin, kIntMax, "Speed of missile animations"},
    {K::kMGspeed, "graphics", "MGspeed", T::kInt, R::kNotWritten, kNone, kNone, 45, 45, kIntMin,
     kIntMax, "Speed of machine-gun animations"},
    {K::kMGshotDelay, "graphics", "MGshotDelay", T::kInt, R::kNotWritten, kNone, kNone, 2, 2,
     kIntMin, kIntMax, "Delay between machine-gun animation steps"},
    {K::kBattleSoundsLevel, "graphics", "BattleSoundsLevel", T::kInt, R::kNotWritten, kNone, kNone,
     -600, -600, kIntMin, kIntMax, "Volume of the looping battle sound"},
    {K::kUseWindowsCrossHairIcon, "graphics", "UseWindowsCrossHairIcon", T::kBool, R::kNotWritten,
     kNone, kNone, 0, 0, 0, 1, "Use the system's cross-hair cursor instead of the game's own"},
    {K::kFLAGBuildAllTer, "debug", "FLAGBuildAllTer", T::kBool, R::kNotWritten, kNone, kNone, 0, 0,
     0, 1, "Debug switch: build all terrain"},
    {K::kFLAGDebugFileOn, "debug", "FLAGDebugFileOn", T::kBool, R::kNotWritten, kNone, kNone, 0, 0,
     0, 1, "Debug switch: the game creates or empties \"debug.txt\" at start"},
    {K::kFLAGCheatOn, "debug", "FLAGCheatOn", T::kBool, R::kNotWritten, kNone, kNone, 0, 0, 0, 1,
     "Debug switch: the game's cheat mode"},
}};
// clang-format on

const KeySpec& Spec(ConfigKey key) {
  // Looks up by position without comparing the row's id, so each row must stand at the place of
  // its enum value.
  return kKeyTable[Index(key)];
}

// A width outside the list gets the 640 caption, which matches Normalise, where such a width
// becomes 640.
std::string_view ScreenWidthCaption(std::int32_t width) {
  switch (width) {
    case 800:
      return "800 x 600";
    case 1024:
      return "1024 x 768";
    case 1152:
      return "1152 x 864";
    case 1280:
      return "1280 x 1024";
    case 1600:
      return "1600 x 1280";
    case kDesktopSizeWidth:
      return "Desktop";
    default:
      return "640 x 480";
  }
}

// On a desktop 640 wide, every setting but full screen at 640 has to be changed: a window of 640
// counts, and so does full screen at 800. On other desktops the rule does not apply.
bool SixFortyRuleApplies(std::int32_t desktop_width, bool full_screen, std::int32_t screen_width) {
  return desktop_width == 640 && !(full_screen && screen_width == 640);
}

// ---------------------------------------------------------------------------------------------

LauncherConfig::LauncherConfig(profile::ProfileFile file, OsKind os)
    : file_(std::move(file)), os_(os) {
  // Gives each launcher key a usable value before the file is read. Nothing goes into the file
  // here.
  for (std::size_t i = 0; i < kLauncherKeyCount; ++i) {
    values_[i] = kKeyTable[i].launcher_default.value_or(0);
  }
}

// Only loads the file. value() returns the launcher defaults until Start has made its read pass.
LauncherConfig LauncherConfig::Open(const std::filesystem::path& install_folder, OsKind os) {
  return LauncherConfig(
      profile::ProfileFile::Load(files::ResolveIn(install_folder, kLauncherConfigName)), os);
}

// values_ has room for launcher keys only; for any other key the answer is 0, whatever the file
// holds.
std::int32_t LauncherConfig::value(ConfigKey key) const {
  return Index(key) < kLauncherKeyCount ? values_[Index(key)] : 0;
}

// Turns a value into one the launcher may store, by the rule of the key. It has no side effects,
// so ReadPass and Set can share it and agree on the result.
std::int32_t LauncherConfig::Normalise(ConfigKey key, std::int32_t value) const {
  const KeySpec& spec = Spec(key);
  switch (spec.rule) {
    case LauncherRule::kBool:
    case LauncherRule::kOsFlag:
      return value != 0 ? 1 : 0;
    case LauncherRule::kClamp:
      // A year of 30 becomes 46 and one of 2000 becomes 125, the ends of the range of
      // VTBScenarioYear.
      return std::clamp(value, spec.min, spec.max);
    case LauncherRule::kScreenWidth:
      // A width that is not offered becomes 640 and not the nearest one, so 1000 gives 640 and not
      // 1024.
      return std::find(kScreenWidths.begin(), kScreenWidths.end(), value) != kScreenWidths.end()
                 ? value
                 : 640;
    // Keys under these rules pass unchanged; the table's min and max are not applied to them, as
    // with the two nation keys.
    case LauncherRule::kKeep:
    case LauncherRule::kNotWritten:
      break;
  }
  return value;
}

// Changes the value in memory and in the open file together, so that the two stay the same. It
// neither corrects the value nor saves the file, and the key must be a launcher key, since values_
// is indexed without a check.
void LauncherConfig::Keep(ConfigKey key, std::int32_t value) {
  const KeySpec& spec = Spec(key);
  values_[Index(key)] = value;
  file_.SetInt(spec.section, spec.key, value);
}

bool LauncherConfig::SaveFile(std::string* error) const {
  return file_.Save(error);
}

// Has to run before the values are used. The two system flags are set first because ReadPass skips
// them, and its single save at the end then writes them too. At most one flag is 1, and both are 0
// on any other system.
bool LauncherConfig::Start(std::string* error) {
  Keep(ConfigKey::kWindowsVistaOrHigher, os_ == OsKind::kWindowsVistaOr7 ? 1 : 0);
  Keep(ConfigKey::kWindows8, os_ == OsKind::kWindows8OrLater ? 1 : 0);
  return ReadPass(error);
}

// Reads each launcher key, corrects it and writes it back, so after a pass the open file has an
// entry for every one of them and a missing or out-of-range value has been replaced.
bool LauncherConfig::ReadPass(std::string* error) {
  for (std::size_t i = 0; i < kLauncherKeyCount; ++i) {
    const KeySpec& spec = kKeyTable[i];
    // These flags come from os_ in Start, so what the file says about them does not count.
    if (spec.rule == LauncherRule::kOsFlag) continue;
    const std::int32_t fallback = spec.launcher_default.value_or(0);
    std::int32_t value = spec.type == KeyType::kBool
                             ? (file_.ReadBool(spec.section, spec.key, fallback != 0) ? 1 : 0)
                             : file_.ReadInteger(spec.section, spec.key, fallback);
    if (spec.id == ConfigKey::kScreenWidth && value < 640) value = 640;
    // On these systems the file's choice is overruled. This is done in the read pass and not in
    // Set, so a 1 set later holds until the next Start or Reset.
    if (spec.id == ConfigKey::kUseDXInWindows && os_ == OsKind::kWindowsVistaOr7) value = 0;
    Keep(spec.id, Normalise(spec.id, value));
  }
  // The values are written key by key into the open file and saved once, which leaves the same
  // file as saving after every key.
  return SaveFile(error);
}

// Writes the reset values into the file and lets ReadPass take them up, so they are corrected and
// saved like any others. A key without a reset value keeps what the file has.
bool LauncherConfig::Reset(std::string* error) {
  for (std::size_t i = 0; i < kLauncherKeyCount; ++i) {
    const KeySpec& spec = kKeyTable[i];
    if (spec.reset_value) file_.SetInt(spec.section, spec.key, *spec.reset_value);
  }
  return ReadPass(error);
}

// Stores one key and saves at once. The result is the value that was kept, which can differ from
// the one asked for, so a caller should show the result; it does not tell whether the save worked.
// A key the launcher does not write is refused and its value handed back as it came.
std::int32_t LauncherConfig::Set(ConfigKey key, std::int32_t value, std::string* error) {
  if (Index(key) >= kLauncherKeyCount) {
    if (error) *error = "the launcher does not write " + std::string(Spec(key).key);
    return value;
  }
  const std::int32_t kept = Normalise(key, value);
  Keep(key, kept);
  SaveFile(error);
  return kept;
}

// The keys whose value may be typed in. All of them have the clamp rule, so whatever number is
// entered ends up within the table's range.
bool LauncherConfig::IsNumericEntryKey(ConfigKey key) {
  switch (key) {
    case ConfigKey::kScrollSensitivity:
    case ConfigKey::kScrollSpeed:
    case ConfigKey::kVTBShotgunpercent:
    case ConfigKey::kGraphdelay:
    case ConfigKey::kUnitMoveDelay:
    case ConfigKey::kAIAdjustPercent:
      return true;
    default:
      return false;
  }
}

// Takes typed text for one of the numeric keys. Other keys are refused, and the result is then
// their present value.
std::int32_t LauncherConfig::EnterNumber(ConfigKey key, std::string_view text, std::string* error) {
  if (!IsNumericEntryKey(key)) {
    if (error) *error = std::string(Spec(key).key) + " has no edit box";
    return value(key);
  }
  // The present value is handed to the parser as the fallback. A parsed number is still clamped by
  // Set: 900 for AIAdjustPercent is stored as 500.
  return Set(key, profile::ParseStrictInt(text, value(key)), error);
}

// Returns true only when it changed the settings, so the caller can tell that its display is out
// of date. Both keys are set before the one save, and afterwards the rule no longer applies, so a
// second call changes nothing.
bool LauncherConfig::ApplySixFortyRule(std::int32_t desktop_width, std::string* error) {
  if (!SixFortyRuleApplies(desktop_width, flag(ConfigKey::kLaunchInFullScreen),
                           value(ConfigKey::kScreenWidth))) {
    return false;
  }
  Keep(ConfigKey::kLaunchInFullScreen, 1);
  Keep(ConfigKey::kScreenWidth, 640);
  SaveFile(error);
  return true;
}

// ---------------------------------------------------------------------------------------------

ScreenSettings ReadScreenSettings(const profile::ProfileFile& file, Reader reader) {
  // Binds the file and the reader, so that each key below falls back to the default of the program
  // that is reading.
  auto read = [&](ConfigKey key) { return ReadWithDefault(file, key, reader); };
  // Flags are on only for exactly 1, except the taskbar check (any value but 0).
  auto is_one = [&](ConfigKey key) { return read(key) == 1; };

  ScreenSettings s;
  // Held in 16 bits and raised to 5 as an unsigned value, a hand-edited -1 became a wait of
  // 65535 ms per hex; the signed value is clamped to the launcher's range with 5 as the floor.
  s.unit_move_delay = static_cast<std::int16_t>(std::clamp(read(K::kUnitMoveDelay), 5, 32000));
  // The editor leaves this member as the struct sets it up; the table has no editor default for
  // the key.
  if (reader == Reader::kGame) s.check_for_taskbar = read(K::kCheckForTaskbar) != 0;
  s.graph_delay = read(K::kGraphdelay);
  // The table gives these animation keys no range of their own, so the only limit is that of 16
  // bits: 100000 is read as 32767.
  s.shell_exp_delay = ClampTo<std::int16_t>(read(K::kShellExpDelay));
  s.shell_exp_delay_multi = ClampTo<std::int16_t>(read(K::kShellExpDelayMulti));
  s.default_speed = ClampTo<std::int16_t>(read(K::kDefaultspeed));
  s.default_shot_delay = ClampTo<std::int16_t>(read(K::kDefaultshotDelay));
  s.missiles_speed = ClampTo<std::int16_t>(read(K::kMissilesSpeed));
  s.mg_speed = ClampTo<std::int16_t>(read(K::kMGspeed));
  s.mg_shot_delay = ClampTo<std::int16_t>(read(K::kMGshotDelay));
  s.battle_sounds_level = read(K::kBattleSoundsLevel);
  const std::int32_t width = read(K::kScreenWidth);
  // The desktop setting, 9999, is recognised by being over 9000. screen_width still carries the
  // 9999 in that case, so this flag has to be looked at before the width is used as a size.
  s.desktop_size_mode = width > 9000;
  // The screen layout puts its panes at (width - 640, height - 480): a narrower screen would
  // place them outside the drawing buffer, so a width below 640 reads as 640.
  s.screen_width = std::max(width, 640);
  s.use_system_cross_hair = is_one(K::kUseWindowsCrossHairIcon);
  s.use_dx_in_windows = is_one(K::kUseDXInWindows);
  s.full_screen = is_one(K::kLaunchInFullScreen);
  s.show_intro = is_one(K::kShowIntro);
  s.build_all_ter = is_one(K::kFLAGBuildAllTer);
  s.debug_file_on = is_one(K::kFLAGDebugFileOn);
  s.cheat_on = is_one(K::kFLAGCheatOn);
  s.use_large_font = is_one(K::kUseLargeFont);
  return s;
}

// Reads the game's own settings without writing to the file. The table's min and max bind the
// launcher, so the limits needed here are applied again line by line.
GameSettings ReadGameSettings(const profile::ProfileFile& file) {
  auto read = [&](ConfigKey key) { return ReadWithDefault(file, key, Reader::kGame); };
  GameSettings g;
  // Only negative values are cut off. A file without the entry gives 0, the game's default,
  // although the launcher stores nothing below 1.
  g.ai_adjust_percent = std::max(read(K::kAIAdjustPercent), 0);
  g.show_blast_circles = read(K::kShowBlastCircles) == 1;
  g.scroll_sensitivity = read(K::kScrollSensitivity);
  g.scroll_speed = read(K::kScrollSpeed);
  g.shotgun_percent = ClampTo<std::int16_t>(read(K::kVTBShotgunpercent));
  g.show_id_nos = read(K::kVTBShowIDNos) == 1;
  // Any value but 0 turns the click on, while show_id_nos and show_blast_circles need exactly 1: a
  // 2 in the file is on here and off there.
  g.interface_click = read(K::kVTBInterfaceClick) != 0;
  g.delay_adjust = read(K::kDelayAdjust);
  g.range_code = ClampTo<std::int16_t>(read(K::kVTBRangeCode));
  // Limited to what a byte holds, not to the table's 1 to 93: -1 becomes 0 and 300 becomes 255.
  g.player0 = ClampTo<std::uint8_t>(read(K::kVTBPlayer0));
  g.player1 = ClampTo<std::uint8_t>(read(K::kVTBPlayer1));
  g.scenario_month = static_cast<std::uint8_t>(std::clamp(read(K::kVTBScenarioMonth), 1, 12));
  // Years are counted from 1900, so this allows 1946 to 2025, and the result fits a byte.
  g.scenario_year = static_cast<std::uint8_t>(std::clamp(read(K::kVTBScenarioYear), 46, 125));
  return g;
}

// The editor's counterpart of ReadGameSettings, using the editor defaults. Keys shared with the
// game come from the same entries, so a change made in the launcher reaches both programs.
EditorGameSettings ReadEditorGameSettings(const profile::ProfileFile& file) {
  auto read = [&](ConfigKey key) { return ReadWithDefault(file, key, Reader::kMapEditor); };
  EditorGameSettings g;
  g.scroll_sensitivity = read(K::kScrollSensitivity);
  // Read from gScrollSpeed and not from the game's ScrollSpeed, so the launcher's scroll setting
  // does not change the editor's.
  g.scroll_speed = read(K::kgScrollSpeed);
  g.shotgun_percent = ClampTo<std::int16_t>(read(K::kVTBShotgunpercent));
  g.vhex_percent = read(K::kVTBVHexPercent);
  g.show_id_nos = read(K::kVTBShowIDNos) == 1;
  g.interface_click = read(K::kVTBInterfaceClick) != 0;
  g.range_code = ClampTo<std::int16_t>(read(K::kVTBRangeCode));
  g.player0 = ClampTo<std::uint8_t>(read(K::kVTBPlayer0));
  g.player1 = ClampTo<std::uint8_t>(read(K::kVTBPlayer1));
  g.scenario_month = static_cast<std::uint8_t>(std::clamp(read(K::kVTBScenarioMonth), 1, 12));
  // A narrower range than the game's: a stored 125 is 2025 for the game but becomes 120, or 2020,
  // here.
  g.scenario_year = static_cast<std::uint8_t>(std::clamp(read(K::kVTBScenarioYear), 49, 120));
  return g;
}

// Both parts are read with the game's defaults. The result does not follow later changes to the
// file object.
GameConfig ReadGameConfig(const profile::ProfileFile& file) {
  return GameConfig{ReadScreenSettings(file, Reader::kGame), ReadGameSettings(file)};
}

// Both parts must use the editor as the reader, or a missing entry would give the game's default
// instead.
EditorConfig ReadEditorConfig(const profile::ProfileFile& file) {
  return EditorConfig{ReadScreenSettings(file, Reader::kMapEditor), ReadEditorGameSettings(file)};
}

// Only loads the file; the result is meant to be passed to ReadGameConfig or ReadEditorConfig.
profile::ProfileFile LoadGameConfigFile(const std::filesystem::path& game_root) {
  return profile::ProfileFile::Load(files::ResolveIn(game_root, kGameConfigName));
}

}  // namespace game_config
