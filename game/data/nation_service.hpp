// Nations and their service periods. Nation codes 0..99 number the OOB files and the short-name
// table; a nation takes part in battles only between its first and last month of service (both
// included). Dates are a month 1..12 and a year counted from 1900 (46 = 1946, 125 = 2025).
#pragma once

#include <cstdint>

inline constexpr int kNationCount = 100;

// The short nation names, by nation code.
extern const char* const gNationShortName[kNationCount];

// The short name of a nation code; "" for a code outside 0..99.
const char* NationShortName(int nation);
// Makes NationShortName the data model's nation-name service.
void InstallNationNameService();

// The nation's service period (a code without a period of its own, or outside 0..99, serves
// January 46 to December 125). Returns the last month.
int GetNationServiceDates(int nation, int* first_month, int* first_year, int* last_month,
                          int* last_year);
// 1 when month/year lies within the nation's period, else 0. The scenario's date is used for the
// test and restored before the call returns.
int IsNationInServiceAt(int nation, int month, int year);
// The window in which all four nations serve (pass a nation again when fewer take part): the
// latest first date and the earliest last date. Returns the last month.
int GetCommonServiceWindow(int nation1, int nation2, int nation3, int nation4, int* first_month,
                           int* first_year, int* last_month, int* last_year);
// 1 when the period lies wholly inside the window, ends included.
int IsPeriodWithinWindow(int window_first_month, int window_first_year, int window_last_month,
                         int window_last_year, int period_first_month, int period_first_year,
                         int period_last_month, int period_last_year);
// Accepts every nation: 1.
int AcceptAnyNations();
// With accept_all 1 at once. Otherwise every nation must pass the year test (months are not
// compared): with test_ends set a nation fails when its last year is below year1 or year2; with
// test_ends clear when its first year is above year1 or year2.
int AreNationsInServiceForYears(int nation1, int nation2, int nation3, int nation4, int month1,
                                int year1, int month2, int year2, int test_ends, int accept_all);
