/*
 * Answers which nations exist and when they serve. Names come from a table indexed by nation code,
 * and service dates from a short list of exceptions backed by one default period. The date
 * functions all fetch their periods through PeriodOf and then compare months and years themselves,
 * except IsNationInServiceAt, which borrows the scenario's battle date for the comparison.
 * InstallNationNameService has to run before the data model can reach the names through
 * gDataServices.
 */
#include "game/data/nation_service.hpp"

#include <algorithm>
#include <array>

#include "game/data/data_services.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"

// The position in the list is the nation code, so inserting or removing a row renames every nation
// after it. Codes 0 and 44 share one name, so a name cannot be turned back into a code reliably.
const char* const gNationShortName[kNationCount] = {
    "Germany",
    "Egypt",
    "Poland",
    "Syria",
    "Israel",
    "Japan",
    "France",
    "GB",
    "PLO",
    "Jordan",
    "Iran",
    "Russia",
    "U.S.Army",
    "U.S.M.C.",
    "China",
    "Australia",
    "Gulf States",
    "Iraq",
    "India",
    "N.Korea",
    "S.Korea",
    "Taiwan",
    "Mujahideen",
    "N.Vietnam",
    "S.Vietnam",
    "Pakistan",
    "Afghanistan",
    "Belgium",
    "Netherlands",
    "Norway",
    "Canada",
    "Greece",
    "Turkey",
    "Spain",
    "Italy",
    "Denmark",
    "DDR",
    "Czechoslovakia",
    "Hungary",
    "Romania",
    "Libya",
    "Yugoslavia",
    "Green",
    "Red",
    "Germany",
    "Argentina",
    "Austria",
    "Cyprus",
    "Brazil",
    "Cuba",
    "Algeria",
    "Slovakia",
    "South Africa",
    "Switzerland",
    "Thailand",
    "Albania",
    "Angola",
    "Bosnia-Herzegovina ",
    "Cambodia",
    "Chile",
    "Croatia",
    "Nigeria",
    "Chad",
    "Ethiopia",
    "Saudi Arabia",
    "Finland",
    "Sweden",
    "Sudan",
    "Lebanon",
    "Kenya",
    "Chechnya",
    "Indonesia",
    "Viet Cong",
    "Portugal",
    "Malaysia",
    "Zimbabwe",
    "South Yemen",
    "Yemen",
    "Eritrea",
    "Ukraine",
    "United Nations",
    "Mozambique",
    "Ecuador",
    "El Salvador",
    "Nicaragua",
    "Peru",
    "Rhodesia",
    "Bulgaria",
    "Somalia",
    "Tanzania",
    "Uganda",
    "Uruguay",
    "Paraguay",
    "Georgia",
    "94",
    "95",
    "96",
    "97",
    "98",
    "99",
};

namespace {

struct ServicePeriod {
  int nation;
  int first_month, first_year, last_month, last_year;
};

// PeriodOf falls back to this row without comparing its nation, so the -1 is only a filler.
constexpr ServicePeriod kDefaultPeriod{-1, 1, 46, 12, 125};

// Rows may stand in any order, but the array size must match their number: spare elements would be
// zero-filled and match nation 0. As an example, {24, 1, 48, 4, 75} means nation 24 serves from
// January 1948 to April 1975.
constexpr std::array<ServicePeriod, 29> kPeriods{{
    {4, 5, 48, 12, 125},   {5, 7, 54, 12, 125},   {18, 8, 47, 12, 125},  {19, 2, 48, 12, 125},
    {20, 9, 48, 12, 125},  {23, 1, 48, 12, 125},  {24, 1, 48, 4, 75},    {25, 8, 47, 12, 125},
    {36, 10, 49, 9, 90},   {44, 5, 49, 12, 125},  {47, 8, 60, 12, 125},  {50, 11, 54, 12, 125},
    {51, 1, 93, 12, 125},  {56, 11, 75, 12, 125}, {57, 3, 92, 12, 125},  {61, 10, 60, 12, 125},
    {62, 8, 60, 12, 125},  {67, 1, 56, 12, 125},  {70, 11, 90, 12, 125}, {72, 12, 46, 4, 75},
    {75, 5, 80, 12, 125},  {76, 11, 67, 4, 90},   {78, 1, 63, 12, 125},  {79, 8, 91, 12, 125},
    {81, 9, 74, 12, 125},  {86, 1, 48, 4, 80},    {88, 7, 60, 12, 125},  {89, 4, 64, 12, 125},
    {90, 10, 62, 12, 125},
}};

// The reference points into static constant data, so callers may keep its address.
const ServicePeriod& PeriodOf(int nation) {
  for (const ServicePeriod& p : kPeriods) {
    if (p.nation == nation) return p;
  }
  return kDefaultPeriod;
}

}  // namespace

const char* NationShortName(int nation) {
  if (nation < 0 || nation >= kNationCount) return "";
  return gNationShortName[nation];
}

void InstallNationNameService() {
  gDataServices.NationShortName = NationShortName;
}

int GetNationServiceDates(int nation, int* first_month, int* first_year, int* last_month,
                          int* last_year) {
  const ServicePeriod& p = PeriodOf(nation);
  *first_month = p.first_month;
  *first_year = p.first_year;
  *last_month = p.last_month;
  *last_year = p.last_year;
  return p.last_month;
}

int IsNationInServiceAt(int nation, int month, int year) {
  const ServicePeriod& p = PeriodOf(nation);
  const std::uint8_t saved_month = gScenario.BattleMonth;
  const std::uint8_t saved_year = gScenario.BattleYear;
  // Clamping keeps an oversized value from wrapping in the byte field: year 300 becomes 255, not
  // 44.
  gScenario.BattleMonth = static_cast<std::uint8_t>(std::clamp(month, 0, 255));
  gScenario.BattleYear = static_cast<std::uint8_t>(std::clamp(year, 0, 255));
  const bool in = IsDateInRange(p.first_month, p.first_year, p.last_month, p.last_year);
  // The battle date is shared state, so no return may be added between the save and this restore.
  gScenario.BattleMonth = saved_month;
  gScenario.BattleYear = saved_year;
  return in ? 1 : 0;
}

// Nations 24 (1/48 to 4/75) and 36 (10/49 to 9/90) give 10/49 to 4/75. Periods that do not overlap
// give a first date later than the last one, and it is up to the caller to notice.
int GetCommonServiceWindow(int nation1, int nation2, int nation3, int nation4, int* first_month,
                           int* first_year, int* last_month, int* last_year) {
  const ServicePeriod* p[4] = {&PeriodOf(nation1), &PeriodOf(nation2), &PeriodOf(nation3),
                               &PeriodOf(nation4)};
  int fy = 46, fm = 1, ly = 125, lm = 12;
  for (const ServicePeriod* q : p) fy = std::max(fy, q->first_year);
  // Months count only for nations whose year equals the final limit, so the year has to be settled
  // in a pass of its own first.
  for (const ServicePeriod* q : p) {
    if (q->first_year == fy) fm = std::max(fm, q->first_month);
  }
  for (const ServicePeriod* q : p) ly = std::min(ly, q->last_year);
  for (const ServicePeriod* q : p) {
    if (q->last_year == ly) lm = std::min(lm, q->last_month);
  }
  *first_month = fm;
  *first_year = fy;
  *last_month = lm;
  *last_year = ly;
  return lm;
}

// Years are compared first, and months matter only where a boundary year is equal. With a window
// ending 4/75, a period ending 5/75 fails, while one ending 12/74 passes that side.
int IsPeriodWithinWindow(int window_first_month, int window_first_year, int window_last_month,
                         int window_last_year, int period_first_month, int period_first_year,
                         int period_last_month, int period_last_year) {
  if (period_first_year < window_first_year || period_last_year > window_last_year) return 0;
  const bool early_start =
      period_first_year == window_first_year && period_first_month < window_first_month;
  if (period_last_year == window_last_year) {
    return (window_last_month >= period_last_month && !early_start) ? 1 : 0;
  }
  return early_start ? 0 : 1;
}

int AcceptAnyNations() {
  return 1;
}

int AreNationsInServiceForYears(int nation1, int nation2, int nation3, int nation4, int, int year1,
                                int, int year2, int test_ends, int accept_all) {
  if (accept_all != 0) return AcceptAnyNations();
  for (int nation : {nation1, nation2, nation3, nation4}) {
    const ServicePeriod& p = PeriodOf(nation);
    // Only one end of the service period is tested per call. With test_ends set, nation 24 passes
    // for year 75 and fails for 76, and its first year is not looked at.
    if (test_ends != 0) {
      if (p.last_year < year1 || p.last_year < year2) return 0;
    } else {
      if (p.first_year > year1 || p.first_year > year2) return 0;
    }
  }
  return 1;
}
