// The terrain kinds: one row per kind (the value of gTerId). Columns: blend precedence,
// value 1, value 2, variants, substitute kind for blends between equal levels, level, set.
// The base graphics of a kind are frames 31 .. 31 + variants - 1 of its set; its blends are
// frames 0..30 of the set. Kinds that are never ground (trees, buildings, smoke, line
// features) name the set of those overlays and have precedence -1.
#include "game/data/terrain_kinds.hpp"

// clang-format off
const TerrainKindRec gTerrainKind[kTerrainKindCount] = {
    {0, 0, 0, 0, -1, 0, 23},           //   0 no terrain; map cursor set
    {22, 648, 0, 35, 1, 0, 0},         //   1 summer ground, level 0
    {22, 0, 0, 35, 1, 1, 1},           //   2 summer ground, level 1
    {22, 0, 0, 35, 1, 2, 1},           //   3 summer ground, level 2
    {22, 0, 0, 35, 1, 3, 1},           //   4 summer ground, level 3
    {62, 684, 0, 15, 5, 0, 2},         //   5 rough, level 0
    {62, 0, 0, 15, 5, 1, 3},           //   6 rough, level 1
    {62, 0, 0, 15, 5, 2, 3},           //   7 rough, level 2
    {62, 0, 0, 15, 5, 3, 3},           //   8 rough, level 3
    {36, 0, 0, 5, 9, 0, 4},            //   9 green crops, level 0
    {8, 0, 0, 5, -1, 0, 5},            //  10 swamp
    {-1, 828, 0, 0, -1, 0, 6},         //  11 streams and rivers
    {44, 0, 0, 20, 12, 0, 7},          //  12 high grass, level 0
    {44, 0, 0, 20, 12, 1, 8},          //  13 high grass, level 1
    {44, 0, 0, 20, 12, 2, 8},          //  14 high grass, level 2
    {44, 0, 0, 20, 12, 3, 8},          //  15 high grass, level 3
    {-1, 0, 0, 0, -1, 0, 24},          //  16 roads
    {-1, 0, 0, 18, -1, 0, 9},          //  17 summer trees
    {21, 0, 0, 20, 18, 0, 10},         //  18 winter ground, level 0
    {21, 0, 0, 20, 18, 1, 11},         //  19 winter ground, level 1
    {21, 0, 0, 20, 18, 2, 11},         //  20 winter ground, level 2
    {21, 0, 0, 20, 18, 3, 11},         //  21 winter ground, level 3
    {60, 0, 0, 15, 22, 0, 12},         //  22 winter rough, level 0
    {60, 0, 0, 15, 22, 1, 13},         //  23 winter rough, level 1
    {60, 0, 0, 15, 22, 2, 13},         //  24 winter rough, level 2
    {60, 0, 0, 15, 22, 3, 13},         //  25 winter rough, level 3
    {26, 0, 0, 15, 26, 0, 14},         //  26 soft sand, level 0
    {26, 0, 0, 15, 26, 1, 15},         //  27 soft sand, level 1
    {26, 0, 0, 15, 26, 2, 15},         //  28 soft sand, level 2
    {26, 0, 0, 15, 26, 3, 15},         //  29 soft sand, level 3
    {8, 0, 0, 5, -1, 0, 16},           //  30 winter swamp
    {35, 0, 0, 5, 31, 0, 17},          //  31 light-snow fields, level 0
    {61, 0, 0, 15, 32, 0, 18},         //  32 desert rough, level 0
    {61, 0, 0, 15, 32, 1, 19},         //  33 desert rough, level 1
    {61, 0, 0, 15, 32, 2, 19},         //  34 desert rough, level 2
    {61, 0, 0, 15, 32, 3, 19},         //  35 desert rough, level 3
    {18, 0, 0, 35, 36, 0, 20},         //  36 desert ground, level 0
    {18, 0, 0, 35, 36, 1, 21},         //  37 desert ground, level 1
    {18, 0, 0, 35, 36, 2, 21},         //  38 desert ground, level 2
    {18, 0, 0, 35, 36, 3, 21},         //  39 desert ground, level 3
    {2, 0, 0, 5, 40, 0, 22},           //  40 water, level 0
    {2, 0, 0, 5, 40, 1, 22},           //  41 water, level 1
    {2, 0, 0, 5, 40, 2, 22},           //  42 water, level 2
    {2, 0, 0, 5, 40, 3, 22},           //  43 water, level 3
    {-1, 0, 0, 0, -1, 0, 25},          //  44 desert houses
    {-1, 0, 0, 9, -1, 0, 26},          //  45 wooden buildings
    {-1, 0, 0, 23, -1, 0, 27},         //  46 stone buildings
    {16, 0, 0, 5, 47, 0, 28},          //  47 yard ground, level 0
    {16, 0, 0, 5, 47, 1, 28},          //  48 yard ground, level 1
    {16, 0, 0, 5, 47, 2, 28},          //  49 yard ground, level 2
    {16, 0, 0, 5, 47, 3, 28},          //  50 yard ground, level 3
    {-1, 0, 0, 100, -1, 0, 29},        //  51 houses
    {-1, 0, 0, 18, -1, 0, 30},         //  52 winter trees
    {-1, 0, 0, 18, -1, 0, 31},         //  53 desert and jungle trees
    {-1, 0, 0, 30, 54, 0, 32},         //  54 smoke and fire, level 0
    {38, 0, 0, 5, 55, 0, 33},          //  55 wheat, level 0
    {26, 0, 0, 5, 26, 0, 34},          //  56 soft sand (second kind), level 0
    {22, 0, 0, 35, 1, 4, 1},           //  57 summer ground, level 4
    {22, 0, 0, 35, 1, 5, 1},           //  58 summer ground, level 5
    {22, 0, 0, 35, 1, 6, 1},           //  59 summer ground, level 6
    {22, 0, 0, 35, 1, 7, 1},           //  60 summer ground, level 7
    {22, 0, 0, 35, 1, 8, 1},           //  61 summer ground, level 8
    {22, 0, 0, 35, 1, 9, 1},           //  62 summer ground, level 9
    {22, 0, 0, 35, 1, 10, 1},          //  63 summer ground, level 10
    {22, 0, 0, 35, 1, 11, 1},          //  64 summer ground, level 11
    {22, 0, 0, 35, 1, 12, 1},          //  65 summer ground, level 12
    {22, 0, 0, 35, 1, 13, 1},          //  66 summer ground, level 13
    {22, 0, 0, 35, 1, 14, 1},          //  67 summer ground, level 14
    {22, 0, 0, 35, 1, 15, 1},          //  68 summer ground, level 15
    {62, 0, 0, 15, 5, 4, 3},           //  69 rough, level 4
    {62, 0, 0, 15, 5, 5, 3},           //  70 rough, level 5
    {62, 0, 0, 15, 5, 6, 3},           //  71 rough, level 6
    {62, 0, 0, 15, 5, 7, 3},           //  72 rough, level 7
    {62, 0, 0, 15, 5, 8, 3},           //  73 rough, level 8
    {62, 0, 0, 15, 5, 9, 3},           //  74 rough, level 9
    {62, 0, 0, 15, 5, 10, 3},          //  75 rough, level 10
    {62, 0, 0, 15, 5, 11, 3},          //  76 rough, level 11
    {62, 0, 0, 15, 5, 12, 3},          //  77 rough, level 12
    {62, 0, 0, 15, 5, 13, 3},          //  78 rough, level 13
    {62, 0, 0, 15, 5, 14, 3},          //  79 rough, level 14
    {62, 0, 0, 15, 5, 15, 3},          //  80 rough, level 15
    {44, 0, 0, 20, 12, 4, 8},          //  81 high grass, level 4
    {44, 0, 0, 20, 12, 5, 8},          //  82 high grass, level 5
    {44, 0, 0, 20, 12, 6, 8},          //  83 high grass, level 6
    {44, 0, 0, 20, 12, 7, 8},          //  84 high grass, level 7
    {44, 0, 0, 20, 12, 8, 8},          //  85 high grass, level 8
    {44, 0, 0, 20, 12, 9, 8},          //  86 high grass, level 9
    {44, 0, 0, 20, 12, 10, 8},         //  87 high grass, level 10
    {44, 0, 0, 20, 12, 11, 8},         //  88 high grass, level 11
    {44, 0, 0, 20, 12, 12, 8},         //  89 high grass, level 12
    {44, 0, 0, 20, 12, 13, 8},         //  90 high grass, level 13
    {44, 0, 0, 20, 12, 14, 8},         //  91 high grass, level 14
    {44, 0, 0, 20, 12, 15, 8},         //  92 high grass, level 15
    {21, 0, 0, 20, 18, 4, 11},         //  93 winter ground, level 4
    {21, 0, 0, 20, 18, 5, 11},         //  94 winter ground, level 5
    {21, 0, 0, 20, 18, 6, 11},         //  95 winter ground, level 6
    {21, 0, 0, 20, 18, 7, 11},         //  96 winter ground, level 7
    {21, 0, 0, 20, 18, 8, 11},         //  97 winter ground, level 8
    {21, 0, 0, 20, 18, 9, 11},         //  98 winter ground, level 9
    {21, 0, 0, 20, 18, 10, 11},        //  99 winter ground, level 10
    {21, 0, 0, 20, 18, 11, 11},        // 100 winter ground, level 11
    {21, 0, 0, 20, 18, 12, 11},        // 101 winter ground, level 12
    {21, 0, 0, 20, 18, 13, 11},        // 102 winter ground, level 13
    {21, 0, 0, 20, 18, 14, 11},        // 103 winter ground, level 14
    {21, 0, 0, 20, 18, 15, 11},        // 104 winter ground, level 15
    {60, 0, 0, 15, 22, 4, 13},         // 105 winter rough, level 4
    {60, 0, 0, 15, 22, 5, 13},         // 106 winter rough, level 5
    {60, 0, 0, 15, 22, 6, 13},         // 107 winter rough, level 6
    {60, 0, 0, 15, 22, 7, 13},         // 108 winter rough, level 7
    {60, 0, 0, 15, 22, 8, 13},         // 109 winter rough, level 8
    {60, 0, 0, 15, 22, 9, 13},         // 110 winter rough, level 9
    {60, 0, 0, 15, 22, 10, 13},        // 111 winter rough, level 10
    {60, 0, 0, 15, 22, 11, 13},        // 112 winter rough, level 11
    {60, 0, 0, 15, 22, 12, 13},        // 113 winter rough, level 12
    {60, 0, 0, 15, 22, 13, 13},        // 114 winter rough, level 13
    {60, 0, 0, 15, 22, 14, 13},        // 115 winter rough, level 14
    {60, 0, 0, 15, 22, 15, 13},        // 116 winter rough, level 15
    {26, 0, 0, 15, 26, 4, 15},         // 117 soft sand, level 4
    {26, 0, 0, 15, 26, 5, 15},         // 118 soft sand, level 5
    {26, 0, 0, 15, 26, 6, 15},         // 119 soft sand, level 6
    {26, 0, 0, 15, 26, 7, 15},         // 120 soft sand, level 7
    {26, 0, 0, 15, 26, 8, 15},         // 121 soft sand, level 8
    {26, 0, 0, 15, 26, 9, 15},         // 122 soft sand, level 9
    {26, 0, 0, 15, 26, 10, 15},        // 123 soft sand, level 10
    {26, 0, 0, 15, 26, 11, 15},        // 124 soft sand, level 11
    {26, 0, 0, 15, 26, 12, 15},        // 125 soft sand, level 12
    {26, 0, 0, 15, 26, 13, 15},        // 126 soft sand, level 13
    {26, 0, 0, 15, 26, 14, 15},        // 127 soft sand, level 14
    {26, 0, 0, 15, 26, 15, 15},        // 128 soft sand, level 15
    {18, 0, 0, 35, 36, 4, 21},         // 129 desert ground, level 4
    {18, 0, 0, 35, 36, 5, 21},         // 130 desert ground, level 5
    {18, 0, 0, 35, 36, 6, 21},         // 131 desert ground, level 6
    {18, 0, 0, 35, 36, 7, 21},         // 132 desert ground, level 7
    {18, 0, 0, 35, 36, 8, 21},         // 133 desert ground, level 8
    {18, 0, 0, 35, 36, 9, 21},         // 134 desert ground, level 9
    {18, 0, 0, 35, 36, 10, 21},        // 135 desert ground, level 10
    {18, 0, 0, 35, 36, 11, 21},        // 136 desert ground, level 11
    {18, 0, 0, 35, 36, 12, 21},        // 137 desert ground, level 12
    {18, 0, 0, 35, 36, 13, 21},        // 138 desert ground, level 13
    {18, 0, 0, 35, 36, 14, 21},        // 139 desert ground, level 14
    {18, 0, 0, 35, 36, 15, 21},        // 140 desert ground, level 15
    {61, 0, 0, 15, 32, 4, 19},         // 141 desert rough, level 4
    {61, 0, 0, 15, 32, 5, 19},         // 142 desert rough, level 5
    {61, 0, 0, 15, 32, 6, 19},         // 143 desert rough, level 6
    {61, 0, 0, 15, 32, 7, 19},         // 144 desert rough, level 7
    {61, 0, 0, 15, 32, 8, 19},         // 145 desert rough, level 8
    {61, 0, 0, 15, 32, 9, 19},         // 146 desert rough, level 9
    {61, 0, 0, 15, 32, 10, 19},        // 147 desert rough, level 10
    {61, 0, 0, 15, 32, 11, 19},        // 148 desert rough, level 11
    {61, 0, 0, 15, 32, 12, 19},        // 149 desert rough, level 12
    {61, 0, 0, 15, 32, 13, 19},        // 150 desert rough, level 13
    {61, 0, 0, 15, 32, 14, 19},        // 151 desert rough, level 14
    {61, 0, 0, 15, 32, 15, 19},        // 152 desert rough, level 15
    {32, 0, 0, 15, 153, 0, 35},        // 153 winter grass, level 0
    {32, 0, 0, 15, 153, 1, 36},        // 154 winter grass, level 1
    {32, 0, 0, 15, 153, 2, 36},        // 155 winter grass, level 2
    {32, 0, 0, 15, 153, 3, 36},        // 156 winter grass, level 3
    {32, 0, 0, 15, 153, 4, 36},        // 157 winter grass, level 4
    {32, 0, 0, 15, 153, 5, 36},        // 158 winter grass, level 5
    {32, 0, 0, 15, 153, 6, 36},        // 159 winter grass, level 6
    {32, 0, 0, 15, 153, 7, 36},        // 160 winter grass, level 7
    {32, 0, 0, 15, 153, 8, 36},        // 161 winter grass, level 8
    {32, 0, 0, 15, 153, 9, 36},        // 162 winter grass, level 9
    {32, 0, 0, 15, 153, 10, 36},       // 163 winter grass, level 10
    {32, 0, 0, 15, 153, 11, 36},       // 164 winter grass, level 11
    {32, 0, 0, 15, 153, 12, 36},       // 165 winter grass, level 12
    {32, 0, 0, 15, 153, 13, 36},       // 166 winter grass, level 13
    {32, 0, 0, 15, 153, 14, 36},       // 167 winter grass, level 14
    {32, 0, 0, 15, 153, 15, 36},       // 168 winter grass, level 15
    {36, 0, 0, 5, 9, 1, 39},           // 169 green crops, level 1
    {36, 0, 0, 5, 9, 2, 39},           // 170 green crops, level 2
    {36, 0, 0, 5, 9, 3, 39},           // 171 green crops, level 3
    {36, 0, 0, 5, 9, 4, 39},           // 172 green crops, level 4
    {36, 0, 0, 5, 9, 5, 39},           // 173 green crops, level 5
    {36, 0, 0, 5, 9, 6, 39},           // 174 green crops, level 6
    {36, 0, 0, 5, 9, 7, 39},           // 175 green crops, level 7
    {36, 0, 0, 5, 9, 8, 39},           // 176 green crops, level 8
    {36, 0, 0, 5, 9, 9, 39},           // 177 green crops, level 9
    {36, 0, 0, 5, 9, 10, 39},          // 178 green crops, level 10
    {36, 0, 0, 5, 9, 11, 39},          // 179 green crops, level 11
    {36, 0, 0, 5, 9, 12, 39},          // 180 green crops, level 12
    {36, 0, 0, 5, 9, 13, 39},          // 181 green crops, level 13
    {36, 0, 0, 5, 9, 14, 39},          // 182 green crops, level 14
    {36, 0, 0, 5, 9, 15, 39},          // 183 green crops, level 15
    {38, 0, 0, 5, 55, 1, 40},          // 184 wheat, level 1
    {38, 0, 0, 5, 55, 2, 40},          // 185 wheat, level 2
    {38, 0, 0, 5, 55, 3, 40},          // 186 wheat, level 3
    {38, 0, 0, 5, 55, 4, 40},          // 187 wheat, level 4
    {38, 0, 0, 5, 55, 5, 40},          // 188 wheat, level 5
    {38, 0, 0, 5, 55, 6, 40},          // 189 wheat, level 6
    {38, 0, 0, 5, 55, 7, 40},          // 190 wheat, level 7
    {38, 0, 0, 5, 55, 8, 40},          // 191 wheat, level 8
    {38, 0, 0, 5, 55, 9, 40},          // 192 wheat, level 9
    {38, 0, 0, 5, 55, 10, 40},         // 193 wheat, level 10
    {38, 0, 0, 5, 55, 11, 40},         // 194 wheat, level 11
    {38, 0, 0, 5, 55, 12, 40},         // 195 wheat, level 12
    {38, 0, 0, 5, 55, 13, 40},         // 196 wheat, level 13
    {38, 0, 0, 5, 55, 14, 40},         // 197 wheat, level 14
    {38, 0, 0, 5, 55, 15, 40},         // 198 wheat, level 15
    {35, 0, 0, 5, 31, 1, 41},          // 199 light-snow fields, level 1
    {35, 0, 0, 5, 31, 2, 41},          // 200 light-snow fields, level 2
    {35, 0, 0, 5, 31, 3, 41},          // 201 light-snow fields, level 3
    {35, 0, 0, 5, 31, 4, 41},          // 202 light-snow fields, level 4
    {35, 0, 0, 5, 31, 5, 41},          // 203 light-snow fields, level 5
    {35, 0, 0, 5, 31, 6, 41},          // 204 light-snow fields, level 6
    {35, 0, 0, 5, 31, 7, 41},          // 205 light-snow fields, level 7
    {35, 0, 0, 5, 31, 8, 41},          // 206 light-snow fields, level 8
    {35, 0, 0, 5, 31, 9, 41},          // 207 light-snow fields, level 9
    {35, 0, 0, 5, 31, 10, 41},         // 208 light-snow fields, level 10
    {35, 0, 0, 5, 31, 11, 41},         // 209 light-snow fields, level 11
    {35, 0, 0, 5, 31, 12, 41},         // 210 light-snow fields, level 12
    {35, 0, 0, 5, 31, 13, 41},         // 211 light-snow fields, level 13
    {35, 0, 0, 5, 31, 14, 41},         // 212 light-snow fields, level 14
    {35, 0, 0, 5, 31, 15, 41},         // 213 light-snow fields, level 15
    {34, 0, 0, 15, 214, 0, 37},        // 214 snow drifts, level 0
    {34, 0, 0, 15, 214, 1, 38},        // 215 snow drifts, level 1
    {34, 0, 0, 15, 214, 2, 38},        // 216 snow drifts, level 2
    {34, 0, 0, 15, 214, 3, 38},        // 217 snow drifts, level 3
    {34, 0, 0, 15, 214, 4, 38},        // 218 snow drifts, level 4
    {34, 0, 0, 15, 214, 5, 38},        // 219 snow drifts, level 5
    {34, 0, 0, 15, 214, 6, 38},        // 220 snow drifts, level 6
    {34, 0, 0, 15, 214, 7, 38},        // 221 snow drifts, level 7
    {34, 0, 0, 15, 214, 8, 38},        // 222 snow drifts, level 8
    {34, 0, 0, 15, 214, 9, 38},        // 223 snow drifts, level 9
    {34, 0, 0, 15, 214, 10, 38},       // 224 snow drifts, level 10
    {34, 0, 0, 15, 214, 11, 38},       // 225 snow drifts, level 11
    {34, 0, 0, 15, 214, 12, 38},       // 226 snow drifts, level 12
    {34, 0, 0, 15, 214, 13, 38},       // 227 snow drifts, level 13
    {34, 0, 0, 15, 214, 14, 38},       // 228 snow drifts, level 14
    {34, 0, 0, 15, 214, 15, 38},       // 229 snow drifts, level 15
    {33, 0, 0, 5, 230, 0, 42},         // 230 paddy, level 0
    {33, 0, 0, 5, 230, 1, 43},         // 231 paddy, level 1
    {33, 0, 0, 5, 230, 2, 43},         // 232 paddy, level 2
    {33, 0, 0, 5, 230, 3, 43},         // 233 paddy, level 3
    {33, 0, 0, 5, 230, 4, 43},         // 234 paddy, level 4
    {33, 0, 0, 5, 230, 5, 43},         // 235 paddy, level 5
    {33, 0, 0, 5, 230, 6, 43},         // 236 paddy, level 6
    {33, 0, 0, 5, 230, 7, 43},         // 237 paddy, level 7
    {33, 0, 0, 5, 230, 8, 43},         // 238 paddy, level 8
    {33, 0, 0, 5, 230, 9, 43},         // 239 paddy, level 9
    {33, 0, 0, 5, 230, 10, 43},        // 240 paddy, level 10
    {33, 0, 0, 5, 230, 11, 43},        // 241 paddy, level 11
    {33, 0, 0, 5, 230, 12, 43},        // 242 paddy, level 12
    {33, 0, 0, 5, 230, 13, 43},        // 243 paddy, level 13
    {33, 0, 0, 5, 230, 14, 43},        // 244 paddy, level 14
    {33, 0, 0, 5, 230, 15, 43},        // 245 paddy, level 15
    {14, 0, 0, 15, 246, 0, 44},        // 246 mud, level 0
    {14, 0, 0, 15, 246, 1, 45},        // 247 mud, level 1
    {14, 0, 0, 15, 246, 2, 45},        // 248 mud, level 2
    {14, 0, 0, 15, 246, 3, 45},        // 249 mud, level 3
    {14, 0, 0, 15, 246, 4, 45},        // 250 mud, level 4
    {14, 0, 0, 15, 246, 5, 45},        // 251 mud, level 5
    {14, 0, 0, 15, 246, 6, 45},        // 252 mud, level 6
    {14, 0, 0, 15, 246, 7, 45},        // 253 mud, level 7
    {14, 0, 0, 15, 246, 8, 45},        // 254 mud, level 8
    {14, 0, 0, 15, 246, 9, 45},        // 255 mud, level 9
    {14, 0, 0, 15, 246, 10, 45},       // 256 mud, level 10
    {14, 0, 0, 15, 246, 11, 45},       // 257 mud, level 11
    {14, 0, 0, 15, 246, 12, 45},       // 258 mud, level 12
    {14, 0, 0, 15, 246, 13, 45},       // 259 mud, level 13
    {14, 0, 0, 15, 246, 14, 45},       // 260 mud, level 14
    {14, 0, 0, 15, 246, 15, 45},       // 261 mud, level 15
    {-1, 0, 0, 18, -1, 0, 46},         // 262 orchard
    {-1, 0, 0, 18, -1, 0, 47},         // 263 winter orchard
    {-1, 0, 0, 5, 264, 0, 48},         // 264 impassable, level 0
    {-1, 0, 0, 5, 264, 1, 49},         // 265 impassable, level 1
    {-1, 0, 0, 5, 264, 2, 49},         // 266 impassable, level 2
    {-1, 0, 0, 5, 264, 3, 49},         // 267 impassable, level 3
    {-1, 0, 0, 5, 264, 4, 49},         // 268 impassable, level 4
    {-1, 0, 0, 5, 264, 5, 49},         // 269 impassable, level 5
    {-1, 0, 0, 5, 264, 6, 49},         // 270 impassable, level 6
    {-1, 0, 0, 5, 264, 7, 49},         // 271 impassable, level 7
    {-1, 0, 0, 5, 264, 8, 49},         // 272 impassable, level 8
    {-1, 0, 0, 5, 264, 9, 49},         // 273 impassable, level 9
    {-1, 0, 0, 5, 264, 10, 49},        // 274 impassable, level 10
    {-1, 0, 0, 5, 264, 11, 49},        // 275 impassable, level 11
    {-1, 0, 0, 5, 264, 12, 49},        // 276 impassable, level 12
    {-1, 0, 0, 5, 264, 13, 49},        // 277 impassable, level 13
    {-1, 0, 0, 5, 264, 14, 49},        // 278 impassable, level 14
    {-1, 0, 0, 5, 264, 15, 49},        // 279 impassable, level 15
    {-1, 0, 0, 0, -1, 0, 50},          // 280 hedgerows
    {-1, 0, 0, 0, -1, 0, 51},          // 281 winter hedgerows
    {-1, 0, 0, 0, -1, 0, 52},          // 282 trenches
    {-1, 0, 0, 0, -1, 0, 53},          // 283 winter trenches
    {-1, 0, 0, 0, -1, 0, 54},          // 284 desert trenches
    {27, 0, 0, 5, 285, 0, 55},         // 285 volcanic sand, level 0
    {27, 0, 0, 5, 285, 1, 56},         // 286 volcanic sand, level 1
    {27, 0, 0, 5, 285, 2, 56},         // 287 volcanic sand, level 2
    {27, 0, 0, 5, 285, 3, 56},         // 288 volcanic sand, level 3
    {27, 0, 0, 5, 285, 4, 56},         // 289 volcanic sand, level 4
    {27, 0, 0, 5, 285, 5, 56},         // 290 volcanic sand, level 5
    {27, 0, 0, 5, 285, 6, 56},         // 291 volcanic sand, level 6
    {27, 0, 0, 5, 285, 7, 56},         // 292 volcanic sand, level 7
    {27, 0, 0, 5, 285, 8, 56},         // 293 volcanic sand, level 8
    {27, 0, 0, 5, 285, 9, 56},         // 294 volcanic sand, level 9
    {27, 0, 0, 5, 285, 10, 56},        // 295 volcanic sand, level 10
    {27, 0, 0, 5, 285, 11, 56},        // 296 volcanic sand, level 11
    {27, 0, 0, 5, 285, 12, 56},        // 297 volcanic sand, level 12
    {27, 0, 0, 5, 285, 13, 56},        // 298 volcanic sand, level 13
    {27, 0, 0, 5, 285, 14, 56},        // 299 volcanic sand, level 14
    {27, 0, 0, 5, 285, 15, 56},        // 300 volcanic sand, level 15
    {34, 0, 0, 5, 301, 0, 58},         // 301 tilled fields, level 0
    {34, 0, 0, 5, 301, 1, 59},         // 302 tilled fields, level 1
    {34, 0, 0, 5, 301, 2, 59},         // 303 tilled fields, level 2
    {34, 0, 0, 5, 301, 3, 59},         // 304 tilled fields, level 3
    {34, 0, 0, 5, 301, 4, 59},         // 305 tilled fields, level 4
    {34, 0, 0, 5, 301, 5, 59},         // 306 tilled fields, level 5
    {34, 0, 0, 5, 301, 6, 59},         // 307 tilled fields, level 6
    {34, 0, 0, 5, 301, 7, 59},         // 308 tilled fields, level 7
    {34, 0, 0, 5, 301, 8, 59},         // 309 tilled fields, level 8
    {34, 0, 0, 5, 301, 9, 59},         // 310 tilled fields, level 9
    {34, 0, 0, 5, 301, 10, 59},        // 311 tilled fields, level 10
    {34, 0, 0, 5, 301, 11, 59},        // 312 tilled fields, level 11
    {34, 0, 0, 5, 301, 12, 59},        // 313 tilled fields, level 12
    {34, 0, 0, 5, 301, 13, 59},        // 314 tilled fields, level 13
    {34, 0, 0, 5, 301, 14, 59},        // 315 tilled fields, level 14
    {34, 0, 0, 5, 301, 15, 59},        // 316 tilled fields, level 15
    {35, 0, 0, 5, 317, 0, 60},         // 317 mid-winter fields, level 0
    {35, 0, 0, 5, 317, 1, 61},         // 318 mid-winter fields, level 1
    {35, 0, 0, 5, 317, 2, 61},         // 319 mid-winter fields, level 2
    {35, 0, 0, 5, 317, 3, 61},         // 320 mid-winter fields, level 3
    {35, 0, 0, 5, 317, 4, 61},         // 321 mid-winter fields, level 4
    {35, 0, 0, 5, 317, 5, 61},         // 322 mid-winter fields, level 5
    {35, 0, 0, 5, 317, 6, 61},         // 323 mid-winter fields, level 6
    {35, 0, 0, 5, 317, 7, 61},         // 324 mid-winter fields, level 7
    {35, 0, 0, 5, 317, 8, 61},         // 325 mid-winter fields, level 8
    {35, 0, 0, 5, 317, 9, 61},         // 326 mid-winter fields, level 9
    {35, 0, 0, 5, 317, 10, 61},        // 327 mid-winter fields, level 10
    {35, 0, 0, 5, 317, 11, 61},        // 328 mid-winter fields, level 11
    {35, 0, 0, 5, 317, 12, 61},        // 329 mid-winter fields, level 12
    {35, 0, 0, 5, 317, 13, 61},        // 330 mid-winter fields, level 13
    {35, 0, 0, 5, 317, 14, 61},        // 331 mid-winter fields, level 14
    {35, 0, 0, 5, 317, 15, 61},        // 332 mid-winter fields, level 15
    {9, 0, 0, 5, -1, 0, 62},           // 333 summer swamp
    {25, 0, 0, 35, 334, 0, 63},        // 334 red sand, level 0
    {25, 0, 0, 35, 334, 1, 64},        // 335 red sand, level 1
    {25, 0, 0, 35, 334, 2, 64},        // 336 red sand, level 2
    {25, 0, 0, 35, 334, 3, 64},        // 337 red sand, level 3
    {25, 0, 0, 35, 334, 4, 64},        // 338 red sand, level 4
    {25, 0, 0, 35, 334, 5, 64},        // 339 red sand, level 5
    {25, 0, 0, 35, 334, 6, 64},        // 340 red sand, level 6
    {25, 0, 0, 35, 334, 7, 64},        // 341 red sand, level 7
    {25, 0, 0, 35, 334, 8, 64},        // 342 red sand, level 8
    {25, 0, 0, 35, 334, 9, 64},        // 343 red sand, level 9
    {25, 0, 0, 35, 334, 10, 64},       // 344 red sand, level 10
    {25, 0, 0, 35, 334, 11, 64},       // 345 red sand, level 11
    {25, 0, 0, 35, 334, 12, 64},       // 346 red sand, level 12
    {25, 0, 0, 35, 334, 13, 64},       // 347 red sand, level 13
    {25, 0, 0, 35, 334, 14, 64},       // 348 red sand, level 14
    {25, 0, 0, 35, 334, 15, 64},       // 349 red sand, level 15
    {25, 0, 0, 35, 350, 0, 65},        // 350 grey sand, level 0
    {25, 0, 0, 35, 350, 1, 66},        // 351 grey sand, level 1
    {25, 0, 0, 35, 350, 2, 66},        // 352 grey sand, level 2
    {25, 0, 0, 35, 350, 3, 66},        // 353 grey sand, level 3
    {25, 0, 0, 35, 350, 4, 66},        // 354 grey sand, level 4
    {25, 0, 0, 35, 350, 5, 66},        // 355 grey sand, level 5
    {25, 0, 0, 35, 350, 6, 66},        // 356 grey sand, level 6
    {25, 0, 0, 35, 350, 7, 66},        // 357 grey sand, level 7
    {25, 0, 0, 35, 350, 8, 66},        // 358 grey sand, level 8
    {25, 0, 0, 35, 350, 9, 66},        // 359 grey sand, level 9
    {25, 0, 0, 35, 350, 10, 66},       // 360 grey sand, level 10
    {25, 0, 0, 35, 350, 11, 66},       // 361 grey sand, level 11
    {25, 0, 0, 35, 350, 12, 66},       // 362 grey sand, level 12
    {25, 0, 0, 35, 350, 13, 66},       // 363 grey sand, level 13
    {25, 0, 0, 35, 350, 14, 66},       // 364 grey sand, level 14
    {25, 0, 0, 35, 350, 15, 66},       // 365 grey sand, level 15
    {63, 0, 0, 25, 366, 0, 67},        // 366 grey rough, level 0
    {63, 0, 0, 25, 366, 1, 68},        // 367 grey rough, level 1
    {63, 0, 0, 25, 366, 2, 68},        // 368 grey rough, level 2
    {63, 0, 0, 25, 366, 3, 68},        // 369 grey rough, level 3
    {63, 0, 0, 25, 366, 4, 68},        // 370 grey rough, level 4
    {63, 0, 0, 25, 366, 5, 68},        // 371 grey rough, level 5
    {63, 0, 0, 25, 366, 6, 68},        // 372 grey rough, level 6
    {63, 0, 0, 25, 366, 7, 68},        // 373 grey rough, level 7
    {63, 0, 0, 25, 366, 8, 68},        // 374 grey rough, level 8
    {63, 0, 0, 25, 366, 9, 68},        // 375 grey rough, level 9
    {63, 0, 0, 25, 366, 10, 68},       // 376 grey rough, level 10
    {63, 0, 0, 25, 366, 11, 68},       // 377 grey rough, level 11
    {63, 0, 0, 25, 366, 12, 68},       // 378 grey rough, level 12
    {63, 0, 0, 25, 366, 13, 68},       // 379 grey rough, level 13
    {63, 0, 0, 25, 366, 14, 68},       // 380 grey rough, level 14
    {63, 0, 0, 25, 366, 15, 68},       // 381 grey rough, level 15
    {-1, 0, 0, 18, -1, 0, 69},         // 382 trees of early and late months
    {23, 0, 0, 35, 383, 0, 70},        // 383 summer ground of early and late months, level 0
    {23, 0, 0, 35, 383, 1, 71},        // 384 summer ground of early and late months, level 1
    {23, 0, 0, 35, 383, 2, 71},        // 385 summer ground of early and late months, level 2
    {23, 0, 0, 35, 383, 3, 71},        // 386 summer ground of early and late months, level 3
    {23, 0, 0, 35, 383, 4, 71},        // 387 summer ground of early and late months, level 4
    {23, 0, 0, 35, 383, 5, 71},        // 388 summer ground of early and late months, level 5
    {23, 0, 0, 35, 383, 6, 71},        // 389 summer ground of early and late months, level 6
    {23, 0, 0, 35, 383, 7, 71},        // 390 summer ground of early and late months, level 7
    {23, 0, 0, 35, 383, 8, 71},        // 391 summer ground of early and late months, level 8
    {23, 0, 0, 35, 383, 9, 71},        // 392 summer ground of early and late months, level 9
    {23, 0, 0, 35, 383, 10, 71},       // 393 summer ground of early and late months, level 10
    {23, 0, 0, 35, 383, 11, 71},       // 394 summer ground of early and late months, level 11
    {23, 0, 0, 35, 383, 12, 71},       // 395 summer ground of early and late months, level 12
    {23, 0, 0, 35, 383, 13, 71},       // 396 summer ground of early and late months, level 13
    {23, 0, 0, 35, 383, 14, 71},       // 397 summer ground of early and late months, level 14
    {23, 0, 0, 35, 383, 15, 71},       // 398 summer ground of early and late months, level 15
    {42, 0, 0, 20, 399, 0, 72},        // 399 grass of early and late months, level 0
    {42, 0, 0, 20, 399, 1, 73},        // 400 grass of early and late months, level 1
    {42, 0, 0, 20, 399, 2, 73},        // 401 grass of early and late months, level 2
    {42, 0, 0, 20, 399, 3, 73},        // 402 grass of early and late months, level 3
    {42, 0, 0, 20, 399, 4, 73},        // 403 grass of early and late months, level 4
    {42, 0, 0, 20, 399, 5, 73},        // 404 grass of early and late months, level 5
    {42, 0, 0, 20, 399, 6, 73},        // 405 grass of early and late months, level 6
    {42, 0, 0, 20, 399, 7, 73},        // 406 grass of early and late months, level 7
    {42, 0, 0, 20, 399, 8, 73},        // 407 grass of early and late months, level 8
    {42, 0, 0, 20, 399, 9, 73},        // 408 grass of early and late months, level 9
    {42, 0, 0, 20, 399, 10, 73},       // 409 grass of early and late months, level 10
    {42, 0, 0, 20, 399, 11, 73},       // 410 grass of early and late months, level 11
    {42, 0, 0, 20, 399, 12, 73},       // 411 grass of early and late months, level 12
    {42, 0, 0, 20, 399, 13, 73},       // 412 grass of early and late months, level 13
    {42, 0, 0, 20, 399, 14, 73},       // 413 grass of early and late months, level 14
    {42, 0, 0, 20, 399, 15, 73},       // 414 grass of early and late months, level 15
    {37, 0, 0, 40, 415, 0, 74},        // 415 crop stubble, level 0
    {37, 0, 0, 30, 415, 1, 75},        // 416 crop stubble, level 1
    {37, 0, 0, 30, 415, 2, 75},        // 417 crop stubble, level 2
    {37, 0, 0, 30, 415, 3, 75},        // 418 crop stubble, level 3
    {37, 0, 0, 30, 415, 4, 75},        // 419 crop stubble, level 4
    {37, 0, 0, 30, 415, 5, 75},        // 420 crop stubble, level 5
    {37, 0, 0, 30, 415, 6, 75},        // 421 crop stubble, level 6
    {37, 0, 0, 30, 415, 7, 75},        // 422 crop stubble, level 7
    {37, 0, 0, 30, 415, 8, 75},        // 423 crop stubble, level 8
    {37, 0, 0, 30, 415, 9, 75},        // 424 crop stubble, level 9
    {37, 0, 0, 30, 415, 10, 75},       // 425 crop stubble, level 10
    {37, 0, 0, 30, 415, 11, 75},       // 426 crop stubble, level 11
    {37, 0, 0, 30, 415, 12, 75},       // 427 crop stubble, level 12
    {37, 0, 0, 30, 415, 13, 75},       // 428 crop stubble, level 13
    {37, 0, 0, 30, 415, 14, 75},       // 429 crop stubble, level 14
    {37, 0, 0, 30, 415, 15, 75},       // 430 crop stubble, level 15
    {4, 0, 0, 5, 431, 0, 76},          // 431 thick ice, level 0
    {-1, 0, 0, 0, -1, 0, 77},          // 432 frozen streams
    {4, 0, 0, 10, 431, 0, 78},         // 433 thick ice (second kind), level 0
    {64, 0, 0, 25, 434, 0, 79},        // 434 red sand rough, level 0
    {64, 0, 0, 25, 434, 1, 80},        // 435 red sand rough, level 1
    {64, 0, 0, 25, 434, 2, 80},        // 436 red sand rough, level 2
    {64, 0, 0, 25, 434, 3, 80},        // 437 red sand rough, level 3
    {64, 0, 0, 25, 434, 4, 80},        // 438 red sand rough, level 4
    {64, 0, 0, 25, 434, 5, 80},        // 439 red sand rough, level 5
    {64, 0, 0, 25, 434, 6, 80},        // 440 red sand rough, level 6
    {64, 0, 0, 25, 434, 7, 80},        // 441 red sand rough, level 7
    {64, 0, 0, 25, 434, 8, 80},        // 442 red sand rough, level 8
    {64, 0, 0, 25, 434, 9, 80},        // 443 red sand rough, level 9
    {64, 0, 0, 25, 434, 10, 80},       // 444 red sand rough, level 10
    {64, 0, 0, 25, 434, 11, 80},       // 445 red sand rough, level 11
    {64, 0, 0, 25, 434, 12, 80},       // 446 red sand rough, level 12
    {64, 0, 0, 25, 434, 13, 80},       // 447 red sand rough, level 13
    {64, 0, 0, 25, 434, 14, 80},       // 448 red sand rough, level 14
    {64, 0, 0, 25, 434, 15, 80},       // 449 red sand rough, level 15
    {20, 0, 0, 35, 450, 0, 81},        // 450 bare earth, level 0
    {20, 0, 0, 35, 450, 1, 82},        // 451 bare earth, level 1
    {20, 0, 0, 35, 450, 2, 82},        // 452 bare earth, level 2
    {20, 0, 0, 35, 450, 3, 82},        // 453 bare earth, level 3
    {20, 0, 0, 35, 450, 4, 82},        // 454 bare earth, level 4
    {20, 0, 0, 35, 450, 5, 82},        // 455 bare earth, level 5
    {20, 0, 0, 35, 450, 6, 82},        // 456 bare earth, level 6
    {20, 0, 0, 35, 450, 7, 82},        // 457 bare earth, level 7
    {20, 0, 0, 35, 450, 8, 82},        // 458 bare earth, level 8
    {20, 0, 0, 35, 450, 9, 82},        // 459 bare earth, level 9
    {20, 0, 0, 35, 450, 10, 82},       // 460 bare earth, level 10
    {20, 0, 0, 35, 450, 11, 82},       // 461 bare earth, level 11
    {20, 0, 0, 35, 450, 12, 82},       // 462 bare earth, level 12
    {20, 0, 0, 35, 450, 13, 82},       // 463 bare earth, level 13
    {20, 0, 0, 35, 450, 14, 82},       // 464 bare earth, level 14
    {20, 0, 0, 35, 450, 15, 82},       // 465 bare earth, level 15
    {24, 0, 0, 15, 466, 0, 83},        // 466 sand, level 0
    {24, 0, 0, 15, 466, 1, 84},        // 467 sand, level 1
    {24, 0, 0, 15, 466, 2, 84},        // 468 sand, level 2
    {24, 0, 0, 15, 466, 3, 84},        // 469 sand, level 3
    {24, 0, 0, 15, 466, 4, 84},        // 470 sand, level 4
    {24, 0, 0, 15, 466, 5, 84},        // 471 sand, level 5
    {24, 0, 0, 15, 466, 6, 84},        // 472 sand, level 6
    {24, 0, 0, 15, 466, 7, 84},        // 473 sand, level 7
    {24, 0, 0, 15, 466, 8, 84},        // 474 sand, level 8
    {24, 0, 0, 15, 466, 9, 84},        // 475 sand, level 9
    {24, 0, 0, 15, 466, 10, 84},       // 476 sand, level 10
    {24, 0, 0, 15, 466, 11, 84},       // 477 sand, level 11
    {24, 0, 0, 15, 466, 12, 84},       // 478 sand, level 12
    {24, 0, 0, 15, 466, 13, 84},       // 479 sand, level 13
    {24, 0, 0, 15, 466, 14, 84},       // 480 sand, level 14
    {24, 0, 0, 15, 466, 15, 84},       // 481 sand, level 15
    {17, 0, 0, 5, 482, 0, 85},         // 482 brick cobblestones, level 0
    {17, 0, 0, 5, 483, 0, 86},         // 483 stone cobblestones, level 0
    {28, 0, 0, 35, 484, 0, 87},        // 484 short grass, level 0
    {28, 0, 0, 35, 484, 1, 88},        // 485 short grass, level 1
    {28, 0, 0, 35, 484, 2, 88},        // 486 short grass, level 2
    {28, 0, 0, 35, 484, 3, 88},        // 487 short grass, level 3
    {28, 0, 0, 35, 484, 4, 88},        // 488 short grass, level 4
    {28, 0, 0, 35, 484, 5, 88},        // 489 short grass, level 5
    {28, 0, 0, 35, 484, 6, 88},        // 490 short grass, level 6
    {28, 0, 0, 35, 484, 7, 88},        // 491 short grass, level 7
    {28, 0, 0, 35, 484, 8, 88},        // 492 short grass, level 8
    {28, 0, 0, 35, 484, 9, 88},        // 493 short grass, level 9
    {28, 0, 0, 35, 484, 10, 88},       // 494 short grass, level 10
    {28, 0, 0, 35, 484, 11, 88},       // 495 short grass, level 11
    {28, 0, 0, 35, 484, 12, 88},       // 496 short grass, level 12
    {28, 0, 0, 35, 484, 13, 88},       // 497 short grass, level 13
    {28, 0, 0, 35, 484, 14, 88},       // 498 short grass, level 14
    {28, 0, 0, 35, 484, 15, 88},       // 499 short grass, level 15
    {29, 0, 0, 35, 500, 0, 89},        // 500 short grass (second kind), level 0
    {29, 0, 0, 35, 500, 1, 90},        // 501 short grass (second kind), level 1
    {29, 0, 0, 35, 500, 2, 90},        // 502 short grass (second kind), level 2
    {29, 0, 0, 35, 500, 3, 90},        // 503 short grass (second kind), level 3
    {29, 0, 0, 35, 500, 4, 90},        // 504 short grass (second kind), level 4
    {29, 0, 0, 35, 500, 5, 90},        // 505 short grass (second kind), level 5
    {29, 0, 0, 35, 500, 6, 90},        // 506 short grass (second kind), level 6
    {29, 0, 0, 35, 500, 7, 90},        // 507 short grass (second kind), level 7
    {29, 0, 0, 35, 500, 8, 90},        // 508 short grass (second kind), level 8
    {29, 0, 0, 35, 500, 9, 90},        // 509 short grass (second kind), level 9
    {29, 0, 0, 35, 500, 10, 90},       // 510 short grass (second kind), level 10
    {29, 0, 0, 35, 500, 11, 90},       // 511 short grass (second kind), level 11
    {29, 0, 0, 35, 500, 12, 90},       // 512 short grass (second kind), level 12
    {29, 0, 0, 35, 500, 13, 90},       // 513 short grass (second kind), level 13
    {29, 0, 0, 35, 500, 14, 90},       // 514 short grass (second kind), level 14
    {29, 0, 0, 35, 500, 15, 90},       // 515 short grass (second kind), level 15
    {-1, 0, 0, 36, -1, 0, 91},         // 516 trees of month 10
    {-1, 0, 0, 18, -1, 0, 92},         // 517 orchard of month 10
    {30, 0, 0, 15, 518, 0, 93},        // 518 forest ground cover, level 0
    {30, 0, 0, 15, 518, 1, 94},        // 519 forest ground cover, level 1
    {30, 0, 0, 15, 518, 2, 94},        // 520 forest ground cover, level 2
    {30, 0, 0, 15, 518, 3, 94},        // 521 forest ground cover, level 3
    {30, 0, 0, 15, 518, 4, 94},        // 522 forest ground cover, level 4
    {30, 0, 0, 15, 518, 5, 94},        // 523 forest ground cover, level 5
    {30, 0, 0, 15, 518, 6, 94},        // 524 forest ground cover, level 6
    {30, 0, 0, 15, 518, 7, 94},        // 525 forest ground cover, level 7
    {30, 0, 0, 15, 518, 8, 94},        // 526 forest ground cover, level 8
    {30, 0, 0, 15, 518, 9, 94},        // 527 forest ground cover, level 9
    {30, 0, 0, 15, 518, 10, 94},       // 528 forest ground cover, level 10
    {30, 0, 0, 15, 518, 11, 94},       // 529 forest ground cover, level 11
    {30, 0, 0, 15, 518, 12, 94},       // 530 forest ground cover, level 12
    {30, 0, 0, 15, 518, 13, 94},       // 531 forest ground cover, level 13
    {30, 0, 0, 15, 518, 14, 94},       // 532 forest ground cover, level 14
    {30, 0, 0, 15, 518, 15, 94},       // 533 forest ground cover, level 15
    {19, 0, 0, 35, 534, 0, 95},        // 534 red earth, level 0
    {19, 0, 0, 35, 534, 1, 96},        // 535 red earth, level 1
    {19, 0, 0, 35, 534, 2, 96},        // 536 red earth, level 2
    {19, 0, 0, 35, 534, 3, 96},        // 537 red earth, level 3
    {19, 0, 0, 35, 534, 4, 96},        // 538 red earth, level 4
    {19, 0, 0, 35, 534, 5, 96},        // 539 red earth, level 5
    {19, 0, 0, 35, 534, 6, 96},        // 540 red earth, level 6
    {19, 0, 0, 35, 534, 7, 96},        // 541 red earth, level 7
    {19, 0, 0, 35, 534, 8, 96},        // 542 red earth, level 8
    {19, 0, 0, 35, 534, 9, 96},        // 543 red earth, level 9
    {19, 0, 0, 35, 534, 10, 96},       // 544 red earth, level 10
    {19, 0, 0, 35, 534, 11, 96},       // 545 red earth, level 11
    {19, 0, 0, 35, 534, 12, 96},       // 546 red earth, level 12
    {19, 0, 0, 35, 534, 13, 96},       // 547 red earth, level 13
    {19, 0, 0, 35, 534, 14, 96},       // 548 red earth, level 14
    {19, 0, 0, 35, 534, 15, 96},       // 549 red earth, level 15
};
// clang-format on
