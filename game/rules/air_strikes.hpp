// Air strikes of the bombardment phase: the gunship circuit and the attack run of fighter-bombers,
// SEAD aircraft and COIN fighters, their choice of target and what the aircraft sees from the air;
// and two reactions of a vehicle to an incoming missile.
#pragma once

#include <cstdint>

// One gunship run (class 215) against the aircraft's target hex. The aircraft comes in from its
// entry zone, circles the target firing on every leg and leaves over its exit zone; it is off the
// map before and after. Enemy fire during the run may send it home or bring it down.
void FlyGunshipRun(std::int16_t unit);
// One attack run (classes 44, 214, 223): a stand-off attack, then a dive at the target hex with
// target acquisition on the way, the attack, strafing over the aim point and a climb away.
void FlyAttackRun(std::int16_t unit);

// Decides between the unit on the aimed hex and the best-scoring candidate near it: may set the
// Target code and moves the target hex to the winner. While gAttackRunMode (the stand-off attack)
// is set, it may fire at once.
void ChooseAirStrikeTarget(std::int16_t unit);
// Rewrites the aircraft's row of gLosList: it sees units within 15 hexes that are not hidden,
// in line of sight and within 10 degrees of its hull facing.
void SpotFromAircraft(std::int16_t unit);
// True when a slot holds a guided bomb (weapon class 17) with HE rounds left.
bool HasGuidedBombs(std::int16_t unit);

// The vehicle turns toward the missile's firer and fires its smoke dischargers without using
// up a shot.
void TurnAndFireSmokeDischargers(std::int16_t vehicle, std::int16_t firer);
// The vehicle turns toward the missile's firer and its close-in weapon fires on the next hex.
void FireCloseInWeaponSystem(std::int16_t vehicle, std::int16_t firer);
