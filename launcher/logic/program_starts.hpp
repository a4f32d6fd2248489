// What each of the launcher's start buttons opens, and the start itself.
#pragma once

#include <filesystem>
#include <string>

#include "launcher/config/game_config.hpp"

enum class LauncherTarget {
  kGame,
  kMapEditor,
  kScenarioUtility,
  kCampaignUtility,
  kUnitEditor,
  kCostCalculator,
  kGameManual,
  kUnitEditorHelp,
  kPbemFolder,
  kTournamentFolder,
  kPublisherPage,
  kDiscussionGroup,
};

struct LaunchPlan {
  enum class Kind { kProgram, kDocument, kFolder, kUrl };
  Kind kind;
  std::string target;               // a path under the install folder, or a web address
  bool enterInstallFolder = false;  // make the install folder the current folder first
  bool closeLauncher = false;       // the launcher closes once the start succeeded
};

// The plan of a button. On Windows Vista and 7 with full screen on, the game and the map editor
// start through their command files.
LaunchPlan PlanLaunch(LauncherTarget target, game_config::OsKind os, bool fullScreen);

// Carries out the plan. A start that fails shows an error box (caption "Start Error") and returns
// false; the launcher then stays open.
bool Launch(const LaunchPlan& plan, const std::filesystem::path& installFolder);
