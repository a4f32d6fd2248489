// Loading, saving and the batch run of the cost calculator, on files of the data kit's OOB set.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "calculators/cost_calculator.hpp"
#include "datakit/oob_content.hpp"
#include "oob/oob_file.hpp"
#include "platform/msgbox/message_box.hpp"
#include "tests/calculators/image_builder.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using calc_test::Image;
using pricing::CostCalculator;
using pricing::Family;

// Drives the cost calculator through real files: loading one, saving it after a question, and
// pricing a whole numbered set in one batch. Each test builds its files in a temporary folder,
// from the data kit or from a hand-made image, and loads one before saving or starting a batch. A
// recording message sink supplies the answers to the questions and keeps the shown texts, so the
// tests can check both the dialogue and the bytes on disk. The kit comparison also reads saved
// files back through the game's own OOB loader, whose folder, nation and data are globals.
void WriteKitSet(const fs::path& folder, int last) {
  fs::create_directories(folder);
  for (int n = 1; n <= last; ++n) {
    std::string error;
    // ASSERT_TRUE leaves the function with a plain return, so this helper has to stay void; a
    // failure here does not by itself end the calling test.
    ASSERT_TRUE(WriteKitOob(n, folder, &error)) << error;
  }
}

// Keeps the order in which the messages were shown, so a comparison also checks that a question
// came before the error that followed it.
std::vector<std::string> Texts(const msgbox::RecordingSink& sink) {
  std::vector<std::string> texts;
  for (const msgbox::Message& m : sink.messages) texts.push_back(m.text);
  return texts;
}

TEST(CostSave, StoresPointsAndKeepsEveryOtherByte) {
  test_support::TempDir dir;
  Image img;
  img.AddUnit(1, 55, "HQ");
  img.Set(oob_layout::kUnitCost, 2, 77, 2, 0);  // empty slot with a stale cost
  std::vector<std::uint8_t> bytes = img.bytes;
  // The tail lies past the part that the layout describes, so it shows whether a save cuts the
  // file down to kFileSize.
  bytes.resize(oob_layout::kFileSize + 100, 0x5A);  // a longer file keeps its tail
  test_support::WriteBytes(dir / "obat001.obf", bytes);

  msgbox::RecordingSink sink;
  msgbox::ScopedSink scoped(&sink);
  CostCalculator calc;
  ASSERT_TRUE(calc.LoadChosenFile(dir / "obat001.obf"));
  EXPECT_EQ(calc.family, Family::kQor);
  EXPECT_EQ(calc.obFileNameText, "Qor OOB obat001.obf");
  EXPECT_EQ(calc.statusText, "Qor OOB obat001.obf loaded");

  // Answering No must leave the file as it was, although the costs have already been calculated in
  // memory.
  sink.answers = {msgbox::Answer::kNo};
  calc.SaveOobClick();
  EXPECT_EQ(test_support::ReadBytes(dir / "obat001.obf"), bytes);

  sink.answers = {msgbox::Answer::kYes};
  calc.SaveOobClick();
  EXPECT_EQ(calc.statusText, "OB File Written OK");
  const std::vector<std::uint8_t> first = test_support::ReadBytes(dir / "obat001.obf");
  ASSERT_EQ(first.size(), bytes.size());
  Image saved;
  saved.bytes = first;
  EXPECT_EQ(saved.Cost(1), 50);
  // Slot 2 has no name, so its stale 77 is written back as 0 instead of being kept.
  EXPECT_EQ(saved.Cost(2), 0);
  for (std::size_t i = 0; i < first.size(); ++i) {
    // The cost column is 2000 bytes long, two for each of 1000 slots, and is the one region a save
    // may change.
    if (i >= oob_layout::kUnitCost && i < oob_layout::kUnitCost + 2000) continue;
    ASSERT_EQ(first[i], bytes[i]) << "byte " << i;
  }
  // Writing the same image again gives the same bytes, so saving twice does no harm to prices or
  // tail.
  ASSERT_TRUE(calc.WriteOobImage());
  EXPECT_EQ(test_support::ReadBytes(dir / "obat001.obf"), first);
}

TEST(CostSave, FailuresAreReportedAndChangeNothing) {
  test_support::TempDir dir;
  Image img;
  img.AddUnit(1, 55, "HQ");
  test_support::WriteBytes(dir / "obat001.obf", img.bytes);
  // At 1000 bytes the file is shorter than an OOB image, so the load must fail although the file
  // can be opened.
  test_support::WriteBytes(dir / "obat002.obf", std::vector<std::uint8_t>(1000, 0));
  msgbox::RecordingSink sink;
  msgbox::ScopedSink scoped(&sink);
  CostCalculator calc;
  ASSERT_TRUE(calc.LoadChosenFile(dir / "obat001.obf"));
  const fs::path loaded = calc.loadedPath;

  EXPECT_FALSE(calc.LoadChosenFile(dir / "obat002.obf"));  // short
  EXPECT_FALSE(calc.LoadChosenFile(dir / "obat003.obf"));  // missing
  EXPECT_EQ(Texts(sink), (std::vector<std::string>{"Could not Load", "Could not Load"}));
  // A failed load keeps the earlier path and costs together, so a later save still writes the
  // loaded nation to its own file.
  EXPECT_EQ(calc.loadedPath, loaded);
  EXPECT_EQ(calc.costs.Cell(1, pricing::kCostScaled), "50");

  sink.messages.clear();
  // The call replaces the whole mode by default, which drops the owner's write permission and
  // makes the save fail after the question was answered.
  fs::permissions(dir / "obat001.obf", fs::perms::owner_read | fs::perms::group_read);
  const std::vector<std::uint8_t> readOnly = test_support::ReadBytes(dir / "obat001.obf");
  sink.answers = {msgbox::Answer::kYes};
  calc.SaveOobClick();
  EXPECT_EQ(Texts(sink), (std::vector<std::string>{"Overwrite this OOB?", "FILE WRITE ERROR!!"}));
  EXPECT_EQ(test_support::ReadBytes(dir / "obat001.obf"), readOnly);

  sink.messages.clear();
  // The folder does not exist, and the save reports an error rather than creating it.
  calc.loadedPath = dir / "gone" / "obat001.obf";
  sink.answers = {msgbox::Answer::kYes};
  calc.SaveOobClick();
  EXPECT_EQ(Texts(sink), (std::vector<std::string>{"Overwrite this OOB?", "FILE WRITE ERROR!!"}));
}

TEST(CostLoad, FamilyFollowsTheFileNameNotTheFolder) {
  test_support::TempDir dir;
  Image img;
  img.AddUnit(1, 55, "HQ");
  // The folder carries the WW2 prefix on purpose: obat001.obf inside it must still be read as Qor,
  // so the family test may look at nothing but the last part of the path.
  fs::create_directories(dir / "vtob_set");
  test_support::WriteBytes(dir / "vtob_set" / "obat001.obf", img.bytes);
  test_support::WriteBytes(dir / "vtob_set" / "VTOB002.obf", img.bytes);
  CostCalculator calc;
  ASSERT_TRUE(calc.LoadChosenFile(dir / "vtob_set" / "obat001.obf"));
  EXPECT_EQ(calc.family, Family::kQor);
  ASSERT_TRUE(calc.LoadChosenFile(dir / "vtob_set" / "VTOB002.obf"));
  EXPECT_EQ(calc.family, Family::kWw2);
  // The prefix is recognised in capitals as well, and the name of a chosen file is shown in lower
  // case.
  EXPECT_EQ(calc.obFileNameText, "WW2 OOB vtob002.obf");
  EXPECT_EQ(calc.costs.Cell(1, pricing::kCostClass), "HQ");
}

TEST(CostLoad, SettingsFileSwitchesTheDebugLog) {
  test_support::TempDir dir;
  CostCalculator calc;
  // The settings file does not exist yet, and both switches then read as off.
  calc.ReadSettings(dir / "Pricemill.INI");
  EXPECT_FALSE(calc.debugText);
  EXPECT_FALSE(calc.fileMode);
  test_support::WriteText(dir / "Pricemill.INI", "[Options]\nDebugText=1\nFileMode=1\n");
  calc.ReadSettings(dir / "Pricemill.INI");
  EXPECT_TRUE(calc.debugText);
  EXPECT_TRUE(calc.fileMode);
  Image img;
  img.AddUnit(1, 55, "HQ");
  test_support::WriteBytes(dir / "obat001.obf", img.bytes);
  // The log goes to the program folder, and loading a file already prices its units, so the folder
  // has to be set before the load.
  calc.programFolder = dir.path();
  ASSERT_TRUE(calc.LoadChosenFile(dir / "obat001.obf"));
  const std::string log = test_support::ReadText(dir / "VTBDebug.txt");
  // Finding the text at position 0, with the search limited to that position, means the log starts
  // with it.
  EXPECT_EQ(log.rfind("== Start Run ==\n", 0), 0u);
  EXPECT_NE(log.find("Qor >>>>> Process unit 1 - HQ\n"), std::string::npos);
  EXPECT_EQ(log.find('\r'), std::string::npos);
}

// Prices the whole kit set once; returns every file's bytes.
std::vector<std::vector<std::uint8_t>> RunKitBatch(const fs::path& folder) {
  WriteKitSet(folder, 99);
  msgbox::RecordingSink sink;
  msgbox::ScopedSink scoped(&sink);
  CostCalculator calc;
  std::vector<int> progress;
  // The callback keeps a reference to the local vector, so the vector must live until the batch
  // has returned.
  calc.batchProgress = [&](int position, int) { progress.push_back(position); };
  // EXPECT is used here because this function returns a value, which the ASSERT macros do not
  // allow.
  EXPECT_TRUE(calc.LoadChosenFile(folder / "obat001.obf"));
  sink.answers = {msgbox::Answer::kYes};
  calc.BatchCalcClick();
  EXPECT_EQ(Texts(sink), (std::vector<std::string>{"Calculate and save entire Qor OOB set?"}));
  EXPECT_EQ(calc.statusText, "OOB Batch Calculation - Job Complete");
  EXPECT_EQ(progress.size(), 99u);
  // The batch builds its names with a capital O and shows them unchanged, unlike the name of a
  // chosen file. The kit's names start in lower case, so the batch relies on a lookup that ignores
  // case.
  EXPECT_EQ(calc.obFileNameText, "Qor OOB Obat099.obf");
  std::vector<std::vector<std::uint8_t>> files;
  for (int n = 1; n <= 99; ++n) {
    files.push_back(test_support::ReadBytes(folder / NationOobFileName(n)));
  }
  return files;
}

TEST(CostBatch, KitSetIsPricedDeterministicallyAndReadsBack) {
  test_support::TempDir dir;
  const auto first = RunKitBatch(dir / "a");
  const auto second = RunKitBatch(dir / "b");
  ASSERT_EQ(first.size(), 99u);
  EXPECT_TRUE(first == second);

  // Every saved file passes the OOB reader, and its costs are the points the window showed.
  msgbox::RecordingSink sink;
  msgbox::ScopedSink scoped(&sink);
  for (int n : {1, 12, 57, 99}) {
    // The loader takes its folder and nation from globals, so the state of the previous nation is
    // cleared first and both are set afterwards.
    ResetOobState();
    gOobFolder = (dir / "a").string();
    gLoadedNation = static_cast<std::uint16_t>(n);
    ASSERT_EQ(LoadNationOob(n), kOobLoadOk) << n;
    CostCalculator calc;
    ASSERT_TRUE(calc.LoadChosenFile(dir / "a" / NationOobFileName(n)));
    int priced = 0;
    for (int u = 1; u <= oob_layout::kMaxUnit; ++u) {
      if (gOobData.units[u].name.empty()) {
        EXPECT_EQ(gOobData.units[u].cost, 0);
        continue;
      }
      // The fallback of -1 cannot equal a stored price, so a blank or unreadable cell fails the
      // comparison.
      EXPECT_EQ(gOobData.units[u].cost,
                pricing::TextToInt(calc.costs.Cell(u, pricing::kCostScaled), -1))
          << "nation " << n << " unit " << u;
      // Classes 54 and 42 are priced at 0, while other named units cost at least 2 points.
      if (gOobData.units[u].classId != 54 && gOobData.units[u].classId != 42) {
        EXPECT_GE(gOobData.units[u].cost, 2);
        ++priced;
      }
    }
    // Without this count, a file with no priced units would pass the loop unnoticed.
    EXPECT_GT(priced, 0);
  }
  EXPECT_TRUE(sink.messages.empty());
}

TEST(CostBatch, StopsAtTheFirstMissingNation) {
  test_support::TempDir dir;
  WriteKitSet(dir.path(), 9);
  // The kit's files come costed: clear one price so that the batch's rewrite shows.
  std::vector<std::uint8_t> before = test_support::ReadBytes(dir / "obat009.obf");
  // XOR with a non-zero value changes the byte whatever it held, so the file is sure to differ
  // from the price that the batch works out.
  before[oob_layout::Entry(oob_layout::kUnitCost, 2, 2)] ^= 0x55;
  test_support::WriteBytes(dir / "obat009.obf", before);
  msgbox::RecordingSink sink;
  msgbox::ScopedSink scoped(&sink);
  CostCalculator calc;
  ASSERT_TRUE(calc.LoadChosenFile(dir / "obat001.obf"));
  sink.answers = {msgbox::Answer::kYes};
  calc.BatchCalcClick();
  const std::string path = (dir.path() / "Obat010.obf").string();
  // The load reports its own failure first, then the batch adds the path and stops.
  EXPECT_EQ(Texts(sink),
            (std::vector<std::string>{"Calculate and save entire Qor OOB set?", "Could not Load",
                                      "Couldn't load " + path + " - batch operation aborted"}));
  // The closing status is the same after an abort, so the messages are what tells the two outcomes
  // apart.
  EXPECT_EQ(calc.statusText, "OOB Batch Calculation - Job Complete");
  // Files priced before the gap stay saved; the abort does not undo them.
  EXPECT_NE(test_support::ReadBytes(dir / "obat009.obf"), before);
  EXPECT_EQ(calc.obFileNameText, "Qor OOB Obat009.obf");
}

TEST(CostBatch, Ww2SetSkipsTheNationsOffItsList) {
  test_support::TempDir dir;
  Image img;
  img.AddUnit(1, 55, "HQ");
  for (int n : pricing::kWw2BatchNations) {
    // The first entry above 998 ends the list of nations that get a file here.
    if (n > 998) break;
    char name[32];
    // The format pads to three digits, so nation 43 becomes vtob043.obf.
    std::snprintf(name, sizeof name, "vtob%3.3d.obf", n);
    test_support::WriteBytes(dir / name, img.bytes);
  }
  msgbox::RecordingSink sink;
  msgbox::ScopedSink scoped(&sink);
  CostCalculator calc;
  ASSERT_TRUE(calc.LoadChosenFile(dir / "vtob001.obf"));
  sink.answers = {msgbox::Answer::kYes};
  calc.BatchCalcClick();
  // Numbers off the list have no file in this folder, so trying one would have added a load error.
  // The question being the sole message shows that they were skipped.
  EXPECT_EQ(Texts(sink), (std::vector<std::string>{"Calculate and save entire WW2 OOB set?"}));
  EXPECT_EQ(calc.obFileNameText, "WW2 OOB Vtob043.obf");
  Image saved;
  saved.bytes = test_support::ReadBytes(dir / "vtob043.obf");
  EXPECT_EQ(saved.Cost(1), 50);
}

}  // namespace
