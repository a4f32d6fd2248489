// The bombardment phase of a side: the fire plans set this turn's targets, aircraft with a hex
// mission fly their runs, and every mission whose delay has run out fires its salvo.
#include <algorithm>
#include <cstdio>

#include "game/data/fire_plan.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/preferences_file.hpp"
#include "game/rules/air_mission_lists.hpp"
#include "game/rules/air_missions.hpp"
#include "game/rules/air_strikes.hpp"
#include "game/rules/artillery_missions.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/spotting.hpp"
#include "game/shell/battle_messages.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/waits.hpp"

namespace {

using rules::Below;
using rules::IsOneOf;

// For one side, each unit passes through the same steps in unit order: its fire plan may replace
// its target, certain aircraft classes fly at theirs, a target without rounds is given up, and
// what is left may fire a salvo. Target is the thread between the steps: codes above 1000 stand
// for a mission on TargetX and TargetY, and -1 makes the later steps pass the unit by.
// MissionCounter holds a mission back while it is 6 or more. With fast artillery on, a salvo's
// impacts are queued and shown together, and the message delay is set to 0 for the length of the
// phase.
constexpr int kPrePlannedMark = 172;

// The step of this turn sets the target; the plan ends when no later step holds a mission.
void LoadFirePlanStep(int unit, int turn) {
  UnitRec& u = gUnit[unit];
  FirePlanRec& plan = FirePlanOf(unit);
  if (turn >= kFirePlanSteps) {
    plan.Active = 0;
    return;
  }
  const FirePlanStep& step = plan.Step[turn];
  int code = -1;
  switch (step.Kind) {
    case 1:
      code = 1001;
      break;
    case 2:
      // Smoke without smoke rounds falls back to 1001, so the unit still has a mission to fire.
      code = u.SmokeRounds > 0 ? 1002 : 1001;
      break;
    case 3:
      code = 1006;
      break;
    default:
      break;
  }
  // An empty step writes -1 as well, so an active plan overrides any target the unit already had.
  u.Target = static_cast<std::int16_t>(code);
  if (code != -1) {
    u.TargetX = step.TargetX;
    u.TargetY = step.TargetY;
    // The counter must go to 0 here because the phase only fires missions whose counter is below
    // 6; a planned mission is thus ready in the same turn.
    u.MissionCounter = 0;
    u.RangingShots = 0;
    u.BombardWork = kPrePlannedMark;
  }
  bool later = false;
  for (int t = turn + 1; t < kFirePlanSteps; ++t) later = later || plan.Step[t].Kind != 0;
  // Only the plan is closed. The target just set stays and is still fired on this turn.
  if (!later || turn >= kFirePlanSteps - 1) plan.Active = 0;
}

// Whether the computer's side drops the plan this turn.
bool DropsFirePlan(const UnitRec& u, bool computer, int turn) {
  // This test comes before the one for the computer, so a damaged aircraft loses its plan on
  // either side. Of the computer's units, aircraft drop theirs after turn 6 and the rest after
  // turn 8 at the latest.
  if (u.IsAircraft != 0 && u.Damage > 0) return true;
  if (!computer) return false;
  if (u.IsAircraft != 0 && turn > 6) return true;
  if (u.OffMap == 0 && Below(5) + 10 < turn) return true;
  return turn > 8;
}

bool HasMissionRounds(const UnitRec& u) {
  if (u.Target == 1002) return u.SmokeRounds > 0;
  if (u.UnitClass == 50) return true;
  // Target 1006 draws on ammunition kind 1 and other missions on kind 0. Rounds for a weapon of
  // class 1 do not count, so a unit with nothing else has no mission rounds.
  const int kind = u.Target == 1006 ? 1 : 0;
  for (int s = 0; s < 4; ++s) {
    const WeaponCacheRec* w = rules::SlotWeapon(u, s);
    if (w != nullptr && w->WeaponClass != 1 && u.Ammo[s][kind] > 0) return true;
  }
  return false;
}

void PlayAndWait(int sound, int ms) {
  PlayBattleSound(sound);
  WaitMilliseconds(ms);
}

void AnnounceBombardment(const UnitRec& u) {
  char line[64];
  // The name is cut to 15 characters, so the line always fits the buffer.
  std::snprintf(line, sizeof line, "%.15s bombardment >>>>>>", u.Name);
  ShowBattleMessage(18, 14, line);
  if (IsMortarArtilleryClass(u.UnitClass)) {
    PlayAndWait(21, 250);
    PlayAndWait(21, 250);
    PlayAndWait(71, 500);
  } else if (IsRocketArtilleryClass(u.UnitClass)) {
    PlayAndWait(u.UnitClass == 43 && u.Nation == 38 ? 232 : 25, 500);
  } else {
    PlayAndWait(71, 500);
  }
}

// Shows every impact queued during the salvo at once.
void PlayQueuedImpacts(const UnitRec& u) {
  const ArtilleryScreenHooks& h = gArtilleryScreenHooks;
  if (h.StopAnimations != nullptr) h.StopAnimations();
  // The count is checked against the capacity too, so a count beyond the queue's size cannot read
  // past its end.
  for (int i = 0; i < gFastArtCount && i < kFastArtCapacity; ++i) {
    const QueuedImpact& q = gFastArtImpacts[i];
    if (h.AnimateExplosion != nullptr) h.AnimateExplosion(q.x, q.y, q.sprite, q.bursts, q.kind);
  }
  PlayBattleSound(u.Target == 1002 && gFastArtCount == 0 ? 2 : gShotSound);
  if (h.RunAnimations != nullptr) h.RunAnimations();
  MoveBattleCursorTo(u.TargetX, u.TargetY);
  WaitMilliseconds(1000);
}

void FireSalvo(std::int16_t unit) {
  UnitRec& u = gUnit[unit];
  const bool fast = gPref[pref::kFastArtillery] != 0;
  const ArtilleryScreenHooks& h = gArtilleryScreenHooks;
  // The counter is read before it is cleared, as it decides where the salvo starts: 2 with a salvo
  // of 6 fires shots 2 to 5, four in all. A counter past the end is pulled back so that one shot
  // remains.
  int first = u.MissionCounter;
  u.MissionCounter = 0;
  const int salvo = GetSalvoSize(unit);
  if (first >= salvo) first = salvo - 1;
  if (h.CentreMapOn != nullptr) h.CentreMapOn(u.TargetX, u.TargetY);
  const WeaponCacheRec* w = rules::SlotWeapon(u, 0);
  // Range is judged by slot 0 alone, and an empty slot 0 fails. Units off the map count as in
  // reach at any distance.
  const bool reaches =
      w != nullptr &&
      (w->Range >= GetHexRange(gLoc[unit].X, gLoc[unit].Y, u.TargetX, u.TargetY) || u.OffMap != 0);
  if (salvo >= u.RangingShots && reaches && (u.Target != 1002 || u.RangingShots <= 4)) {
    if (!fast) AnnounceBombardment(u);
  } else {
    u.Target = -1;
    u.RangingShots = 0;
  }
  // The queue must be emptied before the shots, or the last salvo's impacts would be shown again.
  gFastArtCount = 0;
  if (fast) {
    if (h.CentreMapOn != nullptr) h.CentreMapOn(u.TargetX, u.TargetY);
    if (h.SetFrameHooks != nullptr) h.SetFrameHooks(0);
  }
  // Target is tested before each shot, so a mission given up above fires nothing and one cleared
  // in mid-salvo stops there.
  for (int i = std::max(first, 0); i < salvo && u.Target != -1; ++i) {
    FireAtTarget(unit, static_cast<std::int16_t>(salvo));
  }
  if (h.SetFrameHooks != nullptr) h.SetFrameHooks(1);
  if (fast && gPref[pref::kAnimation] != 0) PlayQueuedImpacts(u);
}

}  // namespace

void RunBombardmentPhase(std::int16_t side) {
  // The delay is a shared preference and is put back on the last line, so the loop must not gain
  // an early return.
  const std::int16_t saved_delay = gPref[pref::kMessageDelay];
  gShotFired = 0;
  if (gPref[pref::kFastArtillery] != 0) gPref[pref::kMessageDelay] = 0;
  if (gArtilleryScreenHooks.PrepareScreen != nullptr) gArtilleryScreenHooks.PrepareScreen();
  ClearBattleMessages();
  const int turn = gScenario.CurrentTurn;
  // A gComputerSide of 3 makes whichever side is running count as the computer's.
  const bool computer = gComputerSide == side || gComputerSide == 3;
  for (int n = 0; n < gUnitCount && n < kMaxUnits; ++n) {
    const auto unit = static_cast<std::int16_t>(n);
    UnitRec& u = gUnit[n];
    u.BombardWork = 0;
    if (u.Side != side || u.InPlay == 0 || u.UnitClass == 50) continue;
    FirePlanRec& plan = FirePlanOf(n);
    // The drop is tested before the step is loaded, so a plan given up this turn no longer touches
    // the target.
    if (plan.Active != 0 && DropsFirePlan(u, computer, turn)) plan.Active = 0;
    if (plan.Active != 0) LoadFirePlanStep(n, turn);

    if (u.Target == 1001 && IsOneOf(u.UnitClass, {44, 62, 214, 215, 223, 253}) &&
        u.MissionCounter < 6) {
      u.MissionCounter = 0;
      gAirMissionActive = 1;
      if (IsOneOf(u.UnitClass, {44, 214, 223})) {
        FlyAttackRun(unit);
      } else if (u.UnitClass == 215) {
        FlyGunshipRun(unit);
      } else {
        BombRun(unit);
      }
      gAirMissionActive = 0;
    }

    // Every target is checked: a unit without the rounds its target needs gives it up before its
    // side's turn (a squad whose only weapon is its rifles starts the turn without a target).
    const bool rounds = HasMissionRounds(u);
    if (!rounds && !IsOneOf(u.UnitClass, {47, 50, 60, 61})) {
      u.Target = -1;
      u.RangingShots = 0;
    }
    // Classes 44 and 223 have their attack run above and are kept from firing a salvo as well.
    if (rounds && IsOneOf(u.Target, {1001, 1002, 1006}) && u.Status <= kStatusPinned &&
        u.MissionCounter < 6 && u.UnitClass != 44 && u.UnitClass != 223) {
      FireSalvo(unit);
    }
    if (u.Target > 1000 && (u.TargetX >= gMaxX || u.TargetY >= gMaxY)) u.Target = -1;
  }
  gPref[pref::kMessageDelay] = saved_delay;
}
