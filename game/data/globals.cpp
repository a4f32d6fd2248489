/*
 * Gives the battle's shared tables and flags their storage and puts them back to a starting state.
 * Game code reads and writes them directly, so their state carries over from one battle to the
 * next until something overwrites it. ResetShotContext clears only what resolved shots leave
 * behind; ResetGameGlobals calls it and also wipes the units, map, scenario and money. Neither
 * touches gUndoMove, gShowBlastCircle or the two deployment flags.
 */
#include "game/data/globals.hpp"

#include <cstring>

#include "game/data/deployment_state.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/undo_move.hpp"
#include "game/data/uniform_sets.hpp"

UnitRec gUnit[kMaxUnits];
BlockRec gBlock[kMapWidthMax][kMapHeightMax];
LocRec gLoc[kMaxLocs];
FormRec gForm[kMaxForms];
LeaderRec gLeader[kMaxLeaders];
WayRec gWay[kMaxForms];
ScenarioRec gScenario;
EmailRec gEmail;
std::int16_t gPref[kPrefCount];

HexLayer16 gTerrain;
HexLayer16 gRiver;
HexLayer16 gRoad;
HexLayer16 gPaved;
HexLayer16 gField;
HexLayer16 gSmoke;
HexLayer16 gTerId;
HexLayer8 gMine;
HexLayer8 gDragon;
HexLayer8 gWire;
HexLayer8 gMineDetect;
EdgeRec gEdge[kMapWidthMax][kMapHeightMax];

std::int32_t gMaxX;
std::int32_t gMaxY;
std::int16_t gUnitCount;
// Set while the spotting pass runs (declared with the spotting rules).
std::uint8_t gSpottingBusy = 0;
std::uint8_t gOccupancy[kMapWidthMax][kMapHeightMax];
std::uint8_t gAirMissionActive;
std::uint8_t gArtilleryMission;
std::uint8_t gShotFired;
std::uint8_t gShotAmmo;
std::uint8_t gIndirectShell;
// Starts at -1 because 0 is a valid unit number.
std::int16_t gFiringUnit = -1;
std::uint8_t gAreaFireOrder;
std::uint8_t gEvasiveMove;
std::uint8_t gNearBurst;
std::uint8_t gArtilleryStrike;
std::uint8_t gAttackRunMode;
std::uint8_t gHitChanceDisplay;
std::uint8_t gLaunchSignature;
std::uint8_t gFreeAmmoMode;
std::int16_t gLastShotRange;
std::uint8_t gLastAmmoKind;
std::uint8_t gShowBlastCircle = 0;
// Working state of the orders screens that the battle rules read.
std::uint8_t gDeploying;
std::uint8_t gMapSetupAllowed = 0;
UndoMoveRec gUndoMove{-1, 0, 0, 0, 0, 0, 0, 0};
std::uint8_t gSideUniformSet[2];

// One byte for each ordered pair of units: observer 3 and target 7 use index 3007, the reverse
// pair 7003.
std::uint8_t gLosList[kMaxUnits * kMaxUnits];
// 2 + 1000 * 25 + 1000 * 961 = 986002 bytes; FirePlanOf finds its records by offset, so this
// layout must not shift.
std::uint8_t gExtraBlock[986002];
std::uint8_t gHQ[780];
std::uint8_t gPri[2][10][6];
char gMapText[100][64];
std::uint8_t gNameUsed[9900];
std::uint16_t gLeadExp[kMaxUnits][4];
std::uint16_t gUnitExp[kMaxUnits];
std::uint8_t gFormCon[kMaxForms];
char gMapName[100];
char gScenName[100];
RecChannelRec gRecChannel[4];
std::int16_t gMineBuy2[2];
std::int16_t gMineBuy;
std::int16_t OldgAllowed;
std::int16_t OldgSpent;
std::int16_t gCamp;
std::uint8_t gBeach;
std::uint8_t gWideRiver;
std::uint8_t gCampNum;
std::int16_t gMech;
std::int32_t gMoney;
std::int16_t gSpecialBattle;
std::int16_t gScenNotes;
std::int16_t gCompDeploy;
std::int16_t gCompBuy;
std::int16_t gAirControl;
std::int16_t gUsrCampNum;
std::int32_t gPBEMMode;
std::int32_t gMoney2[2];
std::int32_t gSpent;
std::int32_t gAllowed;

namespace {
// Takes the object by reference so that sizeof covers a whole array, not a pointer to it. It
// writes raw zero bytes, so it suits plain data only.
template <typename T>
void Zero(T& object) {
  std::memset(static_cast<void*>(&object), 0, sizeof(object));
}
}  // namespace

// Leaves gFreeAmmoMode alone, as that is a battle option and not a trace of a shot.
void ResetShotContext() {
  gAirMissionActive = 0;
  gArtilleryMission = 0;
  gShotFired = 0;
  gShotAmmo = 0;
  gIndirectShell = 0;
  gFiringUnit = -1;
  gAreaFireOrder = 0;
  gEvasiveMove = 0;
  gNearBurst = 0;
  gArtilleryStrike = 0;
  gAttackRunMode = 0;
  gHitChanceDisplay = 0;
  gLaunchSignature = 0;
  gLastShotRange = 0;
  gLastAmmoKind = 0;
}

void ResetGameGlobals() {
  Zero(gUnit);
  Zero(gBlock);
  Zero(gLoc);
  // This leaves FormationHq at 0, not the -1 of ClearFormation; the zero FormationInUse keeps
  // these records out of the side scans.
  Zero(gForm);
  Zero(gLeader);
  Zero(gWay);
  Zero(gScenario);
  Zero(gEmail);
  Zero(gPref);
  Zero(gTerrain);
  Zero(gRiver);
  Zero(gRoad);
  Zero(gPaved);
  Zero(gField);
  Zero(gSmoke);
  Zero(gTerId);
  Zero(gMine);
  Zero(gDragon);
  Zero(gWire);
  Zero(gMineDetect);
  Zero(gEdge);
  // With a zero map size no hex counts as on the map, so TraceLineOfSight answers -1 until the
  // size is set.
  gMaxX = 0;
  gMaxY = 0;
  gUnitCount = 0;
  std::memset(gOccupancy, 0, sizeof gOccupancy);
  ResetShotContext();
  gFreeAmmoMode = 0;
  gSideUniformSet[0] = gSideUniformSet[1] = 0;
  Zero(gLosList);
  Zero(gExtraBlock);
  Zero(gHQ);
  Zero(gPri);
  Zero(gMapText);
  Zero(gNameUsed);
  Zero(gLeadExp);
  Zero(gUnitExp);
  Zero(gFormCon);
  Zero(gMapName);
  Zero(gScenName);
  Zero(gRecChannel);
  Zero(gMineBuy2);
  gMineBuy = 0;
  OldgAllowed = 0;
  OldgSpent = 0;
  gCamp = 0;
  gBeach = 0;
  gWideRiver = 0;
  gCampNum = 0;
  gMech = 0;
  gMoney = 0;
  gSpecialBattle = 0;
  gScenNotes = 0;
  gCompDeploy = 0;
  gCompBuy = 0;
  gAirControl = 0;
  gUsrCampNum = 0;
  gPBEMMode = 0;
  Zero(gMoney2);
  gSpent = 0;
  gAllowed = 0;
}
