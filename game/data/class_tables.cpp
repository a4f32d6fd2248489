/*
 * Holds the fixed class table, one row per class id with a name, a kind, a turret flag and a
 * movement kind, and splits it into four parallel arrays. A row's position is its id: the index
 * alone ties the arrays to the table, and the numbers at the row ends are just comments. Column
 * builds each array with a small lambda that picks one field, so a class is edited in its row and
 * the arrays follow. Definitions in one source file initialise from top to bottom, so with the
 * rows placed first each array is built from a filled table.
 */
#include "game/data/class_tables.hpp"

// Rows follow these rules: foot classes (kind 4) and support teams (kind 5) have no turret and
// move on foot, except the motorcycle and "Bicycle Squad" classes (wheeled soft); tanks, assault
// guns, tank destroyers and self-propelled weapons are kind 1 with a turret and tracks, except the
// turretless "SP Artillery", "Heavy Transporter" and "Self Propelled Gun" and the wheeled
// armoured "Armoured Car", "Heavy Armoured Car", "Wheeled SP ATGM" and "SP SAM"; carriers (kind 2)
// have a turret and tracks except the wheeled, amphibious, landing-craft and glider classes named
// in their rows; soft transports (kind 6) are turretless and wheeled except where the row says
// otherwise; guns (kind 3) are turretless and move on foot ("Area SAM" has a turret); kind 7 is
// off-map artillery and rockets (no turret, move 0) and boats (turret, landing-craft movement);
// aircraft and helicopters are kind 1, no turret, air movement ("Gunship Aircraft" has a turret).
//
// Judgement calls where a name fits no rule by itself:
// - "Cavalry", "Scout", "Mech Scouts", "LMG Section", "Police" and the FO classes are foot (4);
//   snipers, machine-gun units and sections ("MG Section", "Heavy MG", "Para MG Section"),
//   "Auto GL", "Infantry SAM", ATGM and recoilless-rifle teams and the support squads are
//   support teams (5).
// - "Hvy Bicycle Squad" is not in the list of wheeled foot classes and keeps foot movement.
// - "Scout Vehicle", "SP Mortar", "Light SP Mortar", "SP Rocket Launcher", "SP Howitzer",
//   "Light SPAA Vehicle", "Amphib Tank", the engineer and mine-clearing tanks and "Captured Tank"
//   are kind 1 with turret and tracks.
// - "Halftrack", "FO Vehicle", "Rocket APC" and "APC" are tracked carriers (2, turret, 3).
// - "Barge-Carrier", "Ammo Carrier" and "Wagon" are wheeled soft transports (6, 0, 1).
// - "Light Mortar", "Para Mortar Team", the howitzers and "Rocket Launcher" are guns (3).
const std::array<UnitClassRow, kClassCount> gUnitClassRows = {{
    {"Fortifications", 1, 1, 0},           // 0
    {"Infantry", 4, 0, 0},                 // 1
    {"Inf-AT", 5, 0, 0},                   // 2
    {"Cavalry", 4, 0, 0},                  // 3
    {"Machinegun", 5, 0, 0},               // 4
    {"Mortar", 3, 0, 0},                   // 5
    {"Anti-Tank Gun", 3, 0, 0},            // 6
    {"Auto GL", 5, 0, 0},                  // 7
    {"Flak", 3, 0, 0},                     // 8
    {"Field Gun", 3, 0, 0},                // 9
    {"Off-Map Artillery", 7, 0, 0},        // 10
    {"Armoured Car", 1, 1, 2},             // 11
    {"Light Tank", 1, 1, 3},               // 12
    {"Medium Tank", 1, 1, 3},              // 13
    {"Heavy Tank", 1, 1, 3},               // 14
    {"CS-Tank", 1, 1, 3},                  // 15
    {"Area SAM", 3, 1, 0},                 // 16
    {"Flame Tank", 1, 1, 3},               // 17
    {"Assault Gun", 1, 1, 3},              // 18
    {"SP ATGM", 1, 1, 3},                  // 19
    {"Engineer", 4, 0, 0},                 // 20
    {"SP Artillery", 1, 0, 3},             // 21
    {"SP Flak", 1, 1, 3},                  // 22
    {"APC-wheeled", 2, 1, 2},              // 23
    {"Halftrack", 2, 1, 3},                // 24
    {"APC-tracked", 2, 1, 3},              // 25
    {"Utility Vehicle", 6, 0, 1},          // 26
    {"Medium Truck", 6, 0, 1},             // 27
    {"Heavy Truck", 6, 0, 1},              // 28
    {"Infantry SAM", 5, 0, 0},             // 29
    {"SP SAM", 1, 1, 2},                   // 30
    {"Off-map Rocket", 7, 0, 0},           // 31
    {"Scout Vehicle", 1, 1, 3},            // 32
    {"Amphib", 2, 1, 6},                   // 33
    {"Heavy Amphib", 2, 1, 6},             // 34
    {"Amphib Tank", 1, 1, 3},              // 35
    {"Mineclear Tank", 1, 1, 3},           // 36
    {"Engineer Tank", 1, 1, 3},            // 37
    {"SP Mortar", 1, 1, 3},                // 38
    {"SP Gun", 1, 1, 3},                   // 39
    {"Heavy Infantry", 4, 0, 0},           // 40
    {"Landing Barge", 2, 1, 4},            // 41
    {"Assault Boat", 6, 0, 5},             // 42
    {"LCS (Rocket)", 7, 1, 4},             // 43
    {"Fighter-Bomber", 1, 0, 7},           // 44
    {"Sniper", 5, 0, 0},                   // 45
    {"LCG", 7, 1, 4},                      // 46
    {"Glider", 2, 0, 7},                   // 47
    {"Barge-Carrier", 6, 0, 1},            // 48
    {"Motorcycle", 4, 0, 1},               // 49
    {"Light Aircraft", 1, 0, 7},           // 50
    {"Light Infantry", 4, 0, 0},           // 51
    {"Wheeled SP ATGM", 1, 1, 2},          // 52
    {"Helicopter", 1, 0, 7},               // 53
    {"Crew", 4, 0, 0},                     // 54
    {"HQ", 4, 0, 0},                       // 55
    {"Ammo Carrier", 6, 0, 1},             // 56
    {"FO Vehicle", 2, 1, 3},               // 57
    {"Scout", 4, 0, 0},                    // 58
    {"Main Battle Tank", 1, 1, 3},         // 59
    {"Paratroop Transport", 6, 0, 7},      // 60
    {"Transport Aircraft", 6, 0, 7},       // 61
    {"Level Bomber", 1, 0, 7},             // 62
    {"Forward Observer", 4, 0, 0},         // 63
    {"Medium Infantry", 4, 0, 0},          // 64
    {"LMG Section", 4, 0, 0},              // 65
    {"SMG Section", 4, 0, 0},              // 66
    {"Rifle Section", 4, 0, 0},            // 67
    {"Rifle Squad", 4, 0, 0},              // 68
    {"Mechanised Infantry", 4, 0, 0},      // 69
    {"Heavy Mech Infantry", 4, 0, 0},      // 70
    {"Medium Mech Infantry", 4, 0, 0},     // 71
    {"Light Mech Infantry", 4, 0, 0},      // 72
    {"Mech Support Squad", 5, 0, 0},       // 73
    {"Mech SMG Squad", 4, 0, 0},           // 74
    {"Irregulars", 4, 0, 0},               // 75
    {"Partisans", 4, 0, 0},                // 76
    {"Partisan Support", 5, 0, 0},         // 77
    {"Partisan Band", 4, 0, 0},            // 78
    {"Native Troops", 4, 0, 0},            // 79
    {"Partisan Scouts", 4, 0, 0},          // 80
    {"Mech Scouts", 4, 0, 0},              // 81
    {"Patrol", 4, 0, 0},                   // 82
    {"Commandos", 4, 0, 0},                // 83
    {"Commando Support", 5, 0, 0},         // 84
    {"Light Commandos", 4, 0, 0},          // 85
    {"Medium Commandos", 4, 0, 0},         // 86
    {"Heavy Commandos", 4, 0, 0},          // 87
    {"Commando Scouts", 4, 0, 0},          // 88
    {"Guards Infantry", 4, 0, 0},          // 89
    {"Guards Squad", 4, 0, 0},             // 90
    {"Light Guards Squad", 4, 0, 0},       // 91
    {"Medium Guards Squad", 4, 0, 0},      // 92
    {"Heavy Guards Squad", 4, 0, 0},       // 93
    {"Guards Scouts", 4, 0, 0},            // 94
    {"Guards Support Squad", 5, 0, 0},     // 95
    {"Paratroops", 4, 0, 0},               // 96
    {"Paratroop Support", 5, 0, 0},        // 97
    {"Para Light Infantry", 4, 0, 0},      // 98
    {"Para Medium Infantry", 4, 0, 0},     // 99
    {"Para SMG Squad", 4, 0, 0},           // 100
    {"Paratroop Scouts", 4, 0, 0},         // 101
    {"Reserve Tank", 1, 1, 3},             // 102
    {"Medium Tank", 1, 1, 3},              // 103
    {"CS MBT", 1, 1, 3},                   // 104
    {"Infantry Tank", 1, 1, 3},            // 105
    {"CS Infantry Tank", 1, 1, 3},         // 106
    {"Obsolete Heavy Tank", 1, 1, 3},      // 107
    {"Heavy Armoured Car", 1, 1, 2},       // 108
    {"Wagon", 6, 0, 1},                    // 109
    {"Marines", 4, 0, 0},                  // 110
    {"Rangers", 4, 0, 0},                  // 111
    {"Marine Light Infantry", 4, 0, 0},    // 112
    {"Marine Support Squad", 5, 0, 0},     // 113
    {"Ranger Support Squad", 5, 0, 0},     // 114
    {"Airmobile Section", 4, 0, 0},        // 115
    {"Airmobile Spt Section", 5, 0, 0},    // 116
    {"Legionnaires", 4, 0, 0},             // 117
    {"Legion SMG Squad", 4, 0, 0},         // 118
    {"Legion Support Wpns", 5, 0, 0},      // 119
    {"Heavy APC", 2, 1, 3},                // 120
    {"Light APC", 2, 1, 3},                // 121
    {"Light Support APC", 2, 1, 3},        // 122
    {"Airborne APC", 2, 1, 3},             // 123
    {"Airborne Support APC", 2, 1, 3},     // 124
    {"Gun APC", 2, 1, 3},                  // 125
    {"Gun APC", 2, 1, 2},                  // 126
    {"Gun APC", 2, 1, 3},                  // 127
    {"Light SPAA Vehicle", 1, 1, 3},       // 128
    {"Light SP ATGM", 1, 1, 3},            // 129
    {"SP Howitzer", 1, 1, 3},              // 130
    {"Cavalry Tank", 1, 1, 3},             // 131
    {"Light Cavalry Tank", 1, 1, 3},       // 132
    {"Light SP Mortar", 1, 1, 3},          // 133
    {"Demolition", 1, 1, 0},               // 134
    {"Main Battle Tank", 1, 1, 3},         // 135
    {"Improvised APC", 2, 1, 1},           // 136
    {"SP Rocket Launcher", 1, 1, 3},       // 137
    {"Heavy Transporter", 1, 0, 3},        // 138
    {"Self Propelled Gun", 1, 0, 3},       // 139
    {"Pioneers", 4, 0, 0},                 // 140
    {"Para Engineers", 4, 0, 0},           // 141
    {"Para Inf-AT", 5, 0, 0},              // 142
    {"Para Sniper", 5, 0, 0},              // 143
    {"Para MG", 5, 0, 0},                  // 144
    {"Commando Engineers", 4, 0, 0},       // 145
    {"Commando Inf-AT", 5, 0, 0},          // 146
    {"Commando Sniper", 5, 0, 0},          // 147
    {"Motorised Inf Section", 4, 0, 0},    // 148
    {"Para MG Section", 5, 0, 0},          // 149
    {"Cavalry Scouts", 4, 0, 0},           // 150
    {"Rocket Launcher", 3, 0, 0},          // 151
    {"Heavy Mortar", 3, 0, 0},             // 152
    {"Light Mortar", 3, 0, 0},             // 153
    {"Howitzer", 3, 0, 0},                 // 154
    {"Off-map Medium Arty", 7, 0, 0},      // 155
    {"Off-map Heavy Arty", 7, 0, 0},       // 156
    {"Light AT Gun", 3, 0, 0},             // 157
    {"Heavy AT Gun", 3, 0, 0},             // 158
    {"Captured Tank", 1, 1, 3},            // 159
    {"Reserve Infantry", 4, 0, 0},         // 160
    {"Reserve Support Squad", 5, 0, 0},    // 161
    {"Ski Troops", 4, 0, 0},               // 162
    {"Heavy Ski Troops", 4, 0, 0},         // 163
    {"Ski Sniper", 5, 0, 0},               // 164
    {"Ski Inf-AT", 5, 0, 0},               // 165
    {"Ski Pioneers", 4, 0, 0},             // 166
    {"Snow Vehicle", 6, 0, 2},             // 167
    {"Ski Scouts", 4, 0, 0},               // 168
    {"Ski SMG Squad", 4, 0, 0},            // 169
    {"Guards Engineers", 4, 0, 0},         // 170
    {"Marine Engineers", 4, 0, 0},         // 171
    {"Bicycle Squad", 4, 0, 1},            // 172
    {"Para Mortar Team", 3, 0, 0},         // 173
    {"Airmobile Engineer", 4, 0, 0},       // 174
    {"Airborne Light Tank", 1, 1, 3},      // 175
    {"Heavy MG", 5, 0, 0},                 // 176
    {"Heavy MG Section", 5, 0, 0},         // 177
    {"Police", 4, 0, 0},                   // 178
    {"Hvy Bicycle Squad", 4, 0, 0},        // 179
    {"Artillery Prime Mover", 6, 0, 3},    // 180
    {"AA Truck", 6, 1, 1},                 // 181
    {"Pack Animals", 6, 0, 0},             // 182
    {"Light Truck", 6, 0, 2},              // 183
    {"Airborne Field Howitzer", 3, 0, 0},  // 184
    {"Airmobile Hvy Infantry", 4, 0, 0},   // 185
    {"Airmobile Rifle Squad", 4, 0, 0},    // 186
    {"Motorcycle(Light Inf)", 4, 0, 1},    // 187
    {"Motorcycle(Heavy Inf)", 4, 0, 1},    // 188
    {"Militia", 4, 0, 0},                  // 189
    {"Light Militia", 4, 0, 0},            // 190
    {"Heavy Militia", 4, 0, 0},            // 191
    {"Militia Support Squad", 5, 0, 0},    // 192
    {"MG Unit", 5, 0, 0},                  // 193
    {"MG Section", 5, 0, 0},               // 194
    {"Engineer Support Squad", 5, 0, 0},   // 195
    {"Pack Howitzer", 3, 0, 0},            // 196
    {"Rivercraft", 7, 1, 4},               // 197
    {"Torpedo Boat", 7, 1, 4},             // 198
    {"Patrol Boat", 7, 1, 4},              // 199
    {"Mortar", 3, 0, 0},                   // 200
    {"Mortar", 3, 0, 0},                   // 201
    {"Mortar", 3, 0, 0},                   // 202
    {"Attack Helicopter", 1, 0, 7},        // 203
    {"Light Helicopter", 1, 0, 7},         // 204
    {"Heavy Helicopter", 1, 0, 7},         // 205
    {"Inf ATGM", 5, 0, 0},                 // 206
    {"Para ATGM", 5, 0, 0},                // 207
    {"Recoilless Rifle", 5, 0, 0},         // 208
    {"Para RCL", 5, 0, 0},                 // 209
    {"Off-map Minelet MRL", 7, 0, 0},      // 210
    {"Off-map Minelet Arty", 7, 0, 0},     // 211
    {"Heavy Inf-ATGM", 5, 0, 0},           // 212
    {"Para Hy Inf_ATGM", 5, 0, 0},         // 213
    {"SEAD Aircraft", 1, 0, 7},            // 214
    {"Gunship Aircraft", 1, 1, 7},         // 215
    {"No Unit - ERROR!", 0, 0, 8},         // 216
    {"MRV APC", 2, 1, 2},                  // 217
    {"Mercenaries", 4, 0, 0},              // 218
    {"Light MRV APC", 2, 1, 2},            // 219
    {"Heavy MRV APC", 2, 1, 2},            // 220
    {"Lt Attack Helicopter", 1, 0, 7},     // 221
    {"COIN Armed Helo", 1, 0, 7},          // 222
    {"COIN Fighter", 1, 0, 7},             // 223
    {"COIN Infantry Squad", 4, 0, 0},      // 224
    {"COIN Lt Inf Squad", 4, 0, 0},        // 225
    {"COIN Hvy Inf Squad", 4, 0, 0},       // 226
    {"COIN Inf Support Sqd", 5, 0, 0},     // 227
    {"COIN Scout ", 4, 0, 0},              // 228
    {"Para FO", 4, 0, 0},                  // 229
    {"Guerrilla Inf Squad", 4, 0, 0},      // 230
    {"Guerrilla Lt Inf Squad", 4, 0, 0},   // 231
    {"Guerrilla Hvy Inf Squad", 4, 0, 0},  // 232
    {"Guerrilla Inf Support", 5, 0, 0},    // 233
    {"Guerrilla Scout", 4, 0, 0},          // 234
    {"Guerrilla Sniper", 5, 0, 0},         // 235
    {"Guerrilla Rocket", 5, 0, 0},         // 236
    {"MRV IFV", 2, 1, 2},                  // 237
    {"MRV Light IFV", 2, 1, 2},            // 238
    {"Hovercraft", 2, 1, 6},               // 239
    {"Marine Heavy Infantry", 4, 0, 0},    // 240
    {"Marine Scout", 4, 0, 0},             // 241
    {"Marine Sniper", 5, 0, 0},            // 242
    {"Marine FO", 4, 0, 0},                // 243
    {"Marine Infantry AT", 5, 0, 0},       // 244
    {"Rocket APC", 2, 1, 3},               // 245
    {"Ranger Lt Inf Squad", 4, 0, 0},      // 246
    {"Ranger Hvy Inf Squad", 4, 0, 0},     // 247
    {"Ranger Scout", 4, 0, 0},             // 248
    {"Ranger Sniper", 5, 0, 0},            // 249
    {"Ranger Pioneer", 4, 0, 0},           // 250
    {"APC", 2, 1, 3},                      // 251
    {"Field Gun", 3, 0, 0},                // 252
    {"COIN Bomber", 1, 0, 7},              // 253
    {"Machinegun Team", 5, 0, 0},          // 254
    {"Mortar", 3, 0, 0},                   // 255
}};

namespace {

// Builds one column by calling field on the rows in id order and returning the results as a new
// array. In the signature T stands only in the return type, so the compiler can't deduce it and
// the caller has to name it, while F is deduced from the lambda. T also decides the conversion on
// assignment: a std::uint8_t column would wrap a value above 255, with 256 becoming 0. The largest
// kind in the rows is 7 and the largest movement kind is 8, so nothing is lost with the present
// table.
template <typename T, typename F>
std::array<T, kClassCount> Column(F field) {
  // Sized by kClassCount like the row table, so one index fits both and the loop needs no bounds
  // check. The size doesn't protect against a missing row: std::array accepts fewer initialisers
  // than elements and fills the end with empty rows, without a compile error. Taking a row out of
  // the middle would also move each later class down by one id; without row 216, "MRV APC" would
  // go from 217 to 216. A class that is no longer wanted therefore has to keep its slot.
  std::array<T, kClassCount> column{};
  // The index i is the class id on both sides. For i = 126 the row {"Gun APC", 2, 1, 2} puts the
  // name "Gun APC", kind 2, turret 1 and movement 2 at index 126 of the four arrays, while its
  // neighbours 125 and 127 have the same name but movement 3. No row is skipped or checked: the
  // placeholder row 216, "No Unit - ERROR!", comes through with kind 0 and movement 8, two values
  // that no other row uses, so code that reads the arrays has to cope with them.
  for (int i = 0; i < kClassCount; ++i) column[i] = field(gUnitClassRows[i]);
  // Handed over by value, so the finished array belongs to the global it initialises and no
  // reference to the local one remains.
  return column;
}

}  // namespace

// Copies pointers, not characters: the elements point at the string literals in the rows, which
// last for the whole run, so nobody frees them. A name doesn't identify a class: "Mortar" stands
// at 5, 200, 201, 202 and 255, and "Medium Tank" at 13 and 103, so a search by name would stop at
// the first of several ids. Column is not constexpr, so the four arrays may be filled at run time
// during start-up; a static initialiser in another source file could run earlier and still see
// null names and zeros.
const std::array<const char*, kClassCount> gClassName =
    Column<const char*>([](const UnitClassRow& r) { return r.name; });
// The kind is a broad group and doesn't settle how a class moves. Kind 1 holds tanks but also
// aircraft, and the rows "Fortifications" (0) and "Demolition" (134) with movement 0. Air movement
// occurs under kinds 1, 2 and 6, as in rows 44, 47 and 61, so a test for flying classes has to
// look at movement 7. Kind 7 mixes off-map artillery with boats: row 10 has movement 0 and row 199
// has movement 4. Movement 4 alone doesn't pick out those boats either, because "Landing Barge"
// (41) has it with kind 2.
const std::array<std::uint8_t, kClassCount> gClassKind =
    Column<std::uint8_t>([](const UnitClassRow& r) { return r.kind; });
// Holds 0 or 1 and can't be worked out from the kind. Within kind 1, "Heavy Tank" (14) has 1 and
// "Self Propelled Gun" (139) has 0. Kind 2 has a turret except for "Glider" (47), kind 3 has none
// except for "Area SAM" (16), and kind 6 has none except for "AA Truck" (181). Kinds 4 and 5 have
// 0 throughout. A new row therefore needs its own value, not one taken over from another row of
// the same kind.
const std::array<std::uint8_t, kClassCount> gClassHasTurret =
    Column<std::uint8_t>([](const UnitClassRow& r) { return r.has_turret; });
// The values run from 0 to 8, so a table indexed by them needs nine entries: 8 occurs in the
// placeholder row 216 alone, and 5 in "Assault Boat" (42) alone. Movement 0 is shared by walking
// infantry, guns and off-map artillery, so it doesn't by itself mean that a class stays put.
// Wheels are split between 1 and 2, and the kind doesn't tell which: "Medium Truck" (27) has 1 and
// "Light Truck" (183) has 2, both with kind 6, while the carriers "APC-wheeled" (23) and
// "Improvised APC" (136) have 2 and 1.
const std::array<std::uint8_t, kClassCount> gClassMoveKind =
    Column<std::uint8_t>([](const UnitClassRow& r) { return r.move_kind; });
