// Artillery, smoke and cluster missions on a hex, the bombardment phase that fires them, the
// mission delay of a battery and the minelets that cluster rounds leave.
#pragma once

#include <cstdint>

// The slot fires its rounds at the hex (x, y) as a bombardment.
void FireArtilleryMission(std::int16_t firer, std::int16_t slot, std::int16_t x, std::int16_t y);
// The slot fires smoke at the hex (x, y).
void FireSmokeMission(std::int16_t firer, std::int16_t slot, std::int16_t x, std::int16_t y);
// The slot fires cluster rounds, rockets or minelets at the hex (x, y).
void FireClusterMission(std::int16_t firer, std::int16_t slot, std::int16_t x, std::int16_t y);

// The mission delay in sixths of a turn the battery needs with the spotter; mode 1 asks for the
// delay of shifting a mission. 0 when either unit is not a unit number or not in play.
std::int16_t GetArtilleryResponseDelay(std::int16_t battery, std::int16_t spotter,
                                       std::int16_t mode);
// The side's bombardment phase: fire plans loaded, air runs started, every mission whose delay has
// run out fired.
void RunBombardmentPhase(std::int16_t side);
// What one impact does to the units on the hex.
void IndirectFireOnHex(std::int16_t firer, int x, int y, int kill, int weapon, int warhead,
                       int weapon_class, int unobserved, int firer_class, int kind);
// Minelets on the hex (strength at most 30); nothing on wire, water without a crossing, outside
// the play area or when every minefield marker is in use.
void PlaceMinelets(int x, int y);
// PlaceMinelets one time in 25.
void MaybePlaceMinelets(int x, int y);

// The mortar classes 5, 38, 133, 152, 153, 200, 201, 202 and 255.
bool IsMortarArtilleryClass(int unit_class);
// The rocket artillery classes 31, 43, 137, 151, 236 and 245.
bool IsRocketArtilleryClass(int unit_class);

// Hex of the last impact of any mission.
extern std::int16_t gLastImpactX;
extern std::int16_t gLastImpactY;
// Aim hex of the first round of the current fire order.
extern std::int16_t gOrderAimX;
extern std::int16_t gOrderAimY;

// Impacts queued while the FAST ARTILLERY preference is on, played together after the salvo.
inline constexpr int kFastArtCapacity = 50;
struct QueuedImpact {
  std::int16_t x;
  std::int16_t y;
  std::int16_t sprite;
  std::int16_t bursts;
  std::int16_t kind;
};
extern int gFastArtCount;
extern QueuedImpact gFastArtImpacts[kFastArtCapacity];

// What the bombardment asks of the map view. Installed by the game screens; an empty one is
// skipped.
struct ArtilleryScreenHooks {
  // Lays the screen out again and clears the message pane (start of the phase).
  void (*PrepareScreen)() = nullptr;
  // Centres the map on the hex and redraws the overview.
  void (*CentreMapOn)(int x, int y) = nullptr;
  // An explosion of `bursts` bursts of the sprite on the hex (kind 0 one spot, 2 spread).
  void (*AnimateExplosion)(int x, int y, int sprite, int bursts, int kind) = nullptr;
  // Stops every animation (before the queued impacts are shown).
  void (*StopAnimations)() = nullptr;
  // Runs the animation player until it is idle.
  void (*RunAnimations)() = nullptr;
  // Switches the frame hooks of the map view off (0) or on (1).
  void (*SetFrameHooks)(int on) = nullptr;
};
extern ArtilleryScreenHooks gArtilleryScreenHooks;
