/*
 * Plays the password, security and tournament screens with scripted clicks and keys, then checks
 * the texts drawn, the stored passwords and the game's globals. A test queues its whole input with
 * Script before it calls the screen, which runs until it ends by itself; an empty script
 * afterwards shows that no earlier input ended it. A text hook records what is drawn into g_texts,
 * so the tests can count prompts and make sure that no password was shown. TearDown undoes the
 * global settings in an order that frees pool memory before the pool.
 */
#include "game/shell/phase_menus.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "datakit/battle_sheet.hpp"
#include "datakit/menu_screens.hpp"
#include "game/data/button_help.hpp"
#include "game/data/data_services.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/pbem_passwords.hpp"
#include "game/data/pbem_security.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/slot_lists.hpp"
#include "game/shell/waits.hpp"
#include "game/shell/window_proc.hpp"
#include "platform/clock/clock.hpp"
#include "platform/files/files.hpp"
#include "platform/sal/sal.hpp"
#include "tests/shell/toolkit_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

// What the screens have drawn, in order. SetUp empties it, and so must a test that counts texts
// separately for several runs.
std::vector<std::string> g_texts;

void RecordText(PaneHandle, int, int, TextColourTable, const char* text) {
  if (text != nullptr) g_texts.emplace_back(text);
}

// SetUp gives side 0 nation 2 and side 1 nation 1, so "Borduria" in a prompt means side 0 and
// "Ruritania" side 1.
const char* TestNation(int nation) {
  return nation == 1 ? "Ruritania" : "Borduria";
}

// Button places of the security and password screens.
constexpr int kContinueX = 275, kContinueY = 293;
constexpr int kPasswordX = 275, kPasswordY = 183;
constexpr int kModeX = 275, kModeY = 225;

class PhaseMenusTest : public toolkit_fixture::ToolkitTest {
 protected:
  // The screens' sheets are written once for all the tests.
  static void SetUpTestSuite() {
    // The directory outlives the single tests, so a file saved by one of them is still there for
    // the next.
    dir_ = std::make_unique<test_support::TempDir>();
    fs::create_directories(*dir_ / "Tournaments");
    std::string error;
    ASSERT_TRUE(WriteKitBattleSheet(dir_->path(), &error)) << error;
    ASSERT_TRUE(WriteKitMenuScreens(dir_->path(), &error)) << error;
  }
  static void TearDownTestSuite() { dir_.reset(); }

  void SetUp() override {
    ToolkitTest::SetUp();
    files::SetGameRoot(dir_->path());
    ASSERT_TRUE(InitMemoryPool(40000000));
    previous_clock_ = clocks::SetClock(&clock_);
    clock_.SetAutoStep(1);
    sal::SalUseBackend(sal::MakeNullBackend());
    ASSERT_TRUE(sal::SalStartUp("phase menus", nullptr));
    sal::SalSetWindowProc(MainWindowProc);
    gStdFont = gFontV1 = gfx8::FontBytes(font_);
    gDelaysEnabled = 0;
    // The hash cost is a global setting. The minimum keeps the many password checks quick, and
    // TearDown puts the interactive cost back.
    gPasswordHashCost = PasswordHashCost::kMinimum;
    gDataServices.NationShortName = TestNation;
    gScenario = ScenarioRec{};
    gScenario.SideNation[0] = 2;
    gScenario.SideNation[1] = 1;
    gMaxX = 100;  // a battle's map
    gMaxY = 80;
    gEmail = EmailRec{};
    ClearPbemPasswords();
    // 2 is neither side, so both players are human unless a test changes it.
    gComputerSide = 2;
    gQuitBattle = 0;
    gCampNum = 0;
    gPBEMMode = 0;
    g_texts.clear();
    SetTextDrawHook(RecordText);
  }
  void TearDown() override {
    // The hook goes first, so nothing drawn during the rest of the clean-up is recorded.
    SetTextDrawHook(nullptr);
    ClearPbemPasswords();
    gDataServices.NationShortName = nullptr;
    gPasswordHashCost = PasswordHashCost::kInteractive;
    gDelaysEnabled = 1;
    gStdFont = gFontV1 = FontHandle{};
    ResetExtraPanes();
    // Input that a failed test left in the script is dropped and cannot reach the next test.
    sal::SalScriptInput({});
    sal::SalShutDown();
    clocks::SetClock(previous_clock_);
    // Must come before FreeMemoryPool, since the shape file was allocated in the pool.
    gScreenShapeFile = PoolFree(gScreenShapeFile);
    FreeMemoryPool();
    ToolkitTest::TearDown();
  }
  // Adds one key press per character; a "\r" at the end of the text enters the line.
  static void Type(std::vector<sal::ScriptedMessage>& actions, const std::string& text) {
    for (char c : text) actions.push_back(Key(c));
  }
  // Counts whole texts that match exactly. A longer text that contains this one does not count.
  static int CountText(const std::string& text) {
    return static_cast<int>(std::count(g_texts.begin(), g_texts.end(), text));
  }
  static bool AnyTextContains(const std::string& part) {
    return std::any_of(g_texts.begin(), g_texts.end(),
                       [&](const std::string& t) { return t.find(part) != std::string::npos; });
  }
  // The longest run of "*" printed anywhere.
  static std::size_t LongestStars() {
    std::size_t longest = 0;
    for (const std::string& t : g_texts) {
      std::size_t run = 0;
      for (char c : t) {
        // Any other character ends the run, so "PASSWORD: *******" counts as 7.
        run = c == '*' ? run + 1 : 0;
        longest = std::max(longest, run);
      }
    }
    return longest;
  }
  // Neither the text nor its lower-case form appears on screen or in gEmail.
  static void ExpectNowhere(const std::string& password) {
    std::string lower = password;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string& p : {password, lower}) {
      EXPECT_FALSE(AnyTextContains(p)) << p;
      const auto* bytes = reinterpret_cast<const char*>(&gEmail);
      // std::search returns the end of the range when nothing is found.
      EXPECT_EQ(std::search(bytes, bytes + sizeof gEmail, p.begin(), p.end()),
                bytes + sizeof gEmail)
          << p;
    }
  }

  static std::unique_ptr<test_support::TempDir> dir_;
  clocks::ManualClock clock_;
  clocks::Clock* previous_clock_ = nullptr;
};
std::unique_ptr<test_support::TempDir> PhaseMenusTest::dir_;

TEST_F(PhaseMenusTest, SettingTheInitialPasswordMarksATournamentAndShowsOnlyStars) {
  gComputerSide = 1;  // the screen makes both sides human
  // Continue is clicked once before a password exists. If that ended the screen, the rest of the
  // script would be left over and SalScriptRemaining would not be 0.
  std::vector<sal::ScriptedMessage> actions = {Click(kContinueX, kContinueY)};  // refused: none
  actions.push_back(Click(kPasswordX, kPasswordY));
  Type(actions, "Secret7\r");
  actions.push_back(Click(kContinueX, kContinueY));
  Script(actions);

  EXPECT_TRUE(RunSetP2PasswordScreen(0));
  EXPECT_EQ(sal::SalScriptRemaining(), 0u);  // the first Continue did not end the screen
  // Both security words carry the mark once the password is set; this is what makes side 2 face
  // the password question later.
  EXPECT_EQ(int{gScenario.SecurityWord[0]}, kTournamentMark);
  EXPECT_EQ(int{gScenario.SecurityWord[1]}, kTournamentMark);
  EXPECT_EQ(gComputerSide, 2);
  EXPECT_EQ(gEmail.Security[1], 1);
  EXPECT_FALSE(IsPbemPasswordSet(0));
  // Typed as "Secret7" and accepted in lower case. The seven stars below match its seven
  // characters.
  EXPECT_TRUE(CheckPbemPassword(1, "secret7"));
  EXPECT_EQ(gQuitBattle, 0);
  EXPECT_EQ(CountText("SETTING P2 INITIAL PASSWORD"), 2);  // drawn, redrawn after the edit
  EXPECT_GE(CountText("Ruritania Player"), 1);
  EXPECT_GE(CountText("Enter Tournament P2 Password Now"), 1);
  EXPECT_GE(CountText("PASSWORD: *******"), 1);
  EXPECT_STREQ(FindButtonHelp(2), "continue to next stage");
  ExpectNowhere("Secret7");
}

TEST_F(PhaseMenusTest, EscapeThenYesAbortsSettingThePassword) {
  // A password typed before giving up is dropped, and the game is no tournament afterwards.
  gScenario.SecurityWord[0] = 12;
  gScenario.SecurityWord[1] = 34;
  std::vector<sal::ScriptedMessage> actions = {Click(kPasswordX, kPasswordY)};
  Type(actions, "abc\r");
  // The first ESC brings the question and "n" returns to the screen; the second ESC asks again and
  // "y" leaves. That makes the two questions counted below.
  for (char c : {char(27), 'n', char(27), 'y'}) actions.push_back(Key(c));
  Script(actions);
  EXPECT_FALSE(RunSetP2PasswordScreen(0));
  EXPECT_EQ(gQuitBattle, 1);
  EXPECT_EQ(CountText("Abort setting password ? [Y/N]"), 2);  // "n" went back to the screen
  EXPECT_FALSE(IsPbemPasswordSet(1));
  EXPECT_EQ(int{gEmail.Security[1]}, 0);
  // The words set before the screen come back unchanged, so giving up leaves no tournament mark
  // behind.
  EXPECT_EQ(int{gScenario.SecurityWord[0]}, 12);
  EXPECT_EQ(int{gScenario.SecurityWord[1]}, 34);
}

TEST_F(PhaseMenusTest, AnEmptyPasswordLeavesThePasswordButtonUsable) {
  // Enter on an empty line sets no password, so the Continue that follows is refused and the
  // password button has to work a second time.
  std::vector<sal::ScriptedMessage> actions = {Click(kPasswordX, kPasswordY), Key('\r')};
  actions.push_back(Click(kContinueX, kContinueY));  // still no password: stays
  actions.push_back(Click(kPasswordX, kPasswordY));
  Type(actions, "abc\r");
  actions.push_back(Click(kContinueX, kContinueY));
  Script(actions);
  EXPECT_TRUE(RunSetP2PasswordScreen(0));
  EXPECT_TRUE(CheckPbemPassword(1, "ABC"));
}

TEST_F(PhaseMenusTest, SideTwoMustGiveTheInitialPasswordUntilItIsRight) {
  ASSERT_TRUE(SetPbemPassword(1, "Secret7"));
  gEmail.Security[1] = 1;
  gScenario.SecurityWord[0] = gScenario.SecurityWord[1] = kTournamentMark;
  std::vector<sal::ScriptedMessage> actions;
  // The first answer is wrong in its last character, the second is right apart from its letter
  // case. So the prompt appears twice and the complaint once.
  Type(actions, "secret8\r");
  Type(actions, "SECRET7\r");
  Script(actions);

  EXPECT_TRUE(RunSetP2PasswordScreen(1));
  EXPECT_EQ(CountText("Ruritania player enter your password"), 2);
  EXPECT_EQ(CountText("Ruritania player wrong password"), 1);
  EXPECT_EQ(CountText("PLAYER 2 INITIAL PASSWORD"), 2);
  // The initial password serves once: after the right answer it is removed and its flag in gEmail
  // is cleared, which leaves side 2 free to choose its own.
  EXPECT_FALSE(IsPbemPasswordSet(1));
  EXPECT_EQ(gEmail.Security[1], 0);
  // The marks are replaced by ordinary security words. The test holds them to their ranges, 0 to
  // 199 and 0 to 126, not to exact values.
  EXPECT_GE(int{gScenario.SecurityWord[0]}, 0);
  EXPECT_LT(int{gScenario.SecurityWord[0]}, 200);
  EXPECT_GE(int{gScenario.SecurityWord[1]}, 0);
  EXPECT_LT(int{gScenario.SecurityWord[1]}, 127);
  EXPECT_EQ(gQuitBattle, 0);
  ExpectNowhere("secret8");
  ExpectNowhere("Secret7");
}

TEST_F(PhaseMenusTest, APlayerWithoutTheInitialPasswordCanGiveUp) {
  // Through the security menu of a tournament's side 2: an empty answer offers the way out.
  ASSERT_TRUE(SetPbemPassword(1, "Secret7"));
  gScenario.SecurityWord[0] = gScenario.SecurityWord[1] = kTournamentMark;
  // The empty line brings the question, "n" returns to the prompt, and "guess" is refused. ESC
  // then brings the question again and "y" gives up.
  std::vector<sal::ScriptedMessage> actions = {Key('\r'), Key('n')};
  Type(actions, "guess\r");
  actions.push_back(Key(27));  // ESC empties the line
  actions.push_back(Key('y'));
  Script(actions);

  RunSecurityMenu(1);
  EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  EXPECT_EQ(gQuitBattle, 1);
  // An empty answer and ESC each lead to the question, but neither counts as a wrong password.
  EXPECT_EQ(CountText("Abort setting password ? [Y/N]"), 2);
  EXPECT_EQ(CountText("Ruritania player wrong password"), 1);  // only the typed guess
  // Giving up at the password prompt ends the call before the security menu itself is drawn.
  EXPECT_EQ(CountText("SECURITY MENU"), 0);
  // Nothing was given away: the game still asks side 2 for the same password.
  EXPECT_TRUE(CheckPbemPassword(1, "secret7"));
  EXPECT_EQ(int{gScenario.SecurityWord[0]}, kTournamentMark);
  EXPECT_EQ(int{gScenario.SecurityWord[1]}, kTournamentMark);
}

TEST_F(PhaseMenusTest, ThePromptIgnoresLetterCaseAndKeepsNineCharacters) {
  ASSERT_TRUE(SetPbemPassword(0, "Alpha9Xyz"));
  struct Case {
    const char* typed;
    bool right;
  };
  // "alpha9xyzQQQ" is cut to its first nine characters and so matches, while "alpha9xy" has eight
  // and fails. An empty answer is a wrong password here, not a way out.
  const Case cases[] = {
      {"ALPHA9XYZ", true},    {"alpha9xyz", true},
      {"alpha9xyzQQQ", true},  // what follows the ninth character is never taken
      {"alpha9xy", false},    {"", false},
  };
  for (const Case& c : cases) {
    // The counts below are for one case, so the texts of the case before must go.
    g_texts.clear();
    std::vector<sal::ScriptedMessage> actions;
    Type(actions, std::string(c.typed) + "\r");
    Script(actions);
    EXPECT_EQ(AskPlayerPassword(0), c.right) << c.typed;
    EXPECT_LE(LongestStars(), 9u) << c.typed;
    EXPECT_EQ(CountText("Borduria player wrong password"), c.right ? 0 : 1) << c.typed;
    // An empty string is found in any text, so the empty answer is replaced by a text that is not
    // expected anywhere.
    ExpectNowhere(c.typed[0] != 0 ? c.typed : "*none*");
  }
}

TEST_F(PhaseMenusTest, SideTwoCannotContinueWithoutAPasswordWhenSideOneHasOne) {
  // Side 0 has a password, which is what makes one compulsory for side 1.
  ASSERT_TRUE(SetPbemPassword(0, "first"));
  gPBEMMode = kBasicSecurityMode;
  // This first Continue is refused and brings the "Required" text, which is why that text is
  // expected once.
  std::vector<sal::ScriptedMessage> actions = {Click(kContinueX, kContinueY)};
  actions.push_back(Click(kPasswordX, kPasswordY));
  Type(actions, "abcdefghijkl\r");  // only nine characters are kept
  actions.push_back(Click(kContinueX, kContinueY));
  Script(actions);

  RunSecurityMenu(1);
  EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  EXPECT_EQ(CountText(" A Password is Required! "), 1);
  EXPECT_GE(CountText("Basic PBEM Security"), 1);
  EXPECT_GE(CountText("Enter Password Now"), 1);
  EXPECT_GE(CountText("PASSWORD: *********"), 1);
  EXPECT_EQ(LongestStars(), 9u);
  // Twelve letters were typed and the first nine kept, so the nine letters alone, in the other
  // case, must match.
  EXPECT_TRUE(CheckPbemPassword(1, "ABCDEFGHI"));
  EXPECT_EQ(gEmail.Security[1], 1);
  EXPECT_STREQ(FindButtonHelp(2), "Go to the Deployment Menu\n");
  ExpectNowhere("abcdefghi");
}

TEST_F(PhaseMenusTest, SideOneSetsAPasswordAndTheSecurityMode) {
  // If the menu kept this password, the check for "stale" after the run would still succeed.
  ASSERT_TRUE(SetPbemPassword(0, "stale"));  // the menu starts from no password
  std::vector<sal::ScriptedMessage> actions = {Click(kPasswordX, kPasswordY)};
  Type(actions, "pw\r");
  // The menu starts with gPBEMMode at 0, the full mode, and one press changes it to
  // kBasicSecurityMode.
  actions.push_back(Click(kModeX, kModeY));  // Full -> Basic
  actions.push_back(Click(kContinueX, kContinueY));
  Script(actions);

  RunSecurityMenu(0);
  EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  EXPECT_TRUE(CheckPbemPassword(0, "PW"));
  EXPECT_FALSE(CheckPbemPassword(0, "stale"));
  EXPECT_EQ(gEmail.Security[0], 1);
  EXPECT_EQ(gPBEMMode, kBasicSecurityMode);
  EXPECT_STREQ(FindButtonHelp(3), "PBEM Security Mode is BASIC - press to change\n");
  EXPECT_STREQ(FindButtonHelp(2),
               "Press Continue then select one of the email save slots IF a SECURE PBEM game\n");

  // In a PBEM campaign the mode stays basic.
  gCampNum = 5;
  // Set back to the full mode, so that finding the basic mode afterwards shows the campaign's
  // effect and not what the first run left.
  gPBEMMode = 0;
  actions = {Click(kPasswordX, kPasswordY)};
  Type(actions, "pw\r");
  // In a campaign this press changes nothing, and the help text says why.
  actions.push_back(Click(kModeX, kModeY));
  actions.push_back(Click(kContinueX, kContinueY));
  Script(actions);
  RunSecurityMenu(0);
  EXPECT_EQ(gPBEMMode, kBasicSecurityMode);
  EXPECT_STREQ(FindButtonHelp(3), "PBEM Security Mode is BASIC in PBEM Campaigns\n");
}

TEST_F(PhaseMenusTest, AgainstTheComputerTheSecurityMenuOnlyClearsThePassword) {
  ASSERT_TRUE(SetPbemPassword(0, "old"));
  gEmail.Security[0] = 1;
  gComputerSide = 1;
  // No input is scripted: against the computer the menu must return by itself, without drawing its
  // screen.
  RunSecurityMenu(0);
  EXPECT_FALSE(IsPbemPasswordSet(0));
  EXPECT_EQ(gEmail.Security[0], 0);
  EXPECT_EQ(CountText("SECURITY MENU"), 0);
}

TEST_F(PhaseMenusTest, TheTournamentListSavesOnlyAfterThePasswordWasSet) {
  // The rows start at 70 and are 14 high, so slot 2 starts at 98; 5 more puts the click inside it,
  // at 103.
  const int rowY = 70 + 14 * 2 + 5;  // slot 2
  // The first try picks the slot and presses Enter, then leaves the password screen with ESC and
  // "y". Nothing is saved and the list is drawn again, which accounts for its title being counted
  // twice.
  std::vector<sal::ScriptedMessage> actions = {Click(340, rowY), Key('\r'), Key(27), Key('y')};
  actions.push_back(Click(340, rowY));
  actions.push_back(Key('\r'));
  actions.push_back(Click(kPasswordX, kPasswordY));
  Type(actions, "Umpire\r");
  actions.push_back(Click(kContinueX, kContinueY));
  Script(actions);

  RunTournamentSaveList();
  EXPECT_EQ(sal::SalScriptRemaining(), 0u);  // the refused first try kept the list open
  EXPECT_EQ(CountText("TOURNAMENT SCENARIO SAVE LIST"), 2);
  EXPECT_EQ(CountText("Tourney Saved OK!"), 1);
  ASSERT_TRUE(fs::exists(*dir_ / "Tournaments/VtTScn002.dat"));
  // No file under the .new name may remain once the save is complete.
  EXPECT_FALSE(fs::exists(*dir_ / "Tournaments/VtTScn002.new"));
  ReadTournamentComment(2);
  // The script enters no comment of its own, so the slot's standing text is what the file holds.
  EXPECT_STREQ(gTournamentComment, "Tournament-2 (empty)");
  const std::string file = test_support::ReadText(*dir_ / "Tournaments/VtTScn002.dat");
  // Leaving out the first letter finds both "Umpire" and "umpire", so the password is in the file
  // in neither form.
  EXPECT_EQ(file.find("mpire"), std::string::npos);

  // The saved tournament asks side 2 for the organiser's password.
  ClearPbemPasswords();
  // The password and the scenario are wiped first, so what the checks below find can have come
  // from the file alone.
  gScenario = ScenarioRec{};
  ASSERT_TRUE(LoadTournamentScenario(2));
  EXPECT_EQ(int{gScenario.SecurityWord[1]}, kTournamentMark);
  EXPECT_TRUE(CheckPbemPassword(1, "umpire"));
}

}  // namespace
