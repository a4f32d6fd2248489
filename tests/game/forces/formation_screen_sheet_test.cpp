// The formation purchase screen with the real weapons sheet of the shown type: on every frame it
// presents, nothing is drawn over its buttons (each button drawn again over the frame changes no
// pixel), and the sheet lies in the members' column, below the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "game/forces/formation_purchase_screen.hpp"
#include "game/orders/unit_sheets.hpp"
#include "platform/gfx8/buffers.hpp"
#include "tests/game/forces/purchase_screen_fixture.hpp"

namespace {

namespace L = oob_layout;

int g_weapons_x = -1, g_weapons_y = -1;

class FormationScreenSheet : public purchase_fixture::PurchaseScreenTest {
 protected:
  void SetUp() override {
    PurchaseScreenTest::SetUp();
    Type(1, 13, "Old Tank", 300);
    Type(2, 13, "New Tank", 350);
    Type(3, 1, "Rifles", 40);
    oob_.Byte(L::kUnitWeapons, 1, 1, 4);
    oob_.Name(L::kWeaponName, 1, "105mm Gun");
    Formation(10, {1, 1, 3}, "Tank Platoon");
    Install();
  }
};

TEST_F(FormationScreenSheet, TheWeaponsSheetLeavesTheButtonsClear) {
  int frames = 0;
  int covered = 0;
  gfx8::SetPresentHook([&](const gfx8::BufferView& view) {
    if (view.pixels == nullptr || gScreenMenu.first == nullptr) return;
    ++frames;
    const std::size_t size = static_cast<std::size_t>(view.width) * view.height;
    const std::vector<std::uint8_t> frame(view.pixels, view.pixels + size);
    for (ButtonRec* b = gScreenMenu.first; b != nullptr; b = b->next) {
      // BUY, EXIT, Information, Unit Data and the unit list's lines (the alternatives' lines
      // are drawn before their selection is set).
      if (b->id != 2 && b->id != 4 && b->id != 333 && b->id != 334 && b->id < 5000) continue;
      DrawButton(&gScreenMenu, b);
      if (std::memcmp(frame.data(), view.pixels, size) != 0) {
        ++covered;
        int x0 = 9999, y0 = 9999, x1 = -1, y1 = -1;
        for (std::size_t i = 0; i < size; ++i) {
          if (frame[i] != view.pixels[i]) {
            const int x = static_cast<int>(i % view.width), y = static_cast<int>(i / view.width);
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
          }
        }
        ADD_FAILURE() << "something is drawn over button " << b->id << " \"" << b->text << "\" "
                      << b->x0 << "," << b->y0 << "-" << b->x1 << "," << b->y1 << " diff " << x0
                      << "," << y0 << "-" << x1 << "," << y1;
        std::memcpy(view.pixels, frame.data(), size);
      }
    }
  });
  // Where the sheet prints its "WEAPONS" line.
  g_weapons_x = g_weapons_y = -1;
  SetTextDrawHook([](PaneHandle, int x, int y, TextColourTable, const char* text) {
    if (text != nullptr && std::strncmp(text, "WEAPONS", 7) == 0) {
      g_weapons_x = x;
      g_weapons_y = y;
    }
  });
  Script({Click(133, 38)});  // EXIT
  RunFormationPurchaseScreen(0, 10);
  gfx8::SetPresentHook({});
  SetTextDrawHook(nullptr);
  EXPECT_GT(frames, 0);
  EXPECT_EQ(covered, 0);
  // The sheet stands in the members' column (from x 254), below the picture (to y 255).
  EXPECT_GE(g_weapons_x, 254);
  EXPECT_GE(g_weapons_y, 255);
}

}  // namespace
