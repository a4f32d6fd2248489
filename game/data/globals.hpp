// Layer 1 of the game (game/layers.txt): game/data, the records, tables and shared state. Its
// files include no other folder of the game.
//
// The game's global tables: the whole battle lives in these fixed-size tables for the life of the
// process. Every per-hex table is allocated at the full 160 x 200 and indexed [x][y]; only x below
// gMaxX and y below gMaxY are in use. Tables a later subsystem owns the layout of are held here as
// raw bytes of their saved size.
#pragma once

#include <cstdint>

#include "game/data/records.hpp"

inline constexpr int kMaxUnits = 1000;
inline constexpr int kMapWidthMax = 160;   // columns (x)
inline constexpr int kMapHeightMax = 200;  // rows (y)
inline constexpr int kMapWidthMin = 20;
inline constexpr int kMapHeightMin = 20;
inline constexpr int kMaxLocs = 32000;
inline constexpr int kMaxForms = 400;
inline constexpr int kMaxLeaders = 1000;
inline constexpr int kPrefCount = 100;

using HexLayer16 = std::int16_t[kMapWidthMax][kMapHeightMax];
using HexLayer8 = std::uint8_t[kMapWidthMax][kMapHeightMax];

extern UnitRec gUnit[kMaxUnits];
extern BlockRec gBlock[kMapWidthMax][kMapHeightMax];
extern LocRec gLoc[kMaxLocs];
extern FormRec gForm[kMaxForms];
extern LeaderRec gLeader[kMaxLeaders];
extern WayRec gWay[kMaxForms];
extern ScenarioRec gScenario;
extern EmailRec gEmail;
extern std::int16_t gPref[kPrefCount];

extern HexLayer16 gTerrain;
extern HexLayer16 gRiver;
extern HexLayer16 gRoad;
extern HexLayer16 gPaved;
extern HexLayer16 gField;
extern HexLayer16 gSmoke;
extern HexLayer16 gTerId;
extern HexLayer8 gMine;
extern HexLayer8 gDragon;
extern HexLayer8 gWire;
extern HexLayer8 gMineDetect;
extern EdgeRec gEdge[kMapWidthMax][kMapHeightMax];

extern std::int32_t gMaxX;  // map width in use, 20..160
extern std::int32_t gMaxY;  // map height in use, 20..200

// Units standing on each hex, kept by the computer opponent's occupancy pass (not saved).
extern std::uint8_t gOccupancy[kMapWidthMax][kMapHeightMax];

// One past the highest unit number in play (not saved).
extern std::int16_t gUnitCount;

// Other saved globals.
extern std::uint8_t gLosList[kMaxUnits * kMaxUnits];  // [observer * 1000 + target]
extern std::uint8_t gExtraBlock[986002];  // int16, 1000 op-fire filters (25), 1000 fire plans (961)
extern std::uint8_t gHQ[780];
extern std::uint8_t gPri[2][10][6];  // per side 10 priority hexes: active byte, x, y
extern char gMapText[100][64];       // map labels, numbered from 1
extern std::uint8_t gNameUsed[9900];
extern std::uint16_t gLeadExp[kMaxUnits][4];
extern std::uint16_t gUnitExp[kMaxUnits];
extern std::uint8_t gFormCon[kMaxForms];  // 1 = formation under computer control
extern char gMapName[100];
extern char gScenName[100];
extern RecChannelRec gRecChannel[4];
extern std::int16_t gMineBuy2[2];
extern std::int16_t gMineBuy;
extern std::int16_t OldgAllowed;
extern std::int16_t OldgSpent;
extern std::int16_t gCamp;
extern std::uint8_t gBeach;
extern std::uint8_t gWideRiver;
extern std::uint8_t gCampNum;
extern std::int16_t gMech;
extern std::int32_t gMoney;
extern std::int16_t gSpecialBattle;
extern std::int16_t gScenNotes;
extern std::int16_t gCompDeploy;
extern std::int16_t gCompBuy;
extern std::int16_t gAirControl;
extern std::int16_t gUsrCampNum;
extern std::int32_t gPBEMMode;
extern std::int32_t gMoney2[2];
extern std::int32_t gSpent;
extern std::int32_t gAllowed;

// Puts every table of this header back to its process-start state (all zero). Tests call it
// between cases.
void ResetGameGlobals();

static_assert(sizeof(gBlock) == 480000);
static_assert(sizeof(gLoc) == 608000);
static_assert(sizeof(gEdge) == 416000);
static_assert(sizeof(gLeadExp) == 8000);
static_assert(sizeof(gUnitExp) == 2000);
static_assert(sizeof(gPri) == 120);
static_assert(sizeof(gRecChannel) == 72);
