// The map sprites: the unit, marker and explosion files "game data/graphics/icon%4.4d.shp" and
// the projectile sheet "anim0000.shp", drawn at the size of the full-size map (a hex 52 x 56
// pixels), vehicles and guns facing right and seen from above.
//
// What each file holds (a sprite id s is frame s % 100 of file s / 100; unit pictures use the
// frame after their id):
//   0       vehicles (the pictures of gIconSprites' icon numbers 0..22)
//   2       towed guns, mortars and launchers; 7 aircraft and helicopters
//   10..13, 55  foot units of uniform sets 0..4: squads of 1..13 men, anti-tank and machine-gun
//           teams, cavalry
//   28..31, 56  gun crews of uniform sets 0..4 (1, 2, 4 or 6 men)
//   14      rubble, craters, obstacles, minefields, dug-in positions, wrecks and damage marks
//   15, 64  explosions (runs of 14 frames; the cluster run of 6415 has 31)
//   18      fire-mission and landing markers and the numbered priority markers
//   21      parachutes
//   95..98  flags by flag code: 95 (codes 0..132, also the panels' flag sheet) and 96 (codes
//           100..132) on a pole for objectives, 97 (0..99) and 98 (100..132) the smaller unit tags
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Icon numbers (indexes of gIconSprites) of the kit's pictures, for the OOB's unit types.
namespace kit_icon {
inline constexpr int kMediumTank = 0;
inline constexpr int kMainBattleTank = 1;
inline constexpr int kLightTank = 2;
inline constexpr int kHeavyTank = 3;
inline constexpr int kFightingVehicle = 4;
inline constexpr int kArmouredCar = 5;
inline constexpr int kSelfPropelledFlak = 6;
inline constexpr int kSelfPropelledHowitzer = 7;
inline constexpr int kWheeledFightingVehicle = 8;
inline constexpr int kTrackedCarrier = 9;
inline constexpr int kTruck = 10;
inline constexpr int kUtilityVehicle = 11;
inline constexpr int kWheeledCarrier = 12;
inline constexpr int kTankDestroyer = 13;
inline constexpr int kHalfTrack = 14;
inline constexpr int kHeavyTruck = 15;
inline constexpr int kRocketTruck = 16;
inline constexpr int kAssaultBoat = 17;
inline constexpr int kLandingBarge = 18;
inline constexpr int kMotorcycle = 19;
inline constexpr int kBunker = 20;
inline constexpr int kHovercraft = 21;
inline constexpr int kMissileCarrier = 22;
inline constexpr int kFighterBomber = 23;
inline constexpr int kGroundAttackAircraft = 24;
inline constexpr int kBomber = 25;
inline constexpr int kTransportAircraft = 26;
inline constexpr int kLightAircraft = 27;
inline constexpr int kAttackHelicopter = 28;
inline constexpr int kTransportHelicopter = 29;
inline constexpr int kGlider = 30;
inline constexpr int kHowitzer = 31;
inline constexpr int kFieldGun = 32;
inline constexpr int kAntiTankGun = 33;
inline constexpr int kMortar = 34;
inline constexpr int kFlakGun = 35;
inline constexpr int kTowedRocketLauncher = 36;
inline constexpr int kMissileLauncher = 37;
inline constexpr int kInfantry = 38;
inline constexpr int kAntiTankTeam = 39;
inline constexpr int kMachineGunTeam = 40;
inline constexpr int kCavalry = 41;
inline constexpr int kCount = 42;  // numbers from here on show the medium tank
}  // namespace kit_icon

// The numbers of the icon files the kit writes, ascending.
std::vector<int> KitIconFileNumbers();

// Writes every icon file and "anim0000.shp" into "game data/graphics".
bool WriteKitUnitIcons(const std::filesystem::path& installFolder, std::string* error);
