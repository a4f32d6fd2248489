/*
 * Holds the one user campaign record in memory and writes it whole, as raw bytes, to a numbered
 * file, refusing campaign numbers outside 0 to 1000.
 */
#include "game/campaign/user_campaign.hpp"

#include <cstdio>
#include <filesystem>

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
