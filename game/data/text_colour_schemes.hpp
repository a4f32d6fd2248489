// The eight text colour schemes buttons use as draw hooks: each sets the ink entry of the six
// text colour tables. They take no arguments so they can be handed over as plain hooks.
#pragma once

void UseTextColourScheme1();
void UseTextColourScheme2();
void UseTextColourScheme3();
void UseTextColourScheme4();
void UseTextColourScheme5();
void UseTextColourScheme6();
void UseTextColourScheme7();
void UseTextColourScheme8();
