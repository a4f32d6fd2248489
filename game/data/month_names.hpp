// The names of the months as the screens print them.
#pragma once

// "January" .. "December" for months 1..12; "" for any other number.
const char* MonthName(int month);
