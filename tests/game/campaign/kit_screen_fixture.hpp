// A campaign screen on the kit's own sheets, fonts and palette: the kit's files in a temporary
// game folder, the null system layer on a driven clock, and the standard screen button sheet.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "datakit/battle_sheet.hpp"
#include "datakit/fonts.hpp"
#include "datakit/interface_shapes.hpp"
#include "datakit/menu_screens.hpp"
#include "datakit/palette_file.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/waits.hpp"
#include "game/shell/window_proc.hpp"
#include "platform/clock/clock.hpp"
#include "platform/files/files.hpp"
#include "platform/gfx8/palette_entries.hpp"
#include "platform/sal/sal.hpp"
#include "tests/shell/toolkit_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace kit_screen {

using KitWriter = bool (*)(const std::filesystem::path&, std::string*);

class KitScreenTest : public toolkit_fixture::ToolkitTest {
 protected:
  // Writes the palette, the battle sheet, the menu screens and the interface shapes, then `extra`.
  static void WriteKit(KitWriter extra = nullptr) {
    dir_ = std::make_unique<test_support::TempDir>();
    std::string error;
    for (KitWriter write : {WriteKitPalette, WriteKitBattleSheet, WriteKitMenuScreens,
                            WriteKitInterfaceShapes, extra}) {
      if (write == nullptr) continue;
      ASSERT_TRUE(write(dir_->path(), &error)) << error;
    }
    menubut1_ =
        files::ReadWholeFile(dir_->path() / "game data/graphics/menubut1.shp", 1 << 22).bytes;
    ASSERT_FALSE(menubut1_.empty());
  }
  static void ForgetKit() { dir_.reset(); }

  // Starts the system layer titled `title` in the kit's folder with the kit's fonts.
  void StartScreen(const char* title) {
    ToolkitTest::SetUp();
    files::SetGameRoot(dir_->path());
    ASSERT_TRUE(InitMemoryPool(40000000));
    previous_clock_ = clocks::SetClock(&clock_);
    clock_.SetAutoStep(1);
    sal::SalUseBackend(sal::MakeNullBackend());
    ASSERT_TRUE(sal::SalStartUp(title, nullptr));
    sal::SalSetWindowProc(MainWindowProc);
    gDelaysEnabled = 0;
    for (auto [font, name] : {std::pair{&gFont1, "font1.dat"}, std::pair{&gStdFont, "vtfont4.dat"},
                              std::pair{&gFontV1, "vtfont1.dat"}}) {
      fonts_.push_back(KitFontFileBytes(name));
      *font = fonts_.back().empty() ? gfx8::FontBytes(font_) : gfx8::FontBytes(fonts_.back());
    }
    gMenuBut1 = ShapeHandle(menubut1_);
  }

  void StopScreen() {
    sal::SalScriptInput({});
    sal::SalShutDown();
    clocks::SetClock(previous_clock_);
    gScreenShapeFile = PoolFree(gScreenShapeFile);
    FreeMemoryPool();
    gFont1 = gStdFont = gFontV1 = {};
    gMenuBut1 = {};
    gDelaysEnabled = 1;
    ToolkitTest::TearDown();
  }

  static void UseKitPalette() {
    const sprites::Palette& palette = KitPalette();
    for (int i = 0; i < 256; ++i) {
      const std::uint8_t rgb[3] = {palette[static_cast<std::size_t>(i)].red,
                                   palette[static_cast<std::size_t>(i)].green,
                                   palette[static_cast<std::size_t>(i)].blue};
      gfx8::SetPaletteEntry(i, rgb, 0);
    }
  }

  static inline std::unique_ptr<test_support::TempDir> dir_;
  static inline std::vector<std::uint8_t> menubut1_;
  std::vector<std::vector<std::uint8_t>> fonts_;
  clocks::ManualClock clock_;
  clocks::Clock* previous_clock_ = nullptr;
};

}  // namespace kit_screen
