// Stand-ins for the campaign set-up and special-battle screens, which another developer builds.
#include "game/campaign/campaign_flows.hpp"
#include "game/campaign/campaign_setup.hpp"

__attribute__((weak)) std::uint8_t gSpecialBattlePending = 0;

__attribute__((weak)) std::uint8_t RunCampaignSetupScreen() {
  return 0;
}
__attribute__((weak)) std::uint8_t RunPbemCampaignSetupScreen() {
  return 0;
}
__attribute__((weak)) std::uint8_t RollSpecialBattle() {
  return 0;
}
__attribute__((weak)) int ShowSpecialBattleScreen(int) {
  return 1;
}
