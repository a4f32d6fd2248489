// Nation flags. A nation code and an icon set give a picture number; nations whose flag changed
// over the years show the flag of the battle date (the scenario's month and year).
#pragma once

// The pseudo-nation passed for side 1 when both sides have the same nation, so the flags differ.
inline constexpr int kSecondFlagNation = 100;

// Icon sets: 1 a frame of the button sheet in use (flag buttons), 2 the unit flag marker sprite
// (9700 + the set-3 code), 3 a frame of the panel icon sheet (objective markers add 9500 to it).
// Any other set gives 65535. Codes without a row of their own show nation 43's flag.
int GetNationFlagIcon(int nation, int icon_set);
