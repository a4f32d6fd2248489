// Byte layouts of the game's saved records.
//
// These records are written into save files byte for byte, so every layout below is a file format:
// offsets, widths and signedness are fixed, reserved bytes stay in place and travel with the
// record. All integers are little-endian. A pointer-sized field of a layout holds a 32-bit value
// (an offset or handle), never a host pointer.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// One unit (gUnit, 1000 records, index = unit number). A free record has InPlay 0.
struct UnitRec {
  char Name[16];           // at most 15 characters shown
  std::uint8_t UnitClass;  // index into the class tables
  std::uint8_t Reserved17;
  std::int16_t Icon;                 // normal map icon (sprite number)
  std::int16_t FormationIndex;       // gForm index
  std::uint8_t FormationPlace;       // 0 = the formation's HQ
  std::uint8_t RangingShots;         // shots at the current target; 0 when the target changes
  std::uint8_t PullBackDirection;    // direction 0..5 of the last movement step, 9 = none
  std::uint8_t UnitSize;             // 1..6
  std::int16_t WeaponCacheIndex[4];  // gWeaponCache index per slot, -1 = no weapon
  std::uint8_t WeaponKnockedOut[4];  // 1 = the slot's weapon was knocked out
  std::uint8_t WeaponActive[4];      // 1 = switched on, 0 = switched off by the player
  std::uint8_t ShotsFired[4];        // this turn, per slot
  std::uint8_t Ammo[4][4];           // per slot: HE, AP, sabot, HEAT rounds
  std::uint8_t Armour[9][4];         // per facing: steel vs HE, AP, sabot, then HEAT armour
  std::uint8_t Era[9];               // reactive-armour blocks per facing
  std::uint8_t ArmourSlope[6];       // hull front/side/rear, turret front/side/rear, degrees
  std::uint8_t Reserved113[3];
  std::uint8_t Men;
  std::uint8_t Speed;
  std::uint8_t Suppression;  // 0..99
  std::uint8_t Experience;
  std::uint8_t Morale;
  std::uint8_t Status;  // UnitStatus
  std::uint16_t Damage;
  std::int16_t Target;  // TargetCode; -1 when allocated
  std::uint8_t Reserved126;
  std::uint8_t FireRange;       // maximum fire range in hexes
  std::uint8_t SightRange;      // the unit's own vision
  std::int16_t FirstPassenger;  // first unit carried, -1 none
  std::uint8_t MovePointsUsed;  // this turn
  std::uint8_t Radio;           // 1 = has a radio
  std::uint8_t FireControl;
  std::uint16_t Cost;
  std::int16_t LeaderIndex;  // gLeader index, -1 when allocated
  std::uint8_t TargetX;      // target hex of a fire mission
  std::uint8_t TargetY;
  std::uint8_t MissionCounter;  // artillery and air mission delay
  // The spotter word takes bytes 141 and 142; the byte at 142 that the record table also lists
  // as reserved is the spotter's high byte.
  std::int16_t Spotter;
  std::uint8_t CommandLink;  // written by the command-link check
  std::uint8_t SmokeRounds;
  std::uint8_t CarriedBoat;  // set: a unit without water speed may enter deep water
  std::int16_t PictureId;
  std::int16_t Facing;        // hull facing, degrees 0..359
  std::int16_t TurretFacing;  // degrees 0..359
  std::uint8_t HexesMoved;    // this turn
  std::uint8_t LandingCraftLink;
  std::uint8_t BombardCount;
  std::int16_t TransportPartner;
  std::uint8_t AiActed;
  std::uint8_t HexesMovedLastTurn;
  std::uint16_t MoraleCounter;       // campaign counter; 5 or more keeps morale at 70 or above
  std::uint8_t Changed;              // 1 = values set by hand in the unit data editor
  std::uint8_t Nation;               // OOB file number
  std::uint16_t OobType;             // entry of the nation's OOB; 249 = crew that left its vehicle
  std::int16_t TypeCacheIndex;       // gUnitTypeCache index, -1 when allocated
  std::int16_t ReservedSlotWord[4];  // always -1
  std::int16_t CarriedBy;            // carrier, -1 none
  std::uint8_t InPlay;
  std::uint8_t DugIn;
  std::uint8_t ReverseMove;  // movement byte read when a vehicle reverses
  std::uint8_t OffMap;
  std::uint8_t CoreUnit;
  std::uint8_t Side;
  std::uint8_t RateOfFire;
  std::uint8_t Stabiliser;
  std::uint8_t RangeFinder;
  std::uint8_t EwRating;
  std::uint8_t CarryCapacity;  // capacity is the value modulo 100
  std::uint8_t Reserved188;
  std::uint8_t Weight;    // weight as cargo
  std::int16_t CrewLink;  // crew <-> vehicle, -1 none
  std::uint8_t SwimSpeed;
  std::uint8_t ShotsUsed;  // shots this turn, all slots together
  std::uint8_t HasFired;
  std::uint8_t Survivability;
  std::uint8_t MoveClass;  // 0..8
  std::uint8_t IsAircraft;
  std::uint8_t ProtectedCarrier;  // passengers ride inside
  std::uint8_t OffMapUnit;
  std::uint8_t IndirectFire;
  std::uint8_t TransitMode;  // air-mission byte
  std::uint8_t IsVehicle;
  std::uint8_t HardTarget;       // 1 unless a foot, air or support-team class
  std::uint8_t WeaponNation[4];  // 0 = take the slot's weapon from the unit's OOB type
  std::uint8_t WeaponNumber[4];
  std::uint8_t SmokeDischargers;
  std::uint8_t AirEntryEdge;
  std::uint8_t AirExitEdge;
  std::int16_t AltitudeMode;  // helicopters: 0 landed, 1 low, 2 high
  std::uint8_t Reserved217[2];
  std::uint8_t UnitSound;
  std::uint8_t WeaponSound[4];
  std::uint8_t FlagNation;
  std::uint8_t AuxStatus;       // 0 none, 1 Aux, 2 Fix
  std::uint8_t PastRallyPoint;  // 223 set by the retreat handling
  std::uint8_t BombardWork;
  std::uint8_t AdvanceX;  // the computer opponent's goal hex
  std::uint8_t AdvanceY;
  std::uint8_t ReinforcementTurn;  // 1..50, 0 = none
  std::uint8_t ArrivalChance;      // 10..100 %
  std::uint8_t ArrivalX;
  std::uint8_t ArrivalY;
  std::uint8_t Reserved234;
  std::uint8_t UnloadedThisTurn;
  std::uint8_t PicklistRoleFlag;
  std::uint8_t Reserved237;
  std::uint8_t FireMoveCost;
  std::int16_t CampaignPlacement;
  std::int16_t SavedSprite;
  std::int16_t SavedSecondSprite;
  std::uint8_t MarkByte;             // 13 while a passenger takes hits on its carrier
  std::uint8_t SmokeDischargersOff;  // facing working byte of the info screen and turning
  std::uint8_t AdvanceTurn;          // computer opponent's working byte
  std::int16_t WinterIcon;           // 0 = use the normal icon
  std::int16_t DesertIcon;
  std::uint8_t LossCount;         // men lost
  std::uint8_t ArtillerySupport;  // 0 under command, 1 direct, 2 general support
  std::uint8_t Reserved254[7];
};

// One hex (gBlock, 160 x 200, x then y).
struct BlockRec {
  std::int16_t GroundHeight;
  std::int16_t ObstacleHeight;  // buildings, trees, above the ground
  std::int16_t Density;         // line-of-sight cost of the hex
  std::uint8_t Shade;
  std::uint32_t HexFlags;  // HexFlag bits
  std::uint8_t Reserved11[2];
  std::uint8_t SmokeLevel;  // 0..100; 101 and 102 are marks
  std::uint8_t MapLabel;    // 0 none, else a label of gMapText
};

// One map object (gLoc, 32000 records).
struct LocRec {
  std::int16_t X;  // -1 = not on the map
  std::int16_t Y;
  std::int16_t Altitude;      // helicopters and aircraft
  std::int16_t Sprite;        // body sprite
  std::int16_t SecondSprite;  // turret, -1 none
  std::int16_t Heading;       // drawing direction of the body
  std::int16_t Overlay;       // turret direction of units; strength of minefields
  std::uint8_t Hidden;        // 1 = not seen by the enemy
  std::int16_t Owner;         // side that owns the object
  std::uint8_t StackPlace;    // place in the hex's stack of units, 0-based
  std::uint8_t StackCount;    // units in the hex
};

// One formation (gForm, 400 records).
struct FormRec {
  char Name[16];
  std::int16_t HigherHq;         // purchase word set when bought
  std::int16_t FormationLeader;  // HQ unit; -1 none
  std::int16_t FormationHq;      // current commanding unit
  std::int16_t FormationLink;    // command-link working word
  std::int16_t DeployState;
  std::int16_t FirstHq;  // the HQ when the formation was bought
  std::int16_t FormationSide;
  std::int16_t Designation;       // 0..399, unique within the side
  std::uint8_t PurchaseCampMode;  // copy of gCamp when bought
  std::uint8_t ReactionTurn;      // 98 never, 99 the computer decides
  std::uint8_t Reserved34;
  std::uint8_t FormationInUse;
  std::uint8_t RallyX;
  std::uint8_t RallyY;
  std::uint8_t Reserved38[2];
  std::uint8_t ClearedByte40;  // cleared with the record
  std::uint8_t Reserved41[7];
  std::int16_t BoughtWord;    // 99 when bought
  std::uint8_t CommandLevel;  // orders byte
  std::uint8_t PurchaseBytes[2];
  std::uint8_t Reserved53[7];
};

// One leader (gLeader, 1000 records); a unit's LeaderIndex names it.
struct LeaderRec {
  char LeaderName[16];
  std::int16_t LeaderUnit;
  std::uint8_t RankSet;  // the leader's side 0/1; its nation selects the rank titles
  std::uint8_t Rank;
  std::uint8_t RallyRating;
  std::uint8_t InfantryCommand;
  std::uint8_t ArtilleryCommand;
  std::uint8_t ArmourCommand;
  std::uint8_t Reserved24;
  std::uint8_t PromotionPoints;  // campaign experience byte
  std::uint8_t RallyUsed;        // rally attempts this turn
  std::uint16_t Kills;           // capped at 50000
  std::uint8_t LeaderInUse;      // 0 once fallen
  std::uint8_t Reserved30[10];
};

struct WayPoint {
  std::int16_t X;
  std::int16_t Y;
};

// The way-points of one formation (gWay, 400 records), in order.
struct WayRec {
  WayPoint Point[125];
};

// The battle header (gScenario).
struct ScenarioRec {
  std::uint8_t CampaignByte;
  std::uint8_t TerrainTheme;  // 3 = jungle
  std::int16_t RegionId;
  std::uint8_t BattleMonth;    // 1..12
  std::uint8_t BattleYear;     // year minus 1900
  std::uint8_t TerrainSeason;  // 0 dry, 1 temperate, 2 winter
  std::uint8_t CampaignFlowState;
  std::uint8_t BattleFlowState;
  std::uint8_t SideNation[2];
  std::uint8_t Reserved11[2];
  std::uint8_t SideMission[2];  // 0 Assault, 1 Advance, 2 Delay, 3 Defend
  std::uint8_t BattleLength;
  std::uint8_t CurrentTurn;  // 0 deployment, 99 battle over
  std::uint8_t ObjectiveX[21];
  std::uint8_t ObjectiveY[21];
  std::uint8_t ObjectiveValue[21];
  std::uint8_t ObjectiveOwner[21];  // 0, 1, 2 = neutral
  std::uint8_t SideMapEdge[2];
  std::uint8_t Visibility;    // hexes
  std::uint8_t BattleRandom;  // 0..5 drawn at battle start
  std::int16_t SecurityWord[2];
  std::int16_t ResultTallies[14];  // battle result and campaign tallies
  char BattleLocation[110];
  std::uint8_t Reserved247[6];
  // The campaign block (+253..+358, with the men lost and the first twenty loss tallies).
  std::int16_t CampaignBattles;
  std::int16_t CampaignStartMonth;
  std::int16_t CampaignStartYear;
  std::int16_t CampaignEndMonth;
  std::int16_t CampaignEndYear;
  std::int16_t CampaignDateStep;  // hundredths of a month per battle
  std::int16_t CampaignDateAccumulator;
  std::int16_t CampaignPlayerNation[4];  // nation code in the low byte; player 1 is side 0
  std::uint16_t SideMenLost[2];
  std::int32_t LossTallies[42];
  std::int16_t RecordingChannel;  // the turn recorder's recording side, -1 none
  std::int16_t BattleLocationIndex;
  std::int32_t VictoryPoints[2];
  std::uint8_t SavedAsPbem;  // 1 when last saved as a PBEM game file
  std::int16_t UserCampaignWord[2];
  std::int16_t CampaignWord464;
  std::uint8_t SpecialBattleByte;
  // The deployment-line rows of players 1 and 2 in linked user campaigns (0 = default).
  std::int16_t DeployLineX[2];
  // 1 while a designed scenario is played or edited (set by the scenario editor and when a
  // scenario is started), 0 for a generated battle.
  std::uint8_t ScenarioBattle;
  std::uint8_t GameMode;
  std::int16_t CampaignWord473;
  std::uint8_t CampaignByte475;
  std::int32_t ArtilleryOverloadPoints[2];
  std::uint8_t TimedObjectiveValue;
  std::int32_t TimedObjectiveScore[2];
  std::int32_t NeutralObjectiveTotal;  // scoring's sum of the neutral objectives
  std::uint8_t Reserved497[97];
};

// The two players' PBEM settings (gEmail).
struct EmailRec {
  std::int16_t ComputerSide;  // 2 none, 0 side 0, 1 side 1, 3 both
  std::uint8_t Player1Computer;
  std::uint8_t Player2Computer;
  char Password[2][10];  // per side; empty = none
  std::uint8_t Security[2];
  std::uint8_t PlayerControlSet;  // 1 once set
};

// One channel of the turn recorder (gRecChannel, 4 records). The buffer field holds a pool
// offset, not a pointer.
struct RecChannelRec {
  std::int32_t Capacity;
  std::int32_t WritePos;
  std::int32_t ReadPos;
  std::uint32_t Buffer;
  std::uint8_t Exists;
  std::uint8_t Recording;
};

// The terrain-transition record of one hex (gEdge): Count entries of blend sprites.
struct EdgeRec {
  std::uint8_t Count;  // 0..6
  std::int16_t Sprite[6];
};

#pragma pack(pop)

static_assert(sizeof(UnitRec) == 261);
static_assert(offsetof(UnitRec, UnitClass) == 16);
static_assert(offsetof(UnitRec, Icon) == 18);
static_assert(offsetof(UnitRec, FormationIndex) == 20);
static_assert(offsetof(UnitRec, FormationPlace) == 22);
static_assert(offsetof(UnitRec, RangingShots) == 23);
static_assert(offsetof(UnitRec, PullBackDirection) == 24);
static_assert(offsetof(UnitRec, UnitSize) == 25);
static_assert(offsetof(UnitRec, WeaponCacheIndex) == 26);
static_assert(offsetof(UnitRec, WeaponKnockedOut) == 34);
static_assert(offsetof(UnitRec, WeaponActive) == 38);
static_assert(offsetof(UnitRec, ShotsFired) == 42);
static_assert(offsetof(UnitRec, Ammo) == 46);
static_assert(offsetof(UnitRec, Armour) == 62);
static_assert(offsetof(UnitRec, Era) == 98);
static_assert(offsetof(UnitRec, ArmourSlope) == 107);
static_assert(offsetof(UnitRec, Men) == 116);
static_assert(offsetof(UnitRec, Speed) == 117);
static_assert(offsetof(UnitRec, Suppression) == 118);
static_assert(offsetof(UnitRec, Experience) == 119);
static_assert(offsetof(UnitRec, Morale) == 120);
static_assert(offsetof(UnitRec, Status) == 121);
static_assert(offsetof(UnitRec, Damage) == 122);
static_assert(offsetof(UnitRec, Target) == 124);
static_assert(offsetof(UnitRec, FireRange) == 127);
static_assert(offsetof(UnitRec, SightRange) == 128);
static_assert(offsetof(UnitRec, FirstPassenger) == 129);
static_assert(offsetof(UnitRec, MovePointsUsed) == 131);
static_assert(offsetof(UnitRec, Radio) == 132);
static_assert(offsetof(UnitRec, FireControl) == 133);
static_assert(offsetof(UnitRec, Cost) == 134);
static_assert(offsetof(UnitRec, LeaderIndex) == 136);
static_assert(offsetof(UnitRec, TargetX) == 138);
static_assert(offsetof(UnitRec, TargetY) == 139);
static_assert(offsetof(UnitRec, MissionCounter) == 140);
static_assert(offsetof(UnitRec, Spotter) == 141);
static_assert(offsetof(UnitRec, CommandLink) == 143);
static_assert(offsetof(UnitRec, SmokeRounds) == 144);
static_assert(offsetof(UnitRec, CarriedBoat) == 145);
static_assert(offsetof(UnitRec, PictureId) == 146);
static_assert(offsetof(UnitRec, Facing) == 148);
static_assert(offsetof(UnitRec, TurretFacing) == 150);
static_assert(offsetof(UnitRec, HexesMoved) == 152);
static_assert(offsetof(UnitRec, LandingCraftLink) == 153);
static_assert(offsetof(UnitRec, BombardCount) == 154);
static_assert(offsetof(UnitRec, TransportPartner) == 155);
static_assert(offsetof(UnitRec, AiActed) == 157);
static_assert(offsetof(UnitRec, HexesMovedLastTurn) == 158);
static_assert(offsetof(UnitRec, MoraleCounter) == 159);
static_assert(offsetof(UnitRec, Changed) == 161);
static_assert(offsetof(UnitRec, Nation) == 162);
static_assert(offsetof(UnitRec, OobType) == 163);
static_assert(offsetof(UnitRec, TypeCacheIndex) == 165);
static_assert(offsetof(UnitRec, ReservedSlotWord) == 167);
static_assert(offsetof(UnitRec, CarriedBy) == 175);
static_assert(offsetof(UnitRec, InPlay) == 177);
static_assert(offsetof(UnitRec, DugIn) == 178);
static_assert(offsetof(UnitRec, ReverseMove) == 179);
static_assert(offsetof(UnitRec, OffMap) == 180);
static_assert(offsetof(UnitRec, CoreUnit) == 181);
static_assert(offsetof(UnitRec, Side) == 182);
static_assert(offsetof(UnitRec, RateOfFire) == 183);
static_assert(offsetof(UnitRec, CarryCapacity) == 187);
static_assert(offsetof(UnitRec, Weight) == 189);
static_assert(offsetof(UnitRec, CrewLink) == 190);
static_assert(offsetof(UnitRec, SwimSpeed) == 192);
static_assert(offsetof(UnitRec, ShotsUsed) == 193);
static_assert(offsetof(UnitRec, HasFired) == 194);
static_assert(offsetof(UnitRec, Survivability) == 195);
static_assert(offsetof(UnitRec, MoveClass) == 196);
static_assert(offsetof(UnitRec, IsAircraft) == 197);
static_assert(offsetof(UnitRec, ProtectedCarrier) == 198);
static_assert(offsetof(UnitRec, OffMapUnit) == 199);
static_assert(offsetof(UnitRec, IndirectFire) == 200);
static_assert(offsetof(UnitRec, TransitMode) == 201);
static_assert(offsetof(UnitRec, IsVehicle) == 202);
static_assert(offsetof(UnitRec, HardTarget) == 203);
static_assert(offsetof(UnitRec, WeaponNation) == 204);
static_assert(offsetof(UnitRec, WeaponNumber) == 208);
static_assert(offsetof(UnitRec, SmokeDischargers) == 212);
static_assert(offsetof(UnitRec, AirEntryEdge) == 213);
static_assert(offsetof(UnitRec, AirExitEdge) == 214);
static_assert(offsetof(UnitRec, AltitudeMode) == 215);
static_assert(offsetof(UnitRec, UnitSound) == 219);
static_assert(offsetof(UnitRec, WeaponSound) == 220);
static_assert(offsetof(UnitRec, FlagNation) == 224);
static_assert(offsetof(UnitRec, AuxStatus) == 225);
static_assert(offsetof(UnitRec, PastRallyPoint) == 226);
static_assert(offsetof(UnitRec, BombardWork) == 227);
static_assert(offsetof(UnitRec, AdvanceX) == 228);
static_assert(offsetof(UnitRec, AdvanceY) == 229);
static_assert(offsetof(UnitRec, ReinforcementTurn) == 230);
static_assert(offsetof(UnitRec, ArrivalChance) == 231);
static_assert(offsetof(UnitRec, ArrivalX) == 232);
static_assert(offsetof(UnitRec, ArrivalY) == 233);
static_assert(offsetof(UnitRec, UnloadedThisTurn) == 235);
static_assert(offsetof(UnitRec, PicklistRoleFlag) == 236);
static_assert(offsetof(UnitRec, FireMoveCost) == 238);
static_assert(offsetof(UnitRec, CampaignPlacement) == 239);
static_assert(offsetof(UnitRec, SavedSprite) == 241);
static_assert(offsetof(UnitRec, SavedSecondSprite) == 243);
static_assert(offsetof(UnitRec, MarkByte) == 245);
static_assert(offsetof(UnitRec, SmokeDischargersOff) == 246);
static_assert(offsetof(UnitRec, AdvanceTurn) == 247);
static_assert(offsetof(UnitRec, WinterIcon) == 248);
static_assert(offsetof(UnitRec, DesertIcon) == 250);
static_assert(offsetof(UnitRec, LossCount) == 252);
static_assert(offsetof(UnitRec, ArtillerySupport) == 253);
static_assert(offsetof(UnitRec, Reserved254) == 254);

static_assert(sizeof(BlockRec) == 15);
static_assert(offsetof(BlockRec, ObstacleHeight) == 2);
static_assert(offsetof(BlockRec, Density) == 4);
static_assert(offsetof(BlockRec, Shade) == 6);
static_assert(offsetof(BlockRec, HexFlags) == 7);
static_assert(offsetof(BlockRec, Reserved11) == 11);
static_assert(offsetof(BlockRec, SmokeLevel) == 13);
static_assert(offsetof(BlockRec, MapLabel) == 14);

static_assert(sizeof(LocRec) == 19);
static_assert(offsetof(LocRec, Y) == 2);
static_assert(offsetof(LocRec, Altitude) == 4);
static_assert(offsetof(LocRec, Sprite) == 6);
static_assert(offsetof(LocRec, SecondSprite) == 8);
static_assert(offsetof(LocRec, Heading) == 10);
static_assert(offsetof(LocRec, Overlay) == 12);
static_assert(offsetof(LocRec, Hidden) == 14);
static_assert(offsetof(LocRec, Owner) == 15);
static_assert(offsetof(LocRec, StackPlace) == 17);
static_assert(offsetof(LocRec, StackCount) == 18);

static_assert(sizeof(FormRec) == 60);
static_assert(offsetof(FormRec, HigherHq) == 16);
static_assert(offsetof(FormRec, FormationLeader) == 18);
static_assert(offsetof(FormRec, FormationHq) == 20);
static_assert(offsetof(FormRec, FormationLink) == 22);
static_assert(offsetof(FormRec, DeployState) == 24);
static_assert(offsetof(FormRec, FirstHq) == 26);
static_assert(offsetof(FormRec, FormationSide) == 28);
static_assert(offsetof(FormRec, Designation) == 30);
static_assert(offsetof(FormRec, PurchaseCampMode) == 32);
static_assert(offsetof(FormRec, ReactionTurn) == 33);
static_assert(offsetof(FormRec, FormationInUse) == 35);
static_assert(offsetof(FormRec, RallyX) == 36);
static_assert(offsetof(FormRec, RallyY) == 37);
static_assert(offsetof(FormRec, ClearedByte40) == 40);
static_assert(offsetof(FormRec, BoughtWord) == 48);
static_assert(offsetof(FormRec, CommandLevel) == 50);
static_assert(offsetof(FormRec, PurchaseBytes) == 51);
static_assert(offsetof(FormRec, Reserved53) == 53);

static_assert(sizeof(LeaderRec) == 40);
static_assert(offsetof(LeaderRec, LeaderUnit) == 16);
static_assert(offsetof(LeaderRec, RankSet) == 18);
static_assert(offsetof(LeaderRec, Rank) == 19);
static_assert(offsetof(LeaderRec, RallyRating) == 20);
static_assert(offsetof(LeaderRec, InfantryCommand) == 21);
static_assert(offsetof(LeaderRec, ArtilleryCommand) == 22);
static_assert(offsetof(LeaderRec, ArmourCommand) == 23);
static_assert(offsetof(LeaderRec, PromotionPoints) == 25);
static_assert(offsetof(LeaderRec, RallyUsed) == 26);
static_assert(offsetof(LeaderRec, Kills) == 27);
static_assert(offsetof(LeaderRec, LeaderInUse) == 29);
static_assert(offsetof(LeaderRec, Reserved30) == 30);

static_assert(sizeof(WayRec) == 500);

static_assert(sizeof(ScenarioRec) == 594);
static_assert(offsetof(ScenarioRec, TerrainTheme) == 1);
static_assert(offsetof(ScenarioRec, RegionId) == 2);
static_assert(offsetof(ScenarioRec, BattleMonth) == 4);
static_assert(offsetof(ScenarioRec, BattleYear) == 5);
static_assert(offsetof(ScenarioRec, TerrainSeason) == 6);
static_assert(offsetof(ScenarioRec, CampaignFlowState) == 7);
static_assert(offsetof(ScenarioRec, BattleFlowState) == 8);
static_assert(offsetof(ScenarioRec, SideNation) == 9);
static_assert(offsetof(ScenarioRec, SideMission) == 13);
static_assert(offsetof(ScenarioRec, BattleLength) == 15);
static_assert(offsetof(ScenarioRec, CurrentTurn) == 16);
static_assert(offsetof(ScenarioRec, ObjectiveX) == 17);
static_assert(offsetof(ScenarioRec, ObjectiveY) == 38);
static_assert(offsetof(ScenarioRec, ObjectiveValue) == 59);
static_assert(offsetof(ScenarioRec, ObjectiveOwner) == 80);
static_assert(offsetof(ScenarioRec, SideMapEdge) == 101);
static_assert(offsetof(ScenarioRec, Visibility) == 103);
static_assert(offsetof(ScenarioRec, BattleRandom) == 104);
static_assert(offsetof(ScenarioRec, SecurityWord) == 105);
static_assert(offsetof(ScenarioRec, ResultTallies) == 109);
static_assert(offsetof(ScenarioRec, BattleLocation) == 137);
static_assert(offsetof(ScenarioRec, Reserved247) == 247);
static_assert(offsetof(ScenarioRec, CampaignBattles) == 253);
static_assert(offsetof(ScenarioRec, CampaignDateStep) == 263);
static_assert(offsetof(ScenarioRec, CampaignPlayerNation) == 267);
static_assert(offsetof(ScenarioRec, SideMenLost) == 275);
static_assert(offsetof(ScenarioRec, LossTallies) == 279);
static_assert(offsetof(ScenarioRec, RecordingChannel) == 447);
static_assert(offsetof(ScenarioRec, BattleLocationIndex) == 449);
static_assert(offsetof(ScenarioRec, VictoryPoints) == 451);
static_assert(offsetof(ScenarioRec, SavedAsPbem) == 459);
static_assert(offsetof(ScenarioRec, UserCampaignWord) == 460);
static_assert(offsetof(ScenarioRec, CampaignWord464) == 464);
static_assert(offsetof(ScenarioRec, SpecialBattleByte) == 466);
static_assert(offsetof(ScenarioRec, DeployLineX) == 467);
static_assert(offsetof(ScenarioRec, ScenarioBattle) == 471);
static_assert(offsetof(ScenarioRec, GameMode) == 472);
static_assert(offsetof(ScenarioRec, CampaignWord473) == 473);
static_assert(offsetof(ScenarioRec, CampaignByte475) == 475);
static_assert(offsetof(ScenarioRec, ArtilleryOverloadPoints) == 476);
static_assert(offsetof(ScenarioRec, TimedObjectiveValue) == 484);
static_assert(offsetof(ScenarioRec, TimedObjectiveScore) == 485);
static_assert(offsetof(ScenarioRec, NeutralObjectiveTotal) == 493);
static_assert(offsetof(ScenarioRec, Reserved497) == 497);

static_assert(sizeof(EmailRec) == 27);
static_assert(offsetof(EmailRec, Player1Computer) == 2);
static_assert(offsetof(EmailRec, Player2Computer) == 3);
static_assert(offsetof(EmailRec, Password) == 4);
static_assert(offsetof(EmailRec, Security) == 24);
static_assert(offsetof(EmailRec, PlayerControlSet) == 26);

static_assert(sizeof(RecChannelRec) == 18);
static_assert(offsetof(RecChannelRec, Buffer) == 12);
static_assert(offsetof(RecChannelRec, Exists) == 16);
static_assert(sizeof(EdgeRec) == 13);

// Unit status values (UnitRec::Status).
enum UnitStatus : std::uint8_t {
  kStatusReady = 0,
  kStatusPinned = 1,
  kStatusRetreating = 2,
  kStatusRouted = 3,
  kStatusAbandoned = 4,
  kStatusDestroyed = 5,
  kStatusDestroyedBurning = 6,
};

// Terrain flag bits of BlockRec::HexFlags.
namespace hex_flag {
inline constexpr std::uint32_t kField = 0x1;
inline constexpr std::uint32_t kSlope = 0x2;
inline constexpr std::uint32_t kTrees = 0x4;
inline constexpr std::uint32_t kFord = 0x8;
inline constexpr std::uint32_t kStoneBuilding = 0x10;
inline constexpr std::uint32_t kWoodenBuilding = 0x20;
inline constexpr std::uint32_t kSecondaryRoad = 0x40;
inline constexpr std::uint32_t kPavedRoad = 0x80;
inline constexpr std::uint32_t kWoodenBridge = 0x100;
inline constexpr std::uint32_t kStoneBridge = 0x200;
inline constexpr std::uint32_t kSwamp = 0x400;
inline constexpr std::uint32_t kWater = 0x800;
inline constexpr std::uint32_t kRough = 0x1000;
inline constexpr std::uint32_t kCrater = 0x2000;
inline constexpr std::uint32_t kGunEmplacement = 0x4000;
inline constexpr std::uint32_t kFoxholes = 0x8000;
inline constexpr std::uint32_t kMud = 0x10000;
inline constexpr std::uint32_t kHedgerow = 0x20000;
inline constexpr std::uint32_t kSnowdrifts = 0x40000;
inline constexpr std::uint32_t kSoftSand = 0x80000;
inline constexpr std::uint32_t kTrench = 0x100000;
inline constexpr std::uint32_t kVolcanicSand = 0x200000;
inline constexpr std::uint32_t kClear = 0x400000;
inline constexpr std::uint32_t kTallGrass = 0x800000;
inline constexpr std::uint32_t kCity = 0x1000000;
inline constexpr std::uint32_t kAvoid = 0x2000000;
inline constexpr std::uint32_t kGrass = 0x4000000;
inline constexpr std::uint32_t kRailway = 0x8000000;
inline constexpr std::uint32_t kTramlines = 0x10000000;
inline constexpr std::uint32_t kImpassable = 0x40000000;
// A bridge bit together with the railway or tramline bit is a rail bridge.
inline constexpr bool IsRailBridge(std::uint32_t flags) {
  return (flags & (kWoodenBridge | kStoneBridge)) != 0 && (flags & (kRailway | kTramlines)) != 0;
}
}  // namespace hex_flag

// Slot ranges of gLoc.
namespace loc_slot {
inline constexpr int kUnit = 0;              // 0..999: the unit's own object
inline constexpr int kCompanion = 1000;      // + unit: fire, smoke, wreck markers over it
inline constexpr int kObjective = 2000;      // 2000..2020: the 21 objective markers
inline constexpr int kDragonTeeth = 2021;    // 2021..2220
inline constexpr int kDugIn = 2221;          // + unit
inline constexpr int kMissionTarget = 3221;  // + unit
inline constexpr int kFlag = 4221;           // + unit
inline constexpr int kMinefield = 5221;      // 5221..6220: minefields and wire
inline constexpr int kBlast = 6221;          // 6221..31999: craters, rubble, fires
inline constexpr int kCount = 32000;
}  // namespace loc_slot
