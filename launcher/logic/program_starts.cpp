/*
 * Separates choosing what a button opens from opening it. PlanLaunch only maps a button, the
 * system kind and the full-screen setting to a LaunchPlan, without touching the system; Launch
 * passes that plan to the shell call for its kind. Launch does not act on closeLauncher, which is
 * left for the caller to read once it returns true.
 */
#include "launcher/logic/program_starts.hpp"

#include <system_error>

#include "platform/files/files.hpp"
#include "platform/msgbox/message_box.hpp"
#include "platform/shell/shell.hpp"

namespace {

constexpr const char* kPublisherPage = "https://www.flintwick-games.example/winvtqor/";
constexpr const char* kDiscussionGroup = "https://forum.flintwick-games.example/winvtqor/";

}  // namespace

LaunchPlan PlanLaunch(LauncherTarget target, game_config::OsKind os, bool fullScreen) {
  using K = LaunchPlan::Kind;
  // Both conditions are needed: Windows 8 in full screen, or Windows 7 in a window, still gets the
  // .exe.
  const bool commandFiles = os == game_config::OsKind::kWindowsVistaOr7 && fullScreen;
  switch (target) {
    case LauncherTarget::kGame:
      // The two flags are enterInstallFolder and closeLauncher; plans that omit them get false for
      // both.
      return {K::kProgram, commandFiles ? "\\Win7VtQor.cmd" : "\\winVtQor.exe", true, true};
    case LauncherTarget::kMapEditor:
      return {K::kProgram, commandFiles ? "\\Red7ArArurozo.cmd" : "\\BrixMapEdit.exe", true, false};
    case LauncherTarget::kScenarioUtility:
      return {K::kProgram, "\\TorvelinQor.exe"};
    case LauncherTarget::kCampaignUtility:
      return {K::kProgram, "\\KelmarshQor.exe"};
    case LauncherTarget::kUnitEditor:
      return {K::kProgram, "\\varnokk\\VarnokkQor.exe"};
    case LauncherTarget::kCostCalculator:
      return {K::kProgram, "\\game data\\oobs\\Pricemill.exe"};
    case LauncherTarget::kGameManual:
      return {K::kDocument, "\\game notes\\vtqorguide.htm"};
    case LauncherTarget::kUnitEditorHelp:
      return {K::kDocument, "\\varnokk\\DeDiredur.htm"};
    case LauncherTarget::kPbemFolder:
      return {K::kFolder, "\\PBEM Games"};
    case LauncherTarget::kTournamentFolder:
      return {K::kFolder, "\\Tournaments"};
    case LauncherTarget::kPublisherPage:
      return {K::kUrl, kPublisherPage};
    case LauncherTarget::kDiscussionGroup:
      return {K::kUrl, kDiscussionGroup};
  }
  // Reached only by a value outside the enumeration, since each enumerator returns above.
  return {K::kUrl, ""};
}

bool Launch(const LaunchPlan& plan, const std::filesystem::path& installFolder) {
  shell::StartResult result;
  std::filesystem::path path = files::ResolveIn(installFolder, plan.target);
  switch (plan.kind) {
    case LaunchPlan::Kind::kProgram: {
      // Every program runs in the install folder, the folder the launcher is started from, even
      // when the launcher itself was started from elsewhere: the tools find their data from there.
      if (plan.enterInstallFolder) {
        std::error_code ec;
        // This changes the launcher's own current folder and lasts after the start. The error code
        // keeps a failure from throwing, and the program is started regardless.
        std::filesystem::current_path(installFolder, ec);
      }
      result = shell::StartProgram(path, installFolder);
      break;
    }
    case LaunchPlan::Kind::kDocument:
      result = shell::OpenDocument(path);
      break;
    case LaunchPlan::Kind::kFolder:
      result = shell::OpenFolder(path);
      break;
    case LaunchPlan::Kind::kUrl:
      // A web address is passed on as it stands, not as the path resolved above.
      result = shell::OpenUrl(plan.target);
      break;
  }
  // One check serves all four kinds, so each shell call must leave its outcome in result.
  if (!result.ok) msgbox::Show(msgbox::Kind::kError, "Start Error", result.error);
  return result.ok;
}
