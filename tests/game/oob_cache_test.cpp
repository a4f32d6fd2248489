#include "game/data/oob_cache.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/random.hpp"
#include "platform/files/files.hpp"
#include "tests/game/fakes.hpp"
#include "tests/game/oob_image_builder.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace L = oob_layout;

constexpr int kRifleSquad = 10;  // foot, weapon 5
constexpr int kTank = 20;        // tracked, weapons 7 and 8
constexpr int kMortar = 30;      // a gun of smoke set C, weapon 9

class OobCache : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_root_ = files::GameRoot();
    files::SetGameRoot(dir_.path());
    ResetGameGlobals();
    ResetUnitCaches();
    fakes::Reset();
    SeedRandom(7);

    own_.Unit(kRifleSquad, "Rifle Squad", 1, 9, 5);
    own_.Byte(L::kUnitRounds, kRifleSquad, 40, 8, 0);
    own_.Unit(kTank, "Battle Tank", 13, 4, 7);
    own_.Byte(L::kUnitWeapons, kTank, 8, 4, 1);
    own_.Byte(L::kUnitRounds, kTank, 30, 8, 0).Byte(L::kUnitRounds, kTank, 12, 8, 1);
    own_.Byte(L::kUnitSabotRounds, kTank, 15).Byte(L::kUnitHeatRounds, kTank, 5);
    own_.Byte(L::kUnitSpeed, kTank, 22).Byte(L::kUnitMoveClass, kTank, 4);
    own_.Word(L::kUnitCost, kTank, 310).Word(L::kUnitIcon, kTank, 4321);
    own_.Byte(L::kUnitRadio, kTank, 100).Byte(L::kUnitLiftCap, kTank, 203);
    own_.Byte(L::kUnitSmokeDischargers, kTank, 6).Byte(L::kUnitSwimSpeed, kTank, 3);
    // Steel armour HF 50, HS 20, TF 90; HEAT armour HF 0 (falls back to steel), TF 140.
    own_.Byte(L::kUnitArmour, kTank, 50, 14, 0).Byte(L::kUnitArmour, kTank, 20, 14, 1);
    own_.Byte(L::kUnitArmour, kTank, 90, 14, 3).Byte(L::kUnitArmour, kTank, 140, 14, 10);
    own_.Byte(L::kUnitEra, kTank, 2, 7, 3);
    own_.Unit(kMortar, "Mortar", 5, 3, 9);
    own_.Weapon(5, "Rifle", 1, 1, 8);
    own_.Weapon(7, "120mm Gun", 2, 6, 30);
    own_.Weapon(8, "Coax MG", 3, 1, 12);
    own_.Weapon(9, "81mm Mortar", 4, 4, 40);
    own_.WriteNation(dir_.path(), 1);

    foreign_.Weapon(3, "Foreign ATGM", 9, 5, 25);
    foreign_.Unit(kRifleSquad, "Foreign Squad", 1, 7, 3);
    foreign_.WriteNation(dir_.path(), 2);
  }
  void TearDown() override { files::SetGameRoot(previous_root_); }

  static void MakeUnit(int unit, int nation, int type, int side = 0) {
    UnitRec& u = gUnit[unit];
    std::memset(static_cast<void*>(&u), 0, sizeof u);
    u.InPlay = 1;
    u.Nation = static_cast<std::uint8_t>(nation);
    u.OobType = static_cast<std::uint16_t>(type);
    u.Side = static_cast<std::uint8_t>(side);
    u.TypeCacheIndex = -1;
    u.FirstPassenger = -1;
    u.CarriedBy = -1;
    u.FormationPlace = 1;
    for (int s = 0; s < 4; ++s) u.WeaponCacheIndex[s] = -1;
    if (unit + 1 > gUnitCount) gUnitCount = static_cast<std::int16_t>(unit + 1);
  }

  test_support::TempDir dir_;
  std::filesystem::path previous_root_;
  test_oob::ImageBuilder own_;
  test_oob::ImageBuilder foreign_;
};

TEST_F(OobCache, TheFileIsReadOnlyWhenTheNationChanges) {
  ASSERT_EQ(LoadOobFile(1), gOobImage);
  EXPECT_EQ(gOobNation, 1);
  std::filesystem::remove(dir_ / "game data/oobs/obat001.obf");
  EXPECT_EQ(LoadOobFile(1), gOobImage);  // held in the buffer, not read again

  ASSERT_EQ(LoadOobFile(2), gOobImage);
  EXPECT_EQ(gOobImage[L::Entry(L::kWeaponName, 3, L::kNameSize)], 'F');
  EXPECT_EQ(LoadOobFile(1), nullptr);  // gone now: the buffer keeps nation 2
  EXPECT_EQ(gOobNation, 2);
  EXPECT_EQ(gOobImage[L::Entry(L::kWeaponName, 3, L::kNameSize)], 'F');
}

TEST_F(OobCache, IncompleteOrOversizedImagesAndBadNationsAreRefusedWithoutChange) {
  ASSERT_NE(LoadOobFile(1), nullptr);
  std::vector<std::uint8_t> before(gOobImage, gOobImage + L::kBufferSize);
  struct Case {
    int nation;
    std::size_t size;
    bool accepted;
  };
  const Case cases[] = {
      {3, 0, false},
      {3, 100, false},
      {3, L::kFileSize - 1, false},
      {3, L::kBufferSize + 1, false},
      {-1, L::kFileSize, false},
      {1000, L::kFileSize, false},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes(c.size, 0xEE);
    if (c.nation >= 0 && c.nation <= 999) {
      std::filesystem::path file = dir_ / "game data/oobs/obat003.obf";
      test_support::WriteBytes(file, bytes);
      EXPECT_EQ(LoadOobFile(c.nation), nullptr) << c.size;
    } else {
      EXPECT_EQ(LoadOobFile(c.nation), nullptr) << c.nation;
    }
    EXPECT_FALSE(InstallOobImage(c.nation, bytes.data(), bytes.size()));
    EXPECT_EQ(gOobNation, 1);
    EXPECT_EQ(std::memcmp(before.data(), gOobImage, L::kBufferSize), 0);
  }
  // A complete file, also one with a few bytes more, is taken; the rest of the buffer is zero.
  std::vector<std::uint8_t> longer(L::kFileSize + 100, 0xEE);
  test_support::WriteBytes(dir_ / "game data/oobs/obat003.obf", longer);
  ASSERT_EQ(LoadOobFile(3), gOobImage);
  EXPECT_EQ(gOobImage[L::kFileSize + 99], 0xEE);
  EXPECT_EQ(gOobImage[L::kFileSize + 100], 0);
}

TEST_F(OobCache, AskingAgainForATypeReusesItsEntryAndRefreshesItFromTheBuffer) {
  int rifles = CacheUnitType(-1, 1, kRifleSquad);
  int tanks = CacheUnitType(-1, 1, kTank);
  ASSERT_GE(rifles, 0);
  ASSERT_GE(tanks, 0);
  EXPECT_NE(rifles, tanks);
  EXPECT_EQ(+gUnitTypeCache[rifles].Key, 1 * 1000 + kRifleSquad);
  EXPECT_STREQ(gUnitTypeCache[rifles].Name, "Rifle Squad");
  EXPECT_EQ(+gUnitTypeCache[rifles].Crew, 9);

  gOobImage[L::Entry(L::kUnitCrew, kRifleSquad)] = 11;  // read in place, as the data sheets do
  EXPECT_EQ(CacheUnitType(-1, 1, kRifleSquad), rifles);
  EXPECT_EQ(+gUnitTypeCache[rifles].Crew, 11);

  // The same type of another nation is another key; a released entry is the first free one.
  int foreign = CacheUnitType(-1, 2, kRifleSquad);
  EXPECT_NE(foreign, rifles);
  EXPECT_STREQ(gUnitTypeCache[foreign].Name, "Foreign Squad");
  ReleaseTypeCacheEntry(rifles);
  EXPECT_EQ(CacheUnitType(-1, 1, kMortar), rifles);

  // A cached weapon is returned as it is, without refilling.
  int rifle = CacheWeapon(1, 5);
  ASSERT_GE(rifle, 0);
  gOobImage[L::Entry(L::kWeaponRange, 5)] = 99;
  EXPECT_EQ(CacheWeapon(1, 5), rifle);
  EXPECT_EQ(+gWeaponCache[rifle].Range, 8);
  EXPECT_EQ(+gWeaponCache[rifle].WarheadSize2, gWeaponCache[rifle].WarheadSize);
}

TEST_F(OobCache, NumbersOutsideTheTablesAndFullCachesGiveMinusOne) {
  EXPECT_EQ(CacheUnitType(-1, 1, 1000), -1);
  EXPECT_EQ(CacheUnitType(-1, 1, -1), -1);
  EXPECT_EQ(CacheUnitType(-1, -1, 5), -1);
  EXPECT_EQ(CacheUnitType(1000, 1, 5), -1);
  for (int weapon : {-1, 0, 250, 255}) EXPECT_EQ(CacheWeapon(1, weapon), -1) << weapon;

  MakeUnit(0, 1, 4000);  // a type number from a damaged save
  EXPECT_EQ(CacheUnitType(0, 0, 0), -1);
  EXPECT_EQ(+gUnit[0].TypeCacheIndex, -1);

  for (int type = 0; type < kUnitTypeCacheSize; ++type) {
    ASSERT_EQ(CacheUnitType(-1, 1, type), type);
  }
  EXPECT_EQ(CacheUnitType(-1, 1, kUnitTypeCacheSize), -1);
  EXPECT_EQ(CacheUnitType(-1, 1, 5), 5);  // cached keys are still found

  for (auto& entry : gWeaponCache) {
    entry.InUse = 1;
    entry.Key = 999999;
  }
  EXPECT_EQ(CacheWeapon(1, 5), -1);
}

TEST_F(OobCache, AWeaponNumberBeyondTheWeaponTableGivesNoWeapon) {
  own_.Byte(L::kUnitWeapons, kTank, 250, 4, 2);  // slot 3 names weapon 250
  own_.WriteNation(dir_.path(), 1);
  MakeUnit(0, 1, kTank);
  ASSERT_GE(CacheUnitType(0, 0, 0), 0);
  EXPECT_GE(+gUnit[0].WeaponCacheIndex[0], 0);
  EXPECT_EQ(+gUnit[0].WeaponCacheIndex[2], -1);
  EXPECT_EQ(+gUnit[0].WeaponNation[2], 0);
}

// A unit whose OOB file cannot be read gets no type and no weapons; the caches and the buffer
// stay as they were (the old code filled them from whatever nation the buffer held).
TEST_F(OobCache, AMissingOobFileLeavesTheCachesUntouchedAndTheUnitWithoutAType) {
  MakeUnit(0, 1, kTank);
  MakeUnit(1, 7, kTank);  // there is no obat007.obf
  gUnit[1].Men = 3;
  ASSERT_TRUE(ApplyUnitType(0, true, true));
  std::vector<std::uint8_t> types(sizeof gUnitTypeCache);
  std::vector<std::uint8_t> weapons(sizeof gWeaponCache);
  std::memcpy(types.data(), gUnitTypeCache, types.size());
  std::memcpy(weapons.data(), gWeaponCache, weapons.size());

  EXPECT_EQ(LoadOobFile(7), nullptr);
  EXPECT_EQ(gOobNation, 1);
  EXPECT_EQ(CacheUnitType(-1, 7, kTank), -1);
  EXPECT_EQ(CacheWeapon(7, 7), -1);
  EXPECT_FALSE(ApplyUnitType(1, true, true));
  EXPECT_EQ(+gUnit[1].TypeCacheIndex, -1);
  EXPECT_EQ(+gUnit[1].Men, 3);  // the record keeps its fields
  EXPECT_EQ(std::memcmp(types.data(), gUnitTypeCache, types.size()), 0);
  EXPECT_EQ(std::memcmp(weapons.data(), gWeaponCache, weapons.size()), 0);

  // The rebuild reports how many units were left without a type.
  EXPECT_EQ(RebuildUnitCaches(false), 1);
  EXPECT_GE(+gUnit[0].TypeCacheIndex, 0);
  EXPECT_EQ(+gUnit[1].TypeCacheIndex, -1);
  EXPECT_EQ(fakes::Get().flag_refreshes, 1);

  // A foreign weapon from a missing file is no weapon; the own weapons still come.
  gUnit[0].WeaponNation[1] = 7;
  gUnit[0].WeaponNumber[1] = 3;
  AssignUnitWeapons(0);
  EXPECT_GE(+gUnit[0].WeaponCacheIndex[0], 0);
  EXPECT_EQ(+gUnit[0].WeaponCacheIndex[1], -1);
}

TEST_F(OobCache, AForeignWeaponSurvivesARebuildAndTheBufferEndsOnTheUnitsNation) {
  MakeUnit(0, 1, kTank);
  gUnit[0].WeaponNation[1] = 2;  // slot 2 carries nation 2's weapon 3
  gUnit[0].WeaponNumber[1] = 3;
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(RebuildUnitCaches(pass == 0), 0);
    const UnitRec& u = gUnit[0];
    ASSERT_GE(+u.WeaponCacheIndex[0], 0);
    ASSERT_GE(+u.WeaponCacheIndex[1], 0);
    EXPECT_EQ(+gWeaponCache[u.WeaponCacheIndex[0]].Key, 1007);
    EXPECT_EQ(+gWeaponCache[u.WeaponCacheIndex[1]].Key, 2003);
    EXPECT_STREQ(gWeaponCache[u.WeaponCacheIndex[1]].Name, "Foreign ATGM");
    EXPECT_EQ(+u.WeaponNation[0], 1);  // own weapons are recorded with their nation
    EXPECT_EQ(+u.WeaponNumber[0], 7);
    EXPECT_EQ(+u.WeaponNation[1], 2);
    EXPECT_EQ(gOobNation, 1);
    EXPECT_STREQ(gUnitTypeCache[u.TypeCacheIndex].Name, "Battle Tank");
  }
}

TEST_F(OobCache, RemovingAUnitReleasesOnlyTheEntriesNoOtherUnitHolds) {
  MakeUnit(0, 1, kTank);
  MakeUnit(1, 1, kTank);
  MakeUnit(2, 1, kRifleSquad);
  gLeader[2].LeaderInUse = 1;
  gLoc[2].X = 5;
  gLoc[2].Y = 6;
  gLoc[1002].X = 5;
  RebuildUnitCaches(true);
  int tank_type = gUnit[0].TypeCacheIndex;
  int gun = gUnit[0].WeaponCacheIndex[0];
  int rifle_type = gUnit[2].TypeCacheIndex;
  int rifle = gUnit[2].WeaponCacheIndex[0];
  ASSERT_EQ(+gUnit[1].TypeCacheIndex, tank_type);

  RemoveUnit(1);
  EXPECT_EQ(+gUnit[1].InPlay, 0);
  EXPECT_EQ(+gUnitTypeCache[tank_type].InUse, 1);
  EXPECT_EQ(+gWeaponCache[gun].InUse, 1);

  RemoveUnit(2);
  EXPECT_EQ(+gUnitTypeCache[rifle_type].InUse, 0);
  EXPECT_EQ(+gWeaponCache[rifle].InUse, 0);
  EXPECT_EQ(+gLoc[2].X, -1);
  EXPECT_EQ(+gLoc[1002].X, -1);
  EXPECT_EQ(+gLeader[2].LeaderInUse, 0);

  RemoveUnit(0);
  EXPECT_EQ(+gUnitTypeCache[tank_type].InUse, 0);
  RemoveUnit(0);     // not in play any more: nothing
  RemoveUnit(5000);  // out of range: nothing
}

TEST_F(OobCache, AFullResetCopiesTheTypeWithHeatArmourFallingBackToSteel) {
  MakeUnit(0, 1, kTank);
  ASSERT_TRUE(ApplyUnitType(0, true, true));
  const UnitRec& u = gUnit[0];
  EXPECT_STREQ(u.Name, "Battle Tank");
  EXPECT_EQ(+u.UnitClass, 13);
  EXPECT_EQ(+u.Men, 4);
  EXPECT_EQ(+u.Speed, 22);
  EXPECT_EQ(+u.SwimSpeed, 3);
  EXPECT_EQ(+u.Cost, 310);
  EXPECT_EQ(+u.Icon, 4321);
  EXPECT_EQ(+u.CarryCapacity, 203);
  EXPECT_EQ(+u.SmokeDischargers, 6);
  EXPECT_EQ(+u.Radio, 1);  // Radio% 100: every draw below 90 keeps the radio
  EXPECT_EQ(+u.Target, -1);
  EXPECT_EQ(+u.FireRange, 30);
  EXPECT_EQ(+u.MoveClass, 3);  // "Move Class ID" 4 gives 3
  EXPECT_EQ(+u.IsVehicle, 1);
  EXPECT_EQ(+u.HardTarget, 1);
  // Ammunition: HE and AP from the type, slot 0 also its sabot and HEAT rounds.
  EXPECT_EQ(+u.Ammo[0][0], 30);
  EXPECT_EQ(+u.Ammo[0][1], 12);
  EXPECT_EQ(+u.Ammo[0][2], 15);
  EXPECT_EQ(+u.Ammo[0][3], 5);
  EXPECT_EQ(+u.Ammo[1][2], 0);
  EXPECT_EQ(+u.WeaponActive[3], 1);
  // Armour: hull front steel 50 with HEAT 0 -> 50; sides from HS; turret front HEAT 140.
  for (int b = 0; b < 4; ++b) EXPECT_EQ(+u.Armour[0][b], 50) << b;
  EXPECT_EQ(+u.Armour[1][0], 20);
  EXPECT_EQ(+u.Armour[2][3], 20);
  EXPECT_EQ(+u.Armour[4][0], 90);
  EXPECT_EQ(+u.Armour[4][3], 140);
  EXPECT_EQ(+u.Era[4], 2);
  EXPECT_EQ(+u.Era[0], 0);
}

TEST_F(OobCache, MoveClassIdZeroGivesTheClassDefaultEightGivesEightOthersOneLess) {
  struct Case {
    std::uint8_t id;
    int expected;
  };
  const Case cases[] = {{0, gClassMoveKind[13]}, {8, 8}, {1, 0}, {5, 4}, {7, 6}};
  for (const Case& c : cases) {
    own_.Byte(L::kUnitMoveClass, kTank, c.id);
    ASSERT_TRUE(InstallOobImage(1, own_.bytes().data(), own_.bytes().size()));
    MakeUnit(0, 1, kTank);
    ASSERT_TRUE(ApplyUnitType(0, false, false));
    EXPECT_EQ(+gUnit[0].MoveClass, c.expected) << int{c.id};
  }
}

// The smoke rounds of a refill follow the class sets, and the draws come in the order given.
TEST_F(OobCache, RefilledSmokeRoundsFollowTheClassRulesAndTheDrawOrder) {
  gScenario.SideMission[1] = 2;  // q = 3
  MakeUnit(0, 1, kMortar);       // class 5: in set C
  SeedRandom(99);
  int a = RandomFromOne(3), b = RandomFromOne(3), c = RandomBelow(3);
  SeedRandom(99);
  ASSERT_TRUE(ApplyUnitType(0, true, false));
  EXPECT_EQ(+gUnit[0].SmokeRounds, a + b + c + 3 + 3);

  MakeUnit(1, 1, kRifleSquad);  // class 1: foot, not HQ, not in the extra lists
  SeedRandom(5);
  int r = RandomFromOne(2);
  SeedRandom(5);
  ASSERT_TRUE(ApplyUnitType(1, true, false));
  EXPECT_EQ(+gUnit[1].SmokeRounds, r + 1 + 1);  // + 1 for q > 0

  // Class 3 has none, class 54 exactly one, whatever a refill gave.
  own_.Byte(L::kUnitClass, kRifleSquad, 3);
  own_.Byte(L::kUnitClass, kMortar, 54);
  ASSERT_TRUE(InstallOobImage(1, own_.bytes().data(), own_.bytes().size()));
  ASSERT_TRUE(ApplyUnitType(1, true, false));
  EXPECT_EQ(+gUnit[1].SmokeRounds, 0);
  ASSERT_TRUE(ApplyUnitType(0, false, false));
  EXPECT_EQ(+gUnit[0].SmokeRounds, 1);

  // A tank (class 13, armoured set V) gets smoke rounds only with a main-gun warhead above 3.
  own_.Byte(L::kWarheadSize, 7, 3);
  ASSERT_TRUE(InstallOobImage(1, own_.bytes().data(), own_.bytes().size()));
  MakeUnit(2, 1, kTank);
  std::uint64_t state = GetRandomState();
  ASSERT_TRUE(ApplyUnitType(2, true, false));
  EXPECT_EQ(+gUnit[2].SmokeRounds, 0);
  EXPECT_EQ(GetRandomState(), state);  // and no draw is made for it

  own_.Byte(L::kWarheadSize, 7, 4);
  ASSERT_TRUE(InstallOobImage(1, own_.bytes().data(), own_.bytes().size()));
  ResetUnitCaches();  // the weapon entry is not refilled while cached
  ASSERT_TRUE(InstallOobImage(1, own_.bytes().data(), own_.bytes().size()));
  MakeUnit(2, 1, kTank);
  SeedRandom(11);
  int d = RandomFromOne(3), e = RandomFromOne(3);
  SeedRandom(11);
  ASSERT_TRUE(ApplyUnitType(2, true, false));
  EXPECT_EQ(+gUnit[2].SmokeRounds, d + e + 3);
}

TEST_F(OobCache, AnEditedUnitInKeepModeKeepsRemovedWeaponsAndItsOwnIcons) {
  gScenario.ScenarioBattle = 1;
  MakeUnit(0, 1, kTank);
  ASSERT_TRUE(ApplyUnitType(0, true, true));
  UnitRec& u = gUnit[0];
  u.Changed = 1;
  u.WeaponCacheIndex[1] = -1;  // removed by hand
  u.Ammo[1][0] = 9;
  u.Icon = 77;
  u.WinterIcon = 0;
  u.Cost = 5;
  ASSERT_TRUE(ApplyUnitType(0, true, true));
  EXPECT_EQ(+u.WeaponCacheIndex[1], -1);
  EXPECT_GE(+u.WeaponCacheIndex[0], 0);
  EXPECT_EQ(+u.Icon, 77);
  EXPECT_EQ(+u.WinterIcon, 77);  // still 0 after the type (none): the normal icon
  EXPECT_EQ(+u.Cost, 5);

  u.Changed = 0;
  ASSERT_TRUE(ApplyUnitType(0, true, true));
  EXPECT_EQ(+u.Icon, 4321);
  EXPECT_GE(+u.WeaponCacheIndex[1], 0);
}

}  // namespace
