/*
 * Turns a month number into its English name through a bounds-checked table; month 1 reads index
 * 0, month 12 index 11.
 */
#include "game/data/month_names.hpp"

const char* MonthName(int month) {
  static constexpr const char* kNames[12] = {"January",   "February", "March",    "April",
                                             "May",       "June",     "July",     "August",
                                             "September", "October",  "November", "December"};
  return month >= 1 && month <= 12 ? kNames[month - 1] : "";
}
