// The campaign's fields of the battle header (gScenario) under their own names, and the campaign
// kinds. The header is packed: every field is read and written by value.
#pragma once

#include <cstdint>
#include <cstring>

#include "game/data/globals.hpp"

// gCampNum values.
inline constexpr std::uint8_t kCampaignNone = 0;
inline constexpr std::uint8_t kCampaignGenerated = 1;
inline constexpr std::uint8_t kCampaignUser = 3;
inline constexpr std::uint8_t kCampaignLong = 4;
inline constexpr std::uint8_t kCampaignPbem = 5;

// The year byte from which a generated or PBEM campaign is over.
inline constexpr int kCampaignOverYear = 126;
// User campaign nodes from this number on end the campaign.
inline constexpr int kCampaignEndNode = 999;

// Missions.
inline constexpr int kMissionAssault = 0;
inline constexpr int kMissionAdvance = 1;
inline constexpr int kMissionDelay = 2;
inline constexpr int kMissionDefend = 3;

namespace campaign {

// Byte 7: 0 while no campaign runs.
inline std::uint8_t Started() {
  return gScenario.CampaignFlowState;
}
inline void SetStarted(std::uint8_t v) {
  gScenario.CampaignFlowState = v;
}

// +109, +111: the battle result of each side, -2..2.
inline int Result(int side) {
  return gScenario.ResultTallies[side & 1];
}
inline void SetResult(int side, int v) {
  gScenario.ResultTallies[side & 1] = static_cast<std::int16_t>(v);
}
// +113: the current user-campaign node.
inline int Node() {
  return static_cast<std::uint16_t>(gScenario.ResultTallies[2]);
}
inline void SetNode(int v) {
  gScenario.ResultTallies[2] = static_cast<std::int16_t>(v);
}
// +115: battles fought.
inline int BattlesFought() {
  return static_cast<std::uint16_t>(gScenario.ResultTallies[3]);
}
inline void SetBattlesFought(int v) {
  gScenario.ResultTallies[3] = static_cast<std::int16_t>(v);
}
// +117..+136: the result tallies, by level -2..2, a pair (side 0, side 1) each.
inline int Tally(int level, int side) {
  return static_cast<std::uint16_t>(gScenario.ResultTallies[4 + 2 * (level + 2) + (side & 1)]);
}
inline void SetTally(int level, int side, int v) {
  gScenario.ResultTallies[4 + 2 * (level + 2) + (side & 1)] = static_cast<std::int16_t>(v);
}
inline void AddTally(int level, int side) {
  if (level < -2 || level > 2) return;
  const int v = Tally(level, side);
  if (v < 0xFFFF) SetTally(level, side, v + 1);
}
inline void ClearTallies() {
  for (int i = 4; i < 14; ++i) gScenario.ResultTallies[i] = 0;
}

// The campaign block from +253: the number of battles, start and end dates, the date step and
// accumulator, the four players' nations.
enum Word : int {
  kBattles = 0,
  kStartMonth = 1,
  kStartYear = 2,
  kEndMonth = 3,
  kEndYear = 4,
  kDateStep = 5,
  kDateAccumulator = 6,
  kPlayer1Nation = 7,
};
inline int WordAt(int word) {
  std::int16_t v = 0;
  std::memcpy(&v, reinterpret_cast<const std::uint8_t*>(&gScenario) + 253 + 2 * word, sizeof v);
  return v;
}
inline void SetWordAt(int word, int value) {
  const auto v = static_cast<std::int16_t>(value);
  std::memcpy(reinterpret_cast<std::uint8_t*>(&gScenario) + 253 + 2 * word, &v, sizeof v);
}
// Player 1..4's nation (the low byte of its word).
inline int PlayerNation(int player) {
  return WordAt(kPlayer1Nation + player - 1) & 0xFF;
}

// +464: the user-campaign number; +466: the copy of the special-battle kind; +475: difficulty.
inline int UserCampaignNumber() {
  return gScenario.CampaignWord464;
}
inline void SetUserCampaignNumber(int v) {
  gScenario.CampaignWord464 = static_cast<std::int16_t>(v);
}
inline int Difficulty() {
  return static_cast<std::int8_t>(gScenario.CampaignByte475);
}

// The campaign men lost (+275, +277) and both sides' ten campaign loss counters (+279, +319).
inline void ClearCampaignLosses() {
  gScenario.SideMenLost[0] = gScenario.SideMenLost[1] = 0;
  for (int i = 0; i < 20; ++i) gScenario.LossTallies[i] = 0;
}

}  // namespace campaign
