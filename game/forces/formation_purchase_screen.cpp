#include "game/forces/formation_purchase_screen.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/data/button_help.hpp"
#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/oob_columns.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/formation_deletion.hpp"
#include "game/forces/formation_purchase.hpp"
#include "game/forces/formation_swaps.hpp"
#include "game/forces/member_resolution.hpp"
#include "game/forces/purchase_state.hpp"
#include "game/forces/unit_data_sheet.hpp"
#include "game/forces/unit_list_panel.hpp"
#include "game/forces/unit_sheets.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/startup.hpp"
#include "game/shell/text_pager.hpp"
#include "game/shell/waits.hpp"
#include "oob/oob_layout.hpp"
#include "platform/clock/clock.hpp"
#include "platform/files/files.hpp"
#include "platform/sal/sal.hpp"

namespace {

constexpr int kBuyId = 2;
constexpr int kExitId = 4;
constexpr int kFirstAlternativeId = 101;
constexpr int kInformationId = 333;
constexpr int kUnitDataId = 334;
constexpr int kFirstClassesId = 1000;
constexpr int kNextClassesId = 1001;
constexpr int kMaxAlternativeLines = 800;
// The weapons sheet's origin in the members' column (x 242 to 462, down to y 472): its lines and
// armour picture reach 220 pixels to the right of it. Its heading falls just below the picture (175
// to 255) when the whole sheet, armour picture included, fits above the column's foot; else the
// sheet moves up as far as it must.
constexpr std::int16_t kWeaponsSheetX = 242;
constexpr int kWeaponsSheetBelowPicture = 242;
constexpr int kMembersColumnFoot = 472;

// The height of the weapons sheet of the purchase layout: its heading and header rows (50 pixels
// and two lines), four weapon lines and a blank line, seven value lines and a blank one, and the
// small armour picture 5 pixels below them with its 51 pixels of figures.
int WeaponsSheetHeight() {
  const int line = FontLineHeightOf(gCurFont);
  return 50 + 15 * line + 5 + 51;
}

struct ScreenState {
  int side = 0;
  int formation = 0;
  int nation = 0;
  int price = 0;
  int shown_type = 0;
  int first_class = 0;
  int next_class = -1;
  UnitListPaging list;
  int alternatives[kMaxAlternativeLines] = {};  // type of line id 101 + i
  int alternative_count = 0;
};

void Ink(int colour) {
  gTextColours[0][kTextInkEntry] = static_cast<std::uint8_t>(colour);
}

bool ShowIdNumbers() {
  return gGameSettings.show_id_nos;
}

bool HasFormationText(int nation, int formation) {
  char name[64];
  std::snprintf(name, sizeof name, "game data/text/ft%-.3d%-.3d.txt", nation, formation);
  std::error_code ec;
  return std::filesystem::is_regular_file(files::Resolve(name), ec);
}

void AlternativeLine(ScreenState& s, int type, int y, bool current) {
  const int cls = oob_column::TypeClass(type);
  char name[16] = {};
  std::snprintf(
      name, sizeof name, "%.15s",
      reinterpret_cast<const char*>(
          &gOobImage[oob_layout::Entry(oob_layout::kUnitName, type, oob_layout::kNameSize)]));
  const bool gun = gClassKind[static_cast<std::size_t>(cls)] == kKindGun;
  const bool big_gun = gOobImage[oob_layout::Entry(oob_layout::kUnitSize, type)] > 2;
  const int armour14 = gOobImage[oob_layout::Entry(oob_layout::kUnitArmour, type, 14) + 13];
  const bool fighter = (cls == 44 || cls == 223) && armour14 != 0;
  char text[64];
  const bool ids = ShowIdNumbers();
  if (gun && big_gun) {
    if (ids) {
      std::snprintf(text, sizeof text, " %d - %.15s**", type, name);
    } else {
      std::snprintf(text, sizeof text, "  %.15s**", name);
    }
  } else if (gun) {
    if (ids) {
      std::snprintf(text, sizeof text, "  %d - %.15s*", type, name);
    } else {
      std::snprintf(text, sizeof text, "  %.15s*", name);
    }
  } else if (fighter) {
    if (ids) {
      std::snprintf(text, sizeof text, " %d - %.15s (%d)", type, name, armour14);
    } else {
      std::snprintf(text, sizeof text, "  %.15s (%d)", name, armour14);
    }
  } else if (ids) {
    std::snprintf(text, sizeof text, " %d - %.15s", type, name);
  } else {
    std::snprintf(text, sizeof text, "  %.15s", name);
  }
  if (s.alternative_count >= kMaxAlternativeLines) return;
  const int id = kFirstAlternativeId + s.alternative_count;
  s.alternatives[s.alternative_count++] = type;
  AddMenuTextAt(id, 32, y, &gScreenMenu, "%s", text);
  if (current) {
    SetButtonState(&gScreenMenu, id, 2);
    SetButtonMark(&gScreenMenu, id, 1);
    RedrawButton(&gScreenMenu, id);
  }
}

// The height of a text button of the current font, as AddMenuTextAt makes it.
int TextButtonHeight() {
  ButtonRec probe;
  probe.font = gCurFont;
  probe.fixedWidth = 1;
  probe.bevelled = 1;
  if (gButtonStyle.on) probe.bevelled = gButtonStyle.bevelled;
  SetButtonText(&probe, 0, 0, 0, "W");
  return probe.y1 - probe.y0;
}

// The alternatives column: a class name, then its lines. The first name stands 10 pixels below
// the column's top, a later one 10 pixels below the top of the line before it; the lines step 15
// pixels. Lines taller than that push the names and lines down, so that no name is printed over a
// line. A class is listed while its last line starts above y 428 (the first class of a page always
// is); the First and Next row goes below the lowest line.
struct AlternativesLayout {
  static constexpr int kTop = 71;
  static constexpr int kLastLineLimit = 428;
  static constexpr int kPagingRow = 438;
  int line_height = 0;
  int text_height = 0;
  int line_step = 15;
  int name_gap = 10;   // from the top of the line before to the next class name
  int name_step = 15;  // from a class name to its first line

  AlternativesLayout() {
    line_height = TextButtonHeight();
    text_height = FontLineHeightOf(gCurFont);
    line_step = std::max(15, line_height + 1);
    name_gap = std::max(10, line_height + 2);
    name_step = std::max(15, text_height + 2);
  }
  // Where the next class name goes: below the column's top when `last_line` is -1, else below
  // the last line listed.
  int NameY(int last_line) const { return last_line < 0 ? kTop + 10 : last_line + name_gap; }
  // The top of the last of n lines under a class name at name_y (the name's own y without lines).
  int LastLine(int name_y, int n) const {
    return n > 0 ? name_y + name_step + line_step * (n - 1) : name_y;
  }
  // The y of the First and Next row under a column whose last line starts at last_line.
  int PagingRow(int last_line) const { return std::max(kPagingRow, last_line + line_height + 2); }
};

// Draws the screen; false when the formation offers no type at all.
bool Redraw(ScreenState& s) {
  OpenMenu(&gScreenMenu);
  gCurPane = kPaneScreen;
  gTextBackground = -1;
  InitMenu(&gScreenMenu, 33, 80, 0, "");
  ClearButtonHelp();
  gFormationScreenActive = 1;
  s.list.last = DrawUnitListPanel(1, s.list.first, 1, 1, -1);
  gFormationScreenActive = 0;
  ResolvedClass classes[kResolvedMemberCount];
  const int class_count = ListResolvedClasses(classes);
  s.alternative_count = 0;
  s.next_class = -1;
  const AlternativesLayout layout;
  int last_line = -1;
  for (int c = s.first_class; c < class_count; ++c) {
    int types[kMaxListedAlternatives];
    const int n = ListAlternativeTypes(classes[c].cls, types);
    int y = layout.NameY(last_line);
    if (c > s.first_class && layout.LastLine(y, n) >= AlternativesLayout::kLastLineLimit) {
      s.next_class = c;
      break;
    }
    Ink(1);
    PrintAt(32, y, "  %s", gClassName[static_cast<std::size_t>(classes[c].cls)]);
    Ink(13);
    // The formation's current type of the class.
    int current = 0;
    for (const ResolvedMember& m : gResolvedMembers) {
      if (m.type > 0 && oob_column::TypeClass(m.type) == classes[c].cls) {
        current = m.type;
        break;
      }
    }
    for (int i = 0; i < n; ++i) {
      y += i == 0 ? layout.name_step : layout.line_step;
      AlternativeLine(s, types[i], y, types[i] == current);
      last_line = y;
    }
    if (n == 0) last_line = y;
  }
  if (s.alternative_count == 0) return false;
  const int paging_y = layout.PagingRow(last_line);
  if (s.first_class > 0) {
    AddMenuTextAt(kFirstClassesId, 33, paging_y, &gScreenMenu, "%s", "First");
  }
  if (s.next_class >= 0) {
    AddMenuTextAt(kNextClassesId, 160, paging_y, &gScreenMenu, "%s", "Next");
  }
  char name[16] = {};
  oob_column::FormName(s.formation, name);
  Ink(243);
  if (ShowIdNumbers()) {
    PrintAt(270, 36, "[%d] %.15s\n", s.formation, name);
  } else {
    PrintAt(270, 36, "%.15s\n", name);
  }
  Ink(240);
  PrintAt(270, 54, "Cost: %u   Points Remaining: %u\n", static_cast<unsigned>(s.price),
          static_cast<unsigned>(gAllowed - gSpent));
  Ink(14);
  PrintAt(270, 64, "Experience Mod: %d  Morale Mod: %d \n\n", oob_column::FormExpMod(s.formation),
          oob_column::FormMorMod(s.formation));
  int my = 80;
  for (const ResolvedMember& m : gResolvedMembers) {
    if (m.type <= 0) continue;
    if (my > 429) {
      Ink(14);
      PrintAt(300, my, "--- More (not listed) ---\n");
      break;
    }
    Ink((m.group & 1) != 0 ? 99 : 40);
    PrintAt(260, my, "%s", gClassName[static_cast<std::size_t>(oob_column::TypeClass(m.type))]);
    PrintAt(
        377, my, "%.15s\n",
        reinterpret_cast<const char*>(
            &gOobImage[oob_layout::Entry(oob_layout::kUnitName, m.type, oob_layout::kNameSize)]));
    my += 10;
  }
  std::int32_t cx = 0, cy = 0;
  GetCentringOffsets(&cx, &cy);
  if (my < 175) {
    const int picture =
        gOobImage[oob_layout::Entry(oob_layout::kUnitPicture, s.shown_type, 2)] |
        (gOobImage[oob_layout::Entry(oob_layout::kUnitPicture, s.shown_type, 2) + 1] << 8);
    ShowPictureAt(picture, 270 + cx, 175 + cy);
  }
  AddMenuTextAt(kBuyId, 33, 36, &gScreenMenu, "%s", "BUY");
  AddMenuTextAt(kExitId, 130, 36, &gScreenMenu, "%s", "EXIT");
  if (HasFormationText(s.nation, s.formation)) {
    AddMenuTextAt(kInformationId, 35, 64, &gScreenMenu, "%s", "Information");
  }
  if (my < 240) {
    gBuyMorMod = static_cast<std::int8_t>(oob_column::FormMorMod(s.formation));
    gBuyExpMod = static_cast<std::int8_t>(oob_column::FormExpMod(s.formation));
    // The sheet goes in the members' column below the members and the picture, clear of the
    // buttons and the alternatives.
    const std::int16_t saved_x = gTypePanelX, saved_y = gTypePanelY;
    gTypePanelX = kWeaponsSheetX;
    gTypePanelY = static_cast<std::int16_t>(
        std::min(kWeaponsSheetBelowPicture, kMembersColumnFoot - WeaponsSheetHeight()));
    ShowUnitWeaponsScreen(s.shown_type, s.side, 1);
    gTypePanelX = saved_x;
    gTypePanelY = saved_y;
  }
  AddMenuTextAt(kUnitDataId, 151, 64, &gScreenMenu, "%s", "Unit Data");
  if (gArtySupportApplies == 1) {
    Ink(14);
    if (gArtySupportMode == 1) PrintAt(50, 66, "D/S: %d%% cost", 75);
    if (gArtySupportMode == 2) PrintAt(50, 66, "G/S: %d%% cost", 50);
  }
  SetDefaultTextColours();
  return true;
}

// True when BUY leaves the screen: no formation record free any more, or the air strikes are
// used up by an air formation.
bool BuyLeaves(const ScreenState& s) {
  const int rec = CreateFormation(s.side);
  if (rec < 0) return true;
  int last_type = 0;
  for (const ResolvedMember& m : gResolvedMembers) {
    if (m.type > 0) last_type = m.type;
  }
  const int cls = oob_column::TypeClass(last_type);
  return gClassMoveKind[static_cast<std::size_t>(cls)] == kMoveAir && AirStrikesLeft(s.side) == 0 &&
         gEditorMode == 0;
}

}  // namespace

void ShowNoUnitsAvailable() {
  std::int32_t cx = 0, cy = 0;
  GetCentringOffsets(&cx, &cy);
  const int pane = OpenExtraPane(200 + cx, 200 + cy, 500 + cx, 230 + cy);
  if (pane < 0) return;
  gfx8::Fill(gPane[pane], 12);
  const int saved = gCurPane;
  gCurPane = pane;
  gTextBackground = -1;
  Ink(11);
  PrintAt(8, 8, "No units are available for this formation at this date!");
  PrintAt(8, 18, "           - Contact The OOB designer");
  SetDefaultTextColours();
  gCurPane = saved;
  UpdateScreenWith(kPaneScreen);
  WaitForKeyOrTimeout(2000);
  CloseExtraPane(pane);
}

void RunFormationPurchaseScreen(int side, int formation) {
  ScreenState s;
  s.side = side == 1 ? 1 : 0;
  s.formation = formation;
  s.nation = gScenario.SideNation[s.side];
  LoadOobFile(s.nation);
  s.price = ComputeOobFormationCost(formation, s.side);
  s.shown_type = gResolvedMembers[0].type;
  s.list.Reset(s.side);
  bool redraw = true;
  for (;;) {
    sal::SalPumpStep();
    sal::SalIdle(5);
    if (redraw) {
      redraw = false;
      if (!Redraw(s)) {
        ShowNoUnitsAvailable();
        break;
      }
    }
    const int id = PollMenuInput(1);
    UpdateHoverHelp(0, 0);
    if (!sal::SalIsUp() || id == kExitId) break;
    if (id == kBuyId) {
      BuyOobFormation(s.side, formation);
      redraw = true;
      if (BuyLeaves(s)) break;
    } else if (id >= kFirstAlternativeId && id < kFirstAlternativeId + s.alternative_count) {
      s.shown_type = s.alternatives[id - kFirstAlternativeId];
      SwapResolvedClass(s.shown_type);
      s.price = PriceResolvedMembers(formation, s.side);
      redraw = true;
    } else if (id == kInformationId) {
      ShowFormationText(s.nation, formation);
      redraw = true;
    } else if (id == kUnitDataId) {
      ShowUnitDataSheetAndWait(s.shown_type, s.nation);
      redraw = true;
    } else if (id == kFirstClassesId) {
      s.first_class = 0;
      redraw = true;
    } else if (id == kNextClassesId && s.next_class >= 0) {
      s.first_class = s.next_class;
      redraw = true;
    } else if (id >= kUnitLineButton && id < kUnitLineButton + kMaxUnits) {
      const int unit = id - kUnitLineButton;
      if (DeleteLastFormation(unit)) s.list.AfterDeletion(unit, s.side);
      redraw = true;
    } else if (s.list.Page(id, s.side)) {
      redraw = true;
    }
    PresentScreen();
  }
  CloseMenu(&gScreenMenu);
  ClearMouseClicks();
  ClearMenuList();
}
