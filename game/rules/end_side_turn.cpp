// The end-of-side-turn pass and the steps of it that belong to no other rule.
#include "game/rules/end_side_turn.hpp"

#include <algorithm>
#include <cstdio>

#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/nation_service.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/unit_classes.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/rules/air_mission_lists.hpp"
#include "game/rules/air_missions.hpp"
#include "game/rules/ammo_resupply.hpp"
#include "game/rules/artillery_missions.hpp"
#include "game/rules/blasts.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/computer_services.hpp"
#include "game/rules/demolitions.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/movement_step.hpp"
#include "game/rules/orders_services.hpp"
#include "game/rules/parachute_landings.hpp"
#include "game/rules/reaction_fire.hpp"
#include "game/rules/retreat_moves.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/shots_left.hpp"
#include "game/rules/spotting.hpp"
#include "game/rules/suppression.hpp"
#include "game/rules/surrender.hpp"
#include "game/shell/battle_messages.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/waits.hpp"

using rules::Below;
using rules::Scale;

// Closes one side's turn and prepares the next. EndSideTurn runs the steps in a fixed order on the
// shared unit, formation and leader tables: suppression recovers first, fleeing units then move,
// command links are measured from the new positions, and points are scored before the other side's
// counters are reset. Many results are random rolls against morale, experience or leader ratings.
// gTimedMultiplier and gTimedGain carry the last award from AddTimedObjectivePoints to the report
// that prints it.
std::uint8_t gHideMapCursor = 0;
std::int32_t gTimedMultiplier = 1;
std::int32_t gTimedGain = 0;

namespace {

constexpr int kCrewType = 249;
constexpr int kDemolitionClass = 134;
constexpr int kGliderClass = 47;
constexpr int kPastRallyPoint = 223;
constexpr int kBurning = 101;
constexpr int kWaterTerrain = 40;

// Clamped at both ends, so loops over gUnit stay inside the table whatever gUnitCount holds.
int UnitLimit() {
  return std::clamp<int>(gUnitCount, 0, kMaxUnits);
}
int Kind(const UnitRec& u) {
  return gClassKind[u.UnitClass];
}
int Mobility(const UnitRec& u) {
  return gClassMoveKind[u.UnitClass];
}
bool OnMap(const UnitRec& u) {
  return u.OffMap == 0;
}
std::uint32_t FlagsUnder(int unit) {
  return rules::HexFlagsAt(gLoc[unit].X, gLoc[unit].Y);
}
const BlockRec* BlockUnder(int unit) {
  return rules::BlockAt(gLoc[unit].X, gLoc[unit].Y);
}
// A unit that can only swim still counts as mobile.
bool IsImmobilised(const UnitRec& u) {
  return u.Speed == 0 && u.SwimSpeed == 0;
}
bool IsFleeing(const UnitRec& u) {
  return u.Status == kStatusRetreating || u.Status == kStatusRouted;
}
// Gives -1 outside the map; gTerId is indexed only after BlockAt has found the hex.
int TerrainUnder(int unit) {
  const int x = gLoc[unit].X, y = gLoc[unit].Y;
  return rules::BlockAt(x, y) != nullptr ? gTerId[x][y] : -1;
}
std::int16_t U(int unit) {
  return static_cast<std::int16_t>(unit);
}

// Step 4.9 of the recovery: the unit's neighbours support or unsettle it.
int AdjustForNeighbours(int unit, int s) {
  // Takes the running suppression and returns the new one, where lower is better. The result may
  // be negative, since RecoverUnit clamps it afterwards.
  const UnitRec& me = gUnit[unit];
  if (me.CarriedBy >= 0) return s - 10;  // carried: supported
  bool supported = false;
  int fleeing = 0;
  int limit = -1;  // the fleeing-neighbour count allowed, found when first needed
  for (int i = 0; i < UnitLimit(); ++i) {
    const UnitRec& u = gUnit[i];
    if (i == unit || u.Side != me.Side || u.InPlay == 0 || !OnMap(u)) continue;
    const int d = GetRangeBetweenUnits(U(unit), U(i));
    // The unit's own passengers support it at any range and in any status, each taking off 1, and
    // count for nothing further.
    if (u.CarriedBy == unit) {
      supported = true;
      --s;
      continue;
    }
    if (u.CarriedBy >= 0) continue;
    if (u.Status == kStatusReady && d < 7) supported = true;
    // Routed units of move kind 0 do not unsettle a unit whose move kind is above 1.
    if (Mobility(me) > 1 && Mobility(u) == 0 && u.Status == kStatusRouted) continue;
    if (IsFleeing(u) && d < 7 && me.Status <= kStatusRetreating) {
      ++fleeing;
      if (limit < 0) {
        std::int16_t enemy = -1;
        // The limit caps how many fleeing neighbours can add to s. With nine of them near and the
        // nearest visible enemy at 40, the limit is 6 and s rises by 6; with the enemy at 20, all
        // nine count.
        limit = gComputerHooks.nearest_visible_enemy(U(unit), &enemy) < 30 ? 20 : 6;
      }
      if (fleeing <= limit) ++s;
      continue;
    }
    // For move kind 0, Ready neighbours stop helping once s is low, and larger units reach that
    // point earlier: 8 men get no more help at 6 or less, 4 men at 10 or less.
    if (s <= 14 - me.Men && Mobility(me) == 0) continue;
    if (u.Status == kStatusReady && d < 7) {
      // The roll runs from 5 to 14, so at 15 or more a Ready neighbour takes off 2, at 5 or less
      // it takes off 1, and in between it may be either.
      if (Below(10) + 5 < s) {
        s -= 2;
      } else if (s > 0) {
        --s;
      }
    }
  }
  // Without a passenger or a Ready neighbour within 6 hexes, the unit gets 1 worse.
  return supported ? s : s + 1;
}

// Works on a local copy of the suppression, mixing percentages with flat amounts, so the order of
// the steps affects the result. Example: 60 on turn 6 becomes 54 by the every-third-turn cut, 53
// by the early-turn point, and 29 for an uncovered unit in a trench, before links, fire and
// neighbours are counted.
void RecoverUnit(int unit, int side) {
  UnitRec& u = gUnit[unit];
  if (u.Status == kStatusAbandoned) {
    const int crew = u.CrewLink;
    // Both links must agree and the other unit must be of the crew type, so a slot that now holds
    // something else is not taken for the crew. An abandoned unit gets no other recovery.
    if (rules::IsUnitInUse(crew) && gUnit[crew].CrewLink == unit &&
        gUnit[crew].OobType == kCrewType) {
      RemountCrew(U(unit), U(crew), 0);
    }
    return;
  }
  const int turn = gScenario.CurrentTurn;
  int s = u.Suppression;
  if (u.UnitClass == 0) s = Scale(s, 36, 100);
  if (turn > 0 && s > 5 && turn % 3 == 0) s = Scale(s, 9, 10);
  // A broken force adds 9 to 18 to units no worse than Pinned, and none of its units get the
  // early-turn point.
  if (gForceBroken[side & 1] == 1) {
    if (u.Status <= kStatusPinned) s += Below(10) + 9;
  } else if (turn < 15 && s > 0) {
    --s;
  }
  const int leader = u.LeaderIndex;
  if (leader >= 0 && leader < kMaxLeaders) {
    // The range of the roll grows with the turn, so leaders help less often as the battle goes on:
    // a rating of 60 succeeds 60 times in 100 on turn 0 and 50 in 100 on turn 20.
    if (Below(turn + 100) < gLeader[leader].RallyRating && s > 0) --s;
  }
  const std::uint32_t flags = FlagsUnder(unit);
  const bool carried = u.CarriedBy >= 0;
  const bool hidden = gLoc[unit].Hidden == 1;
  const bool covered = carried || hidden;
  // Only the first matching kind of cover applies, the strongest being tested first. Being carried
  // or hidden improves a trench from 55 to 33 percent of s, and a stone building from 66 to 50.
  if (u.DugIn != 0 || (flags & hex_flag::kTrench) != 0) {
    s = covered ? Scale(s, 33, 100) : Scale(s, 55, 100);
  } else if (carried ||
             (flags & (hex_flag::kStoneBuilding | hex_flag::kRough | hex_flag::kImpassable)) != 0) {
    s = covered ? s / 2 : Scale(s, 66, 100);
  } else if ((flags & (hex_flag::kTrees | hex_flag::kWoodenBuilding)) != 0) {
    s = hidden ? Scale(s, 75, 100) : Scale(s, 9, 10);
  } else if (hidden) {
    s -= 6;
  }
  // Uses the link left by an earlier pass, because UpdateCommandLinks runs after recovery in
  // EndSideTurn.
  if (u.CommandLink == 0 && u.IsAircraft == 0) s += 5;
  const BlockRec* b = BlockUnder(unit);
  if (!carried && u.IsAircraft == 0 && b != nullptr && b->SmokeLevel == kBurning) {
    s += 15;
    // The chance of losing a man depends on s after the 15 points for the fire were added: at 50
    // it is one in four.
    if (Mobility(u) == 0 && u.Men > 0 && Below(200) < s) {
      --u.Men;
      ++u.Damage;
      u.LossCount = rules::SaturatingAdd(u.LossCount, 1);
    }
  }
  if (IsImmobilised(u) && (Kind(u) == 1 || Kind(u) == 2 || Kind(u) == 6)) s += 3;
  s = AdjustForNeighbours(unit, s);
  if (s < 0) s = 0;
  // Two floors come after the clamp at 0: 10 for kind 4 with more damage than men, and 1 for a
  // unit that came in with any suppression, so the value stored here does not fall from positive
  // to 0.
  if (Kind(u) == 4 && u.Damage > u.Men) s = std::max(s, 10);
  if (u.Suppression > 0) s = std::max(s, 1);
  u.Suppression = static_cast<std::uint8_t>(std::min(s, 99));
  AddSuppression(U(unit), 0);
}

// Step 6 of the recovery: a fleeing unit may be abandoned by its crew.
void MayAbandon(int unit) {
  const UnitRec& u = gUnit[unit];
  // Crews do not leave a unit on water terrain, and units that are not fleeing are not considered.
  if (TerrainUnder(unit) == kWaterTerrain || !IsFleeing(u)) return;
  bool abandon;
  if (u.UnitClass == 0) {
    abandon = u.Status == kStatusRouted && rules::FromOne(6) == 1;
  } else {
    abandon = IsImmobilised(u) || (u.Status == kStatusRouted && (Kind(u) == 3 || Kind(u) == 5));
  }
  if (abandon) BailOutCrew(U(unit), 0, 0);
}

// The HQ's command rating for a unit of the class kind; kind 0 (no class) counts as infantry.
int CommandRating(const LeaderRec& l, int kind) {
  static constexpr int kRatingOfKind[] = {0, 2, 2, 1, 0, 0, 2};
  const int pick = kind >= 1 && kind <= 7 ? kRatingOfKind[kind - 1] : 0;
  return pick == 1 ? l.ArtilleryCommand : (pick == 2 ? l.ArmourCommand : l.InfantryCommand);
}

bool IsBorderHex(int x, int y) {
  // The outermost ring counts as border, as does anything beyond it: with gMaxX at 100, columns 0
  // and 99 are border and 98 is not.
  return x < 1 || y < 1 || x > gMaxX - 2 || y > gMaxY - 2;
}

void GiveUpFireOrders(UnitRec& u) {
  u.Target = -1;
  u.TargetX = 0;
  u.TargetY = 0;
}

// The second pass of the retreat moves for one unit.
void RetreatOne(int side, int unit, bool single) {
  UnitRec& u = gUnit[unit];
  // The default goal lies one column beyond the side's own map edge in the unit's present row, so
  // the retreat leads off the map.
  int gx = gScenario.SideMapEdge[side & 1] == 0 ? -1 : gMaxX;
  int gy = gLoc[unit].Y;
  const int f = u.FormationIndex;
  FormRec* form = f >= 0 && f < kMaxForms ? &gForm[f] : nullptr;
  const bool rally = form != nullptr && (form->RallyX > 0 || form->RallyY > 0);
  if (rally) {
    gx = form->RallyX;
    gy = form->RallyY;
    // Within 3 hexes of the rally point, a routed unit turns for the map edge instead. The mark it
    // gets keeps it on that course in later passes, when it may be more than 3 hexes away again. A
    // unit that is only retreating has the mark cleared and keeps the rally point as its goal.
    if (GetHexRange(gLoc[unit].X, gLoc[unit].Y, gx, gy) <= 3 ||
        u.PastRallyPoint == kPastRallyPoint || u.IsAircraft != 0) {
      if (u.Status == kStatusRouted || u.IsAircraft != 0) {
        gx = gScenario.SideMapEdge[side & 1] == 0 ? -1 : gMaxX;
        gy = gLoc[unit].Y;
        u.PastRallyPoint = kPastRallyPoint;
      } else if (u.Status == kStatusRetreating) {
        u.PastRallyPoint = 0;
      }
    }
  }
  gComputerHooks.poll_turn_keys();
  if (u.InPlay == 0 || u.Side != side || !OnMap(u) || u.Status > kStatusRouted) return;
  const int e = gComputerHooks.nearest_enemy_range(U(unit));
  // Leaving the map is settled before any roll to stand. A carried unit is skipped here, and one
  // without men is destroyed instead of being kept off the map.
  if (u.CarriedBy < 0 && IsBorderHex(gLoc[unit].X, gLoc[unit].Y)) {
    RemoveMapObject(unit);
    if (u.Men == 0) {
      DestroyUnit(U(unit), -1);
    } else {
      u.OffMap = 1;
    }
    return;
  }
  const std::uint32_t flags = FlagsUnder(unit);
  const bool fortified = u.DugIn != 0 || (flags & hex_flag::kTrench) != 0 || u.UnitClass == 0;
  // c is the basis of the rolls to stand firm. Morale 80 gives 40; a routed unit in the open drops
  // to 13, and being hidden doubles that to 26. The cap of 60 is applied last.
  int c = u.Morale / 2;
  if (IsFleeing(u)) {
    if (fortified) {
      c = Scale(c, 9, 10);
      if (e < 2) c = Scale(c, 75, 100);
    } else if (u.Status == kStatusRouted) {
      c /= 3;
    }
  }
  if (gLoc[unit].Hidden == 1) c *= 2;
  c = std::min(c, 60);
  bool stop = false;
  if (u.IsAircraft == 0) {
    if ((flags & (hex_flag::kStoneBuilding | hex_flag::kTrench | hex_flag::kWoodenBuilding)) != 0 ||
        u.DugIn != 0) {
      // Each roll is a separate chance to stop. The second ignores c and alone holds about two
      // units in three; the third counts only while the enemy is more than 3 hexes away.
      if (Below(100) < c) stop = true;
      if (Below(99) > 33) stop = true;
      if (e > 3 && Below(99) < c) stop = true;
    } else if ((flags & (hex_flag::kCrater | hex_flag::kTrees | hex_flag::kRough |
                         hex_flag::kImpassable | hex_flag::kHedgerow)) != 0) {
      // Lighter cover holds fewer units: about 18 in 100 whatever c is, and a roll against c only
      // with the enemy beyond 6 hexes.
      if (Below(99) > 80) stop = true;
      if (e > 6 && Below(99) < c) stop = true;
    } else if (Below(200) < c) {
      stop = true;
    }
  }
  const bool broken = gForceBroken[side & 1] == 1;
  // From here on later lines override earlier ones, so their order matters. A class 47 unit stays
  // put even in a broken force because its test comes after this one, while the single-unit call
  // further down overrides them all.
  if (broken) stop = false;
  if (u.UnitClass == kGliderClass) stop = true;
  if (u.UnitClass == 0 && e > 1 && Below(99) > 10) stop = true;
  if (u.UnitClass == 54) stop = false;
  if (IsHelicopterClass(u.UnitClass) != 0 && IsFleeing(u)) stop = false;
  const BlockRec* b = BlockUnder(unit);
  if (u.IsVehicle == 0 && u.IsAircraft == 0 && u.CarriedBy < 0 && b != nullptr &&
      b->SmokeLevel == kBurning && u.Damage >= u.Men) {
    // A burning hex drives out foot units whose damage has reached their men: they gain 33 to 65
    // suppression and may not stay.
    AddSuppression(U(unit), static_cast<std::int16_t>(Below(33) + 33));
    stop = false;
  }
  if (single) stop = false;
  if (stop) {
    // A unit that stands may shed a fifth of its suppression. The range roll runs from 10 to 19,
    // so an enemy nearer than 10 hexes rules this out and one at 19 or more leaves it to the roll
    // against c. Units that are not fleeing can get this too, as their exit comes later.
    if (Below(100) <= c && Below(10) + 10 <= e && !broken) {
      u.Suppression = static_cast<std::uint8_t>(Scale(u.Suppression, 8, 10));
      AddSuppression(U(unit), 0);
    }
    return;
  }
  if (!IsFleeing(u)) return;
  ClearBattleMessages();
  const int mobility = Mobility(u);
  const bool hidden = gLoc[unit].Hidden == 1;
  if (mobility != 4 && mobility != 5 && mobility != 7 && !hidden) {
    char line[40];
    std::snprintf(line, sizeof line, "%.15s RETREATING\n", u.Name);
    ShowBattleMessage(16, 16, line);
  }
  // Covers the withdrawal by firing smoke at the unit's own hex before it moves off. The mission
  // counter is put to 0 for the shot and to a high value after it, so the earlier count is lost.
  if (u.Status == kStatusRetreating && Kind(u) == 4 && !hidden && u.SmokeRounds > 0) {
    u.TargetX = static_cast<std::uint8_t>(gLoc[unit].X);
    u.TargetY = static_cast<std::uint8_t>(gLoc[unit].Y);
    u.Target = 1003;
    u.MissionCounter = 0;
    FireAtTarget(U(unit), -1);
    u.MissionCounter = 222;
  }
  RetreatUnitTowardHex(U(unit), gx, gy);
}

}  // namespace

void RecoverSuppression(std::int16_t side) {
  for (int i = 0; i < UnitLimit(); ++i) {
    UnitRec& u = gUnit[i];
    // Reinforcements waiting off the map arrive without suppression; the test below then skips
    // them.
    if (u.Side == side && u.ReinforcementTurn > 0 && u.OffMap == 1) u.Suppression = 0;
    if (u.InPlay == 0 || !OnMap(u) || u.Side != side || u.ReinforcementTurn != 0 ||
        u.Status > kStatusAbandoned) {
      continue;
    }
    // Noted before recovery, which may put the crew back in. A unit that began the pass abandoned
    // is not tested for abandonment again in the same pass.
    const bool abandoned = u.Status == kStatusAbandoned;
    RecoverUnit(i, side);
    if (abandoned) continue;
    // Comes after RecoverUnit so that it overrides the status recovery left: a damaged unit of
    // move kind 7 is made to withdraw.
    if (Mobility(u) == 7 && u.Damage > 0) u.Status = kStatusRetreating;
    MayAbandon(i);
  }
}

// A link is 2 for close contact, 1 for radio and 0 for none. t is the number a leader's roll must
// beat, so a higher t means worse radio contact. In year 75 it is 5, or 10 for a listed nation; a
// rating of 60 against 10 succeeds in 49 of 60 rolls.
void UpdateCommandLinks(std::int16_t side) {
  int t = 10;
  if (gScenario.BattleYear > 69) t = 5;
  if (gScenario.BattleYear > 99) t = 3;
  const int nation = gScenario.SideNation[side & 1];
  if (rules::IsOneOf(nation,
                     {8, 17, 22, 26, 40, 50, 56, 58, 63, 67, 72, 75, 77, 78, 81, 88, 89, 90})) {
    t += 5;
  }
  const bool command = gPref[pref::kCommand] != 0;
  const auto leader_of = [](int unit) -> const LeaderRec* {
    if (!rules::IsUnitInUse(unit)) return nullptr;
    const int l = gUnit[unit].LeaderIndex;
    return l >= 0 && l < kMaxLeaders ? &gLeader[l] : nullptr;
  };
  for (FormRec& f : gForm) {
    if (f.FormationInUse == 0 || f.FormationSide != side || f.FormationHq < 0) continue;
    // The higher HQ unit is the word the purchase sets after the OOB formation number.
    const int higher_hq = f.FormationLeader;
    // A formation whose own HQ is also its higher HQ is in contact by definition and needs no
    // range or radio test.
    if (f.FormationHq == higher_hq) {
      f.FormationLink = 2;
      continue;
    }
    if (!rules::IsUnitInUse(f.FormationHq) || !rules::IsUnitInUse(higher_hq)) continue;
    const int d = GetRangeBetweenUnits(f.FormationHq, static_cast<std::int16_t>(higher_hq));
    const LeaderRec* higher = leader_of(higher_hq);
    if (d < 6 || !command) {
      f.FormationLink = 2;
    } else if (gUnit[f.FormationHq].Radio > 0 && gUnit[higher_hq].Radio > 0 && higher != nullptr &&
               Below(higher->InfantryCommand) > t) {
      f.FormationLink = 1;
    } else {
      f.FormationLink = 0;
    }
  }
  for (int i = 0; i < UnitLimit(); ++i) {
    UnitRec& u = gUnit[i];
    if (u.InPlay == 0 || u.Side != side) continue;
    const int fi = u.FormationIndex;
    const int hq = fi >= 0 && fi < kMaxForms ? gForm[fi].FormationHq : -1;
    const bool have_hq = rules::IsUnitInUse(hq);
    // 200 stands for no usable HQ on the map. It fails the nearness and sight tests below but
    // passes the last fallback, which asks for more than 19 hexes.
    int d = 200, v = 200;
    if (have_hq && u.OffMap == 0 && gUnit[hq].OffMap == 0) {
      d = GetRangeBetweenUnits(U(hq), U(i));
      // An HQ may be riding in something, so sight is measured to its outermost carrier.
      const int point = FindOutermostCarrier(hq);
      if (rules::IsUnitInUse(point) && gUnit[point].OffMap == 0) {
        v = GetLineOfSightRange(U(i), U(point), GetVisibilityRange(U(i)));
      }
    }
    int link = 0;
    const LeaderRec* l = have_hq ? leader_of(hq) : nullptr;
    if (d < 6 || !command) {
      link = 2;
    } else if (v < 11) {
      link = 2;
    } else if (have_hq && u.Radio > 0 && gUnit[hq].Radio > 0 && l != nullptr &&
               Below(CommandRating(*l, Kind(u))) > t) {
      link = 1;
    }
    // Off the map, distance and sight mean nothing, so the link found above is thrown away and
    // rolled again from the radio alone. The two support values then lose it in about 9 or 19 of
    // 100 cases.
    if (u.OffMap != 0) {
      link = u.Radio > 0 && Below(200) > t ? 2 : 0;
      if (u.ArtillerySupport == 1 && Below(100) > 90) link = 0;
      if (u.ArtillerySupport == 2 && Below(100) > 80) link = 0;
    }
    // Last chances for a unit without contact, tried in order with a new roll each. A carried unit
    // gets its link without a roll; an experience of 60 succeeds about one time in five.
    if (link == 0) {
      if (u.CarriedBy >= 0) {
        link = 2;
      } else if (d < 11 && Below(99) > 80) {
        link = 2;
      } else if (Below(300) <= u.Experience) {
        link = 2;
      } else if (u.Status <= kStatusRetreating && Below(99) > 90 && d > 19) {
        link = 2;
      }
    }
    u.CommandLink = static_cast<std::uint8_t>(link);
  }
  for (int i = 0; i < UnitLimit(); ++i) {
    UnitRec& u = gUnit[i];
    // Runs last because it replaces the link worked out above: for this class only radio, status
    // and a roll that succeeds 88 times in 99 count, not the distance to the HQ.
    if (u.UnitClass != kDemolitionClass) continue;
    u.CommandLink = 0;
    if (u.Radio > 0 && u.Status < kStatusAbandoned && Below(99) > 10) u.CommandLink = 2;
  }
}

// A unit of -1 moves every fleeing unit of the side; a valid number moves just that one and
// forbids it to stand. The first loop handles bail-outs and fire orders, the second the moves.
// gRetreatMoves is raised after the early return, so that exit cannot leave it set.
void MoveRetreatingUnits(std::int16_t side, std::int16_t unit) {
  if (rules::IsUnitInUse(unit) && gUnit[unit].UnitClass == kDemolitionClass) return;
  gRetreatMoves = 1;
  for (int i = 0; i < kMaxUnits; ++i) {
    UnitRec& u = gUnit[i];
    if (u.Side != side || u.InPlay == 0) continue;
    if (OnMap(u) && u.OffMapUnit == 0 && u.IsAircraft == 0 && IsFleeing(u) &&
        !IsOutsidePlayArea(gLoc[i].X, gLoc[i].Y) && (Kind(u) == 3 || Kind(u) == 5)) {
      GiveUpFireOrders(u);
      // c is the chance that the crew stays. Routed and not dug in gives 30, a good morale roll
      // makes it 50, and experience of 100 adds both fives for 60, so the crew leaves in 38 of 99
      // rolls. The clamp leaves some chance either way.
      int c = u.DugIn != 0 ? 75 : 50;
      if (u.Status == kStatusRouted) c -= 20;
      if (Below(200) < u.Morale) c += 20;
      if (u.Experience > 79) c += 5;
      if (u.Experience > 99) c += 5;
      c = std::clamp(c, 5, 95);
      if (Below(99) > c) BailOutCrew(U(i), 1, 0);
    }
    // Stands outside the test above, so units off the map and of other kinds lose their fire
    // orders too.
    if (u.Status >= kStatusRetreating) GiveUpFireOrders(u);
  }
  if (unit >= 0) {
    if (unit < kMaxUnits) RetreatOne(side, unit, true);
  } else {
    for (int i = 0; i < UnitLimit(); ++i) RetreatOne(side, i, false);
  }
  gRetreatMoves = 0;
}

// Half of the smaller of shots fired and shots left is carried into the coming turn: 6 fired with
// 4 left keeps 2. Target 1001 keeps none. The rally flags are cleared for the leaders of both
// sides.
void CarryOverShots(std::int16_t side) {
  for (int i = 0; i < UnitLimit(); ++i) {
    UnitRec& u = gUnit[i];
    if (u.InPlay == 0 || u.Side != side) continue;
    for (int k = 0; k < 4; ++k) {
      const int left = ComputeShotsLeft(U(i), static_cast<std::int16_t>(k), 1);
      const int kept = u.Target == 1001 ? 0 : std::min<int>(u.ShotsFired[k], left) / 2;
      u.ShotsFired[k] = static_cast<std::uint8_t>(kept);
    }
    u.ShotsUsed = 0;
    u.HasFired = 0;
  }
  for (LeaderRec& l : gLeader) l.RallyUsed = 0;
}

void BeginSideTurn(std::int16_t side) {
  for (int i = 0; i < UnitLimit(); ++i) {
    UnitRec& u = gUnit[i];
    if (u.InPlay == 0 || u.Side != side) continue;
    u.BombardCount = static_cast<std::uint8_t>(u.BombardCount / 2);
    // Last turn's movement must be saved before HexesMoved is cleared further down.
    u.HexesMovedLastTurn = u.HexesMoved;
    // Experienced units of kind 4 may count as not having moved: an experience of 90 gives 40
    // chances in 100, one of 50 or less none. That also lets them dig in below.
    if (Kind(u) == 4 && Below(100) < u.Experience - 50) u.HexesMovedLastTurn = 0;
    if (u.HexesMovedLastTurn == 0) {
      const std::uint32_t flags = FlagsUnder(i);
      const bool carried = u.CarriedBy >= 0;
      const bool foot = Kind(u) == 4 || Kind(u) == 5;
      // Units that stayed put take over works already on the hex: foxholes for kinds 4 and 5 on
      // foot, gun emplacements for other units except aircraft, and trenches for whatever is not
      // carried. DugIn is only set here, not cleared.
      if ((!carried && foot && (flags & hex_flag::kFoxholes) != 0) ||
          (!foot && u.IsAircraft == 0 && (flags & hex_flag::kGunEmplacement) != 0) ||
          (!carried && (flags & hex_flag::kTrench) != 0)) {
        u.DugIn = 1;
      }
    }
    u.FireMoveCost = 0;
    u.MovePointsUsed = 0;
    u.AiActed = 0;
    u.HexesMoved = 0;
    u.PullBackDirection = 9;
    // Drops by 6 for each turn of its own side and stops at 0, so the 222 set by RetreatOne lasts
    // 37 turns. A retreating unit off the map becomes Ready in the same turn its count runs out.
    u.MissionCounter = static_cast<std::uint8_t>(std::max(0, u.MissionCounter - 6));
    if (u.OffMap != 0 && u.Status == kStatusRetreating && u.MissionCounter == 0) {
      u.Status = kStatusReady;
    }
    if (u.UnloadedThisTurn == 1) u.UnloadedThisTurn = 0;
  }
}

// Adds to the score as well as reporting it. False means no award was due; true can still come
// with a gain of 0 when no objective is held. The caller must have put gTimedMultiplier back to 1,
// as this function only raises it.
bool AddTimedObjectivePoints(std::int16_t side) {
  gTimedGain = 0;
  const int turn = gScenario.CurrentTurn;
  if (gScenario.TimedObjectiveValue == 0 || turn == 0) return false;
  const int s = side & 1;
  const int mission = gScenario.SideMission[s];
  const int length = gScenario.BattleLength;
  // With equal missions both sides score from turn 3. Otherwise, in a battle of 20 turns, mission
  // 2 scores from turn 5 and mission 3 from turn 6, doubled from turn 14 on. Other missions get
  // nothing.
  if (gScenario.SideMission[0] == gScenario.SideMission[1]) {
    if (turn < 3) return false;
  } else if (mission == 2) {
    if (turn < length / 4) return false;
  } else if (mission == 3) {
    if (length / 3 > turn) return false;
    if (turn > length * 6666 / 10000) gTimedMultiplier = 2;
  } else {
    return false;
  }
  int held = 0;
  for (int i = 0; i < 21; ++i) held += gScenario.ObjectiveOwner[i] == s ? 1 : 0;
  // Three objectives held at a value of 50 with a multiplier of 2 add 300.
  const std::int32_t gain = held * gScenario.TimedObjectiveValue * gTimedMultiplier;
  gScenario.TimedObjectiveScore[s] += gain;
  gTimedGain = gain;
  return true;
}

void ShowTurnScoreReport(std::int16_t side) {
  if (gScenario.CurrentTurn == 0) return;
  // The messages move the text cursor; the screen under them gets back the text state it had.
  const TextStateKeeper keep;
  CentreMapOn(gMaxX / 2, gMaxY / 2, 0, gActiveSide);
  // Reset before each award, or a doubling earned by one side would carry over to the next report.
  gTimedMultiplier = 1;
  gTimedGain = 0;
  char line[96];
  if (gScenario.CurrentTurn == 1 && side != gComputerSide) {
    ClearBattleMessages();
    ShowBattleMessage(10, 0, "Points granted to opponent for Artillery Overload:\n");
    std::snprintf(line, sizeof line, "Player 1: %d Player 2: %d",
                  static_cast<int>(gScenario.ArtilleryOverloadPoints[0]),
                  static_cast<int>(gScenario.ArtilleryOverloadPoints[1]));
    ShowBattleMessage(10, 12, line);
    if (gScenario.TimedObjectiveValue == 0) {
      ShowBattleMessage(10, 24, "Timed Objectives are OFF");
    } else {
      std::snprintf(line, sizeof line, "Timed Objective Value: %d", gScenario.TimedObjectiveValue);
      ShowBattleMessage(10, 24, line);
    }
    WaitMilliseconds(5000);
  }
  // The points are added by this call, so leaving out the report would also leave out the score.
  if (!AddTimedObjectivePoints(side)) return;
  ClearBattleMessages();
  const int value = gScenario.TimedObjectiveValue;
  if (gTimedMultiplier == 1) {
    std::snprintf(line, sizeof line, "Timed Objective Value: %d", value);
  } else {
    std::snprintf(line, sizeof line, "Timed Objective Value: %d (x%d = %d) ", value,
                  static_cast<int>(gTimedMultiplier), static_cast<int>(value * gTimedMultiplier));
  }
  ShowBattleMessage(10, 0, line);
  std::snprintf(line, sizeof line, "%s score from held VH: %3d Total: %3d ",
                NationShortName(gScenario.SideNation[side & 1]), static_cast<int>(gTimedGain),
                static_cast<int>(gScenario.TimedObjectiveScore[side & 1]));
  ShowBattleMessage(10, 12, line);
  WaitMilliseconds(5000);
}

void EndSideTurn(std::int16_t side) {
  // Masked to 0 or 1, because the steps below find the enemy as 1 - side.
  side = static_cast<std::int16_t>(side & 1);
  // 1. Reinforcements still to come wait off the map.
  for (int i = 0; i < UnitLimit(); ++i) {
    UnitRec& u = gUnit[i];
    if (u.InPlay != 0 && u.Men > 0 && u.OffMap == 0 && u.Status <= kStatusPinned &&
        u.ReinforcementTurn > 0) {
      u.OffMap = 1;
    }
  }
  ComputeScreenLayout(0);                                    // 2
  ResolveAirLandings(side);                                  // 3
  ResolveParachuteLandings(side);                            // 4
  gHideMapCursor = 1;                                        // 5
  RecoverSuppression(side);                                  // 6
  // Comes before the marker refresh, which has to see the new wrecks as Destroyed.
  ClaimAbandonedVehicles();                                  // 7
  RefreshWreckMarkers();                                     // 8
  EndTurnUpkeep();                                           // 9
  if (gScenario.CurrentTurn > 2) DriftSmoke();               // 10
  // The enemy's bombardment comes first, since counter-battery fire answers batteries that have
  // fired.
  RunBombardmentPhase(static_cast<std::int16_t>(1 - side));  // 11
  FireCounterBattery(side);                                  // 12
  CheckSurrenders(side);                                     // 13
  // Relies on the suppression and status left by recovery and by the shelling just before.
  MoveRetreatingUnits(side, -1);                             // 14
  EngineersClearMines(side);                                 // 15
  EngineersClearDragonTeeth(side);
  EngineersClearWire(side);
  ClearDemolitionCharges(side);    // 16
  // Measured after the retreats, so distances to the HQs are those at the end of the pass.
  UpdateCommandLinks(side);        // 17
  ResupplyAmmoFromCarriers(side);  // 18
  ShowTurnScoreReport(side);       // 19
  ResetSideShotCounters(side);     // 20
  const auto next = static_cast<std::int16_t>(1 - side);
  // From here the other side's units are prepared; this side's steps are finished and no longer
  // need the old counters.
  CarryOverShots(next);  // 21
  BeginSideTurn(next);
  // 22. Spotting is refreshed last, after every move of the pass.
  RefreshSpotting(DetectMinesAndCharges);
  gHideMapCursor = 0;  // 23
}
