#include "game/shell/map_drawing.hpp"

// Icon numbers and the sprites of their pictures. A unit picture is drawn from the frame after
// its sprite id (file (id + 1) / 100, frame (id + 1) % 100), so sprite 0 is frame 1 of
// "icon0000.shp".
//
//   icon0000.shp  frames 1..18: turreted vehicles, hull then turret; 19..32: other vehicles
//   icon0002.shp  frames 1..7: towed guns, mortars and launchers (the crew comes from the crew
//                 files of the side's uniform set)
//   icon0007.shp  frames 1..8: aircraft and helicopters
//   icon0010.shp  foot units of uniform set 0 (the other sets replace these on the map)
//
// Numbers without a picture of their own show the medium tank, so that a unit of any icon
// number is drawn.

// clang-format off
#define ICON_DEFAULT {0, 1}
#define ICON_DEFAULT_10                                                               \
  ICON_DEFAULT, ICON_DEFAULT, ICON_DEFAULT, ICON_DEFAULT, ICON_DEFAULT, ICON_DEFAULT, \
      ICON_DEFAULT, ICON_DEFAULT, ICON_DEFAULT, ICON_DEFAULT
#define ICON_DEFAULT_100                                                               \
  ICON_DEFAULT_10, ICON_DEFAULT_10, ICON_DEFAULT_10, ICON_DEFAULT_10, ICON_DEFAULT_10, \
      ICON_DEFAULT_10, ICON_DEFAULT_10, ICON_DEFAULT_10, ICON_DEFAULT_10, ICON_DEFAULT_10

const std::int16_t gIconSprites[kIconSpriteCount][2] = {
    // Turreted vehicles: hull, turret.
    {0, 1},    // 0 medium tank
    {2, 3},    // 1 main battle tank
    {4, 5},    // 2 light tank
    {6, 7},    // 3 heavy tank
    {8, 9},    // 4 infantry fighting vehicle
    {10, 11},  // 5 armoured car
    {12, 13},  // 6 self-propelled anti-aircraft gun
    {14, 15},  // 7 self-propelled howitzer
    {16, 17},  // 8 wheeled fighting vehicle
    // Vehicles without a turret.
    {18, -1},  // 9 tracked carrier
    {19, -1},  // 10 medium truck
    {20, -1},  // 11 utility vehicle
    {21, -1},  // 12 wheeled carrier
    {22, -1},  // 13 tank destroyer, assault gun
    {23, -1},  // 14 half-track
    {24, -1},  // 15 heavy truck
    {25, -1},  // 16 rocket launcher truck
    {26, -1},  // 17 assault boat
    {27, -1},  // 18 landing barge
    {28, -1},  // 19 motorcycle
    {29, -1},  // 20 bunker
    {30, -1},  // 21 hovercraft
    {31, -1},  // 22 missile carrier
    // Aircraft.
    {700, -1},  // 23 fighter-bomber
    {701, -1},  // 24 ground-attack aircraft
    {702, -1},  // 25 bomber
    {703, -1},  // 26 transport aircraft
    {704, -1},  // 27 light aircraft
    {705, -1},  // 28 attack helicopter
    {706, -1},  // 29 transport helicopter
    {707, -1},  // 30 glider
    // Guns.
    {200, -1},  // 31 howitzer
    {201, -1},  // 32 field gun
    {202, -1},  // 33 anti-tank gun
    {203, -1},  // 34 mortar
    {204, -1},  // 35 anti-aircraft gun
    {205, -1},  // 36 towed rocket launcher
    {206, -1},  // 37 missile launcher
    // Foot units (uniform set 0).
    {1000, -1},  // 38 infantry
    {1042, -1},  // 39 anti-tank team
    {1060, -1},  // 40 machine-gun team
    {1051, -1},  // 41 cavalry
    // 42 .. 999
    ICON_DEFAULT, ICON_DEFAULT, ICON_DEFAULT, ICON_DEFAULT,
    ICON_DEFAULT, ICON_DEFAULT, ICON_DEFAULT, ICON_DEFAULT,
    ICON_DEFAULT_10, ICON_DEFAULT_10, ICON_DEFAULT_10, ICON_DEFAULT_10, ICON_DEFAULT_10,
    ICON_DEFAULT_100, ICON_DEFAULT_100, ICON_DEFAULT_100, ICON_DEFAULT_100, ICON_DEFAULT_100,
    ICON_DEFAULT_100, ICON_DEFAULT_100, ICON_DEFAULT_100, ICON_DEFAULT_100,
};
// clang-format on

#undef ICON_DEFAULT_100
#undef ICON_DEFAULT_10
#undef ICON_DEFAULT
