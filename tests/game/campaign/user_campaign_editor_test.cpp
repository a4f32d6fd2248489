// The user campaign file and its editor: the reader refuses short and damaged files and changes
// nothing then; the editor, driven by scripted clicks and keys, edits nodes and settings, links a
// scenario to a node, and what it saves reads back byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "datakit/battle_sheet.hpp"
#include "datakit/fonts.hpp"
#include "datakit/menu_screens.hpp"
#include "datakit/palette_file.hpp"
#include "game/campaign/campaign_setup.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/save_container.hpp"
#include "game/data/user_campaign.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/slot_lists.hpp"
#include "game/shell/waits.hpp"
#include "game/shell/window_proc.hpp"
#include "platform/clock/clock.hpp"
#include "platform/files/files.hpp"
#include "platform/gfx8/palette_entries.hpp"
#include "platform/sal/sal.hpp"
#include "tests/shell/toolkit_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> RecordBytes() {
  std::vector<std::uint8_t> bytes(kUserCampaignSize);
  std::memcpy(bytes.data(), &gUserCampaign, kUserCampaignSize);
  return bytes;
}

// A sound campaign record: two linked nodes.
void MakeCampaign() {
  std::memset(&gUserCampaign, 0, sizeof gUserCampaign);
  std::strcpy(gUserCampaign.Name, "Northern Thrust");
  gUserCampaign.Nation = 12;
  gUserCampaign.VictoryLevel[0] = 100;
  gUserCampaign.VictoryLevel[3] = 900;
  for (int node : {0, 4}) {
    gUserCampaign.NodeLinked[node] = 1;
    gUserCampaign.NodeMonth[node] = 6;
    gUserCampaign.NodeYear[node] = 85;
    gUserCampaign.NodeEnemyNation[node] = 11;
    gUserCampaign.NodeMission[node][0] = 1;
    gUserCampaign.NodeMission[node][1] = 3;
    std::strcpy(gUserCampaign.NodeScenarioName[node], "Hill 112");
  }
  gUserCampaign.NodeNext[0][4] = 4;
  gUserCampaign.NodeNext[4][4] = 1000;
  gUserCampaign.NodeAirStrikes[4] = 3;
}

class UserCampaignFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::make_unique<test_support::TempDir>();
    files::SetGameRoot(dir_->path());
  }
  void Write(int campaign, const std::vector<std::uint8_t>& bytes) {
    char name[64];
    std::snprintf(name, sizeof name, "campaigns/ucamp%3.3d.dat", campaign);
    fs::create_directories(dir_->path() / "campaigns");
    ASSERT_TRUE(files::WriteFileAtomic(dir_->path() / name, bytes).ok);
  }
  std::unique_ptr<test_support::TempDir> dir_;
};

TEST_F(UserCampaignFile, WrittenRecordReadsBackByteForByte) {
  MakeCampaign();
  const std::vector<std::uint8_t> saved = RecordBytes();
  ASSERT_TRUE(WriteUserCampaign(9));
  std::memset(&gUserCampaign, 0, sizeof gUserCampaign);
  EXPECT_EQ(ReadUserCampaign(9), UserCampaignRead::kLoaded);
  EXPECT_EQ(RecordBytes(), saved);
  // Bytes past the record are ignored.
  std::vector<std::uint8_t> longer = saved;
  longer.resize(saved.size() + 500, 0xEE);
  Write(10, longer);
  std::memset(&gUserCampaign, 0, sizeof gUserCampaign);
  EXPECT_EQ(ReadUserCampaign(10), UserCampaignRead::kLoaded);
  EXPECT_EQ(RecordBytes(), saved);
}

TEST_F(UserCampaignFile, ShortOrDamagedFilesAreRefusedAndChangeNothing) {
  MakeCampaign();
  const std::vector<std::uint8_t> sound = RecordBytes();
  struct Case {
    const char* what;
    std::size_t size;    // of the file
    std::size_t offset;  // of the damaged byte, or 0 for none
    std::uint8_t value;
  };
  const Case cases[] = {
      {"empty file", 0, 0, 0},
      {"one byte short", kUserCampaignSize - 1, 0, 0},
      {"half a record", kUserCampaignSize / 2, 0, 0},
      {"name without its end", kUserCampaignSize, 1, 'x'},  // filled below
      {"nation 150", kUserCampaignSize, 35, 150},
      {"linked flag 2", kUserCampaignSize, 95950 + 7, 2},
      {"linked node in month 13", kUserCampaignSize, 2044 + 4 * 2, 13},
      {"linked node against nation 120", kUserCampaignSize, 4042 + 4 * 2, 120},
      {"linked node with mission 4", kUserCampaignSize, 6040 + 4 * 4 + 2, 4},
      {"node name without its end", kUserCampaignSize, 63982 + 32 * 4, 'x'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> bytes = sound;
    bytes.resize(c.size);
    if (c.offset != 0) {
      bytes[c.offset] = c.value;
      if (c.value == 'x') std::fill_n(bytes.begin() + c.offset, 32, std::uint8_t{'x'});
    }
    Write(3, bytes);
    MakeCampaign();
    std::strcpy(gUserCampaign.Name, "Kept");
    const std::vector<std::uint8_t> before = RecordBytes();
    EXPECT_EQ(ReadUserCampaign(3), UserCampaignRead::kRefused);
    EXPECT_EQ(RecordBytes(), before);
  }
  // A missing file is no error: the record stays as it was.
  const std::vector<std::uint8_t> before = RecordBytes();
  EXPECT_EQ(ReadUserCampaign(44), UserCampaignRead::kMissing);
  EXPECT_EQ(RecordBytes(), before);
  // A directory in the file's place.
  fs::create_directories(dir_->path() / "campaigns/ucamp045.dat");
  EXPECT_EQ(ReadUserCampaign(45), UserCampaignRead::kRefused);
}

TEST_F(UserCampaignFile, OutOfBoundValuesAreClamped) {
  MakeCampaign();
  gUserCampaign.VictoryLevel[2] = 9500;
  gUserCampaign.BonusDivisor = 12000;
  gUserCampaign.NodeNext[4][0] = 1500;
  gUserCampaign.NodeAirStrikes[0] = -5;
  gUserCampaign.NodeAirStrikes[4] = 60;
  ASSERT_TRUE(WriteUserCampaign(2));
  std::memset(&gUserCampaign, 0, sizeof gUserCampaign);
  ASSERT_EQ(ReadUserCampaign(2), UserCampaignRead::kLoaded);
  EXPECT_EQ(+gUserCampaign.VictoryLevel[2], 9000);
  EXPECT_EQ(+gUserCampaign.BonusDivisor, 9999);
  EXPECT_EQ(+gUserCampaign.NodeNext[4][0], 1000);
  EXPECT_EQ(+gUserCampaign.NodeAirStrikes[0], -1);
  EXPECT_EQ(+gUserCampaign.NodeAirStrikes[4], 50);
}

// Click positions (a text button is clicked just inside its corner).
constexpr int kName[2] = {58, 58};
constexpr int kSave[2] = {513, 383};
constexpr int kExit[2] = {513, 413};
constexpr int kMlLevel[2] = {393, 393};
constexpr int kCore[2] = {228, 403};
constexpr int kEndCampaign[2] = {48, 363};
constexpr int kNextPage[2] = {258, 363};

// A row's buttons are taller than the 10 pixels between rows: the lower part of a row is its own.
int RowY(int row) {
  return 97 + 10 * row;
}

class UserCampaignEditor : public toolkit_fixture::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    dir_ = std::make_unique<test_support::TempDir>();
    files::SetGameRoot(dir_->path());
    ASSERT_TRUE(InitMemoryPool(40000000));
    previous_clock_ = clocks::SetClock(&clock_);
    clock_.SetAutoStep(1);
    sal::SalUseBackend(sal::MakeNullBackend());
    ASSERT_TRUE(sal::SalStartUp("user campaign editor", nullptr));
    sal::SalSetWindowProc(MainWindowProc);
    gDelaysEnabled = 0;
    gFont1 = gFontV1 = gStdFont = gfx8::FontBytes(font_);
    ResetGameGlobals();
    gScenario.SideNation[0] = 7;
    printed_.clear();
    SetTextDrawHook([](PaneHandle, int, int, TextColourTable, const char* text) {
      printed_ += text != nullptr ? text : "";
      printed_ += "|";
    });
  }
  void TearDown() override {
    SetTextDrawHook(nullptr);
    sal::SalScriptInput({});
    sal::SalShutDown();
    clocks::SetClock(previous_clock_);
    gScreenShapeFile = PoolFree(gScreenShapeFile);
    FreeMemoryPool();
    gFont1 = gFontV1 = gStdFont = {};
    gDelaysEnabled = 1;
    ResetGameGlobals();
    ToolkitTest::TearDown();
  }

  // Runs the editor on the campaign with the actions, then EXIT.
  static void Edit(int campaign, std::vector<sal::ScriptedMessage> actions) {
    actions.push_back(Click(kExit[0], kExit[1]));
    Script(actions);
    RunUserCampaignEditor(campaign);
    EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  }

  static void Type(std::vector<sal::ScriptedMessage>& actions, const std::string& text) {
    for (char c : text) actions.push_back(Key(c));
    actions.push_back(Key('\r'));
  }

  std::vector<std::uint8_t> FileBytes(int campaign) {
    char name[64];
    std::snprintf(name, sizeof name, "campaigns/ucamp%3.3d.dat", campaign);
    return files::ReadWholeFile(dir_->path() / name, 1 << 20).bytes;
  }

  std::unique_ptr<test_support::TempDir> dir_;
  clocks::ManualClock clock_;
  clocks::Clock* previous_clock_ = nullptr;
  static inline std::string printed_;
};

TEST_F(UserCampaignEditor, EditsAndSavesANewCampaign) {
  std::vector<sal::ScriptedMessage> a;
  a.push_back(Click(kName[0], kName[1]));
  Type(a, "Northern Thrust");
  a.push_back(Click(kMlLevel[0], kMlLevel[1]));
  Type(a, "9500");  // stored as 9000
  a.push_back(Click(kCore[0], kCore[1]));
  a.push_back(Click(478, RowY(0)));  // node 0's build points
  Type(a, "2500");
  a.push_back(Click(563, RowY(2)));  // node 2's air strikes
  Type(a, "60");                     // stored as 50
  a.push_back(Click(563, RowY(3)));
  Type(a, "-5");  // stored as -1
  a.push_back(Click(563, RowY(4)));
  a.push_back({sal::kWmKeyDown, sal::kVkEscape, 0});  // ESC changes nothing
  a.push_back(Click(338, RowY(1)));  // node 1, decisive loss, no selection: a prompt
  Type(a, "1500");                   // stored as 1000
  a.push_back(Click(58, RowY(3)));   // select node 3 ...
  a.push_back(Click(438, RowY(0)));  // ... as node 0's decisive-victory branch
  a.push_back(Click(kEndCampaign[0], kEndCampaign[1]));
  a.push_back(Click(378, RowY(2)));  // node 2's draw ends the campaign
  a.push_back(Click(kNextPage[0], kNextPage[1]));
  a.push_back(Click(58, RowY(1)));   // select node 26 on the second page ...
  a.push_back(Click(348, RowY(0)));  // ... as node 25's marginal-loss branch
  a.push_back(Click(kSave[0], kSave[1]));
  Edit(5, a);

  const UserCampaignRec& c = gUserCampaign;
  EXPECT_STREQ(c.Name, "Northern Thrust");
  EXPECT_EQ(+c.Nation, 7);  // side 0's nation when the campaign was new
  EXPECT_EQ(+c.VictoryLevel[0], 9000);
  EXPECT_EQ(+c.CoreType, 1);
  EXPECT_EQ(+c.NodeBuildPoints[0], 2500);
  EXPECT_EQ(+c.NodeSupportPoints[0], 100);
  EXPECT_EQ(+c.NodeAirStrikes[2], 50);
  EXPECT_EQ(+c.NodeAirStrikes[3], -1);
  EXPECT_EQ(+c.NodeAirStrikes[4], 0);
  EXPECT_EQ(+c.NodeNext[1][0], 1000);
  EXPECT_EQ(+c.NodeNext[0][4], 3);
  EXPECT_EQ(+c.NodeNext[2][2], 1000);
  EXPECT_EQ(+c.NodeNext[25][1], 26);
  EXPECT_EQ(gCampNum, 3);
  EXPECT_EQ(gUsrCampNum, 5);
  EXPECT_EQ(+gScenario.CampaignWord464, 5);
  EXPECT_NE(printed_.find("Campaign saved in slot 5"), std::string::npos);
  // The file is the record, byte for byte, and the editor reads it back as it was.
  const std::vector<std::uint8_t> saved = RecordBytes();
  EXPECT_EQ(FileBytes(5), saved);
  std::memset(&gUserCampaign, 0, sizeof gUserCampaign);
  Edit(5, {});
  EXPECT_EQ(RecordBytes(), saved);
  EXPECT_EQ(FileBytes(5), saved);
}

TEST_F(UserCampaignEditor, NewCampaignStartsWithDefaultsAndNoName) {
  Edit(1200, {Click(kSave[0], kSave[1])});  // the number is clamped to 1000
  EXPECT_EQ(gUsrCampNum, 1000);
  const std::vector<std::uint8_t> file = FileBytes(1000);
  ASSERT_EQ(file.size(), kUserCampaignSize);
  EXPECT_EQ(gUserCampaign.Name[0], 0);  // shown as "A Campaign With No Name", not stored
  EXPECT_NE(printed_.find("A Campaign With No Name"), std::string::npos);
  EXPECT_EQ(+gUserCampaign.NodeBuildPoints[0], 1000);
  EXPECT_EQ(+gUserCampaign.NodeSupportPoints[0], 100);
  // Unsaved changes are dropped on EXIT.
  Edit(1000, {Click(kCore[0], kCore[1])});
  EXPECT_EQ(FileBytes(1000), file);
}

TEST_F(UserCampaignEditor, DamagedFileOpensAsANewCampaign) {
  MakeCampaign();
  std::vector<std::uint8_t> bytes = RecordBytes();
  bytes.resize(kUserCampaignSize - 100);
  fs::create_directories(dir_->path() / "campaigns");
  ASSERT_TRUE(files::WriteFileAtomic(dir_->path() / "campaigns/ucamp006.dat", bytes).ok);
  Edit(6, {});
  EXPECT_NE(printed_.find("Error: Unable to read this campaign file"), std::string::npos);
  EXPECT_EQ(gUserCampaign.Name[0], 0);
  EXPECT_EQ(+gUserCampaign.NodeBuildPoints[0], 1000);
  // The damaged file stays until the player saves.
  EXPECT_EQ(FileBytes(6), bytes);
}

TEST_F(UserCampaignEditor, LinksAScenarioToANodeAndClearsIt) {
  // A scenario in slot 3: June 1985, side 1 Russia, Advance against Defend, 20 turns.
  gMaxX = gMaxY = 40;
  gScenario.BattleMonth = 6;
  gScenario.BattleYear = 85;
  gScenario.SideNation[0] = 12;
  gScenario.SideNation[1] = 11;
  gScenario.SideMission[0] = 1;
  gScenario.SideMission[1] = 3;
  gScenario.BattleLength = 20;
  gScenario.Visibility = 14;
  gScenario.DeployLineX[0] = 9;
  gBeach = 1;
  ASSERT_TRUE(SaveGameFile(2, 3, 0, nullptr));
  std::snprintf(gScenarioComment, sizeof gScenarioComment, "%s",
                "The bridge at Remagen, a long name cut at thirty-one");
  ASSERT_TRUE(WriteScenarioComment(3));
  gScenario = ScenarioRec{};
  gBeach = 0;

  Edit(5, {Click(83, RowY(1)), Click(128, 73 + 30)});  // node 1's link, then scenario slot 3
  const UserCampaignRec& c = gUserCampaign;
  EXPECT_EQ(+c.NodeLinked[1], 1);
  EXPECT_STREQ(c.NodeScenarioName[1], "The bridge at Remagen, a long n");
  EXPECT_EQ(+c.NodeEnemyNation[1], 11);
  EXPECT_EQ(+c.NodeMonth[1], 6);
  EXPECT_EQ(+c.NodeYear[1], 85);
  EXPECT_EQ(+c.NodeMission[1][0], 1);
  EXPECT_EQ(+c.NodeMission[1][1], 3);
  EXPECT_EQ(+c.NodeLength[1], 20);
  EXPECT_EQ(+c.NodeVisibility[1], 14);
  EXPECT_EQ(+c.NodeBeach[1], 1);
  EXPECT_EQ(+c.NodeDeployLine[1][0], 9);
  EXPECT_TRUE(fs::exists(dir_->path() / "campaigns/C005s001.dat"));
  EXPECT_NE(printed_.find("Scenario saved as : C005s001.dat"), std::string::npos);
  // The node's battle file carries the campaign number.
  gScenario = ScenarioRec{};
  ASSERT_TRUE(LoadGameFile(4, 5, 1, nullptr));
  EXPECT_EQ(+gScenario.CampaignWord464, 5);

  // Clearing keeps the node's points and air strikes; a click beside the choice keeps the link.
  gUserCampaign.NodeNext[1][2] = 7;
  gUserCampaign.NodeBuildPoints[1] = 1234;
  gUserCampaign.NodeAirStrikes[1] = 4;
  ASSERT_TRUE(WriteUserCampaign(5));
  Edit(5, {Click(83, RowY(1)), Key('x'), Click(83, RowY(1)), Key('c')});
  EXPECT_EQ(+c.NodeLinked[1], 0);
  EXPECT_EQ(c.NodeScenarioName[1][0], 0);
  EXPECT_EQ(+c.NodeNext[1][2], 0);
  EXPECT_EQ(+c.NodeBuildPoints[1], 1234);
  EXPECT_EQ(+c.NodeAirStrikes[1], 4);

  // A slot without a scenario: the node stays unlinked and the error is shown.
  Edit(5, {Click(83, RowY(2)), Click(128, 73)});
  EXPECT_EQ(+c.NodeLinked[2], 0);
  EXPECT_NE(printed_.find("Error: Unable to load this scenario file"), std::string::npos);
}

// The main menu leaves its wide minimum button width behind; the editor's columns stand 30
// pixels apart, so each of its buttons takes only the width of its own text.
TEST_F(UserCampaignEditor, EachColumnIsClickedWhereItStandsAfterTheMainMenu) {
  gMinButtonWidth = 120;
  // Node 3 selected, then node 0's marginal-loss and node 1's marginal-victory branches.
  Edit(6, {Click(58, RowY(3)), Click(348, RowY(0)), Click(408, RowY(1))});
  const UserCampaignRec& c = gUserCampaign;
  EXPECT_EQ(+c.NodeNext[0][0], 0);
  EXPECT_EQ(+c.NodeNext[0][1], 3);
  EXPECT_EQ(+c.NodeNext[1][2], 0);
  EXPECT_EQ(+c.NodeNext[1][3], 3);
  EXPECT_EQ(gMinButtonWidth, 120);
  gMinButtonWidth = 0;
}

// Where the node page printed its column headings: the letters of each (leading spaces left
// out), in the font they were printed in.
struct Heading {
  std::string text;
  int x0, x1, y0, y1;
};
std::vector<Heading> g_headings;

void NoteHeading(PaneHandle, int x, int y, TextColourTable, const char* text) {
  if (text == nullptr) return;
  static const char* const kHeadings[] = {" DL", " ML", "<-==+>", " MV", " DV", "Build"};
  for (const char* h : kHeadings) {
    if (std::strcmp(text, h) != 0) continue;
    std::string spaces(text, std::strspn(text, " "));
    const int x0 = x + MeasureText(spaces.c_str());
    g_headings.push_back({text, x0, x + MeasureText(text), y, y + FontLineHeightOf(gCurFont)});
  }
}

// The result columns' headings stand 30 pixels apart; the draw column's "<-==+>" is wider than
// that in the kit's standard face, and no heading's letters meet another's, in the kit's face or
// in the narrow test face.
TEST_F(UserCampaignEditor, TheResultHeadingsStandClearOfEachOther) {
  const std::vector<std::uint8_t> kit_font = KitFontFileBytes("vtfont4.dat");
  ASSERT_FALSE(kit_font.empty());
  for (bool kit : {true, false}) {
    gStdFont = kit ? gfx8::FontBytes(kit_font) : gfx8::FontBytes(font_);
    g_headings.clear();
    SetTextDrawHook(NoteHeading);
    Edit(3, {});
    SetTextDrawHook(nullptr);
    // The headings of the last drawing.
    ASSERT_GE(g_headings.size(), 6u);
    const std::vector<Heading> last(g_headings.end() - 6, g_headings.end());
    for (std::size_t i = 0; i < last.size(); ++i) {
      for (std::size_t j = i + 1; j < last.size(); ++j) {
        const Heading& a = last[i];
        const Heading& b = last[j];
        const bool meet = a.x0 < b.x1 + 1 && b.x0 < a.x1 + 1 && a.y0 < b.y1 && b.y0 < a.y1;
        EXPECT_FALSE(meet) << (kit ? "kit face: " : "test face: ") << a.text << " (" << a.x0 << "-"
                           << a.x1 << ") meets " << b.text << " (" << b.x0 << "-" << b.x1 << ")";
      }
    }
    // "<-==+>" stays over the draw column (its numbers start at x 375).
    for (const Heading& h : last) {
      if (h.text == "<-==+>") {
        EXPECT_LE(h.x0, 375 + 14);
        EXPECT_GE(h.x1, 375 + 14);
      }
    }
  }
  gStdFont = gfx8::FontBytes(font_);
}

std::string g_picture_path;

// Every press writes the screen as it stands, so the last press (EXIT) leaves the finished
// screen in the picture.
void PictureOnPress() {
  std::string error;
  EXPECT_TRUE(WriteScreenPng(g_picture_path, &error)) << error;
}

TEST_F(UserCampaignEditor, PictureOfTheScreen) {
  std::string error;
  ASSERT_TRUE(WriteKitPalette(dir_->path(), &error)) << error;
  ASSERT_TRUE(WriteKitBattleSheet(dir_->path(), &error)) << error;
  ASSERT_TRUE(WriteKitMenuScreens(dir_->path(), &error)) << error;
  std::vector<std::vector<std::uint8_t>> fonts;
  for (auto [font, name] : {std::pair{&gFont1, "font1.dat"}, std::pair{&gStdFont, "vtfont4.dat"},
                            std::pair{&gFontV1, "vtfont1.dat"}}) {
    fonts.push_back(KitFontFileBytes(name));
    if (!fonts.back().empty()) *font = gfx8::FontBytes(fonts.back());
  }
  const sprites::Palette& palette = KitPalette();
  for (int i = 0; i < 256; ++i) {
    const std::uint8_t rgb[3] = {palette[static_cast<std::size_t>(i)].red,
                                 palette[static_cast<std::size_t>(i)].green,
                                 palette[static_cast<std::size_t>(i)].blue};
    gfx8::SetPaletteEntry(i, rgb, 0);
  }
  MakeCampaign();
  gUserCampaign.NodeBuildPoints[0] = 1500;
  gUserCampaign.NodeSupportPoints[0] = 200;
  ASSERT_TRUE(WriteUserCampaign(12));
  const fs::path out = USER_CAMPAIGN_PICTURES_DIR;
  fs::create_directories(out);
  g_picture_path = (out / "user_campaign_editor.png").string();
  void (*previous)() = gPressHook;
  gPressHook = PictureOnPress;
  Edit(12, {Click(58, RowY(4))});  // node 4 selected
  gPressHook = previous;
}

}  // namespace
