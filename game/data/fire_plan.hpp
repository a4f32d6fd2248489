// The pre-planned fire of each unit: one FirePlanRec per unit number, kept inside the saved
// gExtraBlock after its leading word and the 1000 op-fire filters.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/data/globals.hpp"

inline constexpr int kFirePlanSteps = 48;

#pragma pack(push, 1)
// Step t belongs to battle turn t.
struct FirePlanStep {
  std::uint8_t Turn;
  std::uint8_t TargetX;
  std::uint8_t TargetY;
  std::uint8_t Kind;  // 0 none, 1 bombard, 2 smoke, 3 cluster bombard
  std::uint8_t Spare[16];
};
struct FirePlanRec {
  std::uint8_t Active;
  FirePlanStep Step[kFirePlanSteps];
};
#pragma pack(pop)

static_assert(sizeof(FirePlanStep) == 20);
static_assert(sizeof(FirePlanRec) == 961);

// Offset of the first plan in gExtraBlock: a word, then 1000 op-fire filters of 25 bytes.
inline constexpr std::size_t kFirePlanOffset = 2 + 1000 * 25;
static_assert(kFirePlanOffset + sizeof(FirePlanRec) * kMaxUnits <= sizeof(gExtraBlock));

// The plan of unit 0..999 (the caller checks the number).
inline FirePlanRec& FirePlanOf(int unit) {
  return reinterpret_cast<FirePlanRec*>(gExtraBlock + kFirePlanOffset)[unit];
}

// Clears the plan: inactive, and the four bytes of every step 0.
inline void ClearFirePlan(int unit) {
  FirePlanRec& plan = FirePlanOf(unit);
  plan.Active = 0;
  for (FirePlanStep& step : plan.Step) {
    step.Turn = step.TargetX = step.TargetY = step.Kind = 0;
  }
}
