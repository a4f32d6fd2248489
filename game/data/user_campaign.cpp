#include "game/data/user_campaign.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/files/files.hpp"

UserCampaignRec gUserCampaign = {};

bool WriteUserCampaign(std::int16_t campaign) {
  if (campaign < 0 || campaign > 1000) return false;
  char name[64];
  std::snprintf(name, sizeof name, "campaigns/ucamp%3.3d.dat", campaign);
  const std::filesystem::path path = files::Resolve(name);
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  return files::WriteFileAtomic(path, &gUserCampaign, sizeof gUserCampaign).ok;
}

namespace {

// The most bytes read of a campaign file; the record is its first kUserCampaignSize.
constexpr std::size_t kMostCampaignFileBytes = 4 * 1024 * 1024;

bool EndsInside(const char* text, std::size_t size) {
  return std::memchr(text, 0, size) != nullptr;
}

// The record is packed: its fields are read and written by value.
template <typename T>
T Clamped(T value, int low, int high) {
  return static_cast<T>(std::clamp(static_cast<int>(value), low, high));
}

// False when the record holds a value that no campaign can hold; clamps the values the editor
// bounds.
bool CheckUserCampaign(UserCampaignRec& c) {
  if (!EndsInside(c.Name, sizeof c.Name) || c.Nation > 99) return false;
  for (int n = 0; n < kUserCampaignNodes; ++n) {
    if (!EndsInside(c.NodeScenarioName[n], sizeof c.NodeScenarioName[n])) return false;
    if (c.NodeLinked[n] > 1) return false;
    if (c.NodeLinked[n] == 1) {
      const int month = c.NodeMonth[n];
      const int nation = c.NodeEnemyNation[n];
      if (month < 1 || month > 12 || nation < 0 || nation > 99) return false;
      for (int side = 0; side < 2; ++side) {
        const int mission = c.NodeMission[n][side];
        if (mission < 0 || mission > 3) return false;
      }
    }
    for (int result = 0; result < 5; ++result) {
      c.NodeNext[n][result] = Clamped(c.NodeNext[n][result], 0, 1000);
    }
    c.NodeAirStrikes[n] = Clamped(c.NodeAirStrikes[n], -1, 50);
  }
  for (int level = 0; level < 4; ++level) {
    c.VictoryLevel[level] = Clamped(c.VictoryLevel[level], 0, 9000);
  }
  c.BonusDivisor = Clamped(c.BonusDivisor, 0, 9999);
  return true;
}

}  // namespace

UserCampaignRead ReadUserCampaign(int campaign) {
  if (campaign < 0 || campaign > 1000) return UserCampaignRead::kMissing;
  char name[64];
  std::snprintf(name, sizeof name, "campaigns/ucamp%3.3d.dat", campaign);
  const files::ReadResult read = files::ReadWholeFile(files::Resolve(name), kMostCampaignFileBytes);
  if (read.status == files::ReadStatus::kMissing) return UserCampaignRead::kMissing;
  if (!read.ok() || read.bytes.size() < kUserCampaignSize) return UserCampaignRead::kRefused;
  // Every byte of the staged record is copied from the file before it is read.
  auto staged = std::make_unique_for_overwrite<UserCampaignRec>();
  std::memcpy(staged.get(), read.bytes.data(), kUserCampaignSize);
  if (!CheckUserCampaign(*staged)) return UserCampaignRead::kRefused;
  gUserCampaign = *staged;
  return UserCampaignRead::kLoaded;
}
