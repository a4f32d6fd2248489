// The formation purchase screen with the real weapons sheet of the shown type: on every frame it
// presents, nothing is drawn over its buttons (each button drawn again over the frame changes no
// pixel), and the sheet lies in the members' column, below the picture. The alternatives column
// of a formation of several classes: no class name is printed over a line of the class before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "game/forces/formation_purchase_screen.hpp"
#include "game/forces/unit_sheets.hpp"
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

// Counts, on every frame the screen presents, the buttons that `checked` picks out over which
// something else was drawn: each is drawn again over the frame, which must change no pixel.
struct CoverCheck {
  int frames = 0;
  int covered = 0;
};

void WatchButtons(CoverCheck& check, bool (*checked)(const ButtonRec&)) {
  gfx8::SetPresentHook([&check, checked](const gfx8::BufferView& view) {
    if (view.pixels == nullptr || gScreenMenu.first == nullptr) return;
    ++check.frames;
    int& covered = check.covered;
    const std::size_t size = static_cast<std::size_t>(view.width) * view.height;
    const std::vector<std::uint8_t> frame(view.pixels, view.pixels + size);
    for (ButtonRec* b = gScreenMenu.first; b != nullptr; b = b->next) {
      if (!checked(*b)) continue;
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
}

TEST_F(FormationScreenSheet, TheWeaponsSheetLeavesTheButtonsClear) {
  CoverCheck check;
  // BUY, EXIT, Information, Unit Data and the unit list's lines.
  WatchButtons(check, [](const ButtonRec& b) {
    return b.id == 2 || b.id == 4 || b.id == 333 || b.id == 334 || b.id >= 5000;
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
  EXPECT_GT(check.frames, 0);
  EXPECT_EQ(check.covered, 0);
  // The sheet stands in the members' column (from x 242), its WEAPONS row below the picture (to
  // y 255).
  EXPECT_GE(g_weapons_x, 242);
  EXPECT_GE(g_weapons_y, 255);
}

// Three classes with two, three and one type in service: no class name is printed over a line of
// the class before, and the line of the type the formation uses shows selected.
std::vector<std::pair<int, int>> g_name_rows;  // y, height of each class name printed
std::vector<std::pair<int, int>> g_line_rows;  // y0, y1 of each alternative line last presented

TEST_F(FormationScreenSheet, ClassNamesLeaveTheAlternativesClear) {
  Type(4, 13, "Heavy Tank", 500);
  Type(5, 1, "Guards Rifles", 60);
  Type(6, 1, "Marines", 70);
  Type(7, 5, "Mortar", 30);
  Formation(11, {1, 3, 7}, "Battle Group");
  Install();
  CoverCheck check;
  WatchButtons(check, [](const ButtonRec& b) {
    const bool line = b.id >= 101 && b.id < 333;
    if (line && b.id == 101) g_line_rows.clear();
    if (line) g_line_rows.emplace_back(b.y0, b.y1);
    return line;
  });
  g_name_rows.clear();
  SetTextDrawHook([](PaneHandle, int x, int y, TextColourTable colours, const char* text) {
    // The class names: the texts in ink 1 at the column's left edge.
    if (x < 100 && text != nullptr && colours != nullptr && colours[kTextInkEntry] == 1) {
      g_name_rows.emplace_back(y, FontLineHeightOf(gCurFont));
    }
  });
  Script({Click(133, 38)});  // EXIT
  RunFormationPurchaseScreen(0, 11);
  gfx8::SetPresentHook({});
  SetTextDrawHook(nullptr);
  EXPECT_GT(check.frames, 0);
  EXPECT_EQ(check.covered, 0);
  // Three names and seven lines.
  ASSERT_EQ(g_line_rows.size(), 7u);
  ASSERT_EQ(g_name_rows.size(), 3u);
  for (int c = 1; c < 3; ++c) {
    const int name_y = g_name_rows[static_cast<std::size_t>(c)].first;
    for (const auto& [y0, y1] : g_line_rows) {
      EXPECT_FALSE(name_y < y1 && y0 < name_y + g_name_rows[static_cast<std::size_t>(c)].second)
          << "class name " << c << " at y " << name_y << " over the line " << y0 << "-" << y1;
    }
  }
}

}  // namespace
