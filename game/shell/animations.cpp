/*
 * Plays frame animations over the map pane and builds the flights and bursts of shots from them. A
 * slot walks a linked list of steps; one queue holds the slots by passes left to wait, another by
 * drawing layer. StartAnimation fills a slot and both queues, GiveStepsToSlots then hands over the
 * step lists, and PlayAnimations blocks while timed passes advance, draw and end the slots. Shots
 * and explosions share these slots, so each has to play out or stop what is there before it adds
 * its own.
 */
#include "game/shell/animations.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/random.hpp"
#include "game/data/resource_cache.hpp"
#include "game/data/turn_recorder.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/sound_effects.hpp"
#include "game/shell/startup.hpp"
#include "game/shell/terrain_cache.hpp"
#include "platform/clock/clock.hpp"
#include "platform/gfx8/shape_frames.hpp"

namespace {

// The wait is counted in passes of the player, not in milliseconds.
struct DueEntry {
  std::int32_t remaining;
  std::int16_t slot;
};

struct DrawEntry {
  std::int16_t layer;
  std::int16_t slot;
};

// Active slots are listed in both queues: gDue stays sorted by rising wait and gDrawOrder by
// rising layer. EndAnimationSlot takes a slot out of both, so slots should be ended through it and
// not cleared by hand.
AnimSlotRec gSlots[kAnimSlots];
DueEntry gDue[kAnimSlots];
DrawEntry gDrawOrder[kAnimSlots];
int gDueCount = 0;
int gDrawCount = 0;
std::int16_t gActiveCount = 0;

// The player's clock: the next due time and the passes run, both in clock units since the
// player started.
std::uint64_t gNextDue = 0;
std::uint64_t gPasses = 0;

// Icon files held by slots: each is locked in the resource cache while a slot draws from it.
int gIconHolds[kIconParts] = {};

// Frames larger than this are not decoded (a damaged file must not ask for gigabytes).
constexpr std::uint64_t kMaxFrameWork = 16u << 20;

// Weapons of these classes fly with the missile frame and speed, and their hits show a single
// burst whatever their HE value.
constexpr int kMissileClasses[] = {12, 13, 16, 17, 20, 21, 27};
constexpr int kMaxShotStreams = 3;
constexpr int kMaxPathPoints = 639;

bool IsMissileClass(int weaponClass) {
  return std::find(std::begin(kMissileClasses), std::end(kMissileClasses), weaponClass) !=
         std::end(kMissileClasses);
}

void HoldIconFile(int file) {
  if (file < 0 || file >= kIconParts) return;
  // The first hold locks the file and later ones only count, so several slots can draw from one
  // file under a single lock.
  if (gIconHolds[file]++ == 0 && gIconResourceGroup >= 0) LockResource(gIconResourceGroup, file);
}

void ReleaseIconFile(int file) {
  if (file < 0 || file >= kIconParts || gIconHolds[file] <= 0) return;
  // The lock goes with the last hold; unlocking earlier would let the cache drop a shape that
  // other slots still draw.
  if (--gIconHolds[file] == 0 && gIconResourceGroup >= 0) UnlockResource(gIconResourceGroup, file);
}

void InsertDue(int slot, std::int32_t remaining) {
  if (gDueCount >= kAnimSlots) return;
  int at = gDueCount;
  // Equal waits are not passed, so slots with the same wait keep the order in which they were
  // queued.
  while (at > 0 && gDue[at - 1].remaining > remaining) {
    gDue[at] = gDue[at - 1];
    --at;
  }
  gDue[at] = DueEntry{remaining, static_cast<std::int16_t>(slot)};
  ++gDueCount;
}

void InsertDrawOrder(int slot, int layer) {
  if (gDrawCount >= kAnimSlots) return;
  int at = gDrawCount;
  // Within one layer the newer slot goes last and is drawn on top.
  while (at > 0 && gDrawOrder[at - 1].layer > layer) {
    gDrawOrder[at] = gDrawOrder[at - 1];
    --at;
  }
  gDrawOrder[at] = DrawEntry{static_cast<std::int16_t>(layer), static_cast<std::int16_t>(slot)};
  ++gDrawCount;
}

void RemoveDue(int slot) {
  int out = 0;
  for (int i = 0; i < gDueCount; ++i) {
    if (gDue[i].slot != slot) gDue[out++] = gDue[i];
  }
  gDueCount = out;
}

void RemoveDrawOrder(int slot) {
  int out = 0;
  for (int i = 0; i < gDrawCount; ++i) {
    if (gDrawOrder[i].slot != slot) gDrawOrder[out++] = gDrawOrder[i];
  }
  gDrawCount = out;
}

int FindFreeAnimSlot() {
  for (int i = 0; i < kAnimSlots; ++i) {
    if (gSlots[i].active == 0) return i;
  }
  return -1;
}

// Returns what the slot holds and empties it. Shape and steps are freed only when the ownership
// flags say so; borrowed ones stay with their owner.
void EndAnimationSlot(int slot) {
  AnimSlotRec& s = gSlots[slot];
  if (s.ownsShape != 0 && !s.shape.empty()) PoolFree(const_cast<std::uint8_t*>(s.shape.data()));
  if (s.ownsSteps != 0 && s.steps != nullptr) PoolFree(s.steps);
  ReleaseIconFile(s.iconFile);
  // Read before the record is reset, so that StopAllAnimations can pass unused slots through here
  // without lowering the count.
  const bool wasActive = s.active != 0;
  s = AnimSlotRec{};
  if (wasActive && gActiveCount > 0) --gActiveCount;
  RemoveDue(slot);
  RemoveDrawOrder(slot);
}

// The step a slot is on, or null when it has none (before the first, after the last).
const AnimStepRec* CurrentStep(const AnimSlotRec& s) {
  if (s.steps == nullptr || s.step < 0) return nullptr;
  return &s.steps[s.step];
}

void AdvanceSlot(AnimSlotRec& s) {
  // The start value -9999 differs from the -1 of a finished list: the first advance leads to step
  // 0, while a slot at -1 stays there. A step whose next points back makes a loop, and such a slot
  // does not end by itself.
  if (s.step == -9999) {
    s.step = 0;
  } else if (s.step >= 0 && s.steps != nullptr) {
    const std::int16_t next = s.steps[s.step].next;
    s.step = next >= 0 ? next : -1;
  }
  // A frame of -1 tells the pass that the new step still has to be read.
  s.frame = -1;
}

void DrawSlot(const AnimSlotRec& s) {
  // The decoding buffer is kept between calls and only grows, so drawing does not allocate for
  // each frame.
  static std::vector<std::uint8_t> work;
  const std::uint32_t extent = gfx8::FrameExtent(s.shape, s.frame);
  // The extent packs two 16-bit sizes: 64 by 48 needs 3072 bytes. The product is taken in 64 bits
  // before it is compared with the limit.
  const std::uint64_t bytes = std::uint64_t{extent >> 16} * (extent & 0xFFFF);
  if (bytes == 0 || bytes > kMaxFrameWork) return;
  if (work.size() < bytes) work.resize(bytes);
  gfx8::DrawFrameScaledRotated(s.pane, s.shape, s.frame, s.drawX, s.drawY,
                               std::span<std::uint8_t>(work.data(), bytes), s.angle, s.xScale,
                               s.yScale, 0);
}

// One pass of the player: advances the due slots one step, redraws every slot over the snapshot,
// re-queues the due slots and ends those whose list is done.
void RunAnimationPass(PaneHandle snapshot) {
  int due[kAnimSlots];
  int dueCount = 0;
  for (int i = 0; i < gDueCount; ++i) {
    // The head of the queue is due even when it has passes left, so each pass with a queue
    // advances a slot. Waits of 1, 1 and 4 make two slots due and leave the third at 3. Lowering
    // all the others by one keeps the queue sorted.
    if (i == 0 || gDue[i].remaining <= 1) {
      due[dueCount++] = gDue[i].slot;
    } else {
      --gDue[i].remaining;
    }
  }

  // Putting the clean map back wipes every frame of the previous pass, which is why slots that did
  // not advance must be drawn again too.
  gfx8::Copy(snapshot, 0, 0, gPane[kPaneMap], 0, 0, -1);

  for (int i = 0; i < dueCount; ++i) AdvanceSlot(gSlots[due[i]]);

  for (int i = 0; i < gDrawCount; ++i) {
    AnimSlotRec& s = gSlots[gDrawOrder[i].slot];
    const AnimStepRec* step = CurrentStep(s);
    // Only slots that have just advanced carry frame -1; the others keep the position, scale and
    // angle of their present step.
    if (s.active == 0 || step == nullptr || s.frame != -1) continue;
    s.frame = step->frame;
    // The end frame is stored but not drawn, so the slot vanishes from the map while it waits out
    // this step's delay.
    if (s.frame == kAnimEndFrame) continue;
    s.drawX = static_cast<std::int16_t>(s.x + step->dx);
    s.drawY = static_cast<std::int16_t>(s.y + step->dy);
    s.xScale = step->xScale;
    s.yScale = step->yScale;
    s.angle = step->angle;
  }
  for (int i = 0; i < gDrawCount; ++i) {
    const AnimSlotRec& s = gSlots[gDrawOrder[i].slot];
    if (s.active != 0 && s.step >= 0 && s.frame >= 0 && s.frame < kAnimEndFrame) DrawSlot(s);
  }

  // The due slots are the front of the due list.
  for (int i = 0; i < dueCount; ++i) RemoveDue(due[i]);
  // A delay of 2 runs the slot again two passes later, or sooner if it reaches the head of the
  // queue. Slots without a further step are ended here, after the drawing loops have finished with
  // gDrawOrder.
  for (int i = 0; i < dueCount; ++i) {
    AnimSlotRec& s = gSlots[due[i]];
    const AnimStepRec* step = CurrentStep(s);
    if (step != nullptr) {
      InsertDue(due[i], step->delay);
    } else {
      EndAnimationSlot(due[i]);
    }
  }

  PresentScreen();
}

}  // namespace

// Takes the first free slot and returns its number, or -1 when animation is off, no slot is free
// or the shape cannot be loaded. The step list still belongs to the caller until GiveStepsToSlots
// is called, so after a -1 the caller has to free it.
int StartAnimation(PaneHandle pane, int x, int y, int number, AnimStepRec* steps, int startDelay,
                   int layer, const char* fileName, ShapeHandle shape) {
  if (gFrameHooksOn == 0) return -1;
  const int slot = FindFreeAnimSlot();
  if (slot < 0) return -1;
  AnimSlotRec& s = gSlots[slot];
  s = AnimSlotRec{};
  s.number = static_cast<std::int16_t>(number);
  s.x = static_cast<std::int16_t>(x);
  s.y = static_cast<std::int16_t>(y);
  s.steps = steps;
  s.step = -9999;
  s.frame = -1;
  s.pane = pane;
  if (!shape.empty()) {
    // A shape passed in is borrowed: ownsShape is not set, and the caller must keep the data alive
    // until the slot ends.
    s.shape = shape;
  } else {
    char path[260];
    if (fileName != nullptr) {
      std::snprintf(path, sizeof path, "%s", fileName);
    } else {
      // Number 12 loads anim0012.shp.
      std::snprintf(path, sizeof path, "game data/Graphics/anim%4.4d.shp", number);
    }
    std::int32_t length = 0;
    void* data = LoadWholeFile(path, nullptr, 0, &length);
    if (data == nullptr || length <= 0) {
      PoolFree(data);
      s = AnimSlotRec{};
      return -1;
    }
    s.shape = ShapeHandle(static_cast<const std::uint8_t*>(data), static_cast<std::size_t>(length));
    s.ownsShape = 1;
  }
  s.active = 1;
  ++gActiveCount;
  // The first step is shown when this wait runs out; a startDelay of 0 or 1 makes the slot due in
  // the next pass.
  InsertDue(slot, startDelay);
  InsertDrawOrder(slot, layer);
  return slot;
}

AnimStepRec* MakeAnimationSteps(int firstFrame, int delay, int count, std::int32_t xScale,
                                std::int32_t yScale) {
  // Step links are 16-bit indexes, which sets the upper limit on the count.
  if (count < 1 || count > std::numeric_limits<std::int16_t>::max()) return nullptr;
  auto* steps = static_cast<AnimStepRec*>(
      PoolAlloc(static_cast<std::int32_t>(count * static_cast<int>(sizeof(AnimStepRec)))));
  if (steps == nullptr) return nullptr;
  for (int i = 0; i < count; ++i) {
    AnimStepRec& step = steps[i];
    step.frame = static_cast<std::int16_t>(firstFrame + i);
    step.delay = static_cast<std::int16_t>(delay);
    step.dx = 0;
    step.dy = 0;
    // Three steps get the links 1, 2 and -1, and the -1 ends the slot after the third.
    step.next = static_cast<std::int16_t>(i + 1 < count ? i + 1 : -1);
    step.xScale = xScale;
    step.yScale = yScale;
    step.angle = 0;
  }
  return steps;
}

// Makes the slot, or every active slot for -1, free its step list when it ends. No list may be
// shared between slots marked this way, or it would be freed twice.
void GiveStepsToSlots(int slot) {
  for (int i = 0; i < kAnimSlots; ++i) {
    if ((slot == -1 && gSlots[i].active != 0) || i == slot) gSlots[i].ownsSteps = 1;
  }
}

void PlayAnimations() {
  if (gActiveCount <= 0) return;
  const gfx8::BufferHandle buffer = gfx8::CreateBuffer(gScreenWidth, gScreenHeight);
  gfx8::PrepareBuffer(buffer, 0, -1);
  PaneHandle snapshot = gfx8::CreatePane(buffer, 0, 0, gScreenWidth, gScreenHeight);
  // The snapshot is taken before the first frame, so whatever is on the map pane now is the
  // background of the whole run and what remains after it.
  gfx8::Copy(gPane[kPaneMap], 0, 0, snapshot, 0, 0, -1);

  ResetAnimationClock();
  // The tick in counter units, or in milliseconds when the clock has no fine counter.
  const std::uint64_t frequency = clocks::CounterFrequency();
  const bool useCounter = frequency >= 1000;
  const std::uint64_t delay = static_cast<std::uint64_t>(std::max(gScreenSettings.graph_delay, 0));
  // With a counter of 10,000,000 per second and a delay of 20 ms a tick is 200,000 units. Below
  // 1000 per second the division would give 0, hence the millisecond clock.
  const std::uint64_t tick = useCounter ? frequency / 1000 * delay : delay;
  const std::uint64_t startCounter = useCounter ? clocks::Counter() : 0;
  const std::uint32_t startMs = useCounter ? 0 : clocks::Milliseconds();
  auto elapsed = [&]() -> std::uint64_t {
    if (useCounter) return clocks::Counter() - startCounter;
    // Subtracting in 32 bits keeps the difference right when the millisecond count wraps.
    return static_cast<std::uint32_t>(clocks::Milliseconds() - startMs);
  };

  while (gActiveCount > 0) {
    // Wait for the next due time; each sleep moves the clock, so an injected clock ends it too.
    while (elapsed() < gNextDue) clocks::Sleep(1);
    RunAnimationPass(snapshot);
    ++gPasses;
    gNextDue += tick;
    const std::uint64_t now = elapsed();
    // After a slow pass the schedule restarts from now instead of catching up in a burst: with a
    // tick of 20, a due time of 40 and a clock at 100, the next pass is due at 120.
    if (gNextDue < now) gNextDue = now + tick;
  }

  gfx8::DestroyPane(snapshot);
  gfx8::DestroyBuffer(buffer);
}

bool AnimationsActive() {
  return gActiveCount > 0;
}

// Ends the slots without playing their remaining steps; owned steps and shapes are freed, so
// pointers to them are dead afterwards.
void StopAllAnimations() {
  for (int i = 0; i < kAnimSlots; ++i) EndAnimationSlot(i);
  gActiveCount = 0;
  gDueCount = 0;
  gDrawCount = 0;
}

void ResetAnimationClock() {
  gNextDue = 0;
  gPasses = 0;
}

void PauseAnimations() {}

void ResumeAnimations() {}

// The reference is to the live slot and changes as the animation runs; a number out of range gets
// a shared empty record.
const AnimSlotRec& GetAnimSlot(int slot) {
  static const AnimSlotRec kNone{};
  return slot >= 0 && slot < kAnimSlots ? gSlots[slot] : kNone;
}

int ActiveAnimationCount() {
  return gActiveCount;
}

namespace {

// A place both as map pane pixels and as a hex: the pixels drive the flight, the hex tells whether
// firer and target share one.
struct ShotPoint {
  int x = 0, y = 0;
  int hexX = 0, hexY = 0;
};

// The pixel of a unit on the map pane: the centre column of its hex at its stack height.
bool UnitPoint(int unit, ShotPoint* p) {
  if (unit < 0 || unit >= gUnitCount || unit >= kMaxUnits) return false;
  const LocRec& loc = gLoc[unit];
  int px = 0, py = 0;
  HexOffsetToScreen(loc.X - gViewOriginX, loc.Y - gViewOriginY, &px, &py);
  const int count = std::max<int>(loc.StackCount, 1);
  p->x = px + (HexColumnStep() + 1) / 2;
  // The stack is spread evenly over the hex height: with ZoomByte(2) at 47 and three units, places
  // 0, 1 and 2 lie 12, 24 and 36 pixels down.
  p->y = py + (ZoomByte(2) + 1) * (loc.StackPlace + 1) / (count + 1);
  p->hexX = loc.X;
  p->hexY = loc.Y;
  return true;
}

bool HexCentrePoint(int x, int y, ShotPoint* p) {
  if (x < 0 || x >= gMaxX || y < 0 || y >= gMaxY) return false;
  int px = 0, py = 0;
  HexOffsetToScreen(x - gViewOriginX, y - gViewOriginY, &px, &py);
  p->x = px + (HexColumnStep() + 1) / 2;
  p->y = py + (ZoomByte(2) + 1) / 2;
  p->hexX = x;
  p->hexY = y;
  return true;
}

const WeaponCacheRec* WeaponRecord(int weapon) {
  return weapon >= 0 && weapon < kWeaponCacheSize ? &gWeaponCache[weapon] : nullptr;
}

bool InsideMapArea(int x, int y) {
  const ScreenAreaRec& r = gPaneRect[kPaneMap];
  // The coordinates are relative to the pane, so they are compared with its width and height and
  // not with its screen corners.
  return x >= 0 && y >= 0 && x < r.x1 - r.x0 && y < r.y1 - r.y0;
}

}  // namespace

// Returns 0 when nothing can be shown, 1 when only the hit can be shown, and 2 when the flight
// waits in slots for PlayAnimations. The target pixel is written to tx and ty before the hex
// comparison, so it is set for both 1 and 2.
int BuildShotAnimation(int x0, int y0, int x1, int y1, int exact, int effect, int weapon, int* tx,
                       int* ty) {
  if (gPref[pref::kAnimation] == 0) return 0;
  const WeaponCacheRec* record = WeaponRecord(weapon);
  const int weaponClass = record != nullptr ? record->WeaponClass : -1;
  int frame = 0;
  int spacing = gScreenSettings.default_speed;
  int stepDelay = gScreenSettings.default_shot_delay;
  int streams = 1;
  if (IsMissileClass(weaponClass)) {
    frame = 2;
    spacing = gScreenSettings.missiles_speed;
    if (weaponClass == 12 || weaponClass == 16 || weaponClass == 17 || weaponClass == 27) {
      spacing += 3;
    }
    // The two additions stack: classes 12 and 16 gain 7 pixels a step, classes 17 and 27 gain 3.
    if (weaponClass == 12 || weaponClass == 16) spacing += 4;
  } else if (effect == 1561) {
    frame = 1;
    streams = 3;
    spacing = gScreenSettings.mg_speed;
    stepDelay = gScreenSettings.mg_shot_delay;
  }
  // A spacing below 1 (a bad configuration value) would divide by zero below.
  spacing = std::max(spacing, 1);

  ShotPoint firer, target;
  // A negative value in either of the first two arguments means unit numbers: x0 = -5 and y0 = -9
  // is unit 5 firing at unit 9, and x1 and y1 are ignored.
  if (x0 < 0 || y0 < 0) {
    if (!UnitPoint(std::abs(x0), &firer) || !UnitPoint(std::abs(y0), &target)) return 0;
  } else if (!HexCentrePoint(x0, y0, &firer) || !HexCentrePoint(x1, y1, &target)) {
    return 0;
  }
  // An inexact shot moves the aim point before it is handed out, so the flight and the later
  // explosion use the same spot.
  if (exact == 0) {
    const int w = HexColumnStep();
    const int b2 = ZoomByte(2);
    target.x += w / 2 - RandomBelow(static_cast<std::int16_t>(w));
    target.y += b2 / 2 - RandomBelow(static_cast<std::int16_t>(b2));
  }
  if (tx != nullptr) *tx = target.x;
  if (ty != nullptr) *ty = target.y;
  if (firer.hexX == target.hexX && firer.hexY == target.hexY) return 1;

  // The line is traced from target to firer, so running down its index follows the shot forwards.
  const int traced = TraceHexLine(target.x, target.y, firer.x, firer.y, 0);
  const int points = std::min(traced, kMaxPathPoints);
  int chosen = -1;
  // Finds the visible point nearest the firer; a shot from outside the view thus starts at the
  // edge. With no visible point the result is 0 and AnimateShot shows no explosion either.
  for (int i = points - 1; i >= 0; --i) {
    if (InsideMapArea(gHexPath[i].x, gHexPath[i].y)) {
      chosen = i;
      break;
    }
  }
  if (chosen < 0) return 0;

  const int angle = BearingDegrees(firer.x, firer.y, target.x, target.y) * 10;
  // With chosen at 100 and a spacing of 12 this gives 9 steps: eight flight steps at points 100,
  // 88 and so on down to 16, and the end frame.
  const int steps = chosen / spacing + 1;
  AnimStepRec* lists[kMaxShotStreams] = {};
  for (int k = 0; k < streams; ++k) {
    lists[k] = MakeAnimationSteps(0, stepDelay, steps, gZoomScale, gZoomScale);
    if (lists[k] == nullptr) {
      // A failure releases the lists already made and still returns 1, so the hit is shown without
      // its flight.
      for (AnimStepRec*& list : lists) list = static_cast<AnimStepRec*>(PoolFree(list));
      return 1;
    }
    AnimStepRec* list = lists[k];
    int i = 0;
    for (int p = chosen; p > 0 && i < steps - 1; p -= spacing, ++i) {
      list[i].frame = static_cast<std::int16_t>(frame);
      list[i].angle = angle;
      // Offsets count from the firer because the slot is started at the firer's pixel and the pass
      // adds dx and dy to it.
      list[i].dx = static_cast<std::int16_t>(gHexPath[p].x - firer.x);
      list[i].dy = static_cast<std::int16_t>(gHexPath[p].y - firer.y);
    }
    list[steps - 1].frame = kAnimEndFrame;
  }

  // Animations already waiting are played out before the slots are cleared. The clearing also
  // means that the GiveStepsToSlots(-1) below marks only the slots started here.
  PlayAnimations();
  StopAllAnimations();
  for (int k = 0; k < streams; ++k) {
    if (StartAnimation(gPane[kPaneMap], firer.x, firer.y, 0, lists[k], 0, 0, nullptr, {}) < 0) {
      PoolFree(lists[k]);
    }
  }
  GiveStepsToSlots(-1);
  return 2;
}

void AnimateShot(int x0, int y0, int x1, int y1, int exact, int effect, int weapon) {
  if (gPref[pref::kAnimation] == 0) return;
  int tx = 0, ty = 0;
  const int result = BuildShotAnimation(x0, y0, x1, y1, exact, effect, weapon, &tx, &ty);
  // The event is recorded even when the build returned 0, and before playback, while gShotSound
  // still has this shot's value.
  RecordEvent(kRecEventShot, x0, y0, x1, y1, exact, effect, weapon, static_cast<int>(gShotSound));
  if (result == 2) {
    ResetAnimationClock();
    PlayAnimations();
  }
  if (result < 1) return;
  const WeaponCacheRec* record = WeaponRecord(weapon);
  // HeKill 12 with WarheadSize 4 just reaches 3 * 4 and gives four scattered bursts; HeKill 11
  // gives one.
  if (record != nullptr && record->HeKill >= 3 * record->WarheadSize && record->WarheadSize > 1 &&
      !IsMissileClass(record->WeaponClass)) {
    AnimateExplosion(tx, ty, effect, 4, 1, 1);
  } else {
    AnimateExplosion(tx, ty, effect, 1, 0, 1);
  }
}

// With sound set, drops what is in the slots, then plays the bursts to their end before returning.
// Without it the bursts are only queued for a later PlayAnimations call.
void AnimateExplosion(int x, int y, int effect, int count, int scatter, int sound) {
  if (gPref[pref::kAnimation] == 0 || effect < 0) return;
  count = std::min(count, 9);
  // The effect number holds file and first frame: 1526 is file 15, starting at frame 26.
  const int file = effect / 100;
  if (file >= kIconParts || !LoadIconFile(file)) return;
  const ShapeHandle shape = ResidentIconFile(file);
  if (shape.empty()) return;
  // This hold covers the function itself, so the file stays locked while slots come and go; it is
  // given back on the last line.
  HoldIconFile(file);

  if (sound != 0) {
    int n = gShotSound;
    if (n == 0) {
      n = effect == 1526 ? 4 : effect == 1561 ? 9 : (effect == 1574 || effect == 6400) ? 10 : 2;
    }
    PlaySoundEffect(n);
    StopAllAnimations();
  } else if (gShotSound == 0) {
    gShotSound = static_cast<std::int16_t>(effect == 1526 ? 4 : effect == 1561 ? 9 : 2);
  }

  // With a column step of 40, a scatter of 1 gives h = 20 and a scatter of 3 gives 2 * 40 + 20 =
  // 100.
  const int w = HexColumnStep();
  // The range is kept within the random source's 16 bits.
  const int h = scatter > 0 ? std::min((std::min(scatter, 1000) - 1) * w + w / 2, 16000) : 0;
  const int stepCount = effect == 6415 ? 31 : 14;
  int delay = 1;
  for (int i = 0; i < count; ++i) {
    AnimStepRec* steps = MakeAnimationSteps(effect % 100, delay, stepCount, gZoomScale, gZoomScale);
    // Running out of memory stops adding bursts, but those already started are still played.
    if (steps == nullptr) break;
    steps[stepCount - 1].frame = kAnimEndFrame;
    int px = x, py = y, startDelay = 0;
    if (count > 1) {
      px = x + RandomBelow(static_cast<std::int16_t>(2 * h)) - h;
      py = y + RandomBelow(static_cast<std::int16_t>(2 * h)) - h;
      startDelay = effect == 6415 ? 1 : gScreenSettings.shell_exp_delay_multi;
    }
    const int slot =
        StartAnimation(gPane[kPaneMap], px, py, 0, steps, startDelay, 0, nullptr, shape);
    if (slot < 0) {
      PoolFree(steps);
    } else {
      // Each slot takes its own hold, because the shape is borrowed from the icon cache;
      // EndAnimationSlot gives the hold back through iconFile.
      gSlots[slot].iconFile = static_cast<std::int16_t>(file);
      HoldIconFile(file);
    }
    // The first burst runs with a step delay of 1; the later ones use the start delay as their
    // step delay too.
    delay = startDelay;
  }
  GiveStepsToSlots(-1);
  if (sound != 0) {
    ResetAnimationClock();
    PlayAnimations();
  }
  ReleaseIconFile(file);
}
