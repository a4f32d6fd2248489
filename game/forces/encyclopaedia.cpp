// The encyclopaedia: the unit types of one nation's OOB, page by page, sorted and filtered as the
// player chose, each opening its data sheet; the hover line shows the picture and weapons of the
// type under the mouse.
#include "game/forces/encyclopaedia.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <vector>

#include "game/data/button_help.hpp"
#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/nation_flags.hpp"
#include "game/data/nation_service.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/oob_columns.hpp"
#include "game/data/random.hpp"
#include "game/forces/nationality_picker.hpp"
#include "game/forces/unit_data_sheet.hpp"
#include "game/forces/unit_sheets.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/palette_cycling.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/startup.hpp"
#include "oob/oob_layout.hpp"
#include "platform/clock/clock.hpp"
#include "platform/gfx8/buffers.hpp"
#include "platform/gfx8/shape_frames.hpp"
#include "platform/sal/sal.hpp"

// Shows one nation's unit types as a paged list with a data sheet for each. RunEncyclopaedia loads
// the nation's OOB, and BuildList collects, sorts and filters its type numbers into a Visit. Draw
// then turns the current page into buttons, whose clicks are mapped back to list entries. The sort
// screen changes just the two settings below, which outlive a visit; the list follows when the
// main loop rebuilds it. Type numbers are meaningful for the loaded OOB alone, so a change of
// nation must reload the OOB and rebuild the list.
std::int16_t gEncyclopaediaSort = 0;
// 0 shows types of all dates, 1 those available at the battle date.
std::uint8_t gEncyclopaediaDateFilter = 0;

namespace {

namespace col = oob_column;
namespace L = oob_layout;

constexpr int kPageSize = 29;
// The list column: a row every 14 pixels from (444, 40), faces of frame 40 of menubut1.shp.
constexpr int kListX = 444;
constexpr int kListY = 40;
constexpr int kRowStep = 14;
constexpr int kListFrame = 40;
constexpr int kNationId = 55;
// Rows take ids from here up. A page of 29 rows ends at 130, well below kExitId, and the click
// test relies on that gap.
constexpr int kFirstTypeId = 102;
constexpr int kExitId = 199;
constexpr int kNextId = 201;
constexpr int kPreviousId = 202;
constexpr int kSortId = 204;

// The sort screen's pictures: the first row 1, 11286, 11361, then 11211 onwards in threes up to
// the last row 11483, 11484, 11485.
std::array<std::array<std::int16_t, 3>, kSortPictureRows> MakeSortScreenPictures() {
  std::array<std::array<std::int16_t, 3>, kSortPictureRows> rows{};
  rows[0] = {1, 11286, 11361};
  for (std::size_t r = 1; r < rows.size(); ++r) {
    for (std::size_t i = 0; i < 3; ++i) {
      rows[r][i] = static_cast<std::int16_t>(std::min<std::size_t>(11211 + 3 * (r - 1) + i, 11485));
    }
  }
  rows[rows.size() - 1] = {11483, 11484, 11485};
  return rows;
}

int KindOfType(int type) {
  return gClassKind[static_cast<std::size_t>(col::TypeClass(type) & 0xFF)];
}

// The state of one visit. `start` and `end` bound the page, with `end` exclusive. `rebuild` asks
// for a new list and brings `redraw` and `weapons_panel` with it, whereas `redraw` alone shows the
// same list again.
struct Visit {
  std::vector<std::int16_t> list = std::vector<std::int16_t>(kEncyclopaediaListSize, -1);
  int count = 0;
  int start = 0;
  int end = kPageSize;
  int nation = 0;
  bool rebuild = true;
  bool redraw = true;
  bool weapons_panel = true;
};

void Ink(int colour) {
  gTextColours[0][kTextInkEntry] = static_cast<std::uint8_t>(colour);
}

// Starts again at the top of the list, because old positions mean nothing after a new sort, filter
// or nation. The filter runs after the sort and keeps the order it finds.
void BuildList(Visit& v) {
  std::fill(v.list.begin(), v.list.end(), std::int16_t{-1});
  v.start = 0;
  v.end = kPageSize;
  v.count = 0;
  // Type 0 is left out. The list must have room for all types that match, since nothing limits the
  // writes here.
  for (int t = 1; t < L::kUnitEntries; ++t) {
    if (col::TypeNation(t) == v.nation && col::TypeFirstYear(t) >= 40 &&
        col::TypeLastYear(t) <= 200) {
      v.list[static_cast<std::size_t>(v.count++)] = static_cast<std::int16_t>(t);
    }
  }
  // A short list ends its first page at the last type, which also keeps NEXT from appearing.
  if (v.count < kPageSize) v.end = v.count;
  switch (gEncyclopaediaSort) {
    case 1:
      SortTypesByClass(v.list.data(), v.count);
      break;
    case 2:
      // This sort may leave -1 entries at the tail while v.count stays as it was, which is why
      // readers of the list test for negative types.
      SortTypesByKind(v.list.data(), v.count);
      break;
    case 3:
      SortTypesByDate(v.list.data(), v.count);
      break;
    default:
      break;
  }
  if (gEncyclopaediaDateFilter == 1) {
    // Entries of -1 are dropped here too, so after filtering the count covers real types only.
    v.count = FilterTypesByBattleDate(v.list.data(), v.count);
    if (v.count < v.end) v.end = v.count;
  }
}

// A row of the list. A face taller than the row step is cut to its row, so that each row is
// clicked, hovered and redrawn on its own and the last one ends inside the list's panel.
void AddListRow(int id, int row, const char* name) {
  const int y = kListY + kRowStep * row;
  // The frame size is packed into one number: width in the upper 16 bits, height in the lower 16.
  const std::uint32_t size = gfx8::FrameSize(gMenuBut1, kListFrame);
  const int height = static_cast<int>(size & 0xFFFF);
  if (height <= kRowStep) {
    AddShapeTextButton(&gScreenMenu, id, kListX, y, gMenuBut1, kListFrame, "%.15s", name);
    return;
  }
  const int width = static_cast<int>(size >> 16);
  // The button's rectangle is one row step high while the face frames stay the same. Row 28, the
  // last of a page, runs from y = 40 + 14 * 28 = 432 to 446.
  ButtonRec* b =
      AddRectButton(&gScreenMenu, kListX, y, kListX + width, y + kRowStep, id, gMenuBut1,
                    kListFrame, kListFrame + 1, kListFrame + 2, kListFrame + 3, kListFrame + 4);
  // Without a button there is nothing to label or draw, and the row is left out.
  if (b == nullptr) return;
  // The label is set by hand on this path, so the button can be drawn only after it.
  std::snprintf(b->text, sizeof b->text, "%.15s", name);
  DrawButton(&gScreenMenu, b);
}

// Lays out the page between v.start and v.end and records for each row which type it shows, so
// that hovering can find the picture and weapons.
void Draw(Visit& v) {
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  OpenMenu(&gScreenMenu);
  SetMainTextPane(cx + 66, cy + 4, cx + 572, cy + 20);
  UseScreenShapeFile("battle.shp");
  // Kept for the nation flag further down, which is drawn from this sheet after the background has
  // been taken from another file.
  const ShapeHandle sheet = CurrentScreenShape();
  DrawBackgroundShape("BIGLCD3.shp");
  gCurPane = kPaneScreen;
  gTextBackground = -1;
  SetFont(gFont1);
  Ink(10);
  InitMenu(&gScreenMenu, 250, 10, 0, "");
  SetFont(gFontV1);
  Ink(14);
  PrintAt(200, 37, "ENCYCLOPAEDIA");
  SetFont(gFont1);
  Ink(242);
  PrintCentred(347, 71, 364, 81, "%s", NationShortName(v.nation));
  SetFont(gStdFont);  // vtfont9 or vtfont4 by the large-font setting
  Ink(118);
  // One byte longer than the stored title and zero-filled, so the text ends properly even if the
  // title fills its whole field.
  char title[L::kTitleSize + 1] = {};
  std::copy_n(reinterpret_cast<const char*>(&gOobImage[L::kTitle]), L::kTitleSize, title);
  PrintCentred(41, 440, 436, 452, "%s", title);
  for (int i = v.start; i < v.end && i < v.count; ++i) {
    const int t = v.list[static_cast<std::size_t>(i)];
    if (t < 0) continue;
    // Ids start anew on each page: the top row is 102 whether the page begins at type 0 or 29 of
    // the list.
    const int id = kFirstTypeId + (i - v.start);
    char name[16] = {};
    col::TypeName(t, name);
    AddListRow(id, i - v.start, name);
    if (gGameSettings.show_id_nos) {
      SetButtonHelp(static_cast<std::int16_t>(id), "%.15s %d", name, t);
    } else {
      SetButtonHelp(static_cast<std::int16_t>(id), "%.15s", name);
    }
    // Both tables are indexed by button id less 2, so the top row, id 102, uses entry 100. Other
    // users of the tables must keep the same offset.
    gButtonPicture[id - 2] = static_cast<std::int16_t>(col::TypePicture(t));
    gButtonUnitType[id - 2] = static_cast<std::int16_t>(t);
  }
  AddShapeButton(&gScreenMenu, kNationId, 334, 87, sheet, GetNationFlagIcon(v.nation, 1), 0);
  SetButtonHelp(kNationId, "Click here to select a different nation");
  SetFont(gFontV1);
  AddShapeTextButton(&gScreenMenu, kExitId, 40, 407, gMenuBut1, 5, "EXIT");
  SetButtonHelp(kExitId, "Exit the Encyclopaedia");
  // NEXT and PREVIOUS exist only when there is something in that direction, so their ids cannot
  // arrive at either end of the list.
  if (v.end < v.count) {
    AddShapeTextButton(&gScreenMenu, kNextId, 240, 407, gMenuBut1, 5, "NEXT");
    SetButtonHelp(kNextId, "Go to the End of the List");
  }
  if (v.start > 0) {
    AddShapeTextButton(&gScreenMenu, kPreviousId, 340, 407, gMenuBut1, 5, "PREVIOUS");
    SetButtonHelp(kPreviousId, "Go to the Top of the List");
  }
  AddShapeTextButton(&gScreenMenu, kSortId, 140, 407, gMenuBut1, 5, "SORT");
  SetButtonHelp(kSortId, "Sort Unit listing");
  // Filled once after each rebuild with the type in the top row. Paging leaves the panel as it is.
  if (v.weapons_panel) {
    DefinePane(kPanePicture, cx + 45, cy + 70, cx + 265, cy + 390);
    gfx8::Fill(gPane[kPanePicture], 0);
    SetFont(gFont1);
    Ink(11);
    const std::int32_t saved = gCurPane;
    gCurPane = kPanePicture;
    const std::int16_t px = gTypePanelX, py = gTypePanelY;
    // The panel is drawn at the pane's own corner, so the origin is set to zero for the call.
    // Origin and current pane are put back, or later drawing would land in the wrong place.
    gTypePanelX = 0;
    gTypePanelY = 0;
    ShowUnitWeaponsScreen(gButtonUnitType[kFirstTypeId - 2], -1, 1);
    gTypePanelX = px;
    gTypePanelY = py;
    gCurPane = saved;
    v.weapons_panel = false;
  }
  SetDefaultTextColours();
  PresentScreen();
  v.redraw = false;
}

// The sort screen's ids.
constexpr int kSortExitId = 9999;
constexpr int kSortDefaultsId = 100;
constexpr int kFilterAllId = 50;
constexpr int kFilterCurrentId = 51;

// Draws the choices and the present settings. It changes no setting itself; the ids it gives out
// are read by RunEncyclopaediaSortScreen.
void DrawSortScreen() {
  OpenMenu(&gScreenMenu);
  UseScreenShapeFile("MenuBut1.shp");
  DrawBackgroundShape("biglcd.shp");
  gCurPane = kPaneScreen;
  gTextBackground = -1;
  SetFont(gFontV1);
  Ink(13);
  PrintAt(228, 40, "Encyclopaedia Sort Selection");
  InitMenu(&gScreenMenu, 110, 330, 0, "");
  SetMainTextPane(1, 2, 534, 16);
  Ink(14);
  PrintAt(244, 113, "Sort Type");
  Ink(118);
  PrintAt(345, 113, "Date Filter");
  const int month = gScenario.BattleMonth;
  const int year = gScenario.BattleYear;
  struct Choice {
    int id;
    const char* label;
    const char* help;
    int x, y;
  };
  // Ids 1 to 4 stand for sort values 0 to 3, and 50 and 51 for filter values 0 and 1. The one
  // entry without help text gets it below, since it needs the battle date.
  static constexpr Choice kChoices[] = {
      {kSortExitId, "EXIT", "Quit this screen", 272, 330},
      {kSortDefaultsId, "SET DEFAULTS", "Set default values and exit this screen", 272, 300},
      {1, "DEFAULT", "Use default sort on unit ID number", 219, 127},
      {2, "UNIT CLASS", "Sort on Unit Class", 219, 157},
      {3, "UNIT TYPE", "Sort on Unit Type (Armour, APC, etc )", 219, 187},
      {4, "DATE AVAIL", "Sort on Unit Availability Date", 219, 217},
      {kFilterAllId, "ALL DATES", "Show units for all dates", 324, 127},
      {kFilterCurrentId, "CURRENT DATE", nullptr, 324, 157},
  };
  for (const Choice& c : kChoices) {
    AddShapeTextButton(&gScreenMenu, c.id, c.x, c.y, gMenuBut1, 5, "%s", c.label);
    if (c.help != nullptr) {
      SetButtonHelp(static_cast<std::int16_t>(c.id), "%s", c.help);
    } else {
      SetButtonHelp(static_cast<std::int16_t>(c.id),
                    "Show ONLY units available at this scenario date (%d/%d)", month, year);
    }
  }
  static constexpr const char* kSortNames[4] = {
      "DEFAULT SORT", "SORT ON UNIT CLASS", "SORT ON UNIT TYPE", "SORT ON UNIT AVAILABILITY DATE"};
  SetFont(gFont1);
  Ink(14);
  // The clamp keeps the index within the four names whatever the setting holds.
  PrintAt(212, 61, "%s", kSortNames[std::clamp<int>(gEncyclopaediaSort, 0, 3)]);
  Ink(118);
  // Years count from 1900: 85 is printed as 1985 and 103 as 2003.
  if (gEncyclopaediaDateFilter == 0) {
    PrintAt(212, 71, "SHOW ALL UNITS");
  } else if (year < 100) {
    PrintAt(212, 71, "SHOW ONLY CURRENTLY AVAILABLE UNITS (%d/19%2.2d)", month, year);
  } else {
    PrintAt(212, 71, "SHOW ONLY CURRENTLY AVAILABLE UNITS (%d/20%2.2d)", month, year - 100);
  }
  std::int32_t cx = 0, cy = 0;
  GetCentringOffsets(&cx, &cy);
  const int r1 = RandomBelow(kSortPictureRows);
  // Drawn again until it differs from the first, so the left and right columns show different
  // rows. This needs a table of at least two rows.
  int r2 = RandomBelow(kSortPictureRows);
  while (r2 == r1) r2 = RandomBelow(kSortPictureRows);
  for (int i = 0; i < 3; ++i) {
    ShowPictureAt(gSortScreenPictures[static_cast<std::size_t>(r1)][static_cast<std::size_t>(i)],
                  cx + 50, cy + 95 + 100 * i);
    ShowPictureAt(gSortScreenPictures[static_cast<std::size_t>(r2)][static_cast<std::size_t>(i)],
                  cx + 430, cy + 95 + 100 * i);
  }
  SetDefaultTextColours();
}

}  // namespace

const std::array<std::array<std::int16_t, 3>, kSortPictureRows> gSortScreenPictures =
    MakeSortScreenPictures();

// Moves the page within `count` entries and leaves it alone when there is nothing further in that
// direction. Both ends change together. With 70 types, going forward gives 0-29, 29-58 and 41-70;
// going back from there gives 12-41 and then 0-29.
void StepEncyclopaediaPage(int* start, int* end, int count, bool forward) {
  if (forward) {
    // A full step is taken only if entries remain beyond it. Otherwise the page is set against the
    // end of the list, so the last page is full and may repeat rows of the one before.
    if (*end + kPageSize < count) {
      *start += kPageSize;
      *end += kPageSize;
    } else if (*end < count) {
      *end = count;
      *start = std::max(0, count - kPageSize);
    }
  } else if (*start > 30) {
    *start -= kPageSize;
    *end -= kPageSize;
  } else if (*start > 0) {
    *start = 0;
    *end = std::min(kPageSize, count);
  }
}

void SortTypesByClass(std::int16_t* list, int count) {
  if (count <= 0) return;
  // The sort is stable, so types of equal class keep the order they came in, which is by type
  // number when called from BuildList.
  std::stable_sort(list, list + count, [](std::int16_t a, std::int16_t b) {
    return col::TypeClass(a) < col::TypeClass(b);
  });
}

// Collects the types kind by kind and orders each group by class. Types whose kind is outside 1 to
// 9, and negative entries, are not collected.
void SortTypesByKind(std::int16_t* list, int count) {
  if (count <= 0) return;
  std::vector<std::int16_t> sorted;
  for (int kind = 1; kind <= 9; ++kind) {
    std::vector<std::int16_t> of_kind;
    for (int i = 0; i < count; ++i) {
      if (list[i] >= 0 && KindOfType(list[i]) == kind) of_kind.push_back(list[i]);
    }
    SortTypesByClass(of_kind.data(), static_cast<int>(of_kind.size()));
    sorted.insert(sorted.end(), of_kind.begin(), of_kind.end());
  }
  // The sorted result can be shorter than the input, and the rest is filled with -1. If 3 of 50
  // types have no kind from 1 to 9, entries 47 to 49 become -1.
  for (int i = 0; i < count; ++i) {
    list[i] = static_cast<std::size_t>(i) < sorted.size() ? sorted[static_cast<std::size_t>(i)]
                                                          : std::int16_t{-1};
  }
}

// Orders by first year and, within a year, by first month. Types of the same month keep their
// order.
void SortTypesByDate(std::int16_t* list, int count) {
  if (count <= 0) return;
  std::stable_sort(list, list + count, [](std::int16_t a, std::int16_t b) {
    const int ya = col::TypeFirstYear(a), yb = col::TypeFirstYear(b);
    if (ya != yb) return ya < yb;
    return col::TypeFirstMonth(a) < col::TypeFirstMonth(b);
  });
}

// Packs the matching types to the front of the same array and returns their number. `kept` never
// passes `i`, so no entry is overwritten before it has been read.
int FilterTypesByBattleDate(std::int16_t* list, int count) {
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    const int t = list[i];
    if (t >= 0 && IsDateInRange(col::TypeFirstMonth(t), col::TypeFirstYear(t),
                                col::TypeLastMonth(t), col::TypeLastYear(t))) {
      list[kept++] = static_cast<std::int16_t>(t);
    }
  }
  // Clears what is left behind the kept types, so that old numbers are not taken for entries.
  for (int i = kept; i < count; ++i) list[i] = -1;
  return kept;
}

// Choices are written to the settings at once, so EXIT keeps them and there is no way to cancel.
// The caller has to rebuild its list afterwards.
void RunEncyclopaediaSortScreen() {
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  StopPaletteCycling();
  CloseMenu(&gScreenMenu);
  bool redraw = true;
  for (;;) {
    sal::SalPumpStep();
    sal::SalIdle(5);
    if (redraw) {
      DrawSortScreen();
      redraw = false;
    }
    const int id = PollMenuInput(1);
    UpdateHoverHelp(0, 0);
    if (!sal::SalIsUp() || id == kSortExitId) break;
    if (id == kSortDefaultsId) {
      gEncyclopaediaSort = 0;
      gEncyclopaediaDateFilter = 0;
      // Leaves without drawing again, as the defaults need no confirmation.
      break;
    }
    if (id >= 1 && id <= 4) {
      // The id is one above the sort value: UNIT TYPE has id 3 and stores 2.
      gEncyclopaediaSort = static_cast<std::int16_t>(id - 1);
      redraw = true;
    } else if (id == kFilterAllId || id == kFilterCurrentId) {
      gEncyclopaediaDateFilter = static_cast<std::uint8_t>(id - kFilterAllId);
      redraw = true;
    }
    PresentScreen();
  }
  PresentScreen();
  CloseMenu(&gScreenMenu);
}

// Borrows shared state for the visit: the loaded OOB, the hover settings and the main text pane.
// All of these are set again on the way out, so leaving the loop must go through the code after
// it.
void RunEncyclopaedia() {
  const TextStateKeeper keep;
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  StopPaletteCycling();
  ClearMenuList();
  ClearMouseClicks();
  Visit v;
  // Remembered because the player may browse other nations; it is put back at the end.
  const std::uint8_t entry_nation = gScenario.SideNation[0];
  v.nation = entry_nation;
  LoadOobFile(v.nation);
  ClearButtonHelp();
  gHoverPictureOn = 1;
  gHoverBoxOn = 1;
  gHoverPictureX = static_cast<std::int16_t>(275);
  gHoverPictureY = static_cast<std::int16_t>(121);
  gHoverBoxX = static_cast<std::int16_t>(45);
  gHoverBoxY = static_cast<std::int16_t>(70);
  // Empties the hover tables, so that buttons from an earlier screen do not bring up their
  // pictures here.
  std::fill(std::begin(gButtonPicture), std::end(gButtonPicture), std::int16_t{0});
  std::fill(std::begin(gButtonUnitType), std::end(gButtonUnitType), std::int16_t{0});
  gInEncyclopaedia = 1;
  for (;;) {
    sal::SalPumpStep();
    sal::SalIdle(5);
    // Comes before the redraw test because it requests a redraw itself, and the new list is then
    // shown in the same pass.
    if (v.rebuild) {
      BuildList(v);
      v.rebuild = false;
      v.redraw = true;
      v.weapons_panel = true;
    }
    if (v.redraw) Draw(v);
    const int id = PollMenuInput(1);
    UpdateHoverHelp(15, 0);
    if (!sal::SalIsUp() || id == kExitId) break;
    if (id == kNationId) {
      // The hover picture and box are off while the nation picker has the screen, since their
      // tables describe this list.
      gHoverPictureOn = 0;
      gHoverBoxOn = 0;
      v.nation = PickPlayerNationality(0);
      gHoverPictureOn = 1;
      gHoverBoxOn = 1;
      // Must come before the rebuild, which reads the types of whatever OOB is loaded.
      LoadOobFile(v.nation);
      v.rebuild = true;
    } else if (id >= kFirstTypeId && id < kExitId) {
      const int index = v.start + id - kFirstTypeId;
      // Guards against ids below the last row and against the -1 entries that sorting by kind can
      // leave.
      if (index < v.count && v.list[static_cast<std::size_t>(index)] >= 0) {
        ShowUnitDataSheetAndWait(v.list[static_cast<std::size_t>(index)], v.nation);
      }
      // The data sheet has used the screen, so the page is drawn again even if no type was found.
      v.redraw = true;
    } else if (id == kNextId) {
      StepEncyclopaediaPage(&v.start, &v.end, v.count, true);
      v.redraw = true;
    } else if (id == kPreviousId) {
      StepEncyclopaediaPage(&v.start, &v.end, v.count, false);
      v.redraw = true;
    } else if (id == kSortId) {
      gHoverBoxOn = 0;
      RunEncyclopaediaSortScreen();
      gHoverBoxOn = 1;
      // Rebuilds even when no setting was changed, which takes the player back to the top of the
      // list.
      v.rebuild = true;
    }
    PresentScreen();
  }
  gInEncyclopaedia = 0;
  // Side 0 gets its nation back, and its OOB is loaded again, since the last one viewed may belong
  // to another nation.
  gScenario.SideNation[0] = entry_nation;
  LoadOobFile(entry_nation);
  gHoverPictureOn = 0;
  gHoverBoxOn = 0;
  // The hover positions go to fixed values here; those in force on entry are not saved.
  gHoverPictureX = 240;
  gHoverPictureY = 40;
  gHoverBoxX = 250;
  gHoverBoxY = 180;
  SetMainTextPane(gLayoutRect[kPaneTopLine][0], gLayoutRect[kPaneTopLine][1],
                  gLayoutRect[kPaneTopLine][2], gLayoutRect[kPaneTopLine][3]);
  CloseMenu(&gScreenMenu);
  ClearMouseClicks();
  ClearMenuList();
}
