// The CHANGE UNIT MENU: a unit already bought becomes another OOB type of its side's nation,
// keeping its place, its crew's ratings and (with men) its leader. Outside the scenario editor the
// new type is paid with campaign repair points (gMoney).
#pragma once

// Runs the menu on the unit until Exit.
void RunChangeUnitMenu(int unit);
// Re-equips every core unit of the unit's OOB type and nation with type `type` while the repair
// points pay for it.
void ChangeAllUnitsOfType(int unit, int type, int side);

// The OOB types (of the loaded OOB) the unit may become, in listing order; at most `max_out`
// written, the count found returned. In the scenario editor `page` (1..4, 0 the unit's own)
// chooses the kinds; outside it only the types the repair points (gMoney) pay for.
int ListChangeCandidates(int unit, int page, int* out, int max_out);
// Makes the unit a unit of OOB type `type` and charges its price to gSpent and gMoney (no refund
// of the old type). False and nothing charged when the type cannot be made (the
// unit is unchanged when the side's OOB cannot be read).
bool ChangeUnitType(int unit, int type);
