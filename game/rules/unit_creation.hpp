// Making units from the OOB: the routine the battle rules and the purchase share.
#pragma once

// Makes unit record `unit` a unit in play of OOB type `type` of the side's nation (the crew of the
// captured purchase's own nation); with with_leader its leader is created. Returns the side's
// units in play, or -1 when the type cannot be cached (the record is left out of play).
int CreateUnitFromType(int unit, int type, int side, int with_leader);
