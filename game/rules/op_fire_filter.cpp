// The op-fire filter records and the presets file.
#include "game/rules/op_fire_filter.hpp"

#include <algorithm>
#include <cstring>

#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/records.hpp"
#include "platform/files/files.hpp"
#include "platform/profile/profile.hpp"

namespace {

// gExtraBlock: a word, then the 1000 filters.
constexpr std::size_t kFilterBase = 2;
constexpr char kPresetsFile[] = "game data/opfire.INI";
constexpr int kOverwatchSprite = 1800;

// Does no range check: LoadOpFireFilter and StoreOpFireFilter test the unit number before they
// call it. The records are packed at 25 bytes each, so unit 3 starts at byte 2 + 3 * 25 = 77 of
// gExtraBlock.
std::uint8_t* FilterBytes(int unit) {
  return gExtraBlock + kFilterBase + sizeof(OpFireFilter) * static_cast<std::size_t>(unit);
}

bool IsPreset(int preset) {
  return preset >= 1 && preset <= 3;
}

std::string SectionOf(int preset) {
  return "opfire" + std::to_string(preset);
}

// A range or armour value: the low 8 bits of what the file holds.
std::uint8_t ByteKey(const profile::ProfileFile& file, const std::string& section, const char* key,
                     int default_value) {
  // A value outside a byte wraps instead of being clamped: 300 in the file becomes 44, and -1
  // becomes 255.
  return static_cast<std::uint8_t>(file.GetInt(section, key, default_value) & 0xFF);
}

std::uint8_t FlagKey(const profile::ProfileFile& file, const std::string& section,
                     const char* key) {
  // Exactly 1 switches a flag on; a missing key or a value such as 2 reads as off.
  // WriteOpFireFilter stores any nonzero flag as "1", so what it writes reads back as set.
  return file.GetInt(section, key, 0) == 1 ? 1 : 0;
}

}  // namespace

bool LoadOpFireFilter(int unit, OpFireFilter* out) {
  if (unit < 0 || unit >= kMaxUnits || out == nullptr) return false;
  std::memcpy(out, FilterBytes(unit), sizeof *out);
  return true;
}

void StoreOpFireFilter(int unit, const OpFireFilter& filter) {
  // A bad unit number is dropped without a report, so nothing is written outside the unit records.
  if (unit < 0 || unit >= kMaxUnits) return;
  std::memcpy(FilterBytes(unit), &filter, sizeof filter);
}

// Fills a filter that the caller still has to switch on, because Filtered comes back 0. Reserved18
// is not assigned, so those seven bytes keep whatever `out` held before.
void ReadOpFireFilter(int preset, OpFireFilter* out) {
  if (!IsPreset(preset) || out == nullptr) return;
  // A file that cannot be read (missing, too large, unreadable) reads as empty: every default.
  const profile::ProfileFile file = profile::ProfileFile::Load(files::Resolve(kPresetsFile));
  const std::string s = SectionOf(preset);
  // The default armour band of 0 to 255 spans the whole byte, so a file without these keys sets no
  // armour limit.
  out->AfvArmourMin = ByteKey(file, s, "AFVArmourMin", 0);
  out->AfvArmourMax = ByteKey(file, s, "AFVArmourMax", 255);
  out->AfvRange = ByteKey(file, s, "AFVEngagementRange", 66);
  out->InfantryRange = ByteKey(file, s, "InfEngagementRange", 9);
  out->SoftVehicleRange = ByteKey(file, s, "SoftVehicleEngagementRange", 11);
  out->AtgRange = ByteKey(file, s, "ATGEngagementRange", 0);
  out->CircleAfv = FlagKey(file, s, "CircleEngageAFV");
  out->CircleInfantry = FlagKey(file, s, "CircleEngageInfantry");
  out->CircleSoftVehicles = FlagKey(file, s, "CircleEngageSoftVehicles");
  out->CircleAtg = FlagKey(file, s, "CircleEngageATG");
  out->AaaHold = FlagKey(file, s, "AAAHold");
  // The presets file has no keys for these four fields, so they get fixed values here. The -1
  // coordinates mean that no overwatch hex is set.
  out->Filtered = 0;
  out->OverwatchX = -1;
  out->OverwatchY = -1;
  out->OverwatchRadius = 0;
}

// Loads the file first and changes one section, so that the other presets are still there when it
// is saved. Filtered and the overwatch hex belong to a unit and are left out.
void WriteOpFireFilter(int preset, const OpFireFilter& filter) {
  if (!IsPreset(preset)) return;
  profile::ProfileFile file = profile::ProfileFile::Load(files::Resolve(kPresetsFile));
  const std::string s = SectionOf(preset);
  const auto flag = [](std::uint8_t v) { return v != 0 ? "1" : "0"; };
  file.SetInt(s, "AFVArmourMin", filter.AfvArmourMin);
  file.SetInt(s, "AFVArmourMax", filter.AfvArmourMax);
  file.SetInt(s, "AFVEngagementRange", filter.AfvRange);
  file.SetInt(s, "InfEngagementRange", filter.InfantryRange);
  file.SetInt(s, "SoftVehicleEngagementRange", filter.SoftVehicleRange);
  file.SetInt(s, "ATGEngagementRange", filter.AtgRange);
  file.SetString(s, "CircleEngageAFV", flag(filter.CircleAfv));
  file.SetString(s, "CircleEngageInfantry", flag(filter.CircleInfantry));
  file.SetString(s, "CircleEngageSoftVehicles", flag(filter.CircleSoftVehicles));
  file.SetString(s, "CircleEngageATG", flag(filter.CircleAtg));
  file.SetString(s, "AAAHold", flag(filter.AaaHold));
  // A file that could not be read is never written over; the presets then stay as they were.
  file.Save();
}

void ResetOpFireFilter(int unit) {
  OpFireFilter f{};
  // The load also serves as the range check: a bad unit number ends the reset here.
  if (!LoadOpFireFilter(unit, &f)) return;
  std::uint8_t reserved[sizeof f.Reserved18];
  std::memcpy(reserved, f.Reserved18, sizeof reserved);
  // Value-initialising the record zeroes the reserved bytes too, which is why they are set aside
  // above and put back before the store.
  f = OpFireFilter{};
  f.OverwatchX = -1;
  f.OverwatchY = -1;
  std::memcpy(f.Reserved18, reserved, sizeof reserved);
  StoreOpFireFilter(unit, f);
}

void ResetAllOpFireFilters() {
  for (int unit = 0; unit < kMaxUnits; ++unit) ResetOpFireFilter(unit);
}

void ShowOverwatchMarker(int unit, int x, int y) {
  if (unit < 0 || unit >= kMaxUnits) return;
  // The marker slot is the unit number added to kMissionTarget, so two units never share a marker.
  const int object = loc_slot::kMissionTarget + unit;
  // Catches both "no overwatch hex" values, 0 and -1, so a filter's stored coordinates can be
  // passed straight in.
  if (x < 1 || y < 1) {
    RemoveMapObject(object);
    return;
  }
  MoveMapObject(object, x, y);
  LocRec& m = gLoc[object];
  m.Sprite = kOverwatchSprite;
  m.Heading = 5;
  m.SecondSprite = -1;
  m.Overlay = -1;
  m.Hidden = 1;
  // The marker takes its owner from the unit's own map object, which has the unit's number as its
  // index.
  m.Owner = gLoc[unit].Owner;
}
