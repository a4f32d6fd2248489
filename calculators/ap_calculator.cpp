/*
 * Rolls one weapon's ammunition many times through the battle rules' GetPenetration and writes the
 * average and the best result per range band into a text grid. FormCreate builds the nation list,
 * loads the first nation and ends the filling state; until then ComboBoxOOBChange ignores its
 * calls. FillWeaponList reads the nation's file into the global gOobImage and lists its weapons so
 * that a list index is also the weapon's slot number. RunPenetrationTrials takes that slot, puts
 * the weapon into the global gWeaponCache, sets the battle globals the roll depends on, and fills
 * the grid.
 */
#include "calculators/ap_calculator.hpp"

#include <cstdio>
#include <fstream>

#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/nation_service.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/random.hpp"
#include "game/rules/penetration.hpp"
#include "oob/oob_layout.hpp"
#include "platform/msgbox/message_box.hpp"

namespace apcalc {

namespace {

constexpr const char* kCaption = "QorAPCalc";
// The calculator rolls weapon class 27 like a weapon of no special class: it is not counted at
// range 1, gets no HE floor and no further HEAT bonus.
constexpr int kGuidedStrikeClass = 27;
constexpr int kPlainClass = 0;

// The format must take an int and then a string, in that order; callers with nothing to add pass
// an empty text. Results longer than 63 characters are cut.
std::string Format2(const char* format, int n, const char* text) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, n, text);
  return buffer;
}

}  // namespace

// Single hexes up to 40, steps of 5 up to 100, steps of 10 up to 200: 40 + 12 + 10 = 62 bands. The
// trial loops stop at the 999, so it must stay last.
const int kRangeBand[kBandCount + 1] = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  20,  21,
    22, 23, 24, 25, 26, 27, 28, 29, 30, 31,  32,  33,  34,  35,  36,  37,  38,  39,  40,  45,  50,
    55, 60, 65, 70, 75, 80, 85, 90, 95, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 999};

ApCalculator::ApCalculator(bool seedFromClock) {
  static const char* const kRows[9] = {"Range", "AP",        "best AP", "Sabot",  "best Sabot",
                                       "HEAT",  "best HEAT", "HE",      "best HE"};
  for (int r = 0; r < 9; ++r) grid.Set(r, 0, kRows[r]);
  // Column 0 holds the row titles, so band b stands in column b + 1. The heading counts 50 for
  // each hex: band 40 reads 2000.
  for (int b = 0; b < kBandCount; ++b) grid.SetInt(0, b + 1, kRangeBand[b] * 50);
  for (int& slot : nationSlot) slot = -1;
  if (seedFromClock) {
    // Static, so a second calculator in the same process does not seed again.
    static bool seeded = false;
    if (!seeded) SeedRandomFromClock();
    seeded = true;
  }
}

void ApCalculator::FormCreate() {
  nationItems.clear();
  // Entry n - 1 holds nation n. Only 99 of the 100 entries are filled; the last stays -1, which
  // ComboBoxOOBChange rejects.
  for (int& slot : nationSlot) slot = -1;
  for (int n = 1; n <= 99; ++n) {
    std::string name;
    if (n >= 94) {
      name = std::to_string(n);
    } else if (const char* shortName = NationShortName(n); shortName != nullptr) {
      name = shortName;
    }
    nationItems.push_back(Format2("%2.2d %s", n, name.c_str()));
    nationSlot[n - 1] = n;
  }
  currentNation = nationSlot[0];
  FillWeaponList();
  filling = false;
}

void ApCalculator::ComboBoxOOBChange(int itemIndex) {
  if (filling || itemIndex < 0 || itemIndex >= 100 || nationSlot[itemIndex] < 0) return;
  currentNation = nationSlot[itemIndex];
  FillWeaponList();
}

bool ApCalculator::FillWeaponList() {
  weaponItems.clear();
  // A nation whose file cannot be read lists nothing (never another nation's weapons).
  if (LoadOobFile(currentNation) == nullptr) {
    msgbox::Show(msgbox::Kind::kError, kCaption,
                 Format2("Could not load the OOB file of nation %2.2d%s", currentNation, ""));
    return false;
  }
  for (int i = 0; i < oob_layout::kWeaponEntries; ++i) {
    const std::size_t at = oob_layout::Entry(oob_layout::kWeaponName, i, oob_layout::kNameSize);
    if (gOobImage[at] != 0) {
      char name[20] = {};
      std::snprintf(name, sizeof name, "%.15s", reinterpret_cast<const char*>(&gOobImage[at]));
      weaponItems.push_back(Format2("%2.2d %s", i, name));
    } else {
      // A nameless slot still gets a line; leaving it out would shift the later weapons away from
      // their slot numbers.
      weaponItems.push_back(Format2("%2.2d -----%s", i, ""));
    }
  }
  return true;
}

bool ApCalculator::RunPenetrationTrials(int slot) {
  if (slot < 0 || slot >= static_cast<int>(weaponItems.size())) return false;
  int c = -1;
  if (slot > 0) {
    c = CacheWeapon(currentNation, slot);
    if (c < 0) {
      // The cache is full: start it afresh and try once more.
      ResetUnitCaches();
      c = CacheWeapon(currentNation, slot);
    }
    if (c < 0) {
      msgbox::Show(msgbox::Kind::kError, kCaption, "Could not read this weapon");
      return false;
    }
    // This changes the cached record itself, because GetPenetration is given the cache index and
    // not a copy. It must therefore come before the first roll.
    if (gWeaponCache[c].WeaponClass == kGuidedStrikeClass)
      gWeaponCache[c].WeaponClass = kPlainClass;
  }
  // Slot 0 never holds a weapon: it is tested as a weapon without any penetration.
  WeaponCacheRec none{};
  const WeaponCacheRec& w = c >= 0 ? gWeaponCache[c] : none;
  const auto index = static_cast<std::int16_t>(c);

  // No battle: a direct shot in a year before 1970.
  gArtilleryStrike = 0;
  gIndirectShell = 0;
  gScenario.BattleYear = 0;

  // Emptied at each run, then filled with one HEAT roll per line. If it cannot be opened, the
  // trials run without it.
  std::ofstream dump(heatDumpPath, std::ios::trunc);
  long long apSum[kBandCount] = {};
  int apBest[kBandCount] = {};
  long long sabotSum[kBandCount] = {};
  int sabotBest[kBandCount] = {};
  long long heatSum = 0;
  int heatBest = 0;
  long long heSum = 0;
  int heBest = 0;
  for (int t = 0; t < kTrials; ++t) {
    if (w.HeatPen > 0) {
      const int v = GetPenetration(index, 1, kAmmoHeat);
      heatSum += v;
      if (v > heatBest) heatBest = v;
      if (dump) dump << v << '\n';
    }
    if (w.HePen > 0) {
      const int v = GetPenetration(index, 1, kAmmoHe);
      heSum += v;
      if (v > heBest) heBest = v;
    }
    for (int b = 0; kRangeBand[b] != 999; ++b) {
      const int r = kRangeBand[b];
      int v = GetPenetration(index, static_cast<std::int16_t>(r), kAmmoAp);
      // The roll is made first and then overruled, so the number of rolls does not depend on the
      // range. A band out of reach, or a weapon without this ammunition, averages -1 while its
      // best stays 0, since -1 never beats the starting 0.
      if (w.Range < r) v = -1;
      if (w.ApPen == 0 || w.ApPen == kFiresHeatMarker) v = -1;
      apSum[b] += v;
      if (v > apBest[b]) apBest[b] = v;
      v = GetPenetration(index, static_cast<std::int16_t>(r), kAmmoSabot);
      if (w.SabotRange < r) v = -1;
      if (w.SabotPen == 0) v = -1;
      sabotSum[b] += v;
      if (v > sabotBest[b]) sabotBest[b] = v;
    }
  }
  for (int b = 0; kRangeBand[b] != 999; ++b) {
    grid.SetInt(1, b + 1, apSum[b] / kTrials);
    grid.SetInt(2, b + 1, apBest[b]);
    grid.SetInt(3, b + 1, sabotSum[b] / kTrials);
    grid.SetInt(4, b + 1, sabotBest[b]);
  }
  // HEAT and HE are rolled at range 1 only, so just the first band's column is filled; without
  // such ammunition both values are 0.
  grid.SetInt(5, 1, heatSum / kTrials);
  grid.SetInt(6, 1, heatBest);
  grid.SetInt(7, 1, heSum / kTrials);
  grid.SetInt(8, 1, heBest);
  return true;
}

}  // namespace apcalc
