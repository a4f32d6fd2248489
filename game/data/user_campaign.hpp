// User campaigns: a designed graph of up to 999 battles (nodes), one fixed-size record kept in
// gUserCampaign and stored raw, with no header, as "campaigns/ucamp%3.3d.dat".
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int kUserCampaignNodes = 999;

#pragma pack(push, 1)
struct UserCampaignRec {
  std::uint8_t Reserved0;
  char Name[32];  // NUL-terminated; empty: no campaign in the file
  std::int16_t LinkedNodeCount;
  std::uint8_t Nation;            // player 1 (side 0)
  std::uint16_t VictoryLevel[4];  // score for ML, "==", MV, DV
  std::uint16_t BonusDivisor;     // repair points left per campaign-score point; 0 none
  std::int16_t NodeYear[kUserCampaignNodes];
  std::int16_t NodeMonth[kUserCampaignNodes];
  std::int16_t NodeEnemyNation[kUserCampaignNodes];
  std::int16_t NodeMission[kUserCampaignNodes][2];
  std::int16_t NodeLength[kUserCampaignNodes];
  std::int16_t NodeVisibility[kUserCampaignNodes];
  std::int16_t NodeRegionId[kUserCampaignNodes];
  std::uint8_t Reserved16030[kUserCampaignNodes * 48];
  char NodeScenarioName[kUserCampaignNodes][32];
  std::uint8_t NodeLinked[kUserCampaignNodes];
  std::uint8_t NodeWideRiver[kUserCampaignNodes];
  std::uint8_t NodeBeach[kUserCampaignNodes];
  std::uint16_t NodeNext[kUserCampaignNodes][5];  // by result, decisive loss .. decisive victory
  std::int32_t NodeSupportPoints[kUserCampaignNodes];
  std::int32_t NodeBuildPoints[kUserCampaignNodes];
  std::int16_t NodeDeployLine[kUserCampaignNodes][2];
  std::int16_t NodeAirStrikes[kUserCampaignNodes];
  std::int16_t CoreType;  // 1 fixed core, otherwise open
  std::uint8_t Reserved122925[17980];
};
#pragma pack(pop)

inline constexpr std::size_t kUserCampaignSize = 140905;
static_assert(sizeof(UserCampaignRec) == kUserCampaignSize);
static_assert(offsetof(UserCampaignRec, NodeYear) == 46);
static_assert(offsetof(UserCampaignRec, NodeRegionId) == 14032);
static_assert(offsetof(UserCampaignRec, NodeScenarioName) == 63982);
static_assert(offsetof(UserCampaignRec, NodeNext) == 98947);
static_assert(offsetof(UserCampaignRec, NodeAirStrikes) == 120925);
static_assert(offsetof(UserCampaignRec, CoreType) == 122923);

extern UserCampaignRec gUserCampaign;

// Writes gUserCampaign whole to "campaigns/ucamp%3.3d.dat" under the game root (a temporary file,
// then a rename, so a failed write keeps the previous file). True only when every byte was
// written; false for a number outside 0..1000 too. Makes the "campaigns" folder when it is missing.
bool WriteUserCampaign(std::int16_t campaign);

enum class UserCampaignRead {
  kLoaded,   // the file is in gUserCampaign
  kMissing,  // no file: gUserCampaign is as it was
  kRefused,  // short, unreadable or damaged: gUserCampaign is as it was
};

// Reads "campaigns/ucamp%3.3d.dat" of the campaign (0..1000) into gUserCampaign, checked whole
// first. Bytes past the record are ignored. A file shorter than the record, or one with a name
// that does not end inside its field, a nation outside 0..99, a linked flag other than 0 or 1,
// or a linked node with a month outside 1..12, a side-1 nation outside 0..99 or a mission
// outside 0..3, is refused. Values the editor keeps in bounds are clamped to them: victory levels
// to 9000, the bonus divisor to 9999, next nodes to 1000, air strikes to -1..50.
UserCampaignRead ReadUserCampaign(int campaign);
