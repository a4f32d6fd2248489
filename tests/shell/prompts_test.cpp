/*
 * Drives the text editor and the prompts built on it with scripted keys, on a null backend and a
 * manual clock. Type queues the keys first, then the prompt call runs its own message loop until
 * Enter or ESC ends it, so a script has to end in one of those. The text draw hook copies what is
 * drawn into g_printed, which lets a test compare the screen with the returned buffer.
 */
#include "game/shell/prompts.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "game/shell/window_proc.hpp"
#include "platform/clock/clock.hpp"
#include "platform/sal/sal.hpp"
#include "tests/shell/toolkit_fixture.hpp"

namespace {

std::vector<std::string> g_printed;

class PromptsTest : public toolkit_fixture::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    previous_clock_ = clocks::SetClock(&clock_);
    sal::SalUseBackend(sal::MakeNullBackend());
    ASSERT_TRUE(sal::SalStartUp("prompts", nullptr));
    sal::SalSetWindowProc(MainWindowProc);
    g_printed.clear();
    SetTextDrawHook([](PaneHandle, int, int, TextColourTable, const char* text) {
      g_printed.push_back(text != nullptr ? text : "");
    });
  }
  void TearDown() override {
    SetTextDrawHook(nullptr);
    sal::SalScriptInput({});
    sal::SalShutDown();
    // clock_ is a member of the fixture, so the global clock has to be switched back before the
    // fixture is destroyed.
    clocks::SetClock(previous_clock_);
    ToolkitTest::TearDown();
  }
  // Each key as a character message, with a quiet step after it (the editor pumps twice a pass);
  // `lead` quiet steps first, for prompts that present once before the editor starts.
  static void Type(const std::string& keys, int lead = 0) {
    std::vector<sal::ScriptedMessage> script(static_cast<std::size_t>(lead));
    for (char c : keys) {
      script.push_back({sal::kWmChar, static_cast<unsigned char>(c), 0});
      script.push_back({});
    }
    sal::SalScriptInput(script);
  }
  clocks::ManualClock clock_;
  clocks::Clock* previous_clock_ = nullptr;
};

TEST_F(PromptsTest, TheEditorKeepsItsLimitsAndRefusesKeysPastZ) {
  char buffer[128] = {};
  Type("abcdef\r");
  // The limit counts the terminating zero: 5 leaves room for four characters, so "ef" is dropped.
  EditTextLine(kPaneScreen, buffer, 1, 5, 0, 0);
  EXPECT_STREQ(buffer, "abcd");

  Type(std::string(130, 'x') + "\r");
  // A limit of 500 is more than the 128-byte buffer holds; the editor's own ceiling stops the
  // entry at 119 characters.
  EditTextLine(kPaneScreen, buffer, 1, 500, 0, 0);
  EXPECT_EQ(std::string(buffer).size(), 119u);

  // The backspace removes the b. Had ~ or { been accepted, they would still stand after the a.
  Type("a~{b\b\r");
  EditTextLine(kPaneScreen, buffer, 1, 50, 0, 0);
  EXPECT_STREQ(buffer, "a");
}

TEST_F(PromptsTest, KeysTypedFasterThanTheEditorReadsAreAllEntered) {
  // Every key of a name, each key-down followed by its character as the host sends them, all
  // arriving before the editor's first pass.
  for (char c : std::string("Brixx\b\r")) {
    const auto upper = static_cast<std::uintptr_t>(std::toupper(static_cast<unsigned char>(c)));
    // The key-down carries the upper-case key code and must add no text of its own, or letters
    // would appear twice.
    sal::SalPostMessage(sal::kWmKeyDown, upper, 0);
    sal::SalPostMessage(sal::kWmChar, static_cast<unsigned char>(c), 0);
  }
  char buffer[128] = {};
  EditTextLine(kPaneScreen, buffer, 1, 20, 0, 0);
  EXPECT_STREQ(buffer, "Brix");
}

TEST_F(PromptsTest, MaskedEntryShowsStarsAndKeepsTheCharacters) {
  char buffer[128] = {};
  Type("pass\b\r");
  EditTextLine(kPaneScreen, buffer, 1, 10, 0, 0, 1);
  EXPECT_STREQ(buffer, "pas");
  bool sawFour = false;
  for (const std::string& s : g_printed) {
    // An empty string passes too, since it holds nothing other than a star.
    EXPECT_EQ(s.find_first_not_of('*'), std::string::npos) << s;
    sawFour = sawFour || s == "****";
  }
  EXPECT_TRUE(sawFour);
}

TEST_F(PromptsTest, NumberPromptsMapEscapeAndClampTheirRange) {
  struct Case {
    const char* keys;
    int number, unsigned_value;
  };
  // ESC gives -9999 from the signed prompt but 0 from the unsigned one, where it looks like an
  // empty entry. Leading spaces are skipped and reading stops at the first letter, so "  12abc" is
  // 12.
  const Case cases[] = {
      {"\x1b", -9999, 0}, {"\r", 0, 0},          {"70000\r", 32767, 65535},
      {"-5\r", -5, 0},    {"  12abc\r", 12, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Type(c.keys);
    EXPECT_EQ(PromptNumber(kPaneMiddle, "How many?"), c.number);
    // The first prompt used up the script, so the same keys are queued again.
    Type(c.keys);
    EXPECT_EQ(PromptUnsigned(kPaneMiddle, "How many?"), c.unsigned_value);
  }
  EXPECT_EQ(gCurPane, kPaneMiddle);
  EXPECT_EQ(gLeftMargin, 1);
}

TEST_F(PromptsTest, DefaultPromptsEditTheValueInPlace) {
  // Three backspaces clear the offered "200" before the new number is typed; 300 is then held at
  // 255, the top of a byte.
  Type("\b\b\b300\r", 1);
  EXPECT_EQ(PromptByteWithDefault(kPaneMiddle, "Value", 200), 255);
  Type("\b\b\b-1\r", 1);
  EXPECT_EQ(PromptByteWithDefault(kPaneMiddle, "Value", 200), 0);
  // Without backspaces the digit joins the default: "-12" and "5" make -125.
  Type("5\r", 1);  // typed after the default
  EXPECT_EQ(PromptShortWithDefault(kPaneMiddle, "Value", -12), -125);
  Type("\x1b", 1);
  EXPECT_EQ(PromptWordWithDefault(kPaneMiddle, "Value", 600), 0);
  // The value as typed for the caller's own field, and ESC told apart from a typed 0.
  Type("\x1b", 1);
  EXPECT_FALSE(PromptValueWithDefault(kPaneMiddle, "Value", 600).has_value());
  // 70000 comes back whole because this prompt leaves the range to its caller, unlike
  // PromptUnsigned, which stops at 65535.
  Type("\b\b\b70000\r", 1);
  EXPECT_EQ(PromptValueWithDefault(kPaneMiddle, "Value", 600), 70000);
  Type("\b\b\b0\r", 1);
  EXPECT_EQ(PromptValueWithDefault(kPaneMiddle, "Value", 600), 0);
}

}  // namespace
