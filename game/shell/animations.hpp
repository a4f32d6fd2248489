// The animation player: up to 50 sprite animations (shots, bursts) drawn over a snapshot of the
// map on a fixed tick, and the shot and explosion animations built on it.
#pragma once

#include <cstdint>

#include "game/shell/menus.hpp"

inline constexpr int kAnimSlots = 50;
inline constexpr std::int16_t kAnimEndFrame = 9999;

#pragma pack(push, 1)
struct AnimStepRec {
  std::int16_t frame;  // 9999 ends the list and draws nothing
  std::int16_t delay;  // ticks the step stays
  std::int16_t dx, dy;
  std::int16_t next;  // -1 after the last
  std::int32_t xScale, yScale;
  std::int32_t angle;  // tenths of a degree
};
#pragma pack(pop)
static_assert(sizeof(AnimStepRec) == 22);

// One animation slot. The current step is -9999 before the first step and -1 after the last; a
// current frame of -1 is looked up from the step at the next draw.
struct AnimSlotRec {
  std::int16_t number = 0;
  std::int16_t x = 0, y = 0;  // anchor, pane pixels
  AnimStepRec* steps = nullptr;
  std::int16_t step = -9999;
  std::int16_t frame = -1;
  std::int16_t drawX = 0, drawY = 0;
  std::int32_t xScale = 0, yScale = 0, angle = 0;
  PaneHandle pane = nullptr;
  std::uint8_t active = 0;
  ShapeHandle shape;
  std::uint8_t ownsSteps = 0;
  std::uint8_t ownsShape = 0;
  std::int16_t iconFile = -1;  // the icon file the shape lives in, kept locked while in use
};

// The pending explosion sound (0 none); the firing code sets it before a shot.
extern std::int16_t gShotSound;

int StartAnimation(PaneHandle pane, int x, int y, int number, AnimStepRec* steps, int startDelay,
                   int layer, const char* fileName, ShapeHandle shape);
AnimStepRec* MakeAnimationSteps(int firstFrame, int delay, int count, std::int32_t xScale,
                                std::int32_t yScale);
void GiveStepsToSlots(int slot);
void PlayAnimations();
bool AnimationsActive();
void StopAllAnimations();
void ResetAnimationClock();
void PauseAnimations();
void ResumeAnimations();
// Builds and queues the projectile animation of a shot: 0 nothing to show, 1 an impact only (same
// hex, or no room for the step lists), 2 projectiles queued. The impact point goes to tx, ty.
int BuildShotAnimation(int x0, int y0, int x1, int y1, int exact, int effect, int weapon, int* tx,
                       int* ty);
void AnimateShot(int x0, int y0, int x1, int y1, int exact, int effect, int weapon);
void AnimateExplosion(int x, int y, int effect, int count, int scatter, int sound);

// The slot (an empty record outside 0..49) and the number of active slots (tests, the map code).
const AnimSlotRec& GetAnimSlot(int slot);
int ActiveAnimationCount();
