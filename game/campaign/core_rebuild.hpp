// The campaign's core units between battles: the refit every core unit gets, the repairs bought
// with the campaign's repair points (gMoney), and the SELECT UNIT TO REBUILD screen.
#pragma once

#include <cstdint>

// 1 while the rebuild screen runs.
extern std::uint8_t gRebuildOpen;
// The screen's working copy of the battle header's timed-objective setting.
extern std::uint8_t gTimedObjectivePoints;

// RefitUnit for every core unit of side 0 in play; each is dug out too.
void RefitCoreUnits();
// Rounds, smoke, fire control, radio and smoke dischargers from the unit's type; suppression,
// target, shots, movement and carry links cleared. Nothing for a unit number outside 0..999 or a
// unit without a unit type.
void RefitUnit(int unit);
// The repair charge of a damaged unit: half its damage (capped at the type's cost) or half its
// cost, whichever is smaller, at least 1 when damaged.
std::int32_t RepairCharge(int unit);
// The fix cost the rebuild screen shows: the smaller of (damage + 1) / 2 and (cost + 1) / 2.
std::int32_t ShownFixCost(int unit);
// Repairs the unit when gMoney covers its charge: damage, men, speed and armour back to the
// type's, the crew back aboard, a unit without men rebuilt from its type; the charge moves from
// gMoney to gSpent.
void RepairUnit(int unit);
// RepairUnit for every unit of the side in play, in unit order.
void RepairSideUnits(int side);
// Adds the side's repair points for the battle just fought to gMoney (in a PBEM campaign the
// side's own gMoney2 first becomes gMoney) and clears both sides' timed-objective scores.
void GrantRebuildPoints(int side);
// The SELECT UNIT TO REBUILD screen of the side, until Continue.
void RunRebuildScreen(int side);
