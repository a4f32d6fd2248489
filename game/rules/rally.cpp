// Rally attempts of the leaders.
#include "game/rules/rally.hpp"

#include <cstdio>
#include <string>

#include "game/data/globals.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/spotting.hpp"
#include "game/rules/suppression.hpp"
#include "game/shell/battle_messages.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/message_pauses.hpp"

namespace {

// The PastRallyPoint value that AttemptRally clears once the unit is Pinned or better.
constexpr int kPastRallyPoint = 223;

bool IsLeader(int leader) {
  return leader >= 0 && leader < kMaxLeaders;
}

// The leader and the unit that must be near and steady for try 0, 1 or 2; -1 when none.
void TryPair(const UnitRec& u, int unit, int attempt, int* leader, int* paired) {
  *leader = -1;
  *paired = -1;
  const int f = u.FormationIndex;
  // A formation index out of range leaves form null, so tries 0 and 1 find no leader and only the
  // unit's own leader remains.
  const FormRec* form = f >= 0 && f < kMaxForms ? &gForm[f] : nullptr;
  if (attempt == 0 && form != nullptr) {
    // The formation's commander, the leader of its own HQ unit.
    *paired = form->FormationHq;
    *leader = FormationCommander(f);
  } else if (attempt == 1 && form != nullptr) {
    // The higher HQ unit is the word the purchase sets after the OOB formation number.
    *paired = form->FormationLeader;
    *leader = rules::IsUnitInUse(*paired) ? gUnit[*paired].LeaderIndex : -1;
  } else if (attempt == 2) {
    *paired = unit;
    *leader = u.LeaderIndex;
  }
}

}  // namespace

// The text lives in one static buffer that the next successful call overwrites, so use or copy it
// before asking for another rank. Eight characters and the terminator fit in its ten bytes.
const char* LeaderRankName(int leader) {
  if (!IsLeader(leader)) return "";
  const LeaderRec& l = gLeader[leader];
  const int nation = gScenario.SideNation[l.RankSet & 1];
  if (nation < 0 || nation >= 99 || l.Rank >= 11) return "";
  static char name[10];
  std::snprintf(name, sizeof name, "%.8s", gRankNames[nation][l.Rank]);
  return name;
}

bool AttemptRally(std::int16_t unit, int interactive) {
  if (unit < 0 || unit >= kMaxUnits) return false;
  UnitRec& u = gUnit[unit];
  if (u.InPlay == 0 || u.Status > kStatusRouted) return false;
  // Only an interactive call is refused here. The computer player's call goes on to the leaders
  // even with suppression 0 or 1.
  if (u.Suppression < 2 && interactive != 0) {
    ClearBattleMessages();
    ShowBattleMessageAndWait(8, 4, "May Not Rally if Suppression is Less than 2");
    return false;
  }
  const int rout = gPref[pref::kRoutRally + (u.Side & 1)];
  bool rallied = false;
  for (int attempt = 0; attempt < 3 && !rallied; ++attempt) {
    int leader = -1, paired = -1;
    TryPair(u, unit, attempt, &leader, &paired);
    if (!IsLeader(leader)) continue;
    LeaderRec& l = gLeader[leader];
    // What is left of the rating is the base chance, cut by the side's rout and rally percentage:
    // 40 left at 80 percent gives 32.
    const int left = l.RallyRating - l.RallyUsed;
    if (left <= 0) continue;
    int r = left * rout / 100;
    if (!rules::IsUnitInUse(paired)) continue;
    // The paired unit must be within 5 hexes and no worse than Pinned. A unit trying with its own
    // leader is exempt, otherwise a routed unit could not use him.
    if (paired != unit && (GetRangeBetweenUnits(unit, static_cast<std::int16_t>(paired)) >= 6 ||
                           gUnit[paired].Status > kStatusPinned)) {
      continue;
    }
    if (attempt == 0 && u.CommandLink != 2) continue;
    if (r <= 0) continue;
    // Damage comes off before the status cuts, so the order matters: 32 with 2 damage becomes 26,
    // and a routed unit then has 13. The floor of 1 applies last, so heavy damage does not take
    // the chance to zero or below.
    r -= 3 * u.Damage;
    if (u.Status == kStatusRouted) r /= 2;
    if (u.Status == kStatusRetreating) r = rules::Scale(r, 8, 10);
    if (u.Damage >= u.Men) r = rules::Scale(r, 7, 10);
    if (r < 1) r = 1;
    if (rules::Below(100) < r) {
      l.RallyUsed = rules::SaturatingAdd(l.RallyUsed, 2);
      // The half is rounded up: suppression 7 asks for a change of -4 and suppression 1 for -1.
      AddSuppression(unit, static_cast<std::int16_t>(-((u.Suppression + 1) / 2)));
      rallied = true;
    } else {
      // A failure spends the leader's whole rating, so he is skipped in later calls until
      // RallyUsed is lowered. The loop then goes on to the next leader.
      l.RallyUsed = l.RallyRating;
    }
    if (u.Side != gComputerSide && interactive == 1) {
      ClearBattleMessages();
      char line[64];
      std::snprintf(line, sizeof line, "%s %.15s", LeaderRankName(leader), l.LeaderName);
      ShowBattleMessage(18, 4, line);
      ShowBattleMessage(18, 14, rallied ? "reduces suppression" : "Rally Attempt Fails ");
      if (gComputerSide != 3) WaitMessageDelay();
    }
  }
  // Runs even when no leader could try. Since u is a reference, the test sees the unit's status as
  // it stands after AddSuppression.
  if (u.Status <= kStatusPinned && u.PastRallyPoint == kPastRallyPoint) u.PastRallyPoint = 0;
  return rallied;
}
