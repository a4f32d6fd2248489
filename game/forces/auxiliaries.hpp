// Auxiliary units: units of side 0 in user-campaign scenarios that start the battle off the map
// (Aux, deployed by the player) or keep the hex the designer placed them on (Fix). The fixed hex
// is held in the reinforcement arrival bytes.
#pragma once

// Steps the unit's auxiliary status none -> Aux -> Fix -> none and copies it to its cargo;
// refused (status 0, notice 6 or 5) for side 1 and for the side's HQ.
void CycleAuxiliaryStatus(int unit);
// Shows one of the auxiliary refusal texts (code 1..6) for one second; code 1 answers a click on
// a Fix auxiliary on the load screen.
void ShowAuxiliaryNotice(int code);
// The text of a refusal code.
const char* AuxiliaryNoticeText(int code);
// Positions every auxiliary unit that is not a reinforcement: Aux units off the map, Fix units on
// their fixed hex (hidden unless visible is 1); a carried Fix unit stays with its carrier.
void PlaceFixedAuxiliaries(int visible);
