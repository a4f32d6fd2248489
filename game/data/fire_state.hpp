// Flags of the fire resolution that other subsystems read. The battle rules set them; their
// storage is with the game's global tables.
#pragma once

#include <cstdint>

// Set while an air mission resolves.
extern std::uint8_t gAirMissionActive;
// Set while an artillery mission of the bombardment phase fires.
extern std::uint8_t gArtilleryMission;

// The shot being resolved.
// 1 once the current fire action has fired at least one shot.
extern std::uint8_t gShotFired;
// Ammunition kind of the shot: 0 HE, 1 AP, 2 sabot, 3 HEAT.
extern std::uint8_t gShotAmmo;
// 1 while a bombardment shell or cluster strike is resolved.
extern std::uint8_t gIndirectShell;
// 1 while the shells of an artillery mission are resolved.
extern std::uint8_t gArtilleryStrike;
// 1 during an aircraft's attack run.
extern std::uint8_t gAttackRunMode;
// 1 while a screen asks for a hit chance only to show it: the chance then draws no random number.
extern std::uint8_t gHitChanceDisplay;
// Set only while the firer of a long-range guided-missile launch is spotted again.
extern std::uint8_t gLaunchSignature;
// Battle set-up option: while set, fire spends no ammunition.
extern std::uint8_t gFreeAmmoMode;
// Range in hexes of the last shot resolved; 99 for aircraft firers and artillery.
extern std::int16_t gLastShotRange;

// The fire order being resolved.
// The unit whose fire order runs; -1 none.
extern std::int16_t gFiringUnit;
// Set by the callers around an area-fire order.
extern std::uint8_t gAreaFireOrder;
// 1 while an evasive or fall-back move runs: the target vehicle starts no evasive reaction.
extern std::uint8_t gEvasiveMove;
// 1 while a blast resolves a unit that is not on the impact hex, else 0.
extern std::uint8_t gNearBurst;
// Set by a resolution routine to stop the order at the next weapon slot.
extern std::uint8_t gFireInterrupted;
// Set before every shot at a unit: a moving target stops.
extern std::uint8_t gMoveInterrupted;
// Cleared before each weapon slot is worked and after a missile flight.
extern std::uint8_t gRoundTaken;
// 0: every slot fires; 1..4: only that slot (slot number + 1).
extern std::uint8_t gSingleWeapon;
// Printed range unit (VTBRangeCode): 0 yards, 1 metres, any other value hexes.
extern std::int16_t gRangeUnits;
// Sound number of the current shot (the map view's animation plays it).
extern std::int16_t gShotSound;
// 1 while DestroyUnit runs.
extern std::uint8_t gDestroyingUnit;
// The ammunition kind the firer chose when it last fired at its own target; reused for reaction
// fire at another unit.
extern std::uint8_t gLastAmmoKind;
// Set while TakeEvasiveAction moves a unit: no second evasion starts.
extern std::uint8_t gEvasionUnderway;
// Blast circles and hit-hex marks are drawn only while set (the mission panel's "Blast Radius
// On/Off" switch).
extern std::uint8_t gShowBlastCircle;

// Clears what the shots fired so far left in the flags above that live with the global tables
// (the ammunition of the last shot among them; the set-up's free-ammunition option stays). No
// save holds them, so a battle that opens and a game that is loaded start from this state, and a
// resumed game plays on as the uninterrupted one does.
void ResetShotContext();
