/*
 * Holds the fixed table of battle regions with a parallel table of their names, and a set of
 * global modifiers that describe the ground and climate of the current battle location. Lookups
 * take a region number and check its range before indexing, so a bad number gives a null row or an
 * empty name. The modifiers are shared state that the functions below write for other code to
 * read. ResetLocationModifiers puts most of them back to neutral, so it has to run before the
 * climate and desert functions, not after them. Two of those functions choose by
 * gScenario.BattleMonth, which must already hold the battle's month. The desert function draws at
 * random and returns a region number, leaving it to the caller to use it.
 */
#include "game/data/battle_regions.hpp"

#include <cstring>
#include <initializer_list>

#include "game/data/globals.hpp"
#include "game/data/random.hpp"

// Rows 251..349 are empty.
BattleRegionRec gBattleRegion[kRegionCount] = {
    {99, 99, 0, 0, 0, 50, 2, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0},      // 0 "Northern Europe"
    {99, 99, 0, 0, 0, 50, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},      // 1 "Eastern Europe"
    {99, 99, 0, 0, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},      // 2 "Mediterranean"
    {99, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},      // 3 "North Africa"
    {99, 99, 0, 0, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},     // 4 "Central Pacific"
    {99, 99, 0, 0, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},     // 5 "South Pacific"
    {99, 99, 0, 0, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},     // 6 "Far East Asia"
    {99, 99, 0, 0, 0, 70, 0, 6, 8, 0, 0, 0, 0, 0, 0, 0, 0},      // 7 "Norway"
    {99, 99, 0, 0, 0, 60, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},      // 8 "Soviet Union"
    {99, 99, 0, 0, 0, 60, 2, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0},      // 9 "Germany"
    {99, 99, 0, 0, 0, 40, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},      // 10 "Japan"
    {99, 99, 0, 0, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},     // 11 "Phillipines"
    {99, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 30, 0, 0, 0, 0},     // 12 "Middle East"
    {99, 99, 0, 0, 0, 40, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},      // 13 "China"
    {99, 99, 0, 0, 0, 40, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},      // 14 "Low Countries"
    {99, 99, 0, 0, 0, 70, 1, 0, 0, 10, 5, 5, 5, 0, 0, 4, 6},     // 15 "Finland"
    {99, 99, 0, 0, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},      // 16 "Spain"
    {99, 99, 0, 0, 0, 70, 1, 0, 0, 10, 5, 5, 5, 0, 0, 4, 6},     // 17 "Sweden"
    {99, 99, 0, 0, 0, 30, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},      // 18 "The Balkans"
    {99, 99, 0, 0, 0, 45, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},      // 19 "Ukraine"
    {99, 99, 0, 0, 0, 60, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},      // 20 "Mongolia"
    {99, 99, 9, 39, 0, 50, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 21 "Poland"
    {99, 99, 12, 39, 0, 80, 1, 0, 0, 10, 5, 5, 5, 0, 0, 4, 6},   // 22 "Karelian Isthmus"
    {99, 99, 1, 40, 0, 80, 1, 0, 0, 10, 5, 5, 5, 0, 0, 4, 6},    // 23 "Kuhmo"
    {99, 99, 2, 40, 0, 80, 1, 0, 0, 10, 5, 5, 5, 0, 0, 4, 6},    // 24 "Summa"
    {99, 99, 3, 40, 0, 80, 1, 0, 0, 10, 5, 5, 5, 0, 0, 4, 6},    // 25 "Vuosalmi"
    {99, 99, 0, 0, 0, 70, 1, 0, 0, 10, 5, 5, 5, 0, 0, 4, 6},     // 26 "Finland"
    {99, 99, 5, 40, 0, 35, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 27 "Laon"
    {99, 99, 5, 40, 0, 35, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 28 "Amiens"
    {99, 99, 5, 40, 0, 35, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 29 "Arras"
    {99, 99, 6, 40, 0, 35, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 30 "Dunkirk"
    {99, 99, 0, 0, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},     // 31 "Central Africa"
    {99, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},      // 32 "North Africa"
    {99, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},      // 33 "North Africa"
    {99, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},      // 34 "North Africa"
    {99, 99, 7, 41, 0, 55, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 35 "Belorussia"
    {99, 99, 8, 41, 0, 60, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 36 "Russia"
    {99, 99, 12, 41, 0, 65, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},    // 37 "Moscow Region"
    {99, 99, 0, 0, 0, 60, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0},      // 38 "Lueneburger Heide"
    {99, 99, 10, 41, 0, 60, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},    // 39 "Russia"
    {99, 99, 11, 41, 0, 60, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},    // 40 "Russia"
    {99, 99, 8, 42, 0, 45, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 41 "Caucasus"
    {99, 99, 10, 42, 0, 60, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},    // 42 "Stalingrad"
    {99, 99, 12, 42, 0, 65, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},    // 43 "Velikye Luki"
    {99, 99, 9, 42, 0, 45, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 44 "Caucasus"
    {99, 99, 2, 43, 0, 60, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 45 "Russia"
    {99, 99, 7, 43, 0, 40, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 46 "Kursk"
    {99, 99, 10, 43, 0, 50, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},    // 47 "Ukraine"
    {99, 99, 6, 44, 0, 55, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 48 "Belorussia"
    {99, 99, 8, 44, 0, 50, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 49 "Poland"
    {99, 99, 4, 44, 0, 35, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 50 "Rumania"
    {99, 99, 10, 44, 0, 45, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},    // 51 "Czechoslovakia"
    {99, 99, 12, 44, 0, 40, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},    // 52 "Hungary"
    {99, 99, 1, 45, 0, 55, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 53 "East Prussia"
    {99, 99, 3, 45, 0, 55, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 54 "Pomerania"
    {99, 99, 3, 45, 0, 40, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 55 "Hungary"
    {99, 99, 4, 45, 0, 50, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 56 "Berlin"
    {99, 99, 3, 45, 0, 50, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 57 "Germany"
    {99, 99, 0, 0, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},      // 58 "Israel"
    {99, 99, 0, 0, 0, 0, 0, 0, 0, 0, 5, 5, 145, 0, 1, 0, 0},     // 59 "Afghanistan"
    {99, 99, 9, 43, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},     // 60 "Italy"
    {99, 99, 5, 44, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},     // 61 "Italy"
    {99, 99, 6, 44, 0, 35, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 62 "Normandy"
    {99, 99, 0, 0, 0, 35, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},      // 63 "France"
    {99, 99, 9, 44, 0, 40, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 64 "Netherlands"
    {99, 99, 0, 0, 0, 1, 0, 0, 10, 20, 20, 20, 20, 0, 3, 0, 0},  // 65 "South America"
    {99, 99, 12, 44, 0, 50, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},    // 66 "Ardennes"
    {99, 99, 0, 0, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},      // 67 "Turkey"
    {99, 99, 11, 44, 0, 50, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},    // 68 "Germany"
    {99, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},      // 69 "Saudi Arabia"
    {99, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},      // 70 "Jordan"
    {99, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},      // 71 "Gulf States"
    {99, 99, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 166, 250, 1, 0, 0},   // 72 "Golan"
    {99, 99, 0, 0, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},     // 73 "Borneo"
    {99, 99, 0, 0, 0, 10, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},      // 74 "Afghanistan (Green Zone)"
    {99, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},      // 75 "Yemen"
    {99, 99, 0, 0, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},     // 76 "Burma"
    {99, 99, 11, 42, 0, 2, 0, 0, 0, 3, 3, 0, 120, 0, 1, 0, 0},   // 77 "Southern Africa"
    {99, 99, 0, 0, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},     // 78 "Africa"
    {99, 99, 0, 0, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},     // 79 "New Guinea"
    {99, 99, 0, 0, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},     // 80 "Indonesia"
    {99, 99, 0, 0, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},     // 81 "Burma"
    {99, 99, 0, 0, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},     // 82 "Burma"
    {99, 99, 0, 0, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},     // 83 "Burma"
    {99, 99, 0, 0, 0, 60, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},      // 84 "Canada"
    {99, 99, 11, 43, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},   // 85 "New Guinea"
    {99, 99, 10, 44, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},   // 86 "Philippines"
    {99, 99, 0, 0, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},     // 87 "Cenepa"
    {99, 99, 10, 42, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},   // 88 "Guadalcanal"
    {99, 99, 7, 43, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},    // 89 "Solomons"
    {99, 99, 5, 43, 0, 70, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 90 "Aleutians"
    {99, 99, 11, 43, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},   // 91 "Solomons"
    {99, 99, 11, 43, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},   // 92 "Tarawa"
    {99, 99, 2, 42, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},    // 93 "Timor"
    {99, 99, 12, 43, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},   // 94 "New Britain"
    {99, 99, 2, 44, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},    // 95 "Marshalls"
    {99, 99, 6, 44, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},    // 96 "Saipan"
    {99, 99, 7, 44, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},    // 97 "Guam"
    {99, 99, 9, 44, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},    // 98 "Peleliu"
    {99, 99, 1, 44, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},    // 99 "Marshalls"
    {99, 99, 2, 45, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},     // 100 "Iwo Jima"
    {99, 99, 4, 45, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},    // 101 "Okinawa"
    {99, 99, 0, 0, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},     // 102 "South Pacific"
    {99, 99, 0, 0, 0, 40, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},      // 103 "Europe"
    {99, 99, 5, 41, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},     // 104 "Crete"
    {99, 99, 12, 41, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},    // 105 "Hong Kong"
    {99, 99, 0, 0, 0, 40, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},      // 106 "China"
    {99, 99, 0, 0, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},      // 107 "Greece"
    {99, 99, 3, 43, 0, 55, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 108 "Kharkov"
    {99, 99, 2, 44, 0, 60, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 109 "Estonia"
    {99, 99, 6, 41, 0, 50, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 110 "Dubno"
    {99, 99, 9, 41, 0, 40, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 111 "Odessa"
    {99, 99, 4, 44, 0, 40, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 112 "Jassy"
    {99, 99, 7, 44, 0, 55, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 113 "Belorussia"
    {99, 99, 7, 44, 0, 55, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 114 "Vilna"
    {99, 99, 1, 42, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},    // 115 "Bataan Peninsula"
    {99, 99, 0, 0, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},     // 116 "Indo-China"
    {99, 99, 5, 45, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},    // 117 "Mindanao"
    {99, 99, 12, 43, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},    // 118 "Ortona"
    {99, 99, 7, 44, 0, 35, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 119 "St.Lo"
    {99, 99, 7, 41, 0, 80, 1, 0, 0, 10, 5, 5, 5, 0, 0, 4, 6},    // 120 "Ladoga Karelia"
    {99, 99, 9, 41, 0, 85, 1, 0, 0, 10, 5, 5, 5, 0, 0, 4, 6},    // 121 "Rukajarvi"
    {99, 99, 12, 41, 0, 80, 1, 0, 0, 10, 5, 5, 5, 0, 0, 4, 6},   // 122 "Karhumaki"
    {99, 99, 6, 44, 0, 70, 1, 0, 0, 10, 5, 5, 5, 0, 0, 4, 6},    // 123 "Tali"
    {99, 99, 7, 44, 0, 80, 1, 0, 0, 10, 5, 5, 5, 0, 0, 4, 6},    // 124 "Vuosalmi"
    {99, 99, 9, 44, 0, 90, 1, 0, 0, 10, 5, 5, 5, 0, 0, 4, 6},    // 125 "Tankavaara"
    {99, 99, 0, 0, 0, 40, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},      // 126 "Plains"
    {99, 99, 0, 0, 0, 45, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},      // 127 "Forest"
    {99, 99, 0, 0, 0, 50, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},      // 128 "Mountains"
    {99, 99, 0, 0, 0, 1, 0, 0, 0, 0, 2, 2, 0, 2, 0, 0, 0},       // 129 "Jungle"
    {99, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},      // 130 "Desert"
    {99, 99, 0, 0, 0, 40, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},      // 131 "Plains City"
    {99, 99, 0, 0, 0, 45, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},      // 132 "Forest City"
    {99, 99, 0, 0, 0, 50, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},      // 133 "Mountain City"
    {99, 99, 0, 0, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},     // 134 "Jungle City"
    {99, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},      // 135 "Desert City"
    {99, 99, 0, 0, 1, 40, 0, 0, 0, 10, 0, 0, 2, 0, 0, 0, 0},     // 136 "Plains River"
    {99, 99, 0, 0, 1, 45, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},      // 137 "Forest River"
    {99, 99, 0, 0, 1, 50, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},      // 138 "Mountain River"
    {99, 99, 0, 0, 1, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},     // 139 "Jungle River"
    {99, 99, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 10, 250, 0, 0, 0},    // 140 "Desert River"
    {99, 99, 10, 44, 0, 90, 1, 0, 0, 10, 5, 5, 5, 0, 0, 4, 6},   // 141 "Rovaniemi"
    {99, 99, 4, 41, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},     // 142 "Tobruk"
    {99, 99, 12, 40, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},    // 143 "Western Desert"
    {99, 99, 6, 40, 0, 55, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 144 "French Alps"
    {99, 99, 0, 0, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},      // 145 "Ethiopia"
    {99, 99, 9, 40, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},     // 146 "Sidi Barrani,Egypt"
    {99, 99, 11, 40, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},    // 147 "Pindos Gorges, Greece"
    {99, 99, 11, 40, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},    // 148 "Gallabat, East Africa"
    {99, 99, 12, 40, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},    // 149 "Argyrocastro, Greece"
    {99, 99, 12, 40, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},    // 150 "Buq Buq, North Africa"
    {99, 99, 1, 41, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},     // 151 "Bardia, North Africa"
    {99, 99, 1, 41, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},     // 152 "Valona, Greece"
    {99, 99, 1, 41, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},     // 153 "Sudan, East Africa"
    {99, 99, 1, 41, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},     // 154 "Mechili, North Africa"
    {99, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},      // 155 "Algeria"
    {99, 99, 0, 0, 0, 40, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},      // 156 "Chechen Republic"
    {99, 99, 3, 41, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},     // 157 "El Agheila, North Africa"
    {99, 99, 1, 41, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},     // 158 "Klisura, Greece"
    {99, 99, 3, 41, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},     // 159 "Keren, Eritrea"
    {99, 99, 3, 41, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},     // 160 "Mersa Brega, North Africa"
    {99, 99, 5, 41, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},     // 161 "Amba Alagi, Ethiopia"
    {99, 99, 6, 41, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},     // 162 "Halfaya Pass, North Africa"
    {99, 99, 6, 41, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},     // 163 "Jimma, East Africa"
    {99, 99, 6, 41, 0, 50, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 164 "Bialystock,Russia"
    {99, 99, 7, 41, 0, 50, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 165 "Korosten,Russia"
    {99, 99, 7, 41, 0, 40, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 166 "Chernovtsy,Russia"
    {99, 99, 8, 41, 0, 45, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 167 "Dnepropetrovsk,Russia"
    {99, 99, 0, 0, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},     // 168 "Mekong Delta Area"
    {99, 99, 10, 41, 0, 50, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},    // 169 "Kramatorsk,Russia"
    {99, 99, 11, 41, 0, 60, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},    // 170 "Tikhuin,Russia"
    {99, 99, 11, 41, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},    // 171 "Kulkaber, East Africa"
    {99, 99, 11, 41, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},    // 172 "Sidi Rezegh, North Africa"
    {99, 99, 12, 41, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},    // 173 "Bir el Gubi, North Africa"
    {99, 99, 1, 42, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},     // 174 "Galala, North Africa"
    {99, 99, 1, 42, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},     // 175 "Msus, North Africa"
    {99, 99, 2, 42, 0, 60, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 176 "Staraya Russa, Russia"
    {99, 99, 0, 0, 0, 40, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},      // 177 "Kashmir"
    {99, 99, 5, 42, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},  // 178 "Bir el Harmat, North Africa"
    {99, 99, 6, 42, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},  // 179 "Knightsbridge"
    {99, 99, 7, 42, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},  // 180 "Ruweisat Ridge, North Africa"
    {99, 99, 7, 42, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},  // 181 "Alam Nayil, North Africa"
    {99, 99, 7, 42, 0, 50, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},  // 182 "Novocherkask, Russia"
    {99, 99, 8, 42, 0, 55, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},  // 183 "Kalach, Russia"
    {99, 99, 8, 42, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0,
     0},  // 184 "Alam Halfa Ridge, North Africa"
    {99, 99, 8, 42, 0, 55, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 185 "Kletskaya, Russia"
    {99, 99, 12, 42, 0, 50, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},    // 186 "Kontemirovka, Russia"
    {99, 99, 12, 42, 0, 55, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},    // 187 "Koteinikovo, Russia"
    {99, 99, 10, 42, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},    // 188 "El Alamein, Egypt"
    {99, 99, 1, 42, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},     // 189 "Agedabia"
    {99, 99, 1, 43, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},     // 190 "Bou Arada, Tunisia"
    {99, 99, 2, 43, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},     // 191 "Sidi Bou Zid, Tunisia"
    {99, 99, 2, 43, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},     // 192 "Thala, Tunisia"
    {99, 99, 2, 43, 0, 40, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 193 "Krasnodar, Russia"
    {99, 99, 3, 43, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},     // 194 "Medenine, Tunisia"
    {99, 99, 3, 43, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},     // 195 "El Guettar,Tunisia"
    {99, 99, 4, 43, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},     // 196 "Djebel Bou Aoukaz, Tunisia"
    {99, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},      // 197 "Somalia"
    {99, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 20, 0, 0, 0, 0},      // 198 "Eritrea"
    {99, 99, 2, 43, 0, 50, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 199 "Lisichansk, Ukraine"
    {99, 99, 3, 43, 0, 1, 0, 0, 4, 6, 10, 10, 10, 10, 2, 0, 0},  // 200 "Paddies"
    {99, 99, 0, 0, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},      // 201 "Switzerland"
    {99, 99, 7, 43, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},     // 202 "Regalbuto, Italy"
    {99, 99, 8, 43, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},     // 203 "Troina, Italy"
    {99, 99, 8, 43, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},     // 204 "Adrana, Italy"
    {99, 99, 2, 43, 0, 50, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 205 "Voroshilovgrad, Russia"
    {99, 99, 2, 43, 0, 45, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 206 "Sinelnikovo, Ukraine"
    {99, 99, 9, 43, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},     // 207 "Battipaglia, Italy"
    {99, 99, 9, 43, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},     // 208 "Potenza,Italy"
    {99, 99, 9, 43, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},     // 209 "Persano, Italy"
    {99, 99, 10, 43, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},    // 210 "Termoli, Italy"
    {99, 99, 10, 43, 0, 45, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},    // 211 "Pyatikhatki, Ukraine"
    {99, 99, 10, 43, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},    // 212 "Vinchiaturo, Italy"
    {99, 99, 11, 43, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},    // 213 "Sant' Angelo, Italy"
    {99, 99, 10, 43, 0, 45, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},    // 214 "Krivoy Rog, Ukraine"
    {99, 99, 11, 43, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},    // 215 "Torrebruna, Italy"
    {99, 99, 11, 43, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},    // 216 "Mignano, Italy"
    {99, 99, 11, 43, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},    // 217 "Castiglione, Italy"
    {99, 99, 12, 43, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},    // 218 "Monte Camino, Italy"
    {99, 99, 12, 43, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},   // 219 "San Pietro"
    {99, 99, 12, 43, 0, 50, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},    // 220 "Znamenka, Ukraine"
    {99, 99, 2, 44, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},     // 221 "Anzio, Italy"
    {99, 99, 2, 44, 0, 55, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 222 "Korsun, Ukraine"
    {99, 99, 3, 44, 0, 45, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 223 "Molgilev-Podolsky, Ukraine"
    {99, 99, 5, 44, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},     // 224 "Liri Valley, Italy"
    {99, 99, 5, 44, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},     // 225 "Alban Hills, Italy"
    {99, 99, 1, 45, 0, 40, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 226 "Roermond, Netherlands"
    {99, 99, 2, 45, 0, 40, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 227 "The Reichswald, Germany"
    {99, 99, 2, 45, 0, 40, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 228 "Julich, Germany"
    {99, 99, 3, 45, 0, 40, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 229 "Xanten, Germany"
    {99, 99, 3, 45, 0, 40, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 230 "Kaiserslautern, Germany"
    {99, 99, 0, 0, 0, 50, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},      // 231 "Austria"
    {99, 99, 8, 45, 0, 60, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 232 "Manchuria"
    {99, 99, 7, 44, 0, 35, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 233 "Normandy, Caen sector"
    {99, 99, 8, 44, 0, 35, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 234 "Trun, Normandy"
    {99, 99, 8, 44, 0, 35, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 235 "Coudehard, Normandy"
    {99, 99, 8, 44, 0, 35, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 236 "Pierrefitt, Normandy"
    {99, 99, 8, 44, 0, 35, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 237 "Chambois, Normandy"
    {99, 99, 3, 42, 0, 1, 0, 0, 0, 8, 10, 10, 5, 2, 1, 0, 5},    // 238 "Java"
    {99, 99, 1, 44, 0, 20, 0, 6, 15, 5, 5, 5, 25, 2, 5, 0, 0},   // 239 "Cassino"
    {99, 99, 0, 0, 0, 30, 0, 0, 10, 0, 8, 15, 2, 9, 0, 1, 60},   // 240 "Falklands"
    {99, 99, 0, 0, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},      // 241 "Falklands (Hills)"
    {99, 99, 0, 0, 0, 2, 1, 0, 0, 4, 2, 2, 10, 0, 3, 0, 0},      // 242 "Falklands - Lafonia"
    {99, 99, 0, 0, 0, 70, 1, 0, 0, 10, 5, 5, 5, 0, 0, 4, 6},     // 243 "Inland Sweden"
    {99, 99, 6, 41, 0, 75, 1, 0, 0, 10, 5, 5, 5, 0, 0, 4, 6},    // 244 "Sweden - Torsby"
    {99, 99, 9, 44, 0, 90, 1, 0, 0, 10, 5, 5, 5, 0, 0, 4, 6},    // 245 "Sweden - Kalix linjen"
    {99, 99, 12, 41, 0, 80, 1, 0, 0, 10, 5, 5, 5, 0, 0, 4, 6},   // 246 "Taiga"
    {99, 99, 7, 44, 0, 35, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},     // 247 "Caen"
    {99, 99, 0, 0, 3, 190, 0, 0, 2, 5, 5, 10, 10, 0, 0, 0, 0},   // 248 "Kalach"
    {99, 99, 12, 44, 0, 50, 2, 0, 0, 5, 3, 3, 5, 0, 1, 0, 2},    // 249 "Ardennes"
    {99, 99, 0, 0, 0, 0, 0, 0, 5, 1, 20, 5, 5, 55, 1, 0, 1},     // 250 "Shatt al-Arab"
};

// The names pair with gBattleRegion purely by position, so a name put in or taken out in the
// middle shifts every later region onto the wrong row. The list ends with row 250; the remaining
// elements are null pointers, which RegionName turns into empty strings. Names are not unique:
// rows 32, 33 and 34 are all "North Africa" and rows 15 and 26 are both "Finland". A name
// therefore can't be used to find its region number again.
const char* const gRegionName[kRegionCount] = {
    "Northern Europe",
    "Eastern Europe",
    "Mediterranean",
    "North Africa",
    "Central Pacific",
    "South Pacific",
    "Far East Asia",
    "Norway",
    "Soviet Union",
    "Germany",
    "Japan",
    "Phillipines",
    "Middle East",
    "China",
    "Low Countries",
    "Finland",
    "Spain",
    "Sweden",
    "The Balkans",
    "Ukraine",
    "Mongolia",
    "Poland",
    "Karelian Isthmus",
    "Kuhmo",
    "Summa",
    "Vuosalmi",
    "Finland",
    "Laon",
    "Amiens",
    "Arras",
    "Dunkirk",
    "Central Africa",
    "North Africa",
    "North Africa",
    "North Africa",
    "Belorussia",
    "Russia",
    "Moscow Region",
    "Lueneburger Heide",
    "Russia",
    "Russia",
    "Caucasus",
    "Stalingrad",
    "Velikye Luki",
    "Caucasus",
    "Russia",
    "Kursk",
    "Ukraine",
    "Belorussia",
    "Poland",
    "Rumania",
    "Czechoslovakia",
    "Hungary",
    "East Prussia",
    "Pomerania",
    "Hungary",
    "Berlin",
    "Germany",
    "Israel",
    "Afghanistan",
    "Italy",
    "Italy",
    "Normandy",
    "France",
    "Netherlands",
    "South America",
    "Ardennes",
    "Turkey",
    "Germany",
    "Saudi Arabia",
    "Jordan",
    "Gulf States",
    "Golan",
    "Borneo",
    "Afghanistan (Green Zone)",
    "Yemen",
    "Burma",
    "Southern Africa",
    "Africa",
    "New Guinea",
    "Indonesia",
    "Burma",
    "Burma",
    "Burma",
    "Canada",
    "New Guinea",
    "Philippines",
    "Cenepa",
    "Guadalcanal",
    "Solomons",
    "Aleutians",
    "Solomons",
    "Tarawa",
    "Timor",
    "New Britain",
    "Marshalls",
    "Saipan",
    "Guam",
    "Peleliu",
    "Marshalls",
    "Iwo Jima",
    "Okinawa",
    "South Pacific",
    "Europe",
    "Crete",
    "Hong Kong",
    "China",
    "Greece",
    "Kharkov",
    "Estonia",
    "Dubno",
    "Odessa",
    "Jassy",
    "Belorussia",
    "Vilna",
    "Bataan Peninsula",
    "Indo-China",
    "Mindanao",
    "Ortona",
    "St.Lo",
    "Ladoga Karelia",
    "Rukajarvi",
    "Karhumaki",
    "Tali",
    "Vuosalmi",
    "Tankavaara",
    "Plains",
    "Forest",
    "Mountains",
    "Jungle",
    "Desert",
    "Plains City",
    "Forest City",
    "Mountain City",
    "Jungle City",
    "Desert City",
    "Plains River",
    "Forest River",
    "Mountain River",
    "Jungle River",
    "Desert River",
    "Rovaniemi",
    "Tobruk",
    "Western Desert",
    "French Alps",
    "Ethiopia",
    "Sidi Barrani,Egypt",
    "Pindos Gorges, Greece",
    "Gallabat, East Africa",
    "Argyrocastro, Greece",
    "Buq Buq, North Africa",
    "Bardia, North Africa",
    "Valona, Greece",
    "Sudan, East Africa",
    "Mechili, North Africa",
    "Algeria",
    "Chechen Republic",
    "El Agheila, North Africa",
    "Klisura, Greece",
    "Keren, Eritrea",
    "Mersa Brega, North Africa",
    "Amba Alagi, Ethiopia",
    "Halfaya Pass, North Africa",
    "Jimma, East Africa",
    "Bialystock,Russia",
    "Korosten,Russia",
    "Chernovtsy,Russia",
    "Dnepropetrovsk,Russia",
    "Mekong Delta Area",
    "Kramatorsk,Russia",
    "Tikhuin,Russia",
    "Kulkaber, East Africa",
    "Sidi Rezegh, North Africa",
    "Bir el Gubi, North Africa",
    "Galala, North Africa",
    "Msus, North Africa",
    "Staraya Russa, Russia",
    "Kashmir",
    "Bir el Harmat, North Africa",
    "Knightsbridge",
    "Ruweisat Ridge, North Africa",
    "Alam Nayil, North Africa",
    "Novocherkask, Russia",
    "Kalach, Russia",
    "Alam Halfa Ridge, North Africa",
    "Kletskaya, Russia",
    "Kontemirovka, Russia",
    "Koteinikovo, Russia",
    "El Alamein, Egypt",
    "Agedabia",
    "Bou Arada, Tunisia",
    "Sidi Bou Zid, Tunisia",
    "Thala, Tunisia",
    "Krasnodar, Russia",
    "Medenine, Tunisia",
    "El Guettar,Tunisia",
    "Djebel Bou Aoukaz, Tunisia",
    "Somalia",
    "Eritrea",
    "Lisichansk, Ukraine",
    "Paddies",
    "Switzerland",
    "Regalbuto, Italy",
    "Troina, Italy",
    "Adrana, Italy",
    "Voroshilovgrad, Russia",
    "Sinelnikovo, Ukraine",
    "Battipaglia, Italy",
    "Potenza,Italy",
    "Persano, Italy",
    "Termoli, Italy",
    "Pyatikhatki, Ukraine",
    "Vinchiaturo, Italy",
    "Sant' Angelo, Italy",
    "Krivoy Rog, Ukraine",
    "Torrebruna, Italy",
    "Mignano, Italy",
    "Castiglione, Italy",
    "Monte Camino, Italy",
    "San Pietro",
    "Znamenka, Ukraine",
    "Anzio, Italy",
    "Korsun, Ukraine",
    "Molgilev-Podolsky, Ukraine",
    "Liri Valley, Italy",
    "Alban Hills, Italy",
    "Roermond, Netherlands",
    "The Reichswald, Germany",
    "Julich, Germany",
    "Xanten, Germany",
    "Kaiserslautern, Germany",
    "Austria",
    "Manchuria",
    "Normandy, Caen sector",
    "Trun, Normandy",
    "Coudehard, Normandy",
    "Pierrefitt, Normandy",
    "Chambois, Normandy",
    "Java",
    "Cassino",
    "Falklands",
    "Falklands (Hills)",
    "Falklands - Lafonia",
    "Inland Sweden",
    "Sweden - Torsby",
    "Sweden - Kalix linjen",
    "Taiga",
    "Caen",
    "Kalach",
    "Ardennes",
    "Shatt al-Arab",
};

// All zero bytes, so it reads as an empty string until a name is written. Whoever fills it must
// keep the text and its terminating zero within kLocationNameSize bytes.
char gLocationName[kLocationNameSize] = {};
// Neutral at 0. The functions below only ever put it back to 0; a different size has to be
// assigned from outside them.
std::int16_t gSettlementSize = 0;
// 0 means no code has been chosen. SetAridOrSavannahByMonth is the one function here that gives it
// another value, and SetSavannahInMidYear leaves it as it finds it.
std::int16_t gClimateCode = 0;
// Kept apart from gSavannah, not as one three-way value, so each function that changes the climate
// must decide what happens to both flags. After a reset both are 0.
std::uint8_t gArid = 0;
// Raised by the two month functions only. They clear gArid in the same branch, so neither of them
// leaves both flags set.
std::uint8_t gSavannah = 0;
// Cleared with the other location modifiers, so a value set for one location doesn't carry over
// once ResetLocationModifiers has run.
std::uint8_t gFrozenRivers = 0;
// The only modifier here whose neutral value is -1, not 0. ResetLocationModifiers writes the same
// -1, and the two must stay equal, or a location set up after a reset would start differently from
// the first one after program start.
std::int16_t gRoadOverride = -1;
// A percentage from 0 to 100 as long as it is written through SetFeatureChance, which does the
// range check. A direct assignment skips that check.
std::int16_t gFeatureChance = 0;
// Follows whichever climate function ran last: the two month functions write 0 and
// PickRandomDesertRegion writes 1. ResetLocationModifiers doesn't touch it, so its value outlives
// a reset until one of those three runs or other code assigns it.
std::int16_t gDesertBuildings = 0;
// Starts at 0 and isn't part of ResetLocationModifiers, so code that sets it for one location must
// also clear it for the next.
std::uint8_t gPlainFields = 0;
// Like gPlainFields, it is outside the reset and keeps its last value until it is assigned again.
std::uint8_t gGrassInJungle = 0;

// Gives direct access to the table row, not a copy. The table isn't const, so a write through the
// pointer changes that region for the rest of the run. The row lives in static storage and must
// not be freed. Note that SetUpNodeBattle stores the campaign node number in gScenario.RegionId,
// so during a user campaign battle that field isn't a row number for this table.
BattleRegionRec* BattleRegionRow(int region) {
  // Callers must be ready for null, but null means only that the number is outside the table. An
  // unused row inside it, such as 300, still yields a valid pointer to an empty record, so a
  // non-null result doesn't prove that the region is defined.
  if (region < 0 || region >= kRegionCount) return nullptr;
  return &gBattleRegion[region];
}

// Never returns null, so the result can go straight into text formatting. Region 56 gives
// "Berlin", while 300, -1 and any number past the table all give "". The pointer refers to
// constant text and stays valid for the whole run.
const char* RegionName(int region) {
  // The order of the tests matters: the range is settled first, and short-circuit evaluation then
  // keeps the null test from reading outside the array. The null test itself catches the rows
  // after 250, which have no name.
  if (region < 0 || region >= kRegionCount || gRegionName[region] == nullptr) return "";
  return gRegionName[region];
}

// Takes a percentage and replaces the previous one. ResetLocationModifiers clears it, so a chance
// set before the reset is lost.
void SetFeatureChance(std::int16_t percent) {
  // A value out of range becomes 0 and is not clamped to the nearer end: 100 is kept, but 101
  // gives 0, just as -1 does. Both ends of the range are accepted.
  gFeatureChance = percent >= 0 && percent <= 100 ? percent : 0;
}

// Brings the location back to neutral before a new one is described, so that nothing from the
// previous location shows through. gDesertBuildings, gPlainFields and gGrassInJungle are not
// included and keep their values. A new modifier that belongs to a single location needs a line
// here as well as its initial value above.
std::int16_t ResetLocationModifiers() {
  gFeatureChance = 0;
  gSettlementSize = 0;
  gClimateCode = 0;
  gFrozenRivers = 0;
  gArid = 0;
  gSavannah = 0;
  // Clears the whole buffer, not just the first character, so no tail of a longer earlier name
  // remains behind a shorter new one. sizeof gives the full size only because gLocationName is a
  // true array; with a pointer it would give the pointer's size.
  std::memset(gLocationName, 0, sizeof gLocationName);
  // -1 stands for no override here, matching the variable's initial value, so it can't join the
  // zeroed fields above.
  gRoadOverride = -1;
  // The result is the same on every call and reports neither success nor failure. It equals the
  // neutral value of gRoadOverride.
  return -1;
}

// Splits the year into two climates and sets exactly one of the two flags, whatever they held
// before. April to August is arid and the rest of the year is savannah, so a battle in month 8
// gets gArid = 1 and one in month 9 gets gSavannah = 1. The month is read from the battle header
// at the moment of the call; changing the date later doesn't update the flags.
void SetAridOrSavannahByMonth() {
  // Undoes the 1 that an earlier PickRandomDesertRegion may have left, which
  // ResetLocationModifiers would not have cleared.
  gDesertBuildings = 0;
  const int month = gScenario.BattleMonth;
  // Both limits are inclusive. A month outside 1 to 12 isn't rejected but falls into the other
  // branch and counts as savannah; ReadNode clamps the months of a user campaign to 1..12 before
  // they reach the header.
  if (month >= 4 && month <= 8) {
    gArid = 1;
    gSavannah = 0;
  } else {
    gArid = 0;
    gSavannah = 1;
  }
  // Set in both branches, so the code doesn't depend on the season; only the two flags tell the
  // halves of the year apart.
  gClimateCode = 96;
}

// Works as a partial change, not a full choice: from May to August it switches to savannah, and in
// other months it leaves both flags as earlier calls set them. The outcome outside those months
// therefore depends on what ran before. After a reset, month 6 gives savannah, while month 10
// leaves both flags at 0.
void SetSavannahInMidYear() {
  gDesertBuildings = 0;
  const int month = gScenario.BattleMonth;
  // The range starts one month later than in SetAridOrSavannahByMonth, and its effect is the
  // opposite: June is arid there and savannah here. In April only the other function acts on the
  // flags. Keep the two tests separate when changing either.
  if (month >= 5 && month <= 8) {
    // There is no else branch, unlike in the function above, so an arid flag set earlier survives
    // in the months from September to April.
    gSavannah = 1;
    gArid = 0;
  }
}

// Picks one of seven rows of gBattleRegion and returns its number; it doesn't store it in
// gScenario or anywhere else. Besides the result it changes gDesertBuildings and, depending on
// keep_arid, gArid. Each call makes new draws, so the caller must keep the number if it needs the
// same region again.
std::int16_t PickRandomDesertRegion(std::uint8_t keep_arid) {
  // Happens on every call, whichever region comes out. A later call to either month function sets
  // it back to 0, so the order of these calls decides the final value.
  gDesertBuildings = 1;
  // The fallback when none of the six draws below succeeds. Row 12, "Middle East", differs from
  // the six candidates in the table: it has 10 and 30 where they all have 1 and 20.
  std::int16_t region = 12;
  // The order of the candidates affects the odds, because a later hit replaces an earlier one. The
  // last, 71, wins whenever its own draw succeeds, while 33 needs all five after it to fail. Every
  // element is written as std::int16_t because the type of a braced list in a range-for is
  // deduced, and all its elements must agree; mixing in a plain int would not compile.
  for (std::int16_t candidate : {std::int16_t{33}, std::int16_t{195}, std::int16_t{32},
                                 std::int16_t{190}, std::int16_t{192}, std::int16_t{71}}) {
    // There is no early exit, so each call takes exactly six draws, and the random sequence moves
    // on by the same number of calls whatever the result. For example, hits on 33 and 190 alone
    // return 190, and no hit at all returns 12. The comparison is strict: a draw of 66 fails and
    // 67 succeeds. Stopping at the first hit would turn the odds round in favour of 33.
    if (RandomBelow(99) > 66) region = candidate;
  }
  // A non-zero keep_arid doesn't clear the flag; it leaves gArid as the caller had it, whether 0
  // or 1. gSavannah isn't changed in either case.
  if (keep_arid == 0) gArid = 1;
  // The number is one of the constants above, all of them named rows of the table, so
  // BattleRegionRow and RegionName both find an entry for it.
  return region;
}
