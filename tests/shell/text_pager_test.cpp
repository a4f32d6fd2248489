#include "game/shell/text_pager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/memory_pool.hpp"
#include "platform/files/files.hpp"
#include "tests/shell/toolkit_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using toolkit_fixture::kLine;

std::vector<std::string> g_lines;

void Capture(PaneHandle, int, int, TextColourTable, const char* text) {
  g_lines.push_back(text != nullptr ? text : "");
}

// The test font advances 6 pixels for every character, so a box 13 characters wide holds lines
// of at most 12 (a line must stay below the box width).
constexpr int kCharWidth = 6;
constexpr int kBoxChars = 13;

class TextPagerTest : public toolkit_fixture::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    ASSERT_TRUE(InitMemoryPool(1000000));
    files::SetGameRoot(dir_.path());
    g_lines.clear();
    SetTextDrawHook(Capture);
  }
  void TearDown() override {
    SetTextDrawHook(nullptr);
    FreeMemoryPool();
    files::SetGameRoot(std::filesystem::temp_directory_path());
    ToolkitTest::TearDown();
  }
  // One page of `text` from `start` in a box `lines` lines high; the lines shown go to g_lines.
  std::int32_t Page(const std::string& text, std::int32_t start, int lines = 10) {
    test_support::WriteText(dir_ / "page.txt", text);
    g_lines.clear();
    const int height = lines * (kLine + 1) + 1;
    return ShowTextFilePage("page.txt", 10, 10, 10 + kBoxChars * kCharWidth - 1, 10 + height, 0,
                            start);
  }

  test_support::TempDir dir_;
};

TEST_F(TextPagerTest, WordsWrapWholeAtTheBoxWidth) {
  const struct {
    const char* name;
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"a word that would begin past the edge moves down whole",
       "aaa bbbbbbb cc",
       {"aaa bbbbbbb", "cc"}},
      {"a line filled exactly", "aaaa bbbbbbb", {"aaaa bbbbbbb"}},
      {"a word running past the edge moves down whole", "aaaa bbbbbbbb", {"aaaa", "bbbbbbbb"}},
      {"a word longer than the line is cut", "abcdefghijklmnop", {"abcdefghijkl", "mnop"}},
      {"blanks and line ends count once, none at a line start", "  aa   bb\r\n\tcc", {"aa bb cc"}},
      {"several blanks where the line breaks", "aaa bbbbbbb    cc dd", {"aaa bbbbbbb", "cc dd"}},
      {"markup", "a_b*x..y", {"a b", "x. y"}},
      {"three lines", "one two three four five six", {"one two", "three four", "five six"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Page(c.text, 0), kTextPagerEnd);
    EXPECT_EQ(g_lines, c.lines);
  }
}

TEST_F(TextPagerTest, PagesFollowOnAndTheEndOfTheFileEndsThem) {
  const std::string text = "one two three four five six";
  // Two lines a page: the next page starts at the word the first page could not hold.
  const std::int32_t next = Page(text, 0, 2);
  EXPECT_EQ(g_lines, (std::vector<std::string>{"one two", "three four"}));
  EXPECT_EQ(next, static_cast<std::int32_t>(text.find("five")));
  EXPECT_EQ(Page(text, next, 2), kTextPagerEnd);
  EXPECT_EQ(g_lines, (std::vector<std::string>{"five six"}));
  // From the last word, from the very end and from past it.
  EXPECT_EQ(Page(text, static_cast<std::int32_t>(text.find("six")), 2), kTextPagerEnd);
  EXPECT_EQ(g_lines, (std::vector<std::string>{"six"}));
  EXPECT_EQ(Page(text, static_cast<std::int32_t>(text.size()), 2), kTextPagerEnd);
  EXPECT_TRUE(g_lines.empty());
  EXPECT_EQ(Page(text, static_cast<std::int32_t>(text.size()) + 50, 2), kTextPagerEnd);
  EXPECT_TRUE(g_lines.empty());
  // A negative start counts from the beginning; a missing file gives -1.
  EXPECT_EQ(Page(text, -5, 2), next);
  EXPECT_EQ(ShowTextFilePage("missing.txt", 10, 10, 100, 100, 0, 0), -1);
}

}  // namespace
