// Class names, default move kinds and class sets of the two OOB families.
#include <array>

#include "calculators/cost_calculator.hpp"

namespace pricing {
namespace {

// Answers three questions about a class id from 0 to 255: its name, its default move kind and
// whether it counts as infantry. Names and move kinds exist once per family, while one infantry
// set serves both. The move kind and infantry tables are not written out: short lists of id ranges
// are stamped onto 256 zeroed bytes by Mark at compile time, so a query at run time is a bounds
// check and one array read. All the data is constant, so the functions can be called in any order.
// The batch nation list stands apart, and none of the functions here reads it.
const char* const kQorClassNames[256] = {
    "Fort",                       // 0
    "Infantry",                   // 1
    "Inf-AT",                     // 2
    "Cavalry",                    // 3
    "Machinegun",                 // 4
    "Mortar",                     // 5
    "Anti-Tank Gun",              // 6
    "Auto GL",                    // 7
    "Flak",                       // 8
    "Field Gun",                  // 9
    "Off-Map Artillery",          // 10
    "Armoured Car",               // 11
    "Light Tank",                 // 12
    "Medium Tank",                // 13
    "Heavy Tank",                 // 14
    "CS-Tank",                    // 15
    "Area SAM",                   // 16
    "Flame Tank",                 // 17
    "Assault Gun",                // 18
    "SP ATGM",                    // 19
    "Engineer",                   // 20
    "SP Artillery",               // 21
    "SP Flak",                    // 22
    "APC-wheeled",                // 23
    "Halftrack",                  // 24
    "APC-tracked",                // 25
    "Utility Vehicle",            // 26
    "Medium Truck",               // 27
    "Heavy Truck",                // 28
    "Infantry SAM",               // 29
    "SP SAM",                     // 30
    "Off-map Rocket",             // 31
    "Scout Vehicle",              // 32
    "Amphib",                     // 33
    "Heavy Amphib",               // 34
    "Amphib Tank",                // 35
    "Mineclear Tank",             // 36
    "Engineer Tank",              // 37
    "SP Mortar",                  // 38
    "SP Gun",                     // 39
    "Heavy Infantry",             // 40
    "Landing Barge",              // 41
    "Assault Boat",               // 42
    "LCS (Rocket)",               // 43
    "Fighter-Bomber",             // 44
    "Sniper",                     // 45
    "LCG",                        // 46
    "Glider",                     // 47
    "Barge-Carrier",              // 48
    "Motorcycle",                 // 49
    "Light Aircraft",             // 50
    "Light Infantry",             // 51
    "Wheeled SP ATGM",            // 52
    "Helicopter",                 // 53
    "Crew",                       // 54
    "HQ",                         // 55
    "Ammo Carrier",               // 56
    "FO Vehicle",                 // 57
    "Scout",                      // 58
    "Main Battle Tank",           // 59
    "Cargo Plane",                // 60
    "Transport Aircraft",         // 61
    "Level Bomber",               // 62
    "Forward Observer",           // 63
    "Medium Infantry",            // 64
    "LMG Section",                // 65
    "SMG Section",                // 66
    "Rifle Section",              // 67
    "Rifle Squad",                // 68
    "Mechanised Infantry",        // 69
    "Heavy Mech Infantry",        // 70
    "Medium Mech Infantry",       // 71
    "Light Mech Infantry",        // 72
    "Mech Support Squad",         // 73
    "Mech SMG Squad",             // 74
    "Irregulars",                 // 75
    "Partisans",                  // 76
    "Partisan Support",           // 77
    "Partisan Band",              // 78
    "Native Troops",              // 79
    "Partisan Scouts",            // 80
    "Mech Scouts",                // 81
    "Patrol",                     // 82
    "Commandos",                  // 83
    "Commando Support",           // 84
    "Light Commandos",            // 85
    "Medium Commandos",           // 86
    "Heavy Commandos",            // 87
    "Commando Scouts",            // 88
    "Guards Infantry",            // 89
    "Guards Squad",               // 90
    "Light Guards Squad",         // 91
    "Medium Guards Squad",        // 92
    "Heavy Guards Squad",         // 93
    "Guards Scouts",              // 94
    "Guards Support Squad",       // 95
    "Paratroops",                 // 96
    "Paratroop Support",          // 97
    "Para Light Infantry",        // 98
    "Para Medium Infantry",       // 99
    "Para SMG Squad",             // 100
    "Paratroop Scouts",           // 101
    "Obsolete Tank",              // 102
    "Medium Tank",                // 103
    "CS MBT",                     // 104
    "Infantry Tank",              // 105
    "CS Infantry Tank",           // 106
    "Obsolete Heavy Tank",        // 107
    "Heavy Armoured Car",         // 108
    "Wagon",                      // 109
    "Marines",                    // 110
    "Rangers",                    // 111
    "Marine Light Infantry",      // 112
    "Marine Support Squad",       // 113
    "Ranger Support Squad",       // 114
    "Airmobile Section",          // 115
    "Airmobile Spt Section",      // 116
    "Legionnaires",               // 117
    "Legion SMG Squad",           // 118
    "Legion Support Wpns",        // 119
    "Heavy APC",                  // 120
    "Light APC",                  // 121
    "Light Support APC",          // 122
    "Airborne APC",               // 123
    "Airborne Support APC",       // 124
    "Gun APC",                    // 125
    "Gun APC",                    // 126
    "Gun APC",                    // 127
    "Light SPAA Vehicle",         // 128
    "Light SP ATGM",              // 129
    "SP Howitzer",                // 130
    "Cavalry Tank",               // 131
    "Light Cavalry Tank",         // 132
    "Light SP Mortar",            // 133
    "Demolition",                 // 134
    "Main Battle Tank",           // 135
    "Improvised APC",             // 136
    "SP Rocket Launcher",         // 137
    "Heavy Transporter",          // 138
    "Self Propelled Gun",         // 139
    "Pioneers",                   // 140
    "Para Engineers",             // 141
    "Para Inf-AT",                // 142
    "Para Sniper",                // 143
    "Para MG",                    // 144
    "Commando Engineers",         // 145
    "Commando Inf-AT",            // 146
    "Commando Sniper",            // 147
    "Motorised Inf Section",      // 148
    "Para MG Section",            // 149
    "Cavalry Scouts",             // 150
    "Rocket Launcher",            // 151
    "Heavy Mortar",               // 152
    "Light Mortar",               // 153
    "Howitzer",                   // 154
    "Off-map Medium Arty",        // 155
    "Off-map Heavy Arty",         // 156
    "Light AT Gun",               // 157
    "Heavy AT Gun",               // 158
    "Captured Tank",              // 159
    "Reserve Infantry",           // 160
    "Reserve Support Squad",      // 161
    "Ski Troops",                 // 162
    "Heavy Ski Troops",           // 163
    "Ski Sniper",                 // 164
    "Ski Inf-AT",                 // 165
    "Ski Pioneers",               // 166
    "Snow Vehicle",               // 167
    "Ski Scouts",                 // 168
    "Ski SMG Squad",              // 169
    "Guards Engineers",           // 170
    "Marine Engineers",           // 171
    "Bicycle Squad",              // 172
    "Para Mortar Team",           // 173
    "Airmobile Engineer",         // 174
    "Airborne Light Tank",        // 175
    "Heavy MG",                   // 176
    "Heavy MG Section",           // 177
    "Police",                     // 178
    "Hvy Bicycle Squad",          // 179
    "Artillery Prime Mover",      // 180
    "AA Truck",                   // 181
    "Pack Animals",               // 182
    "Light Truck",                // 183
    "Airborne Field Howitzer",    // 184
    "Airmobile Hvy Infantry",     // 185
    "Airmobile Rifle Squad",      // 186
    "Motorcycle(Light Inf)",      // 187
    "Motorcycle(Heavy Inf)",      // 188
    "Militia",                    // 189
    "Light Militia",              // 190
    "Heavy Militia",              // 191
    "Militia Support Squad",      // 192
    "MG Unit",                    // 193
    "MG Section",                 // 194
    "Engineer Support Squad",     // 195
    "Pack Howitzer",              // 196
    "Rivercraft",                 // 197
    "Torpedo Boat",               // 198
    "Patrol Boat",                // 199
    "Mortar",                     // 200
    "Mortar",                     // 201
    "Mortar",                     // 202
    "Attack Helicopter",          // 203
    "Light Helicopter",           // 204
    "Heavy Helicopter",           // 205
    "Inf ATGM",                   // 206
    "Para ATGM",                  // 207
    "Recoilless Rifle",           // 208
    "Para RCL",                   // 209
    "Off-map Minelet MRL",        // 210
    "Off-map Minelet Arty",       // 211
    "Heavy Inf-ATGM",             // 212
    "Para Hy Inf_ATGM",           // 213
    "SEAD Aircraft",              // 214
    "Gunship Aircraft",           // 215
    "No Unit - ERROR!",           // 216
    "MRV APC",                    // 217
    "Mercenaries",                // 218
    "Light MRV APC",              // 219
    "Heavy MRV APC",              // 220
    "Lt Attack Helicopter",       // 221
    "COIN Armed Helo",            // 222
    "COIN Fighter",               // 223
    "COIN Infantry Squad",        // 224
    "COIN Lt Infantry Squad",     // 225
    "COIN Hvy Infantry Squad",    // 226
    "COIN Inf Support Squad",     // 227
    "COIN Scout ",                // 228
    "Para Forward Observer",      // 229
    "Guerrilla Inf Squad",        // 230
    "Guerrilla Lt Inf Squad",     // 231
    "Guerrilla Hvy Inf Squad",    // 232
    "Guerrilla Inf Support",      // 233
    "Guerrilla Scout",            // 234
    "Guerrilla Sniper",           // 235
    "Guerrilla Rocket",           // 236
    "MRV IFV",                    // 237
    "MRV Light IFV",              // 238
    "Hovercraft",                 // 239
    "Marine Heavy Infantry",      // 240
    "Marine Scout",               // 241
    "Marine Sniper",              // 242
    "Marine Forward Observer",    // 243
    "Marine Infantry AT",         // 244
    "Rocket APC",                 // 245
    "Ranger Lt Infantry Squad",   // 246
    "Ranger Hvy Infantry Squad",  // 247
    "Ranger Scout",               // 248
    "Ranger Sniper",              // 249
    "Ranger Pioneer",             // 250
    "APC",                        // 251
    "Field Gun",                  // 252
    "COIN Bomber",                // 253
    "Machinegun Team",            // 254
    "Mortar",                     // 255
};
// The position in the list is the class id, so inserting or removing a name shifts the ids after
// it; replace names in place. An entry short would still compile and leave a null pointer at the
// end, which ClassName would hand out. Names are not unique, so they cannot stand in for ids: "Gun
// APC" is 125, 126 and 127, yet 126 has move kind 2 and its two neighbours have kind 3. The same
// id can also mean different things per family: 203 is "Mtn Infantry Sqd" here and "Attack
// Helicopter" in the other table.
const char* const kWw2ClassNames[256] = {
    "Fort",                       // 0
    "Infantry",                   // 1
    "Inf-AT",                     // 2
    "Cavalry",                    // 3
    "Machinegun",                 // 4
    "Mortar",                     // 5
    "Anti-Tank Gun",              // 6
    "Infantry Gun",               // 7
    "Flak",                       // 8
    "Howitzer",                   // 9
    "Artillery",                  // 10
    "Armoured Car",               // 11
    "Light Tank",                 // 12
    "Medium Tank",                // 13
    "Heavy Tank",                 // 14
    "CS-Tank",                    // 15
    "Infantry Gun",               // 16
    "Flame-Tank",                 // 17
    "Assault Gun",                // 18
    "Tank Destroyer",             // 19
    "Engineer",                   // 20
    "SP-Artillery",               // 21
    "SP-Flak",                    // 22
    "APC-wheeled",                // 23
    "Halftrack",                  // 24
    "APC-tracked",                // 25
    "Utility Vehicle",            // 26
    "Medium Truck",               // 27
    "Heavy Truck",                // 28
    "Infantry AA MG",             // 29
    "Experimental Tank",          // 30
    "Rocket",                     // 31
    "Scout Vehicle",              // 32
    "Amphib",                     // 33
    "Heavy Amphib",               // 34
    "Amphib Tank",                // 35
    "Mineclear Tank",             // 36
    "Engineer Tank",              // 37
    "SP-Mortar",                  // 38
    "SP-Gun",                     // 39
    "Heavy Infantry",             // 40
    "Landing Barge",              // 41
    "Assault Boat",               // 42
    "LCS",                        // 43
    "Fighter-Bomber",             // 44
    "Sniper",                     // 45
    "LCG",                        // 46
    "Glider",                     // 47
    "Barge-Carrier",              // 48
    "Motorcycle",                 // 49
    "Light Aircraft",             // 50
    "Light Infantry",             // 51
    "Wheeled SP-AT",              // 52
    "Helicopter",                 // 53
    "Crew",                       // 54
    "HQ",                         // 55
    "Ammo Carrier",               // 56
    "FO Vehicle",                 // 57
    "Scout",                      // 58
    "Gun Tank",                   // 59
    "Cargo Plane",                // 60
    "Transport Aircraft",         // 61
    "Level Bomber",               // 62
    "Forward Observer",           // 63
    "Medium Infantry",            // 64
    "LMG Section",                // 65
    "SMG Section",                // 66
    "Rifle Section",              // 67
    "Rifle Squad",                // 68
    "Mechanised Infantry",        // 69
    "Heavy Mech Infantry",        // 70
    "Medium Mech Infantry",       // 71
    "Light Mech Infantry",        // 72
    "Mech Support Squad",         // 73
    "Mech SMG Squad",             // 74
    "Irregulars",                 // 75
    "Partisans",                  // 76
    "Partisan Support",           // 77
    "Partisan Band",              // 78
    "Native Troops",              // 79
    "Partisan Scouts",            // 80
    "Mech Scouts",                // 81
    "Patrol",                     // 82
    "Commandos",                  // 83
    "Commando Support",           // 84
    "Light Commandos",            // 85
    "Medium Commandos",           // 86
    "Heavy Commandos",            // 87
    "Commando Scouts",            // 88
    "Guards Infantry",            // 89
    "Guards SMG Squad",           // 90
    "Light Guards Squad",         // 91
    "Medium Guards Squad",        // 92
    "Heavy Guards Squad",         // 93
    "Guards Scouts",              // 94
    "Guards Support Squad",       // 95
    "Paratroops",                 // 96
    "Paratroop Support",          // 97
    "Para Light Infantry",        // 98
    "Para Medium Infantry",       // 99
    "Para SMG Squad",             // 100
    "Paratroop Scouts",           // 101
    "Cruiser Tank",               // 102
    "Heavy Cruiser",              // 103
    "CS Cruiser Tank",            // 104
    "Infantry Tank",              // 105
    "CS Infantry Tank",           // 106
    "Super Heavy Tank",           // 107
    "Heavy Armoured Car",         // 108
    "Wagon",                      // 109
    "Marines",                    // 110
    "Rangers",                    // 111
    "Marine Light Infantry",      // 112
    "Marine Support Squad",       // 113
    "Ranger Support Squad",       // 114
    "Waffen SS Squad",            // 115
    "Waffen SS SMG Squad",        // 116
    "Legionnaires",               // 117
    "Legion SMG Squad",           // 118
    "Legion Support Wpns",        // 119
    "Lend-Lease Tank",            // 120
    "Tankette",                   // 121
    "Support Tankette",           // 122
    "Cruiser Gun Tank",           // 123
    "Light Infantry Tank",        // 124
    "Gun APC",                    // 125
    "Gun APC",                    // 126
    "Gun APC",                    // 127
    "Light SPAA Vehicle",         // 128
    "Tiger Plt CS Tank",          // 129
    "SP Infantry Gun",            // 130
    "Cavalry Tank",               // 131
    "Light Cavalry Tank",         // 132
    "Light SP Mortar",            // 133
    "DD Tank",                    // 134
    "Snorkel Tank",               // 135
    "Improvised APC",             // 136
    "SP Rocket Launcher",         // 137
    "Heavy Transporter",          // 138
    "Self Propelled Gun",         // 139
    "Pioneers",                   // 140
    "Para Engineers",             // 141
    "Para Inf-AT",                // 142
    "Para Sniper",                // 143
    "Para MG",                    // 144
    "Commando Engineers",         // 145
    "Commando Inf-AT",            // 146
    "Commando Sniper",            // 147
    "Lancers",                    // 148
    "Light Cavalry",              // 149
    "Cavalry Scouts",             // 150
    "Rocket Launcher",            // 151
    "Heavy Mortar",               // 152
    "Light Mortar",               // 153
    "Infantry Howitzer",          // 154
    "Heavy Artillery",            // 155
    "Light Artillery",            // 156
    "Light AT Gun",               // 157
    "Heavy AT Gun",               // 158
    "Captured Tank",              // 159
    "Reserve Infantry",           // 160
    "Reserve Support Squad",      // 161
    "Ski Troops",                 // 162
    "Heavy Ski Troops",           // 163
    "Ski Sniper",                 // 164
    "Ski Inf-AT",                 // 165
    "Ski Pioneers",               // 166
    "Snow Vehicle",               // 167
    "Ski Scouts",                 // 168
    "Ski SMG Squad",              // 169
    "Guards Engineers",           // 170
    "Marine Engineers",           // 171
    "Bicycle Squad",              // 172
    "Para Mortar Team",           // 173
    "Waffen SS Engineer",         // 174
    "Airborne Light Tank",        // 175
    "Ghurka Section",             // 176
    "Ghurka Section *",           // 177
    "Police",                     // 178
    "Hvy Bicycle Squad",          // 179
    "Artillery Prime Mover",      // 180
    "AA Truck",                   // 181
    "Pack Animals",               // 182
    "Light Truck",                // 183
    "Airborne Field Howitzer",    // 184
    "Waffen SS Hvy Infantry",     // 185
    "Waffen SS Rifle Squad",      // 186
    "Motorcycle(Light Inf)",      // 187
    "Motorcycle(Heavy Inf)",      // 188
    "Militia",                    // 189
    "Light Militia",              // 190
    "Heavy Militia",              // 191
    "Militia Support Squad",      // 192
    "MG Unit",                    // 193
    "MG Section",                 // 194
    "Engineer Support Squad",     // 195
    "Pack Howitzer",              // 196
    "Rivercraft",                 // 197
    "Torpedo Boat",               // 198
    "Patrol Boat",                // 199
    "Mortar",                     // 200
    "Mortar",                     // 201
    "Mortar",                     // 202
    "Mtn Infantry Sqd",           // 203
    "Mtn Lt Infantry Sqd",        // 204
    "Mtn Hvy Infantry Sqd",       // 205
    "Mtn Infantry-AT",            // 206
    "Mtn Pioneer Sqd",            // 207
    "Mtn Scout",                  // 208
    "Mtn Sniper",                 // 209
    "Mtn Forward Observer",       // 210
    "Medium Cavalry",             // 211
    "Para Forward Observer",      // 212
    "Marine Heavy Infantry",      // 213
    "Marine Scout",               // 214
    "Marine Sniper",              // 215
    "Marine Forward Observer",    // 216
    "Marine Anti-Tank",           // 217
    "Dismounted Cavalry",         // 218
    "Ranger Pioneer",             // 219
    "Colonial Infantry",          // 220
    "Colonial Light Infantry",    // 221
    "Colonial Heavy Infantry",    // 222
    "Colonial Support Infantry",  // 223
    "Colonial Field Gun",         // 224
    "Colonial Scout",             // 225
    "Marksman",                   // 226
    "Colonial Cavalry",           // 227
    "Demolition",                 // 228
    "Colonial Lt Cavalry",        // 229
    "Colonial Armoured Car",      // 230
    "Colonial Tank",              // 231
    "Armoured Truck",             // 232
    "Machine Gun Section",        // 233
    "Partisan Squad",             // 234
    "Partisan Pioneer",           // 235
    "Militia Scout",              // 236
    "Field Gun",                  // 237
    "Anti-Tank Gun",              // 238
    "Light Ski Infantry",         // 239
    "Light Armoured Car",         // 240
    "Machine Gun Team",           // 241
    "Mortar",                     // 242
    "Light Bomber",               // 243
    "Heavy Bomber",               // 244
    "Ranger Lt Infantry Squad",   // 245
    "Ranger Hvy Infantry Squad",  // 246
    "Ranger Scout",               // 247
    "Ranger Sniper",              // 248
    "Ranger Forward Observer",    // 249
    "Mountain Pioneer Support",   // 250
    "Native Scouts",              // 251
    "APC",                        // 252
    "Tank",                       // 253
    "Bunker",                     // 254
    "Heavy Glider",               // 255
};

// A run of class ids with both ends included. A single id is written with equal ends, as in {56,
// 56}.
struct Range {
  int from;
  int to;
};

// Stamps one value onto every id covered by the ranges and leaves the other entries as they came
// in. N is deduced from the array argument, so a list can grow or shrink without a separate length
// to keep in step. The value is stored in a byte, so kind has to stay within 0 to 255 to survive
// the cast.
template <std::size_t N>
constexpr std::array<std::uint8_t, 256> Mark(std::array<std::uint8_t, 256> table, int kind,
                                             const Range (&ranges)[N]) {
  // Every range of one call writes the same value, so the order of the ranges, or an overlap
  // inside one list, does not change the result. Order only matters between nested calls.
  for (const Range& r : ranges) {
    // The upper end is inclusive: {26, 28} writes 26, 27 and 28, and {56, 56} writes just 56. With
    // a plain less-than, all the single-id entries would vanish. A range whose ends are swapped
    // writes nothing and raises no error. An id of 256 or a negative one would index outside the
    // array, which the compiler rejects because the tables are built as constant expressions.
    for (int c = r.from; c <= r.to; ++c)
      table[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(kind);
  }
  // The table came in by value, so this is a changed copy. That is what lets the calls be nested,
  // each one taking the result of the one inside it.
  return table;
}

// Ids of move kind 1 in the family that is not kWw2. Anything absent from all the lists of its
// family keeps kind 0, as "Hvy Bicycle Squad" (179) does although "Bicycle Squad" (172) is listed
// here.
constexpr Range kQor1[] = {{26, 28},   {48, 49},   {56, 56},   {109, 109},
                           {136, 136}, {172, 172}, {181, 181}, {187, 188}};
// Move kind 2. The ids up to 183 are also in the kWw2 list; from 217 up the two families use the
// numbers for different classes, so those entries must not be copied across. The hole at 218 is
// needed, because "Mercenaries" sits between two APC entries and keeps kind 0.
constexpr Range kQor2[] = {{11, 11},   {23, 23},   {30, 30},   {52, 52},   {108, 108}, {126, 126},
                           {167, 167}, {183, 183}, {217, 217}, {219, 220}, {237, 239}};
// Move kind 3. The breaks at 126 and 136 carry meaning: 126 is kind 2 and 136 is kind 1. Joining
// 120 to 139 into one range would overwrite both, since kind 3 is stamped after kinds 1 and 2.
constexpr Range kQor3[] = {{12, 15},   {17, 19},   {21, 22},   {24, 25},   {32, 32},   {36, 39},
                           {57, 57},   {59, 59},   {102, 107}, {120, 125}, {127, 135}, {137, 139},
                           {159, 159}, {175, 175}, {180, 180}, {245, 245}, {251, 251}};
// Move kind 4, used by both families, so an edit here changes both tables. That works because
// these ids name matching classes in the two name lists, such as "Landing Barge" at 41 and "Patrol
// Boat" at 199. Id 42 is left out because it has a kind of its own.
constexpr Range kBoth4[] = {{41, 41}, {43, 43}, {46, 46}, {197, 199}};
// Move kind 5 holds one class, "Assault Boat" in both families. It is still an array because Mark
// takes its ranges as an array reference.
constexpr Range kBoth5[] = {{42, 42}};
// Move kind 6, also shared: the three amphibious classes 33 to 35. They fill the gap that both
// kind 3 lists leave between 32 and 36.
constexpr Range kBoth6[] = {{33, 35}};
// Move kind 7, the flying classes of this family. The entries from 203 up hold only here: 203 to
// 205 are helicopters in this name list but mountain infantry in the kWw2 one, and 253 is "COIN
// Bomber" here but "Tank" there.
constexpr Range kQor7[] = {{44, 44},   {47, 47},   {50, 50},   {53, 53},  {60, 62},
                           {203, 205}, {214, 215}, {221, 223}, {253, 253}};
// Id 216 is the "No Unit - ERROR!" entry. Its own kind 8 lets a caller tell it from an ordinary
// class that is simply unlisted and so has kind 0.
constexpr Range kQor8[] = {{216, 216}};
// Move kind 1 for kWw2. It differs from the other family's list in three ids: 138 and 232 are
// added, and 172 is missing. "Bicycle Squad" (172) therefore has kind 0 here and kind 1 there,
// while "Heavy Transporter" (138) has kind 1 here and kind 3 there.
constexpr Range kWw21[] = {{26, 28},   {48, 49},   {56, 56},   {109, 109}, {136, 136},
                           {138, 138}, {181, 181}, {187, 188}, {232, 232}};
// Move kind 2 for kWw2. The last two entries, 230 and 240, are "Colonial Armoured Car" and "Light
// Armoured Car"; in the other family both numbers are infantry squads with kind 0.
constexpr Range kWw22[] = {{11, 11},   {23, 23},   {30, 30},   {52, 52},   {108, 108},
                           {126, 126}, {167, 167}, {183, 183}, {230, 230}, {240, 240}};
// Move kind 3 for kWw2. The gaps at 126, 136 and 138 belong to kinds 2, 1 and 1. Id 231, "Colonial
// Tank", has to stay a single entry too, because 230 is kind 2 and 232 is kind 1, and a wider
// range would overwrite them.
constexpr Range kWw23[] = {{12, 15},   {17, 19},   {21, 22},   {24, 25},   {32, 32},   {36, 39},
                           {57, 57},   {59, 59},   {102, 107}, {120, 125}, {127, 135}, {137, 137},
                           {139, 139}, {159, 159}, {175, 175}, {180, 180}, {231, 231}, {252, 253}};
// Move kind 7 for kWw2. The ids up to 62 match the other family's list; above that come the two
// bombers at 243 and 244 and "Heavy Glider" at 255. The step over 254 keeps "Bunker" at kind 0.
constexpr Range kWw27[] = {{44, 44}, {47, 47},   {50, 50},  {53, 53},
                           {60, 62}, {243, 244}, {255, 255}};

// Read this from the inside out: the empty braces give 256 zeros, kind 1 is stamped first and kind
// 8 last. The zeros left over are the default for unlisted classes. No id is in two of these lists
// at present, so the order makes no difference; should a new range overlap another, the outer call
// wins. For id 126 the table holds 0 after kind 1, becomes 2 at kQor2, and passes through the
// remaining layers unchanged.
constexpr std::array<std::uint8_t, 256> kQorMoveKind = Mark(
    Mark(Mark(Mark(Mark(Mark(Mark(Mark({}, 1, kQor1), 2, kQor2), 3, kQor3), 4, kBoth4), 5, kBoth5),
              6, kBoth6),
         7, kQor7),
    8, kQor8);
// Built the same way, with the three shared lists in the middle, but without a kind 8 layer. Id
// 216 is "Marine Forward Observer" in this family and stays at 0, so kind 7 is the highest value
// this table can give.
constexpr std::array<std::uint8_t, 256> kWw2MoveKind =
    Mark(Mark(Mark(Mark(Mark(Mark(Mark({}, 1, kWw21), 2, kWw22), 3, kWw23), 4, kBoth4), 5, kBoth5),
              6, kBoth6),
         7, kWw27);

// Membership here is separate from the move kind, and a class can have both: "Motorcycle" (49) is
// listed and also has move kind 1. Several gaps leave out a class that lies between foot units,
// under the same name in both families: "Para MG" at 144, "Snow Vehicle" at 167, "Airborne Light
// Tank" at 175, and "MG Unit" and "MG Section" at 193 and 194.
constexpr Range kInfantry[] = {{0, 3},     {20, 20},   {29, 29},   {40, 40},   {45, 45},
                               {49, 49},   {51, 51},   {58, 58},   {63, 101},  {110, 119},
                               {140, 143}, {145, 150}, {160, 166}, {168, 174}, {176, 179},
                               {185, 192}, {195, 195}, {203, 236}, {239, 251}};
// The 1 is a plain yes flag here, not move kind 1. Mark is reused only for its range filling, and
// the zeros it starts from mean no.
constexpr std::array<std::uint8_t, 256> kInfantryTable = Mark({}, 1, kInfantry);

}  // namespace

// Nation ids in ascending order with gaps: 10, 17 and 22 to 26 are absent, so an index into this
// list is not a nation id. For example, index 9 holds 11. The final 999 lies far outside the run
// that ends at 43, so code walking the list must expect it. The length is spelled out: a longer
// list fails to compile until 37 is raised, while a shorter one would be padded with zeros.
const int kWw2BatchNations[37] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 12, 13, 14,
                                  15, 16, 18, 19, 20, 21, 27, 28, 29, 30, 31, 32, 33,
                                  34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 999};

// Looks the name up by position. The result points at a string literal, so it stays valid for the
// whole run and the caller must not free it.
const char* ClassName(Family family, int classId) {
  // An id outside the table yields an empty string rather than null, so the result can be printed
  // or measured without a check. This test must come before the array read, which has no bounds
  // check of its own.
  if (classId < 0 || classId > 255) return "";
  // Only kWw2 is tested for, so any other family value reads the first table. A third family would
  // need its own branch here and in DefaultMoveKind.
  return family == Family::kWw2 ? kWw2ClassNames[classId] : kQorClassNames[classId];
}

// Gives the kind stamped on the id by the range lists of its family. The family matters even where
// the class name agrees: "Heavy Transporter" (138) gives 1 for kWw2 and 3 otherwise.
int DefaultMoveKind(Family family, int classId) {
  // The result is the same 0 that an unlisted class gets, so a caller cannot tell a bad id from,
  // say, "Infantry" (1). Code that needs the difference has to check the id itself.
  if (classId < 0 || classId > 255) return 0;
  // Both tables have the same type, so the conditional yields the chosen table itself and the
  // reference binds to it without copying 256 bytes.
  const auto& table = family == Family::kWw2 ? kWw2MoveKind : kQorMoveKind;
  // The cast is sound only because negative ids have already returned above; as an unsigned index,
  // -1 would turn into a huge number. The stored byte widens to int, giving 0 to 8, or 0 to 7 for
  // kWw2.
  return table[static_cast<std::size_t>(classId)];
}

// Takes no family, unlike the two lookups above, so a given id gets the same answer for both. A
// change to kInfantry therefore has to be weighed against both name lists.
bool IsInfantryClass(int classId) {
  // The range tests come first because && stops at the first false part, which keeps the table
  // from being read with a bad index. An id such as -1 or 256 is reported as not infantry.
  return classId >= 0 && classId <= 255 && kInfantryTable[static_cast<std::size_t>(classId)] != 0;
}

}  // namespace pricing
