// The BUY UNITS screen's formation lists and its allied-nation picker. The screen itself,
// RunBuyUnitsScreen, is declared with the set-up screens.
#pragma once

#include <cstdint>

// The pages of BUY UNITS.
inline constexpr int kArmourPage = 1;
inline constexpr int kArtilleryPage = 2;
inline constexpr int kInfantryPage = 3;
inline constexpr int kMiscPage = 4;

// The tool-tips of the page buttons of the purchase screens, by page.
inline constexpr const char* kPurchasePageHelp[5] = {
    "", "Select Armoured Units", "Select Gun and Artillery Units", "Select Infantry Type Units",
    "Select Miscellaneous Units"};

struct ListedFormation {
  int formation;
  int lead_type;  // the type whose name and picture stand for it (a substitute when out of service)
};

// Caches the air, air-strike, helicopter and all-off-map tests of every formation of the loaded
// OOB for the lists.
void CacheBuyFormationFlags();

// The OOB formations (of the loaded OOB) that BUY UNITS lists on the page for the side buying from
// the nation shown, in listing order: by class kind, lead class and formation number. Fills at
// most `max_out` entries and returns how many formations are listed. Sets gArtySupportApplies for
// the page. Needs BuildAvailableTypeTables(side) and the cached tests current.
int ListBuyableFormations(int side, int page, int nation, ListedFormation* out, int max_out);

// The ALLIED / CAPTURED flag grid: picks the nation the side buys from; returns the side's
// scenario nation byte on leaving (the one it had on entry after EXIT).
int RunAlliedNationPicker(int side);
