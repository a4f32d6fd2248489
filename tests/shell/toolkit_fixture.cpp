/*
 * Sets up and clears the toolkit around each test and turns clicks and keys into window messages.
 * SetUp first resets leftover state, then loads a generated font, and lays out the 640 x 480
 * screen before creating its buffers. ClickAt calls the window procedure at once, while Script
 * hands over a list for a running screen to take in.
 */
#include "tests/shell/toolkit_fixture.hpp"

#include "game/shell/window_proc.hpp"
#include "platform/gfx8/buffers.hpp"
#include "platform/sal/sal.hpp"

namespace toolkit_fixture {

std::vector<std::uint8_t> MakeTestFont() {
  gfx8::FontDesc desc;
  desc.lineHeight = kLine;
  desc.backgroundIndex = kFontBackground;
  desc.firstCharacter = 32;
  desc.glyphs.resize(96);
  for (gfx8::FontGlyph& g : desc.glyphs) {
    g.width = 5;
    g.advance = 6;
    g.pixels.assign(5 * kLine, kFontBackground);
    // Only column 0 gets colour 9: pixels 0, 5, 10 and so on up to 35 of the 40.
    for (int y = 0; y < kLine; ++y) g.pixels[static_cast<std::size_t>(y * 5)] = 9;
  }
  return gfx8::EncodeFont(desc);
}

void ToolkitTest::SetUp() {
  gfx8::ResetBuffersAndPanes();
  ResetPanesAndText();
  ResetMenus();
  ResetInputState();
  font_ = MakeTestFont();
  ASSERT_FALSE(font_.empty());
  SetFont(gfx8::FontBytes(font_));
  BuildTextColourTables(kFontBackground);
  gConfiguredScreenWidth = 640;
  gConfiguredScreenHeight = 480;
  gScreenSizeMode = 0;
  gFullScreen = 1;
  ComputeScreenLayout(0);
  CreateDrawingBuffers();
  gCurPane = kPaneScreen;
}

void ToolkitTest::TearDown() {
  ResetMenus();
  DestroyPanesAndBuffers();
  ResetPanesAndText();
  gfx8::ResetBuffersAndPanes();
}

void ToolkitTest::ClickAt(int x, int y) {
  MainWindowProc(sal::kWmMouseMove, 0, sal::PackPoint(x, y));
  MainWindowProc(sal::kWmLButtonDown, 0, sal::PackPoint(x, y));
}

void ToolkitTest::Script(const std::vector<sal::ScriptedMessage>& actions) {
  std::vector<sal::ScriptedMessage> script;
  for (const sal::ScriptedMessage& a : actions) {
    // Two actions thus make a script of eight entries: three default messages before each one.
    script.insert(script.end(), 3, sal::ScriptedMessage{});
    script.push_back(a);
  }
  sal::SalScriptInput(script);
}

sal::ScriptedMessage ToolkitTest::Click(int x, int y) {
  return {sal::kWmLButtonDown, 0, sal::PackPoint(x, y)};
}

sal::ScriptedMessage ToolkitTest::Key(char c) {
  return {sal::kWmChar, static_cast<unsigned char>(c), 0};
}

}  // namespace toolkit_fixture
