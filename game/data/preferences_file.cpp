/*
 * Moves gPref between memory and the settings file through one table, so a key's name, entry,
 * default and rule sit in one row that both directions use. Reading fetches each key as a 32-bit
 * number, passes it through its row's rule and stores the 16-bit result in gPref. Writing loads
 * the current file, sets each key from gPref without applying the rules, and saves only if the
 * text changed. gPref entries without a row are touched by neither direction.
 */
#include "game/data/preferences_file.hpp"

#include <cstdint>
#include <string>

#include "game/data/globals.hpp"
#include "game/data/pbem_passwords.hpp"
#include "platform/files/files.hpp"
#include "platform/profile/profile.hpp"

namespace {

// Selects how a raw number is brought into range on reading; the bounds themselves are in
// ApplyRule. A new rule needs its own case there, since the default branch passes the 16-bit
// number on unbounded.
enum class Rule {
  kToggle,
  kNotNegative,
  kDelay,
  kAtLeastOne,
  kMapWidth,
  kAirSorties,
  kMapHeight,
  kPoints
};

// The default goes through the rule like a value from the file, so it must lie within the rule's
// range to survive: a kDelay row with default 9 would yield 4. The entry is used directly as the
// gPref index.
struct PrefKey {
  const char* key;
  int entry;
  std::int32_t default_value;
  Rule rule;
};

// In the order the file is written.
constexpr PrefKey kKeys[] = {
    {"PREF_HIDDEN_FIRE", pref::kHiddenFire, 1, Rule::kToggle},
    {"PREF_MUSIC", pref::kMusic, 1, Rule::kToggle},
    {"PREF_OBJ_FLAGS", pref::kObjectiveFlags, 1, Rule::kToggle},
    {"PREF_SOUND", pref::kSound, 1, Rule::kToggle},
    {"PREF_ID_TAG", pref::kIdTags, 0, Rule::kToggle},
    {"PREF_HEX_SIDE", pref::kHexGrid, 0, Rule::kToggle},
    {"PREF_AUTO_RALLY", pref::kAutoRally, 1, Rule::kToggle},
    {"PREF_ANIMATION", pref::kAnimation, 1, Rule::kToggle},
    {"PREF_MOVE_RADIUS", pref::kMoveRadius, 1, Rule::kToggle},
    {"PREF_USER_PREF", pref::kUserPref, 1, Rule::kToggle},
    {"PREF_BREAK", pref::kBreakdowns, 0, Rule::kToggle},
    {"PREF_AMMO", pref::kAmmoLimit, 1, Rule::kToggle},
    {"PREF_COMMAND", pref::kCommand, 1, Rule::kToggle},
    {"PREF_MORALE", pref::kMorale, 1, Rule::kToggle},
    {"PREF_SPOTTER", pref::kSpotters, 1, Rule::kToggle},
    {"PREF_MOVE_SHOOT", pref::kMoveAndShoot, 1, Rule::kToggle},
    {"PREF_MINES", pref::kMines, 1, Rule::kToggle},
    {"PREF_COUNTRY_EXP", pref::kTraining, 1, Rule::kToggle},
    {"PREF_SOUND_VOL", pref::kSoundVolume, 2, Rule::kNotNegative},
    {"PREF_ANIM_LEVEL", pref::kAnimationLevel, 4, Rule::kNotNegative},
    {"PREF_DELAY", pref::kMessageDelay, 0, Rule::kDelay},
    {"PREF_SPOT0", pref::kSearching, 100, Rule::kAtLeastOne},
    {"PREF_SPOT1", pref::kSearching + 1, 100, Rule::kAtLeastOne},
    {"PREF_HIT0", pref::kHitting, 100, Rule::kAtLeastOne},
    {"PREF_HIT1", pref::kHitting + 1, 100, Rule::kAtLeastOne},
    {"PREF_ROUT0", pref::kRoutRally, 100, Rule::kAtLeastOne},
    {"PREF_ROUT1", pref::kRoutRally + 1, 100, Rule::kAtLeastOne},
    {"PREF_TROOP_QUAL0", pref::kTroopQuality, 70, Rule::kAtLeastOne},
    {"PREF_TROOP_QUAL1", pref::kTroopQuality + 1, 70, Rule::kAtLeastOne},
    {"PREF_TANK_TOUGH0", pref::kTankToughness, 100, Rule::kAtLeastOne},
    {"PREF_TANK_TOUGH1", pref::kTankToughness + 1, 100, Rule::kAtLeastOne},
    {"PREF_INF_TOUGH0", pref::kInfToughness, 100, Rule::kAtLeastOne},
    {"PREF_INF_TOUGH1", pref::kInfToughness + 1, 100, Rule::kAtLeastOne},
    {"PREF_ARTY_EFFECT", pref::kArtyEffect, 100, Rule::kAtLeastOne},
    {"PREF_MAP_WIDTH", pref::kMapWidth, 100, Rule::kMapWidth},
    {"PREF_FAST_ART", pref::kFastArtillery, 0, Rule::kToggle},
    {"PREF_POINT0", pref::kBattlePoints, 10000, Rule::kPoints},
    {"PREF_POINT1", pref::kBattlePoints + 1, 0, Rule::kPoints},
    {"PREF_AIR0", pref::kAirSorties, -1, Rule::kAirSorties},
    {"PREF_AIR1", pref::kAirSorties + 1, -1, Rule::kAirSorties},
    {"PREF_AITKHVY", pref::kAiTankHeavy, 0, Rule::kToggle},
    {"PREF_MAP_HEIGHT", pref::kMapHeight, 80, Rule::kMapHeight},
};

// Both bounds must fit in 16 bits, because the chosen value is narrowed after the comparison.
std::int16_t Clamp(std::int32_t v, std::int32_t low, std::int32_t high) {
  return static_cast<std::int16_t>(v < low ? low : (v > high ? high : v));
}

std::int16_t ApplyRule(Rule rule, std::int32_t raw) {
  if (rule == Rule::kPoints) {
    // Unsigned: a value above 65000 (a negative one reads as a large unsigned value) is 65000.
    const auto u = static_cast<std::uint32_t>(raw);
    // Only the 16 bits are kept: 40000 is stored as -25536, and WritePreferencesFile casts through
    // uint16 to get 40000 back. Any other reader of a points entry needs the same cast.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(u > 65000u ? 65000u : u));
  }
  // Taken as a 16-bit value first: clamped into its range, never wrapped (65556 is not 20).
  const std::int16_t v = Clamp(raw, INT16_MIN, INT16_MAX);
  switch (rule) {
    // A toggle is on for exactly 1, so 2 or -1 reads as off, while the bounded rules move a value
    // to the nearest limit: a map width of 500 becomes 160 and one of 5 becomes 20.
    case Rule::kToggle:
      return v == 1 ? 1 : 0;
    case Rule::kNotNegative:
      return v < 0 ? 0 : v;
    case Rule::kDelay:
      return Clamp(v, 0, 4);
    case Rule::kAtLeastOne:
      return v < 1 ? 1 : v;
    case Rule::kMapWidth:
      return Clamp(v, 20, 160);
    case Rule::kAirSorties:
      return Clamp(v, -1, 50);
    case Rule::kMapHeight:
      return Clamp(v, 20, 200);
    default:
      return v;
  }
}

}  // namespace

void ReadPreferencesFile() {
  if (IsAnyPbemPasswordSet()) return;
  const profile::ProfileFile file = profile::ProfileFile::Load(files::Resolve(kPreferencesFile));
  for (const PrefKey& k : kKeys) {
    const std::int32_t raw = file.GetInt(kPreferencesSection, k.key, k.default_value);
    gPref[k.entry] = ApplyRule(k.rule, raw);
  }
}

bool WritePreferencesFile() {
  profile::ProfileFile file = profile::ProfileFile::Load(files::Resolve(kPreferencesFile));
  if (!file.load_error().empty()) {
    // An unreadable file is not written over; a fresh one replaces it only when it is missing.
    return false;
  }
  // Taken before the keys are set and from the parsed file, so both sides of the comparison below
  // come from the same formatter.
  const std::string before = file.ToText();
  for (const PrefKey& k : kKeys) {
    const std::int32_t value =
        k.rule == Rule::kPoints
            ? static_cast<std::int32_t>(static_cast<std::uint16_t>(gPref[k.entry]))
            : gPref[k.entry];
    file.SetString(kPreferencesSection, k.key, std::to_string(value));
  }
  // The start-up writes the preferences back every time; a file that already holds them is not
  // written again (each write is flushed to the disk).
  if (file.ToText() == before) return true;
  return file.Save();
}
