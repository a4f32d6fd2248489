/*
 * Turns a constant item table into a screen of toggles, level pickers and number boxes, and
 * applies presses straight to gPref. DrawScreen gives each button an id that encodes both the item
 * and the action; the loop in RunPreferencesScreen decodes it with ItemOfButton, changes the entry
 * by the rules of its kind and redraws everything from gPref. The preferences file is read on
 * entry and written on exit, whichever way the loop ends. In a battle between two humans, items
 * not marked for it are shown but refuse the press.
 */
#include "game/shell/preferences_screen.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "game/data/button_help.hpp"
#include "game/data/data_services.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/preferences_file.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/palette_cycling.hpp"
#include "game/shell/prompts.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/sound_effects.hpp"
#include "platform/clock/clock.hpp"
#include "platform/gfx8/shape_frames.hpp"
#include "platform/sal/sal.hpp"

std::uint8_t gEditorMode = 0;

namespace {

constexpr PrefItem None{0, 0, 0, "", 0};

// The index of a row is its identity: button ids, PromptOf and PrefEntryOfItem all work from it,
// so rows may not be renumbered or closed up. A label holds at most 19 characters plus its
// terminator.
constexpr std::array<PrefItem, 100> MakeItems() {
  std::array<PrefItem, 100> t{};
  for (auto& item : t) item = None;
  t[0] = {1, 48, 123, "BATTLE FX", 1};
  t[1] = {1, 151, 123, "OBJECTIVE FLAGS", 1};
  t[2] = {1, 48, 177, "SOUND FX", 1};
  t[3] = {1, 151, 177, "ID TAGS", 1};
  t[4] = {1, 48, 228, "HEX-GRID", 1};
  t[5] = {1, 151, 228, "AUTO RALLY", 1};
  t[6] = {1, 48, 285, "ANIMATION", 1};
  t[7] = {1, 151, 285, "MOVE RADIUS", 1};
  t[8] = {0, 0, 0, "", 1};
  t[9] = {1, 42, 370, "BREAKDOWNS", 0};
  t[10] = {1, 42, 414, "AMMO LIMIT", 0};
  t[11] = {1, 115, 370, "COMMAND", 0};
  t[12] = {1, 115, 414, "MORALE", 0};
  t[13] = {1, 188, 370, "SPOTTERS", 0};
  t[14] = {1, 188, 414, "MOVE & SHOOT", 0};
  t[15] = {1, 261, 370, "MINES", 0};
  t[16] = {1, 261, 414, "TRAINING", 0};
  t[17] = {2, 54, 78, "SOUND VOLUME", 1};
  t[18] = {2, 156, 78, "ANIMATION LEVEL", 1};
  t[19] = {2, 260, 78, "MESSAGE DELAY", 1};
  // Paired rows share height and label and differ in kind: here the even item is side 0's and the
  // odd one side 1's. DrawScreen prints only the side 0 label, so a pair must stay on one height.
  t[20] = {3, 335, 77, "SEARCHING", 0};
  t[21] = {4, 510, 77, "SEARCHING", 0};
  t[22] = {3, 335, 107, "HITTING", 0};
  t[23] = {4, 510, 107, "HITTING", 0};
  t[24] = {3, 335, 137, "ROUT/RALLY", 0};
  t[25] = {4, 510, 137, "ROUT/RALLY", 0};
  t[26] = {5, 335, 167, "TROOP QUALITY", 0};
  t[27] = {6, 510, 167, "TROOP QUALITY", 0};
  t[28] = {3, 335, 197, "TANK TOUGHNESS", 0};
  t[29] = {4, 510, 197, "TANK TOUGHNESS", 0};
  t[30] = {3, 335, 227, "INF TOUGHNESS", 0};
  t[31] = {4, 510, 227, "INF TOUGHNESS", 0};
  t[32] = {7, 418, 365, "ARTY EFFECTIVENESS", 0};
  t[33] = {13, 520, 327, "MAP WIDTH", 0};
  t[34] = {1, 254, 177, "FAST ARTILLERY", 1};
  t[35] = {1, 254, 228, "HIDDEN FIRE", 0};
  t[36] = {9, 335, 257, "BATTLE POINTS", 0};
  t[37] = {10, 510, 257, "BATTLE POINTS", 0};
  t[38] = {11, 335, 287, "AIR SORTIES", 0};
  t[39] = {12, 510, 287, "AIR SORTIES", 0};
  t[40] = {1, 254, 123, "AI TANK HEAVY", 1};
  t[41] = {14, 345, 327, "MAP HEIGHT", 0};
  return t;
}

constexpr std::array<PrefItem, 100> kItems = MakeItems();

const char* const kPromptTexts[] = {"Search % ",
                                    "Hitting % ",
                                    "Rout/Rally % ",
                                    "Troop Quality ",
                                    "Tank Toughness ",
                                    "Infantry Toughness ",
                                    "Artillery Effectiveness ",
                                    "Air Sorties "};

// Kinds come in pairs, one per player, such as 3 and 4; kind 7 belongs to neither, so its help
// text names no nation.
bool IsPlayerOne(int kind) {
  return kind == 3 || kind == 5 || kind == 9 || kind == 11;
}
bool IsPlayerTwo(int kind) {
  return kind == 4 || kind == 6 || kind == 10 || kind == 12;
}

const char* NationName(int side) {
  if (gDataServices.NationShortName == nullptr) return "";
  const char* name = gDataServices.NationShortName(gScenario.SideNation[side]);
  return name != nullptr ? name : "";
}

// Wraps the screen shape file as the globals hold it now, so call it after UseScreenShapeFile;
// with no file loaded the handle is empty.
ShapeHandle Sheet() {
  if (gScreenShapeFile == nullptr || gScreenShapeLength <= 0) return {};
  return {static_cast<const std::uint8_t*>(gScreenShapeFile),
          static_cast<std::size_t>(gScreenShapeLength)};
}

// gComputerSide 2 stands for two human players here. DrawScreen asks this to explain the lock in
// the help texts, RunPreferencesScreen to refuse the press.
bool Locked(bool outsideBattle) {
  return !outsideBattle && gComputerSide == 2 && gEditorMode == 0;
}

// The prompt text of an "Enter a number" item.
const char* PromptOf(int item) {
  // Goes by item, not kind, because searching, hitting and rout share kinds 3 and 4 but need
  // different prompts. The default serves items 36 and 37.
  switch (item) {
    case 20:
    case 21:
      return kPromptTexts[0];
    case 22:
    case 23:
      return kPromptTexts[1];
    case 24:
    case 25:
      return kPromptTexts[2];
    case 26:
    case 27:
      return kPromptTexts[3];
    case 28:
    case 29:
      return kPromptTexts[4];
    case 30:
    case 31:
      return kPromptTexts[5];
    case 32:
      return kPromptTexts[6];
    case 38:
    case 39:
      return kPromptTexts[7];
    default:
      return "Battle Points ";
  }
}

void DrawScreen(bool outsideBattle, bool withMapSize) {
  ApplyBattleSoundVolume();
  StopPaletteCycling();
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  UseScreenShapeFile("pref.shp");
  const ShapeHandle sheet = Sheet();
  DrawShapeFrame(gPane[kPaneScreen], sheet, 0, 0, 0);
  OpenMenu(&gScreenMenu);
  gCurPane = kPaneScreen;
  InitMenu(&gScreenMenu, 0, 0, 0, "");
  ClearButtonHelp();
  SetFont(gStdFont);
  gTextBackground = -1;
  auto ink = [](int colour) { gTextColours[0][kTextInkEntry] = static_cast<std::uint8_t>(colour); };
  ink(14);
  PrintAt(109, 42, "GENERAL PREFERENCES");
  ink(13);
  PrintAt(391, 42, "PLAYER PREFERENCES");
  ink(118);
  PrintAt(108, 339, "REALISM PREFERENCES");
  ink(10);
  PrintAt(384, 58, "%s", NationName(0));
  PrintAt(543, 58, "%s", NationName(1));

  const bool locked = Locked(outsideBattle);
  const bool training = gPref[pref::kTraining] != 0;
  for (int i = 0; i < 100; ++i) {
    const PrefItem& item = kItems[static_cast<std::size_t>(i)];
    if (item.kind == 0) continue;
    if ((item.kind == 13 || item.kind == 14) && !withMapSize) continue;
    const int entry = PrefEntryOfItem(i);
    const int value = gPref[entry];
    const int x = item.x, y = item.y;
    if (item.kind == 1) {
      PrintCentred(x, y - 12, x + 71, y - 2, "%s", item.label);
      DrawShapeFrame(gPane[kPaneScreen], sheet, value != 0 ? 2 : 1, x, y);
      // Ids by action: i + 1 toggles, i + 101 decreases, i + 201 increases and i + 999 asks for a
      // typed value. With 100 items the four ranges do not overlap.
      AddHotArea(&gScreenMenu, i + 1, x, y, x + 71, y + 29);
      SetButtonHelp(static_cast<std::int16_t>(i + 1), "%s", item.label);
    } else if (item.kind == 2) {
      PrintCentred(x - 20, y - 14, x + 60, y - 2, "%s", item.label);
      // The levels use frames 14 to 18; the clamp keeps an entry outside 0 to 4 from picking some
      // other frame.
      DrawShapeFrame(gPane[kPaneScreen], sheet, 14 + std::clamp(value, 0, 4), x, y);
      AddHotArea(&gScreenMenu, i + 101, x - 20, y, x, y + 20);
      AddHotArea(&gScreenMenu, i + 201, x + 40, y, x + 60, y + 20);
      SetButtonHelp(static_cast<std::int16_t>(i + 101), "%s is %d, press to decrease", item.label,
                    value);
      SetButtonHelp(static_cast<std::int16_t>(i + 201), "%s is %d, press to increase", item.label,
                    value);
    } else {
      // Row labels of the two player columns once, centred between them above the row; other
      // numbers carry their label above their own box.
      const int lineHeight = FontLineHeightOf(gCurFont);
      if (IsPlayerOne(item.kind)) {
        PrintCentred(388, y - lineHeight, 548, y, "%s", item.label);
      } else if (!IsPlayerTwo(item.kind)) {
        PrintCentred(x - 20, y - lineHeight, x + 110, y, "%s", item.label);
      }
      DrawShapeFrame(gPane[kPaneScreen], sheet, 3, x, y);
      AddShapeButton(&gScreenMenu, i + 201, x + 50, y, sheet, 4, 0);
      AddShapeButton(&gScreenMenu, i + 101, x + 72, y, sheet, 9, 0);
      if (item.kind != 13 && item.kind != 14)
        AddShapeButton(&gScreenMenu, i + 999, x + 94, y, sheet, 21, 0);
      char shown[16];
      // XXX stands for a default, which is 0 for battle points but -1 for air sorties, where 0 is
      // a real number. With TRAINING on it also covers troop quality, whose entry keeps its
      // number.
      const bool hiddenQuality = (item.kind == 5 || item.kind == 6) && training;
      const bool defaultPoints = (item.kind == 9 || item.kind == 10) && value == 0;
      const bool defaultAir = (item.kind == 11 || item.kind == 12) && value == -1;
      if (hiddenQuality || defaultPoints || defaultAir) {
        std::snprintf(shown, sizeof shown, "XXX");
      } else if (item.kind == 3 || item.kind == 4 || item.kind == 7) {
        std::snprintf(shown, sizeof shown, "%d%%", value);
      } else {
        // Battle points reach 65000 in a signed 16-bit entry, where 65000 is stored as -536; the
        // unsigned cast brings the number back.
        std::snprintf(
            shown, sizeof shown, "%d",
            item.kind == 9 || item.kind == 10 ? static_cast<std::uint16_t>(value) : value);
      }
      PrintAt(x + 4, y + 4, "%s", shown);
      if (IsPlayerOne(item.kind) || IsPlayerTwo(item.kind)) {
        const char* nation = NationName(IsPlayerOne(item.kind) ? 0 : 1);
        SetButtonHelp(static_cast<std::int16_t>(i + 201), "%s, %s is %d, press to increase", nation,
                      item.label, value);
        SetButtonHelp(static_cast<std::int16_t>(i + 101), "%s, %s is %d, press to decrease", nation,
                      item.label, value);
        if (defaultPoints || defaultAir) {
          SetButtonHelp(static_cast<std::int16_t>(i + 999), "%s for %s is at default", item.label,
                        nation);
        }
      } else {
        SetButtonHelp(static_cast<std::int16_t>(i + 201), "%s is %d, press to increase", item.label,
                      value);
        SetButtonHelp(static_cast<std::int16_t>(i + 101), "%s is %d, press to decrease", item.label,
                      value);
      }
      if ((item.kind == 5 || item.kind == 6) && training) {
        for (int id : {i + 101, i + 201, i + 999}) {
          SetButtonHelp(static_cast<std::int16_t>(id), "Disabled, turn off %s to enable",
                        "TRAINING");
        }
      }
    }
    if (locked && item.twoPlayer == 0) {
      // Covers the ids of all four actions, since which buttons exist depends on the kind. It
      // comes last so that it follows the ordinary texts set for the same ids.
      for (int id : {i + 1, i + 101, i + 201, i + 999}) {
        SetButtonHelp(static_cast<std::int16_t>(id), "%s can not be changed in two player games",
                      item.label);
      }
    }
  }
  AddShapeTextButton(&gScreenMenu, kEscapeButtonId, 475, 413, sheet, 26, "EXIT");
  SetButtonHelp(kEscapeButtonId, "Return to last screen");
  UpdateScreenWith(kPaneScreen);
}

// The item a button id belongs to, or -1.
int ItemOfButton(int id) {
  // Id 221 gives 221 - 201 = 20, the increase button of item 20; id 1035 gives 1035 - 999 = 36,
  // the typed value of item 36. Ids between the ranges, such as 301 to 998, give -1 and the loop
  // ignores them.
  if (id >= 1 && id <= 100) return id - 1;
  if (id >= 101 && id <= 200) return id - 101;
  if (id >= 201 && id <= 300) return id - 201;
  if (id >= 999 && id <= 1098) return id - 999;
  return -1;
}

}  // namespace

int PrefEntryOfItem(int item) {
  if (item == 36) return 80;
  if (item == 37) return 81;
  return item;
}

// On false the range is left untouched, so callers must test the result first. The battle points
// bound of 65000 does not fit a signed 16-bit entry, hence the separate path for kinds 9 and 10 in
// both setters.
bool PrefKindRangeOf(int kind, PrefKindRange& range) {
  switch (kind) {
    case 2:
      range = {1, 0, 4};
      return true;
    case 3:
    case 4:
      range = {10, 30, 250};
      return true;
    case 5:
    case 6:
      range = {5, 30, 120};
      return true;
    case 7:
      range = {10, 10, 1000};
      return true;
    case 9:
    case 10:
      range = {250, 0, 65000};
      return true;
    case 11:
    case 12:
      range = {1, -1, 50};
      return true;
    case 13:
      range = {10, 20, 160};
      return true;
    case 14:
      range = {10, 20, 200};
      return true;
    default:
      return false;
  }
}

void StepPrefItem(int item, int direction) {
  if (item < 0 || item >= 100) return;
  PrefKindRange r;
  const int kind = kItems[static_cast<std::size_t>(item)].kind;
  if (!PrefKindRangeOf(kind, r)) return;
  std::int16_t& entry = gPref[PrefEntryOfItem(item)];
  if (kind == 9 || kind == 10) {
    // Counts on the unsigned value in 32 bits. Results below 100 fall to 0, the default: 300 less
    // 250 is 50 and becomes 0, while 64900 plus 250 stops at 65000.
    std::int32_t value = static_cast<std::uint16_t>(entry);
    value = direction < 0 ? (value < 250 ? 0 : value - 250) : std::min(value + 250, 65000);
    if (value <= 99) value = 0;
    entry = static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    return;
  }
  // The bound applied is the one the step moves toward: troop quality 118 plus 5 is 123 and stops
  // at 120, and air sorties step down from 0 to -1, their default.
  const int value = entry + direction * r.step;
  entry = static_cast<std::int16_t>(direction < 0 ? std::max(value, r.smallest)
                                                  : std::min(value, r.largest));
}

void SetPrefItemValue(int item, std::int32_t value) {
  if (item < 0 || item >= 100) return;
  PrefKindRange r;
  const int kind = kItems[static_cast<std::size_t>(item)].kind;
  if (!PrefKindRangeOf(kind, r)) return;
  if (kind == 9 || kind == 10) {
    // Bounded before the cast so that the number fits 16 unsigned bits; 50000 is then stored as
    // -15536.
    value = std::min<std::int32_t>(value, 65000);
    if (value < 100) value = 0;
    gPref[PrefEntryOfItem(item)] = static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    return;
  }
  // ESC at the number prompt arrives as -9999 and so becomes the smallest value of the kind, which
  // for air sorties is the default, -1.
  gPref[PrefEntryOfItem(item)] =
      static_cast<std::int16_t>(std::clamp(value, r.smallest, r.largest));
}

void RunPreferencesScreen(bool outsideBattle, bool withMapSize) {
  const TextStateKeeper keep;
  // Taken before the file is read, so a music setting changed by that read also restarts the music
  // at the end.
  const std::int16_t music = gPref[pref::kMusic];
  ReadPreferencesFile();
  bool redraw = true;
  for (;;) {
    sal::SalPumpStep();
    sal::SalIdle(5);
    if (redraw) {
      DrawScreen(outsideBattle, withMapSize);
      redraw = false;
    }
    const int id = PollMenuInput(1);
    UpdateHoverHelp(0, 0);
    // The second test ends the loop when the system layer is down; the steps after the loop, such
    // as writing the file, still run.
    if (id == kEscapeButtonId || !sal::SalIsUp()) break;
    if (id == -1) {
      PresentScreen();
      continue;
    }
    const int item = ItemOfButton(id);
    if (item < 0) continue;
    const PrefItem& row = kItems[static_cast<std::size_t>(item)];
    if (Locked(outsideBattle) && row.twoPlayer == 0) continue;
    if (id <= 100) {
      // Toggle ids are item + 1, so 35, 36 and 41 are items 34, 35 and 40; a new toggle row
      // outside the first block needs its id added here. gPref is indexed directly because the
      // remapped items 36 and 37 are not toggles.
      if ((id >= 1 && id <= 18) || id == 35 || id == 36 || id == 41) {
        gPref[item] = static_cast<std::int16_t>(1 - gPref[item]);
      }
    } else if (id <= 200) {
      StepPrefItem(item, -1);
    } else if (id <= 300) {
      StepPrefItem(item, +1);
    } else if ((row.kind == 5 || row.kind == 6) && gPref[pref::kTraining] != 0) {
      // Troop quality takes no typed value while TRAINING is on.
    } else {
      gLastKey = 0;
      // PromptNumber stops at 32767, too low for battle points, so they use the unsigned prompt.
      // ESC gives 0 there, which is their default.
      if (row.kind == 9 || row.kind == 10) {
        SetPrefItemValue(item, PromptUnsigned(kPaneTopLine, PromptOf(item)));
      } else {
        const std::int16_t typed = PromptNumber(kPaneTopLine, PromptOf(item));
        SetPrefItemValue(item, typed);
      }
    }
    redraw = true;
  }
  WritePreferencesFile();
  SetDefaultTextColours();
  SetFont(gStdFont);
  CloseMenu(&gScreenMenu);
  // The map limits follow the preferences only when the map size rows were shown; otherwise gMaxX
  // and gMaxY are left alone here.
  if (withMapSize) {
    gMaxX = gPref[pref::kMapWidth];
    gMaxY = gPref[pref::kMapHeight];
  }
  if (gPref[pref::kMusic] != music) StartMusic();
}
