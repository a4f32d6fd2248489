// The computer's force purchase: whole OOB formations bought from the purchase list, a fixed set
// of opening purchases and then up to 600 passes of 34 steps, each with its own random rolls.
#include "game/ai/computer_purchase.hpp"

#include <algorithm>
#include <initializer_list>

#include "game/ai/computer_purchase_wrapper.hpp"
#include "game/ai/purchase_lists.hpp"
#include "game/data/globals.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/random.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/formation_purchase.hpp"
#include "game/forces/headquarters_purchase.hpp"
#include "game/forces/member_resolution.hpp"
#include "game/forces/purchase_state.hpp"
#include "game/mapgen/map_generator.hpp"

// Raised to 1 and lowered to 0 by the purchase steps through Flag. It is a global and not an
// argument, so a reader sees whatever the last Flag call left, and the order of Flag, Avail and
// Buy matters.
std::uint8_t gPicklistRoleFlag = 0;

namespace {

bool In(int n, std::initializer_list<int> set) {
  return std::find(set.begin(), set.end(), n) != set.end();
}

// The nation sets the purchase tests the enemy (or itself) against.
bool InX(int e) {
  // Against these enemies the opening air defence pick mostly becomes entry 8, and AirDefenceStep
  // stays shut once ad_weight_ reaches 2.
  return In(e, {17, 19, 22, 26, 41, 50, 55, 58, 63, 67, 68, 70, 72, 78, 88, 90});
}
// Against these enemies AirDefenceStep ends after one counted purchase.
bool InXPrime(int e) {
  return InX(e) || e == 8 || e == 75;
}
// Tested on the enemy in AirDefenceStep, but on the buyer's own nation in step 12 of Pass.
bool InY(int e) {
  return In(e, {17, 22, 26, 50, 58, 67, 70, 72, 78, 88, 90});
}
// Against these enemies AirDefenceStep throws away most of its picks.
bool InZ(int e) {
  return In(e, {8, 22, 26, 50, 58, 67, 70, 72, 75, 88});
}
bool InW(int e) {
  return In(e, {17, 22, 50, 58, 67, 70, 72, 88});
}
bool InV(int e) {
  return In(e, {22, 23, 50, 58, 67, 70, 72, 86, 88});
}
// Against these enemies AircraftStep replaces entry 113 with 111 or 112.
bool InU(int e) {
  return In(e, {22, 56, 58, 67, 70, 72, 88});
}
bool InT(int e) {
  return In(e, {17, 22, 23, 50, 57, 58, 60, 67, 70, 72, 88});
}
// Against these enemies the small main force of step 18 is bought on every pass, whatever the
// points or main_.
bool InS(int e) {
  return In(e, {22, 50, 58, 67, 70, 72, 88});
}
// Against these enemies the opening artillery purchase is open to any mission.
bool InA(int e) {
  return In(e, {17, 22, 26, 50, 58, 63, 67, 70, 72, 75, 76, 77, 88});
}

// A draw 0..n-1; a count that is not above 0 (a list value) gives 0 without a draw.
int Roll(std::int32_t n) {
  if (n <= 0) return 0;
  // Capped because the cast to 16 bits would turn a list value such as 40000 negative.
  return RandomBelow(static_cast<std::int16_t>(std::min<std::int32_t>(n, 32767)));
}
int Die(int n) {
  return RandomFromOne(static_cast<std::int16_t>(n));
}

// Buys the force of one side. Run calls Prepare once to set the budget and adjust the list, then
// OpeningPurchases once, then Pass until points, units or passes run out. The steps share the
// remaining points p_, the list and a set of counters that last across passes, so each step
// depends on what the earlier ones spent and counted.
class ComputerPurchase {
 public:
  ComputerPurchase(int side, int nation) : side_(side), n_(nation) {}
  void Run();

 private:
  // The entries mix formation numbers, point thresholds and percent chances: entry 2 is a
  // formation, 3 the points it needs and 4 its chance. A formation entry of 0 or less means there
  // is none.
  std::int32_t& L(int i) { return list_.Entry[i]; }
  // Returns a reference, so assigning to Air() changes the side's own air strike count and not a
  // copy.
  std::uint8_t& Air() { return AirStrikesLeft(side_); }
  void Refresh() { p_ = gAllowed - gSpent; }
  bool Avail(std::int32_t x) const {
    return x >= 1 && x <= 999 && IsOobFormationAvailable(x, side_);
  }
  // A formation number outside 1..999 is never passed on.
  bool Buy(std::int32_t x) {
    if (x < 1 || x > 999) return false;
    // Availability is not asked here; callers that need it test Avail first.
    ComputeOobFormationCost(x, side_);
    const bool bought = BuyOobFormation(side_, x);
    // Runs after a failed purchase too, so p_ follows gSpent either way.
    Refresh();
    return bought;
  }
  std::int32_t Cost(std::int32_t x) const {
    return x >= 1 && x <= 999 ? ComputeOobFormationCost(x, side_) : 0;
  }
  void Flag(int v) { gPicklistRoleFlag = static_cast<std::uint8_t>(v); }
  void MineBatch() {
    gMineBuy = static_cast<std::int16_t>(gMineBuy + 40);
    p_ -= 20;
  }
  // True on the first pass, because pass_ starts at 0.
  bool Even() const { return pass_ % 2 == 0; }
  // [1], then [2] and [5] each with its points, chance and availability tests.
  void PickMainWithAlternatives(std::int32_t& pick) {
    if (Avail(L(1))) pick = L(1);
    // Later choices win, so entry 5 can displace 2, and 2 can displace 1. With 900 points, L(3) at
    // 800 and L(4) at 30, rolls 0 to 29 take entry 2. The roll is drawn only when the points
    // suffice, and pick keeps its old value when nothing fits.
    if (p_ >= L(3) && Roll(100) < L(4) && L(2) > 0 && Avail(L(2))) pick = L(2);
    if (p_ >= L(6) && Roll(100) < L(7) && L(5) > 0 && Avail(L(5))) pick = L(5);
  }
  std::int32_t FirstAvailable(std::initializer_list<int> entries) {
    // The order of the arguments is the order of preference; the 0 returned at the end is refused
    // by Buy.
    for (int e : entries) {
      if (L(e) > 0 && Avail(L(e))) return L(e);
    }
    return 0;
  }
  std::int32_t BeachArtillery() {
    if (L(54) == 0) return L(90) > 0 ? L(90) : 0;
    // Entry 54 is the first of a run of L(55) consecutive formation numbers: 200 with a run of 3
    // gives 200, 201 or 202.
    if (L(55) < 1) return L(54);
    return L(54) + Roll(L(55));
  }

  void Prepare();
  void OpeningPurchases();
  void Pass();
  void MainForceStep();
  void AirSuperiority();
  void AirDefenceStep();
  void ArtilleryStep();
  void AircraftStep();
  void Group64Step();
  void Group81Step();
  void Group90Step();
  void Group127Step();
  void ArtilleryInSupport();
  void Group34Step();
  void LateAirDefence();

  // Must be 0 or 1, since 1 - side_ is used as the index of the enemy.
  int side_;
  int n_;
  // Mission of the buying side: 0 is Assault and 3 is Defend, as the steps of Pass label them.
  int m_ = 0;
  int enemy_mission_ = 0;
  int e_ = 0;
  int year_ = 0;
  // A copy, so the changes made in Prepare hold for this purchase only and leave the default list
  // alone.
  PicklistRec list_{};
  // Points left, held apart from gAllowed and gSpent; code that changes either must call Refresh.
  std::int32_t p_ = 0;
  bool heavy_ = false;
  // Whole thousands of the budget; it scales the mine cap and the limits of groups 81 and 34.
  std::int32_t k_ = 0;
  bool beach_ = false, river_ = false, built_up_ = false, no_air_ = false, frozen_ = false;
  // mine_cap_ bounds gMineBuy in the Defend steps, unit_cap_ ends Run, and below ad_limit_ the
  // first test of AirDefenceStep passes without a roll.
  int mine_cap_ = 100, unit_cap_ = 500, ad_limit_ = 1;
  // Set for a beach map or a small budget; it steers several groups to their cheaper branch.
  bool low_ = false;
  // Some counters rise only on a successful Buy and others on each attempt, so check the step
  // before relying on one. ad_weight_ also rises by 3 for each counted aircraft, which soon takes
  // it past ad_limit_.
  int pass_ = 0, main_ = 0, artillery_ = 0, extra_artillery_ = 0, air_sup_ = 0, ad_weight_ = 0;
  int aircraft_ = 0, defender_extra_ = 0, assault_extra_ = 0, beach_assault_ = 0;
  int g34_ = 0, g64_ = 0, g81_ = 0, g90_ = 0, g115_ = 0, g117_ = 0, g127_ = 0;
};

void ComputerPurchase::Prepare() {
  gArtySupportMode = 0;
  gArtySupportApplies = 0;
  list_ = DefaultPurchaseList();
  m_ = gScenario.SideMission[side_];
  enemy_mission_ = gScenario.SideMission[1 - side_];
  e_ = gScenario.SideNation[1 - side_];
  year_ = gScenario.BattleYear;
  BuyHeadquartersFormation(side_);
  CheckEnemyAirAbsent(side_);
  const int list_number =
      ReadPicklistDateTable(static_cast<std::int16_t>(n_), static_cast<std::int16_t>(e_));
  k_ = gAllowed / 1000;
  // With 5500 points and gMaxY at 130 this gives 100 + 50 + 10 + 10 = 170.
  mine_cap_ =
      100 + 10 * k_ + (gMaxY > 80 ? 10 : 0) + (gMaxY > 120 ? 10 : 0) + (gMaxY > 160 ? 10 : 0);
  // Zeroed after the headquarters purchase, so nothing that purchase added to gSpent is charged to
  // the budget.
  gSpent = 0;
  p_ = gAllowed;
  heavy_ = (gPref[pref::kAiTankHeavy] & 0xFF) != 0;
  const int air = Air();
  // The fewer air strikes the side has, the more air defence it may buy: 0 or 1 gives 4, 2 gives
  // 3, 3 gives 2, and more gives 1.
  ad_limit_ = air == 3 ? 2 : air == 2 ? 3 : air < 2 ? 4 : 1;
  // A true result overrides the limit just worked out from the air strikes.
  if (BuildPurchaseList(list_, side_, n_, e_, list_number)) ad_limit_ = 1;
  beach_ = gBeach == 1;
  river_ = gWideRiver == 1;
  built_up_ = gBuiltUpMap == 1;
  no_air_ = gNoEnemyAir == 1;
  frozen_ = IsRiverFrozen() != 0;
  if (gMaxY < 60 && mine_cap_ > 80 && Roll(99) > 50) mine_cap_ = 80;
  const bool differ = m_ != enemy_mission_;
  // L(53) is the percent chance of entries 49 and 51 in ArtilleryStep. It is cut to 0 for Assault,
  // and for mission 1 unless the enemy has mission 1 too, when it is halved.
  if (m_ == 1) L(53) = differ ? 0 : L(53) / 2;
  if (m_ == 0) L(53) = 0;
  if (m_ == 3) L(53) += 10;
  // The test for above 0 keeps a chance that was cut to 0 from coming back. On Defend, 50 becomes
  // 60, then 75 here, and the cap below makes it 70.
  if (gPref[pref::kAiTankHeavy] == 1 && L(53) > 0) L(53) += 15;
  L(53) = std::min<std::int32_t>(L(53), 70);
  if (m_ == 0 && (beach_ || river_)) {
    // An Assault over water gets a lower unit cap and, if entry 22 can be had, a better chance in
    // AirSuperiority; the beach also raises its purchase limit L(26) by 2.
    unit_cap_ = river_ ? 400 : 350;
    if (Air() != 0 && L(26) > 0 && L(22) > 0 && Avail(L(22))) {
      if (beach_) {
        L(25) += 35;
        L(26) += 2;
      } else {
        L(25) += 15;
      }
    }
  }
  // Without a beach, a budget under 400 is low for certain, 649 or more never is, and the roll
  // decides between them.
  low_ = beach_ || gAllowed < Roll(250) + 400;
  if (low_ && !heavy_) L(74) = std::min<std::int32_t>(L(74) / 2, 30);
  if (Air() != 0 && !heavy_) {
    // Clears the air strikes in about a third of purchases, and poor visibility before year 91
    // gives a second chance of that. ad_limit_ was set earlier and still reflects the old count.
    if (Roll(99) > 66) Air() = 0;
    if (gScenario.Visibility < 11 && year_ < 91 && Roll(99) > 66) Air() = 0;
  }
}

// Runs once, ahead of the passes. The main force bought here does not raise main_, so the first
// pass still sees main_ at 0.
void ComputerPurchase::OpeningPurchases() {
  const bool differ = m_ != enemy_mission_;
  // Main force.
  Flag(1);
  std::int32_t pick = 0;
  if (Avail(L(8))) pick = L(8);
  // The alternatives get about one chance in five for missions 0 and 1, and about one in two for
  // the others. If pick stays 0, Buy refuses it.
  if (p_ >= 1500 && (m_ < 2 ? Roll(99) > 80 : Roll(99) > 50)) PickMainWithAlternatives(pick);
  Buy(pick);
  Flag(0);
  // Group 90.
  if (L(90) > 0 && p_ > 900 && Avail(L(90))) {
    Buy(L(90));
    if (p_ > 6000 && m_ > 1) Buy(L(90));
  }
  // Air defence.
  if ((L(27) > 0 || L(28) > 0) && Roll(1400) + 600 < p_) {
    // Tests of the form Roll(a) + b < p_ soften a threshold: here 600 points never pass, 2000
    // always do, and the chance grows between.
    Flag(1);
    pick = 0;
    if (L(28) > 0 && Avail(L(28))) pick = L(28);
    if (L(27) > 0 && Avail(L(27))) pick = L(27);
    if (no_air_ && Roll(99) > 40) pick = 0;
    // Comes after the test for no enemy air, so it can put entry 8 where that test had cleared the
    // pick.
    if (InX(e_) && Roll(99) > 10 && p_ < 6000) pick = L(8);
    if (pick > 0 && Avail(pick)) Buy(pick);
    Flag(0);
  }
  if (p_ > 10000 && Roll(99) > 45 && L(64) > 0) {
    // Bought only if more than 8000 points would remain afterwards.
    if (p_ - Cost(L(64)) > 8000) Buy(L(64));
  }
  // Artillery.
  if ((m_ == 0 || (m_ == 1 && differ) || InA(e_)) && p_ > 4500) {
    pick = 0;
    if (L(37) > 0 && Roll(250) + 600 < p_) pick = L(37);
    if (beach_ && m_ == 0) pick = BeachArtillery();
    if (pick > 0) {
      // Both support globals must be set before Buy and cleared after it, or they would still be
      // set during the later purchases.
      if (!beach_) {
        gArtySupportMode = 2;
        gArtySupportApplies = 1;
      }
      Buy(pick);
      ++artillery_;
      gArtySupportMode = 0;
      gArtySupportApplies = 0;
    }
  }
}

// Buys a main force formation, plus extras on built-up maps or with the heavy preference. At most
// two rounds run, because the repeat test needs main_ to be exactly 1 and each completed round
// raises it.
void ComputerPurchase::MainForceStep() {
  for (;;) {
    std::int32_t pick = 0;
    // Entries 9, 10, 13 and 16 come into play only once some main force is counted; missions 2 and
    // 3 must have counted more than 2.
    if ((m_ < 2 || main_ > 2) && p_ > 349 && main_ != 0) {
      if (Roll(500) + 250 < p_ && !low_) {
        if (Avail(L(16))) pick = L(16);
        if (Roll(400) + L(9) < p_ && (!heavy_ || Roll(99) > 33)) {
          if (Avail(L(9))) pick = L(9);
          if (p_ >= L(11) && Roll(100) < L(12) && L(10) > 0 && Avail(L(10))) pick = L(10);
          if (p_ >= L(14) && Roll(100) < L(15) && L(13) > 0 && Avail(L(13))) pick = L(13);
        }
        // A fallback that ignores the point thresholds and chances of entries 10 and 13.
        if (pick == 0) pick = FirstAvailable({9, 10, 13});
      } else {
        if (Roll(99) > 33) Flag(1);
        if (p_ < 151) {
          if (Avail(L(8))) pick = L(8);
        } else {
          PickMainWithAlternatives(pick);
          if (pick == 0) pick = FirstAvailable({1, 2, 5});
        }
      }
    } else {
      Flag(1);
      if (p_ < 351 || !Avail(L(1))) {
        if (Avail(L(8))) pick = L(8);
      } else {
        PickMainWithAlternatives(pick);
        if (pick == 0) pick = FirstAvailable({1, 2, 5});
      }
    }
    // Lowered before Buy, so in this step the raised flag covers only the choosing of the pick.
    Flag(0);
    // Leaves without raising main_; Pass still adds one for the visit.
    if (pick <= 0 || !Avail(pick)) return;
    Buy(pick);
    if (built_up_ && Die(3) == 1 && Roll(200) + 100 < p_ && main_ < 3) {
      Flag(1);
      if (Avail(L(1))) Buy(L(1));
      Flag(0);
    }
    ++main_;
    if (heavy_ && Roll(500) + L(65) < p_ && Die(3) > 1 && main_ < 3 && !built_up_) {
      pick = 0;
      if (L(59) > 0 && Avail(L(59))) pick = L(59);
      if (p_ >= L(62) && L(61) > 0 && Avail(L(61)) && Roll(99) < L(63)) pick = L(61);
      // Entry 64 displaces 59 or 61, and may itself be displaced by 66 and then by 69.
      if (L(64) > 0 && Avail(L(64)) && Roll(250) + L(65) <= p_) {
        pick = L(64);
        if (L(66) > 0 && Avail(L(66)) && p_ >= L(67) && Roll(99) < 55) pick = L(66);
        if (L(69) > 0 && Avail(L(69)) && p_ >= L(70) && Roll(99) < 20) pick = L(69);
      }
      if (pick > 0 && Avail(pick)) Buy(pick);
    }
    // A second round needs 7001 points and a roll passed about 28 times in 99, or 1001 points on
    // missions 2 and 3.
    if (!(main_ == 1 && ((p_ >= 7001 && Roll(99) >= 71) || (p_ >= 1001 && m_ >= 2)))) return;
  }
}

void ComputerPurchase::AirSuperiority() {
  // The order matters for the random sequence: the roll against L(25) is drawn only when the air,
  // count and point tests have passed.
  if (!(Air() > 2 && air_sup_ < L(26) && p_ >= L(24) && Roll(100) < L(25) && main_ < 4 &&
        L(22) > 0 && Avail(L(22)))) {
    return;
  }
  for (int round = 0; round < 2; ++round) {
    std::int32_t pick = L(22);
    if (p_ > 3 * L(24) && L(23) > 0 && Avail(L(23))) pick = L(23);
    // Missions 2 and 3 give up here about two times in three.
    if (m_ > 1 && Roll(99) > 33) pick = 0;
    if (pick == 0) return;
    Buy(pick);
    ++air_sup_;
    // Entry 22 is followed by a main force formation, the cheaper entry 8 when 500 points or fewer
    // remain; entry 23 comes alone.
    if (pick != L(23)) {
      const std::int32_t escort = p_ > 500 ? L(1) : L(8);
      if (escort > 0) Buy(escort);
    }
    // The second round is only for missions 0 and 1 on a river or beach map.
    if (!(m_ <= 1 && (river_ || beach_) && p_ >= 3001 && Roll(99) >= 34)) return;
  }
}

void ComputerPurchase::AirDefenceStep() {
  // The five tests are gates that must all let the step through. Once ad_weight_ reaches the
  // limit, only a 15 percent roll passes this first one.
  if (!(ad_weight_ < ad_limit_ || Roll(100) < 15)) return;
  if (!Even()) return;
  if (!(Air() < 2 || ad_weight_ < 2 || pass_ < 1)) return;
  if (!(!no_air_ || Roll(99) < 41)) return;
  if (!(!InX(e_) || ad_weight_ < 2)) return;
  // Set when the loop repeats; it then blocks entry 31 and forces entry 27 where the list has one.
  bool mark = false;
  std::int32_t pick = 0;
  for (;;) {
    pick = 0;
    Flag(1);
    if (L(27) > 0 && Roll(300) + 200 < p_) {
      pick = L(27);
      if (p_ > 500 && L(28) > 0 && Roll(99) < 45) pick = L(28);
    }
    if ((L(29) > 0 || L(31) > 0) && p_ > 500 && Roll(99) > 40) {
      if (L(29) > 0) {
        pick = L(29);
        if (p_ > 2500 && L(30) > 0 && Roll(99) < 40 && g64_ > 2) {
          if (year_ < 81 || p_ > 3999) pick = L(30);
        }
        // On passes 0 and 2 this buys at once and the pick goes on to the purchase below, so two
        // formations may be bought while ad_weight_ counts one.
        if (pass_ < 4 && Even() && p_ > 1500) Buy(pick);
      }
      if (L(31) > 0 && p_ > 1500 && (Roll(99) < 50 || ad_weight_ == 0) && !mark) {
        pick = L(31);
        if (p_ > 5000 && L(32) > 0 && Roll(99) < 40 && g64_ > 2 && p_ < Cost(L(31)) &&
            Roll(99) > 66) {
          pick = L(32);
        }
      }
    }
    if (pick == 0 && p_ > 350 && L(27) > 0) pick = L(27);
    if (pick == 0 && p_ > 250 && L(28) > 0) pick = L(28);
    if (mark && L(27) > 0) pick = L(27);
    if (InZ(e_) || (e_ == 17 && year_ > 100)) {
      // Drops the pick about four times in five, but spares entries 29 and 30 while ad_weight_ is
      // under 2.
      if (!((pick == L(30) || pick == L(29)) && ad_weight_ < 2) && Roll(99) > 20) pick = 0;
      if (e_ == 17 && year_ > 100 && L(27) > 0 && pick > 0 && pick != L(27)) pick = L(27);
    }
    if (pick <= 0) {
      pick = 0;
      break;
    }
    Flag(1);
    const bool bought = Buy(pick);
    ++ad_weight_;
    if (InXPrime(e_)) {
      Flag(0);
      pick = 0;
      break;
    }
    // Buying again repeats only while purchases go through: once the side's tables are full the
    // points stay where they are and the loop would never end.
    bool again = false;
    // Only nations 11 and 23 may repeat: through pass 5 with points above a draw from 5000 to
    // 9999, or against three enemies with a draw from 2500 to 7499 while ad_weight_ is at most 2.
    if (bought && (n_ == 11 || n_ == 23)) {
      if (p_ > Roll(5000) + 5000 && pass_ <= 5) {
        again = true;
      } else if (p_ > Roll(5000) + 2500 && In(e_, {4, 12, 13}) && ad_weight_ <= 2) {
        again = true;
      }
    }
    if (!again) {
      Flag(0);
      break;
    }
    mark = true;
  }
  if (ad_weight_ > 0 && Roll(1000) + 2000 < p_ && L(33) > 0 && Roll(99) > 75) {
    // On a beach Assault the last pick is bought again in place of entry 33.
    if (beach_ && m_ == 0) {
      if (pick > 0) {
        Buy(pick);
        ++ad_weight_;
      }
    } else {
      pick = L(33);
      if (InY(e_) && Roll(99) < 80) pick = 0;
      if (pick > 0) {
        Buy(pick);
        ++ad_weight_;
      }
    }
  }
  Flag(0);
}

void ComputerPurchase::ArtilleryStep() {
  const bool differ = m_ != enemy_mission_;
  bool entered = m_ == 0 || m_ == 3;
  // Missions other than Assault and Defend come in by the L(36) roll, or with fewer than 2
  // artillery purchases and enough points.
  if (!entered) entered = Roll(100) < L(36) || (artillery_ < 2 && Roll(500) + 1000 < p_);
  if (!entered) return;
  if (!((differ && (!heavy_ || m_ == 0) && m_ != 2 && p_ > 749) || artillery_ < 3 ||
        Roll(99) < 51)) {
    return;
  }
  bool mark = false;
  for (;;) {
    // Each block below may overwrite the pick of the one before, so the last that passes decides.
    // Changing their order would change what is bought.
    std::int32_t pick = 0;
    if (L(37) > 0 && Roll(250) + 600 < p_) {
      pick = L(37);
      // Assault looks at the alternative without a die roll; other missions must first throw a 1.
      // The blocks below use the same form with Die(4).
      if (!(m_ != 0 && Die(3) != 1)) {
        if (p_ > L(39) && L(38) > 0 && Roll(99) < 40 && artillery_ > 2) pick = L(38);
      }
    }
    if (L(40) > 0 && Roll(500) + 1000 < p_ && Roll(99) < 40) {
      pick = L(40);
      if (!(m_ != 0 && Die(4) != 1)) {
        if (p_ > L(42) && L(41) > 0 && Roll(99) < 40) pick = L(41);
      }
    }
    if (L(43) > 0 && Roll(500) + 1300 < p_ && Roll(99) < 20 && m_ != 1 && artillery_ > 3) {
      pick = L(43);
      if (!(m_ != 0 && Die(4) != 1)) {
        if (p_ > L(45) && L(44) > 0 && Roll(99) < 40) pick = L(44);
      }
    }
    if (L(46) > 0 && Roll(500) + 1800 < p_ && Roll(99) < 30 && artillery_ > 1) {
      pick = L(46);
      if (!(m_ != 0 && Die(4) != 1)) {
        if (p_ > L(48) && L(47) > 0 && Roll(99) < 40) pick = L(47);
      }
    }
    if (L(56) > 0 && p_ > L(57) && Roll(100) < L(58) && extra_artillery_ < 4) pick = L(56);
    // If Prepare cut L(53) to 0, entries 49 and 51 are out of reach here.
    if ((L(49) > 0 || L(51) > 0) && L(53) > 0 && extra_artillery_ < 3 && Roll(100) < L(53)) {
      if (L(49) > 0 && p_ > L(50)) pick = L(49);
      if (L(51) > 0 && p_ > L(52)) pick = L(51);
      if (pick == L(51) && L(49) > 0 && p_ > L(50) && Roll(99) < 40) pick = L(49);
    }
    // The heavy preference discards about a third of the ordinary artillery picks, but spares
    // entries 49, 51 and 56 and river or beach maps.
    if (heavy_ && Roll(99) > 66 && pick != L(56) && pick != L(51) && pick != L(49) && !river_ &&
        !beach_) {
      pick = 0;
    }
    // Replaces whatever was chosen above, even with 0.
    if (beach_ && m_ == 0) pick = BeachArtillery();
    if (pick > 0 && Buy(pick)) {
      ++artillery_;
      if (pick == L(56) || pick == L(49) || pick == L(51)) ++extra_artillery_;
    }
    if (artillery_ >= 1 && artillery_ <= 3 && Roll(200) + 200 < p_ &&
        (Roll(100) < L(110) || artillery_ == 1)) {
      pick = L(108);
      if (L(109) > 0 && Die(4) == 1) pick = L(109);
      // Drops about nine picks in ten, so this extra purchase is rare even when the tests above
      // pass.
      if (Roll(99) > 10) pick = 0;
      if (pick > 0) Buy(pick);
    }
    if (m_ == 0 && p_ > 1600 && !mark && artillery_ < 4) {
      mark = true;
      // Taking the mark back on passes 0 and 1 permits further rounds, which end when artillery_
      // reaches 4, points run short or this roll fails.
      if (p_ > 3500 && Roll(99) > 66 && pass_ < 2) mark = false;
      continue;
    }
    if (m_ == 1 && p_ >= 2601 && !mark && pass_ == 0 && !(m_ == 1 && enemy_mission_ == 1)) {
      mark = true;
      continue;
    }
    return;
  }
}

void ComputerPurchase::AircraftStep() {
  bool mark = false;
  while (Air() != 0) {
    // At 750 points or fewer the step always ends; at 1250 or more it always goes on.
    if (p_ <= Roll(500) + 750) return;
    std::int32_t pick = 0;
    if (aircraft_ == 0 && L(113) > 0 && !mark && Roll(99) < 33 && Roll(3000) + 1750 < p_ &&
        Air() >= 4) {
      pick = L(113);
      if (InU(e_)) {
        pick = L(111);
        if (L(112) > 0 && Roll(99) > 25) pick = L(112);
      }
    } else {
      if (L(111) < 1 || p_ <= Roll(1000) + 2000) {
        if (L(112) > 0 && Roll(1000) + 1750 < p_) pick = L(112);
      } else {
        pick = L(111);
        const int r = Roll(100);
        if (r < L(114) && aircraft_ > 0 && L(112) > 0) {
          // Reached when 3, 6, 9 and so on aircraft are already counted, which mixes entry 112 in
          // among the 111 purchases.
          pick = L(112);
        } else if (aircraft_ % 3 == 0 && L(112) > 0 && Roll(99) > 20 && aircraft_ > 0 &&
                   year_ > 65) {
          pick = L(112);
        }
      }
      if (pick != L(112) && L(112) > 0 && year_ > 70) {
        // Visibility of 10 or less always passes the first test, and 20 or more never does.
        if (gScenario.Visibility <= Roll(10) + 10 && Roll(99) > 40) pick = L(112);
      }
      if (pick != L(112) && L(112) > 0 && year_ > 70 && built_up_) {
        if (Roll(100) < L(114) || Roll(99) >= 81) pick = L(112);
      }
      if (InT(e_)) {
        if (L(112) > 0 && year_ > 67 && Roll(99) > 66) pick = L(112);
        if (e_ == 17 && year_ > 100 && Roll(99) > 40) pick = L(112);
      }
    }
    if (pick > 0 && Buy(pick)) {
      ad_weight_ += 3;
      ++aircraft_;
    }
    if (Air() > 4 && Roll(2500) + 6000 <= p_ && gScenario.Visibility > 19 && !mark &&
        Roll(99) < 33) {
      // Picks the leader of a group of four that is bought with three of entry 111. The counters
      // rise by the full group, 12 for ad_weight_, without checking the results of Buy.
      std::int32_t lead = L(113) < 1 ? L(111) : L(113);
      if (InU(e_)) {
        lead = L(111);
        if (L(112) > 0 && Roll(99) > 25) lead = L(112);
      }
      for (std::int32_t x : {lead, L(111), L(111), L(111)}) {
        Buy(x);
        ad_weight_ += 3;
        ++aircraft_;
      }
      mark = true;
    }
    // Repeats once at most; a bought group of four has already set mark and ends the step.
    if (!mark && Air() != 0 && ((p_ >= 1501 && Roll(99) >= 34) || p_ >= 2501)) {
      mark = true;
      continue;
    }
    return;
  }
}

void ComputerPurchase::Group64Step() {
  if (!(Roll(200) + L(60) <= p_)) return;
  bool mark = false;
  for (;;) {
    // Fewer points than L(65) are accepted from 6001 upwards.
    if (L(64) < 1 || (p_ < L(65) && p_ < 6001)) return;
    std::int32_t pick = L(64);
    if (L(66) > 0 && p_ >= L(67) && Roll(99) < L(68)) pick = L(66);
    if (L(69) > 0 && p_ >= L(70) && Roll(99) < L(71)) pick = L(69);
    // On built-up maps entry 72 also needs more than twice its points and a roll passed about one
    // time in five.
    if (L(72) > 0 && p_ >= L(73) && Roll(100) < L(74) && p_ > 2500 &&
        (!built_up_ || (Roll(99) < 21 && 2 * L(73) < p_))) {
      pick = L(72);
      if (L(75) > 0 && p_ >= L(76) && Roll(99) < L(77)) pick = L(75);
      if (L(78) > 0 && p_ >= L(79) && Roll(99) < L(80)) pick = L(78);
    }
    if (pick <= 0) return;
    Buy(pick);
    // Counts the attempt whatever Buy returned; the river step of Pass waits for this count to
    // exceed 2.
    ++g64_;
    if (river_ && m_ < 2 && !frozen_) {
      // Adds a crossing formation to each group 64 purchase while the river is open.
      std::int32_t crossing = L(88);
      if (p_ > 1500 && Die(3) > 1 && L(89) > 0) crossing = L(89);
      Buy(crossing);
    }
    if (heavy_ && p_ > L(65) && Die(3) > 1 && !mark) {
      mark = true;
      continue;
    }
    // Without the heavy repeat, a second round needs a count of 2 or 3 and enough points: with
    // L(65) at 800, 2 * 800 + 1250 = 2850 will do. mark keeps the step to two rounds.
    if (L(64) < 1 || (p_ < 2 * L(65) + 1250 && p_ < 3751) || g64_ > 3 || g64_ < 2 ||
        Roll(99) < 34 || mark) {
      return;
    }
    mark = true;
  }
}

void ComputerPurchase::Group81Step() {
  // With 5000 points k_ is 5, so the limit is drawn from 6 to 11. The step runs on every third
  // pass, or with the heavy preference on others while the count is under 2.
  if (!(g81_ < Roll(6) + k_ + 1 && (pass_ % 3 == 0 || (heavy_ && g81_ < 2 && Roll(99) > 66)) &&
        Roll(750) < p_)) {
    return;
  }
  bool mark = false;
  for (;;) {
    if (m_ > 1) Flag(1);
    std::int32_t pick = 0;
    // A low budget usually goes straight to the second choice, entries 35 and 87.
    const bool first = !low_ || Die(3) < 2;
    bool second = !first;
    if (first) {
      if (p_ < 1500 || (built_up_ && Roll(99) > 25)) {
        second = true;
      } else {
        pick = L(81);
        if (L(82) > 0 && Roll(99) < L(83)) pick = L(82);
        if (g81_ < 2 && p_ >= L(85) && L(84) > 0 && Roll(99) < L(86) && m_ > 1 && !built_up_) {
          pick = L(84);
        }
      }
    }
    if (second) {
      pick = L(35);
      if (Die(3) > 2 && p_ > 200 && L(87) > 0) pick = L(87);
    }
    if (pick <= 0 && L(34) > 0 && p_ > 250 && Roll(99) > 50) pick = L(34);
    // Only a successful purchase counts toward the limit.
    if (pick > 0 && Buy(pick)) ++g81_;
    if (heavy_ && p_ > Roll(2000) + 1000 && !mark && Die(3) == 1) {
      mark = true;
      continue;
    }
    // The flag stays up through a repeat and is lowered only on leaving.
    Flag(0);
    return;
  }
}

void ComputerPurchase::Group90Step() {
  // The limit is drawn anew each time, so the step gets rarer as g90_ grows: at 0 only a draw of 0
  // stops it, at 10 only an 11 lets it in.
  if (g90_ < Roll(12) && (m_ > 0 || Roll(100) > 50) && pass_ % 3 == 0 && p_ > 75) {
    std::int32_t pick = L(90);
    // Entry 90 stays the pick unless one of the two choice blocks below finds something to replace
    // it.
    bool choice_b = false, choice_c = false;
    if (!low_ && p_ > 499) {
      if (Roll(99) > 50 || g90_ < 2) {
        choice_c = true;
      } else if (L(100) < 1 || p_ < L(101)) {
        choice_b = true;
      } else if (Roll(99) < 61) {
        choice_b = true;
      } else {
        pick = L(100);
        if (L(102) > 0 && Roll(100) < L(103)) pick = L(102);
      }
    } else {
      choice_c = true;
    }
    if (choice_b) {
      if (L(94) < 1 || p_ < 501) {
        if (L(98) > 0 && p_ > 400 && Die(3) == 1) {
          pick = L(98);
          if (p_ > 1500 && L(99) > 0 && Die(3) == 1 && artillery_ < 4) pick = L(99);
        }
      } else {
        pick = L(94);
        if (L(96) > 0 && Die(3) == 1) pick = L(96);
        if (p_ > 1000 && g90_ < 2 && Die(3) == 1 && L(95) > 0) {
          pick = L(95);
          if (L(97) > 0 && Die(2) == 1) pick = L(97);
        }
      }
    }
    if (choice_c) {
      // These tests run in turn and a later one overwrites an earlier pick, so more points open
      // more entries.
      if (p_ > 200 && Die(2) == 1 && L(92) > 0) pick = L(92);
      if (p_ > 600 && Roll(99) > 75 && L(98) > 0) pick = L(98);
      if (p_ > 800 && Die(4) == 1 && g90_ < 3) {
        if (L(91) > 0 && Roll(99) > 40) pick = L(91);
        if (L(93) > 0 && Roll(99) > 60) pick = L(93);
        if (L(99) > 0 && Roll(99) > 70) pick = L(99);
      }
    }
    if (heavy_ && Roll(99) > 66 && !river_ && !beach_) pick = 0;
    if (pick > 0) Buy(pick);
    // Counts attempts, even when the pick was dropped.
    ++g90_;
  }
  // Because attempts are counted above, this runs only if the block has not yet been entered.
  if (g90_ < 1 && p_ > 250 && L(90) > 0) {
    Buy(L(90));
    ++g90_;
  }
}

void ComputerPurchase::Group127Step() {
  if (!(m_ < 2 && !beach_ && !river_ && g127_ < L(139) && Even())) return;
  std::int32_t pick = 0;
  if (!low_) {
    if (L(129) <= p_) {
      pick = L(127);
      if (Roll(99) > 66 && L(128) > 0) pick = L(128);
    }
    if (L(132) <= p_ && g127_ < 2 && L(130) > 0) {
      pick = L(130);
      // Entry 131 is taken unchecked here; a 0 is caught by the test before Buy.
      if (Roll(99) < 66) pick = L(131);
      if (L(135) > 0 && L(136) <= p_ && Air() > L(137) && Roll(99) > 50 && L(138) <= Air()) {
        pick = L(135);
      }
    }
  } else {
    // The low budget branch picks entry 133 with the flag raised, and lowers it when 134 takes its
    // place.
    Flag(1);
    pick = L(133);
    if (p_ > 500 && L(134) > 0 && Roll(99) > 60) {
      Flag(0);
      pick = L(134);
    }
  }
  if (pick > 0) Buy(pick);
  ++g127_;
  Flag(0);
}

void ComputerPurchase::ArtilleryInSupport() {
  const bool differ = m_ != enemy_mission_;
  // Returns before the support globals are touched, so there is nothing to reset on this path.
  if (!((m_ == 0 || (m_ == 1 && differ)) && p_ > 1000)) return;
  gArtySupportApplies = 1;
  if (In(n_, {1, 2, 3, 10, 11, 14, 17, 19, 23, 36, 37, 38, 39, 40, 41})) {
    // For the listed nations the mode is 2 without a roll; for others it is 1 or 2 with nearly
    // even chances.
    gArtySupportMode = 2;
  } else {
    gArtySupportMode = Roll(99) > 50 ? 2 : 1;
  }
  std::int32_t pick = 0;
  if (L(37) > 0 && Roll(99) > 50) pick = L(37);
  // A second try for Assault, which lifts the chance of entry 37 from about one half to about
  // three quarters.
  if (m_ == 0 && pick == 0 && Roll(99) > 50) pick = L(37);
  if (beach_) pick = L(55) < 1 ? L(54) : L(54) + Roll(L(55));
  if (pick > 0) {
    Buy(pick);
    ++artillery_;
    if (m_ == 1 && p_ > 2000 && Roll(99) > 66) Buy(pick);
    if (m_ == 0) {
      if (p_ > 1000 && Roll(99) > 50) Buy(pick);
      if (p_ > 1000 && Roll(99) > 50) Buy(pick);
    }
  }
  // Only on the first pass of an Assault: up to three of the same formation, with points tested
  // again before each repeat.
  if (p_ > 2500 && pass_ < 1 && m_ == 0) {
    gArtySupportMode = 2;
    gArtySupportApplies = 1;
    pick = 0;
    if (L(37) > 0) pick = L(37);
    if (L(40) > 0 && Roll(99) > 30) pick = L(40);
    if (beach_) pick = L(55) < 1 ? L(54) : L(54) + Roll(L(55));
    if (pick > 0) {
      Buy(pick);
      if (p_ > 1500) Buy(pick);
      if (p_ > 1500) Buy(pick);
    }
    if (!beach_ && p_ > 2500 && pass_ < 2 && L(46) > 0 && Roll(99) > 50) {
      gArtySupportMode = 2;
      gArtySupportApplies = 1;
      Buy(L(46));
    }
  }
  // Must run at the end, or the purchases of later steps would be made with these values still
  // set.
  gArtySupportMode = 0;
  gArtySupportApplies = 0;
}

void ComputerPurchase::Group34Step() {
  // With 3000 points the draw is 0 to 5, so at most 5 attempts are counted, and the last of them
  // needs a 5.
  if (!(g34_ < Roll(k_ + 3) && g34_ < k_ + 4 && (Even() || low_ || heavy_))) return;
  Flag(1);
  std::int32_t pick = 0;
  if (L(34) > 0) pick = L(34);
  if (L(35) > 0 && Roll(100) + 100 < p_) pick = L(35);
  // The year works as a percent chance: in year 75 rolls 0 to 74 pass, and from 100 on every roll
  // does.
  if (L(35) > 0 && Roll(100) < year_ && Roll(400) + 100 < p_) pick = L(35);
  if (L(87) >= 1 || (L(35) > 0 && Roll(200) + 400 < p_)) {
    if (Roll(99) > 20) pick = L(35);
    if (L(87) > 0 && p_ > 250 && Die(3) == 1) pick = L(87);
  }
  if (InV(e_) || (e_ == 17 && year_ > 103)) {
    // Against these enemies entries 35 and 87 are mostly swapped for 34 or dropped.
    if (pick > 0 && (pick == L(87) || pick == L(35)) && Roll(99) > 20) {
      pick = 0;
      if (L(34) > 0 && Roll(99) > 40) pick = L(34);
    }
  }
  // Cancels the purchase against these enemies, though the attempt is still counted below.
  if (e_ == 22 || e_ == 72 || (e_ == 17 && year_ > 100)) pick = 0;
  if (pick > 0) Buy(pick);
  ++g34_;
  Flag(0);
}

void ComputerPurchase::LateAirDefence() {
  if (!((L(27) > 0 || L(28) > 0) && Roll(1000) + 500 < p_ && pass_ < 2)) return;
  Flag(1);
  std::int32_t pick = 0;
  if (L(28) > 0) pick = L(28);
  if (L(27) > 0) pick = L(27);
  if (no_air_ && Roll(99) > 40) pick = 0;
  // Drops the pick in 39 of 90 draws, and with more than 2500 points may take entry 61 in its
  // place.
  if (Roll(90) > 50) {
    pick = 0;
    if (p_ > 2500 && Roll(99) > 50 && L(61) > 0) pick = L(61);
  }
  if (InW(e_)) {
    if (Roll(99) > 20 || e_ == 22 || e_ == 72) pick = 0;
    if (e_ == 17 && year_ > 100 && Roll(500) + 2250 < p_ && L(16) > 0 && m_ < 2) {
      // Entry 16 replaces the air defence pick, so the flag is lowered before it is bought.
      Flag(0);
      pick = L(16);
    }
  }
  if (pick > 0) Buy(pick);
  Flag(0);
}

// One round of all steps in a fixed order. Each step sees the points and counters left by those
// before it, so moving a step changes both what can be afforded and which random draws it gets.
void ComputerPurchase::Pass() {
  const bool differ = m_ != enemy_mission_;
  std::int32_t pick = 0;
  // 1. No enemy air.
  if (no_air_ && p_ > 40 && Roll(99) > 40) {
    pick = L(18);
    if (Roll(99) > 20) {
      pick = L(8);
      if (Roll(99) > 40 && p_ > 600 && L(59) > 0) {
        pick = L(59);
        if (L(64) > 0 && p_ > 1500 && Roll(99) > 60) {
          pick = L(64);
          if (L(66) > 0 && Roll(99) > 50) pick = L(66);
        }
      }
    }
    if (pick > 0) Buy(pick);
  }
  // 2. Defend mines.
  if (p_ > 60 && m_ == 3 && gMineBuy < mine_cap_ && Roll(99) < 50) {
    if (gMineBuy < 61 || Roll(99) < 30) MineBatch();
  }
  // 3. Assault formation.
  if (p_ > 150 && m_ == 0 && (Roll(99) > 33 || main_ < 2) && L(18) > 0) {
    Flag(0);
    Buy(L(18));
    Flag(1);
  }
  // 4. Defend.
  if (m_ == 3) {
    if (river_) {
      MineBatch();
    } else if (beach_ && gMaxY > 55 && gMineBuy < 101 && p_ > 2499 && Roll(99) < 60) {
      MineBatch();
    }
    if (gMineBuy < 80 && p_ > 50) MineBatch();
    Flag(1);
    pick = 0;
    if (p_ < 251) {
      if (Avail(L(8))) pick = L(8);
    } else {
      PickMainWithAlternatives(pick);
    }
    if (pick > 0 && Avail(pick)) Buy(pick);
    Flag(0);
  }
  // 5. Defend mines by map size.
  if (m_ == 3) {
    // Each test looks at the count before a batch of 40 is added, so the cap can be passed: with a
    // cap of 170 and a count of 160, the result is 200.
    if (gMineBuy < mine_cap_ && p_ > 999 && gMaxY > 79 && Roll(99) < 70) MineBatch();
    if (gMineBuy < mine_cap_ && p_ > 999 && gMaxY > 119 && Roll(99) < 70) MineBatch();
    if (gMineBuy < mine_cap_ && p_ > 4999 && gMaxY > 98 && Roll(99) < 50) MineBatch();
    if (gMineBuy < mine_cap_ && p_ > 9999 && gMaxY > 79 && Roll(99) < 50) MineBatch();
  }
  // 6. First group 59 or 64.
  if (main_ < 1 && ((Roll(200) + L(60) <= p_ && p_ > 1500) || p_ > 3000)) {
    pick = 0;
    if (L(59) > 0 && Avail(L(59))) {
      pick = L(59);
      if (p_ >= L(62) && L(61) > 0 && Avail(L(61)) && Roll(99) < L(63)) pick = L(61);
    }
    if (L(64) > 0 && Avail(L(64)) && Roll(L(65)) + L(65) + 1500 < p_ && Roll(99) > 70) {
      pick = L(64);
      if (L(66) > 0 && Avail(L(66)) && p_ >= L(67) && Roll(99) > 50) pick = L(66);
      if (L(69) > 0 && Avail(L(69)) && p_ >= L(70) && Roll(99) > 50) pick = L(69);
    }
    // On a beach Assault entry 59 gives way to 64.
    if (m_ == 0 && beach_ && pick == L(59)) pick = L(64);
    if (pick > 0 && Avail(pick)) Buy(pick);
  }
  // 7 to 9. Main force, air superiority, mission extra.
  if (main_ == 0 || Roll(100) < 60 || main_ > L(0)) {
    MainForceStep();
    AirSuperiority();
    pick = 0;
    if (m_ == 0 && main_ < 6 && p_ > 300) pick = L(18);
    if (m_ == 3 && main_ > 2 && p_ > 1000) pick = L(17);
    if (m_ == 3 && p_ < 1000 && pick == 0) pick = L(8);
    if (pick > 0 && Avail(pick)) Buy(pick);
    // Added on top of what MainForceStep counted, so one visit raises main_ by 1 to 3. Limits on
    // main_ elsewhere therefore count more than formations.
    ++main_;
  }
  // 10. Defender extra.
  if (m_ >= 2 && defender_extra_ < main_ / 2 && p_ > 300 && Roll(99) > 33) {
    // One such purchase is allowed for each two counts of main_.
    pick = L(140);
    if (L(141) > 0 && p_ > 750 && Roll(99) > 66) pick = L(141);
    if (pick > 0 && Buy(pick)) ++defender_extra_;
  }
  AirDefenceStep();
  // 12. Second air defence.
  if (L(29) > 0 && p_ > 2000 && Air() < 2 && pass_ < 2) {
    pick = L(29);
    if (InY(n_)) pick = L(28);
    if (no_air_ && Roll(99) > 40) pick = 0;
    // Placed last, so against these enemies entry 8 is bought even if the pick had been cleared
    // for lack of enemy air.
    if (InXPrime(e_)) pick = L(8);
    if (pick > 0) Buy(pick);
    ++ad_weight_;
  }
  // 13. Group 117.
  if (Roll(350) < p_ && (Even() || g64_ == 0) && L(121) <= p_ &&
      (Roll(100) < L(122) || g117_ < 2 || heavy_) && L(117) > 0 && g117_ < L(126)) {
    pick = L(117);
    if (low_ && Roll(99) >= 41 && L(120) > 0) {
      pick = L(120);
    } else {
      // Each alternative has its own chance and a later success replaces an earlier one, so 120
      // outranks 119 and 118.
      if (L(118) > 0 && Roll(100) < L(123)) pick = L(118);
      if (L(119) > 0 && Roll(100) < L(124)) pick = L(119);
      if (L(120) > 0 && Roll(100) < L(125)) pick = L(120);
    }
    Buy(pick);
    ++g117_;
  }
  Group34Step();
  LateAirDefence();
  ArtilleryStep();
  AircraftStep();
  // 18. Small main force.
  bool small = false;
  // With under 101 points or more than 2 counted in main_, only the enemy's nation can trigger
  // this purchase.
  if (p_ < 101 || main_ > 2) {
    small = InS(e_);
  } else {
    small = built_up_ || (Roll(99) >= 21 && p_ <= 1999) || InS(e_);
  }
  if (small) {
    Flag(1);
    pick = L(8);
    if (p_ > 500 && (Roll(99) > 50 || built_up_)) pick = L(1);
    if (heavy_) pick = L(8);
    Buy(pick);
    Flag(0);
  }
  Group64Step();
  // 20. Beach assault.
  if (beach_ && m_ == 0 && p_ > 2500 && Even() && beach_assault_ < 4) {
    pick = L(143);
    if (L(144) > 0 && Roll(99) > 50) pick = L(144);
    if (pick > 0) Buy(pick);
    ++beach_assault_;
  }
  Group81Step();
  // 22. River crossing.
  if (river_ && m_ < 2 && g64_ > 2 && p_ > 300 && !low_ && !frozen_) {
    // Waits until group 64 has been tried more than twice, so that there is something to bring
    // across.
    pick = L(88);
    if (p_ > 1500 && Die(3) > 1 && L(89) > 0) pick = L(89);
    Buy(pick);
  }
  // 23. Assault extra.
  if (m_ == 0 && (!low_ || beach_) && assault_extra_ < L(21) && Roll(250) + 750 < p_) {
    pick = 0;
    if (L(19) > 0) pick = L(19);
    if (L(20) > 0 && Roll(99) < 50) pick = L(20);
    if (pick > 0) Buy(pick);
    ++assault_extra_;
    if (L(145) > 0 && Roll(99) < 40 && Even() && p_ > 1000) Buy(L(145));
  }
  Group90Step();
  // 25. Last main force.
  if (p_ < 500) {
    Flag(1);
    Buy(L(8));
    Flag(0);
  }
  // 26. Group 115.
  if (Roll(99) < 15 && (m_ == 3 || Roll(99) >= 71) && (low_ || p_ < 126) && pass_ % 3 == 0) {
    pick = L(115);
    if (L(116) > 0 && Die(2) == 1) pick = L(116);
    if (heavy_ && Roll(99) > 40) pick = 0;
    if (pick > 0) Buy(pick);
    ++g115_;
  }
  // 27. Nation artillery.
  if (In(n_, {1, 2, 3, 11, 14, 36, 37, 38, 39, 49, 79}) && !beach_ && artillery_ < 6 &&
      (m_ == 0 || (m_ == 1 && differ)) && p_ > 4500) {
    pick = 0;
    if (L(37) > 0 && Roll(250) + 600 < p_) pick = L(37);
    if (pick > 0) Buy(pick);
    // Counts the attempt even if nothing was picked, which helps to close this step at 6.
    ++artillery_;
  }
  Group127Step();
  // 29. River crossing again.
  if (river_ && m_ < 2 && !frozen_ && Roll(100) + 300 < p_) {
    // Asks for fewer points than step 22 and no group 64, so a river pass can buy crossings twice.
    pick = L(88);
    if (p_ > 1500 && Die(3) > 1 && L(89) > 0) pick = L(89);
    Buy(pick);
  }
  ArtilleryInSupport();
  // 31. First-pass Assault extra.
  if (pass_ < 1 && m_ == 0 && p_ > 2000 && L(19) > 0) {
    Buy(L(19));
    pick = L(19);
    if (L(20) > 0 && Roll(99) > 50) pick = L(20);
    Buy(pick);
  }
  // 32. Aircraft pair.
  if (Air() > 2 && Roll(500) + 2000 <= p_ && gScenario.Visibility > 19 && L(111) > 0) {
    // The air strikes and points are tested once for the pair, and both are counted whatever Buy
    // returns.
    for (int i = 0; i < 2; ++i) {
      Buy(L(111));
      ad_weight_ += 3;
      ++aircraft_;
    }
  }
  // 33. Nation artillery in general support.
  if (In(n_, {1, 2, 3, 11, 14, 19, 36, 37, 38, 39}) && pass_ > 1 && p_ > 3000 && !beach_ &&
      m_ < 2 && Even() && Roll(99) > 60) {
    // The pass tests admit passes 2, 4, 6 and so on, never the first two.
    gArtySupportMode = 2;
    gArtySupportApplies = 1;
    pick = 0;
    if (L(37) > 0) pick = L(37);
    if (L(38) > 0 && p_ > 4000) pick = L(38);
    if (pick > 0) Buy(pick);
    gArtySupportMode = 0;
    gArtySupportApplies = 0;
  }
  // 34. Last points.
  if (p_ <= Roll(250) + 200) {
    // At 200 points or fewer this step always runs, at 450 or more never. The choices overwrite
    // one another, and entry 8 comes last and wins most often above 40 points.
    pick = L(142);
    if (L(133) > 0 && Roll(99) > 50) pick = L(133);
    if (L(34) > 0 && (Roll(99) > 66 || heavy_) && p_ > 10) pick = L(34);
    if (p_ > 40 && Roll(99) > 25) pick = L(8);
    if (pick > 0) Buy(pick);
  }
}

void ComputerPurchase::Run() {
  Prepare();
  OpeningPurchases();
  for (;;) {
    Pass();
    // Each pass costs one point, so the budget shrinks even when nothing is bought: 100 idle
    // points end the loop after 100 passes.
    gSpent += 1;
    Refresh();
    ++pass_;
    // Stops on spent points, the side's unit cap, 1000 units in gUnitCount or 600 passes. The
    // tests come after the pass, so at least one pass always runs.
    if (p_ < 1 || CountUnits(side_) >= unit_cap_ || gUnitCount > 999 || pass_ > 599) break;
  }
}

}  // namespace

void BuyComputerForceByPicklist(int side, int nation) {
  // Any other side would make 1 - side an invalid index. All working state lives in the temporary
  // object below, so nothing but the globals carries over to the next call.
  if (side < 0 || side > 1) return;
  ComputerPurchase(side, nation).Run();
}
