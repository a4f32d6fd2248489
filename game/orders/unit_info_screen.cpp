// The unit information screen: identity, state, weapons and ammunition, ratings, passengers,
// armour and leader of one unit, with the renames, weapon switches, the smoke dischargers'
// reaction and a helicopter's altitude; and the take-cover and remount orders.
#include "game/orders/unit_info_screen.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/data/button_help.hpp"
#include "game/data/class_tables.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/random.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/screen_kit.hpp"
#include "game/forces/unit_data_sheet.hpp"
#include "game/rules/casualties.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/message_pauses.hpp"
#include "game/shell/palette_cycling.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/prompts.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/unit_messages.hpp"
#include "platform/clock/clock.hpp"
#include "platform/sal/sal.hpp"

namespace {

const char* const kContactText[3] = {"  Out of Contact", "  Radio Contact", "  In Contact"};
const char* const kAltitudeText[3] = {"Landed", "Low altitude", "High altitude"};
// Indexed by the armour view, as kArmourHelp is; the input loop cycles the view modulo 3, so both
// tables need an entry for each view.
const char* const kArmourView[3] = {"Steel Armour", "Anti-HEAT Armour", "Reactive Armour"};
const char* const kArmourHelp[3] = {"Showing Steel Armour - press to show HEAT",
                                    "Showing HEAT Armour - press to show Reactive",
                                    "Showing Reactive Armour - press to show Steel"};
// Classes whose EwRating is printed as a plain number, even when they are vehicles and the value
// lies between 1 and 4.
constexpr int kElectronicClasses[] = {8,   16,  22,  29,  30,  44,  47,  50,  53,  60,  61, 62,
                                      128, 181, 203, 204, 205, 214, 215, 221, 222, 223, 253};
constexpr int kSnipers[] = {45, 143, 147, 164, 235, 242, 249};

template <std::size_t N>
bool In(int value, const int (&list)[N]) {
  for (int v : list) {
    if (v == value) return true;
  }
  return false;
}

// Decides both whether the altitude buttons are drawn and whether their ids are obeyed, so the two
// stay in step.
bool IsHelicopterClass(int cls) {
  return cls == 53 || cls == 203 || cls == 204 || cls == 205 || cls == 221 || cls == 222;
}

ShapeHandle ScreenSheet() {
  if (gScreenShapeFile == nullptr || gScreenShapeLength <= 0) return {};
  return {static_cast<const std::uint8_t*>(gScreenShapeFile),
          static_cast<std::size_t>(gScreenShapeLength)};
}

// When the sheet is not loaded or the shape button cannot be added, a text button takes its place
// under the same id, so the input loop and the help work with either.
void AddCaptionButton(int id, int x, int y, const char* caption, const char* help) {
  const ShapeHandle sheet = ScreenSheet();
  if (sheet.empty() ||
      AddShapeTextButton(&gScreenMenu, id, x, y, sheet, 8, "%s", caption) == nullptr) {
    AddMenuTextAt(id, x, y, &gScreenMenu, "%s", caption);
  }
  SetButtonHelp(static_cast<std::int16_t>(id), "%s", help);
}

// The format goes to PrintAt with one int, so it must hold exactly one integer conversion.
void ValueLine(int y, const char* label, const char* format, int value) {
  PrintAt(50, y, "%s", label);
  PrintAt(152, y, format, value);
}

// Builds the whole screen anew, menu and help included, because button captions and help texts
// depend on the unit's state and the armour view. The ids given here are the ones
// ShowUnitInfoScreen acts on. It only draws and leaves the unit unchanged.
void DrawScreen(int unit, int armour_view) {
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  ClearMenuList();
  StopPaletteCycling();
  ClearMouseClicks();
  gCurPane = kPaneScreen;
  InitMenu(&gScreenMenu, 0, 0, 0, "");
  OpenMenu(&gScreenMenu);
  ClearButtonHelp();
  DrawBackgroundShape("BIGLCD2.Shp");
  UseScreenShapeFile("battle.shp");
  SetMainTextPane(cx + 66, cy + 4, cx + 572, cy + 20);
  gCurPane = kPaneScreen;
  // This setting is global and stays in force while the screen is up; ShowUnitInfoScreen sets it
  // back to 0 when it leaves.
  gTextBackground = -1;
  const UnitRec& u = gUnit[unit];
  if (gLoc[unit].Owner == gActiveSide || gEditorMode != 0) {
    SetInk(13);
    AddMenuTextAt(1, 50, 56, &gScreenMenu, "%s%d> %.15s\n",
                  FormatFormationLetters(u.FormationIndex), u.FormationPlace, u.Name);
    SetButtonHelp(1, "Change the unit name.");
    SetInk(14);
    PrintAt(50, 72, "Unit Class: %s\n\n", gClassName[u.UnitClass]);
    SetInk(13);
    PrintAt(50, 82, "%s \n\n", FormatUnitStatus(unit, true));
    // Values above 2 are shown as the last contact text, which keeps the index inside the table.
    const int link = u.CommandLink > 2 ? 2 : u.CommandLink;
    // The lines below the status follow one another by the font's own line height; a weapon's
    // name is a bevelled button, so its row is the button's height and the button stands so that
    // its label is on the row's line.
    const int lh = FontLineHeightOf(gCurFont);
    // With a line height of 9 the link line stands at 100, suppression at 109, the headings at 136
    // and the first weapon at 157, with weapon rows 15 apart.
    int y = 82 + 2 * lh;
    PrintAt(50, y, "CHQ Link     %s\n", kContactText[link]);
    PrintAt(50, y += lh, "Suppression  %3d\n\n\n", u.Suppression);
    y += 3 * lh;
    PrintAt(50, y, "WEAPON");
    PrintAt(180, y, "HE");
    PrintAt(210, y, "AP");
    PrintAt(240, y, "SABOT");
    PrintAt(270, y, "HEAT");
    PrintAt(300, y, "Range\n\n");
    y += 2 * lh;
    const int row = lh + 6;
    y += 3;
    // The step sits in the loop header, so an empty or knocked-out slot, which leaves by continue,
    // still takes up its row.
    for (int slot = 0; slot < 4; ++slot, y += row) {
      const int w = u.WeaponCacheIndex[slot];
      if (w < 0 || w >= kWeaponCacheSize || u.WeaponKnockedOut[slot] != 0) {
        PrintAt(50, y, "  -\n");
        continue;
      }
      const WeaponCacheRec& weapon = gWeaponCache[w];
      // Ids 10 to 13 carry the slot number; the input loop gets it back as id - 10.
      AddMenuTextAt(10 + slot, 47, y - 3, &gScreenMenu, "%.15s", weapon.Name);
      if (u.WeaponActive[slot] != 0) {
        SetButtonHelp(static_cast<std::int16_t>(10 + slot), "%.15s active, press to make inactive.",
                      weapon.Name);
      } else {
        SetButtonHelp(static_cast<std::int16_t>(10 + slot), "%.15s inactive, press to activate.",
                      weapon.Name);
      }
      PrintAt(180, y, "%d", u.Ammo[slot][0]);
      PrintAt(210, y, "%d", u.Ammo[slot][1]);
      if (slot == 0) {
        PrintAt(245, y, "%d", u.Ammo[slot][2]);
        PrintAt(275, y, "%d", u.Ammo[slot][3]);
      }
      // Range counts steps of 50: a value of 30 prints as 1500 yd or 1500 m, with no conversion
      // between the two. Other settings print the bare 30.
      if (gRangeUnits == 0) {
        PrintAt(305, y, "%u yd\n", weapon.Range * 50u);
      } else if (gRangeUnits == 1) {
        PrintAt(305, y, "%u m\n", weapon.Range * 50u);
      } else {
        PrintAt(305, y, "%u\n", static_cast<unsigned>(weapon.Range));
      }
    }
    // Takes back the 3 added before the first weapon row and leaves one line of space.
    y += lh - 3;
    if (u.WeaponCacheIndex[0] >= 0 || u.SmokeDischargers > 0) {
      PrintAt(50, y, "Smoke Ammo");
      PrintAt(152, y, " %3d", u.SmokeRounds);
      if (u.SmokeDischargers > 0) {
        AddMenuTextAt(50, 172, y - 3, &gScreenMenu, ":sd %d\n", u.SmokeDischargers);
        SetButtonHelp(50, "%s",
                      u.SmokeDischargersOff == 0
                          ? "Smoke dischargers free - unit may fire in reaction to enemy"
                          : "Smoke dischargers off - unit will not fire in reaction to enemy "
                            "action");
      }
      // The line is as high as a button only when the discharger button stands on it.
      y += u.SmokeDischargers > 0 ? row : lh;
    }
    ValueLine(y, "Damage ", " %3d\n\n", u.Damage);
    y += 14;
    PrintAt(50, y, "Speed ");
    PrintAt(152, y, " %d:%d\n", u.Speed, u.SwimSpeed);
    ValueLine(y += 9, "Men ", " %3d", u.Men);
    ValueLine(y += 9, "Radio ", " %3d", u.Radio);
    ValueLine(y += 9, "Fire Control", " %3d", u.FireControl);
    ValueLine(y += 9, "Size ", " %3d", u.UnitSize);
    ValueLine(y += 9, "Cost ", " %3d", u.Cost);
    ValueLine(y += 9, "Vision", " %3d", u.SightRange);
    ValueLine(y += 9, "Range Finder", " %3d", u.RangeFinder);
    ValueLine(y += 9, "Carry cost ", " %3d", GetTransportWeight(unit));
    ValueLine(y += 9, "Carry capacity ", " %3d", GetCarryCapacity(unit));
    y += 9;
    // For vehicles outside the list EwRating is a code: 1 and 2 mean one or two CIWS shots, 3 and
    // 4 one or two VIRSS shots. Any other value is printed as a number, as it is for the listed
    // classes and for non-vehicles.
    if (In(u.UnitClass, kElectronicClasses) || u.IsVehicle == 0) {
      ValueLine(y, "EW ", " %3d", u.EwRating);
    } else if (u.EwRating == 3) {
      PrintAt(50, y, "VIRSS Shots");
      PrintAt(152, y, "  1");
    } else if (u.EwRating == 4) {
      PrintAt(50, y, "VIRSS Shots");
      PrintAt(152, y, "  2 ");
    } else if (u.EwRating == 1) {
      PrintAt(50, y, "CIWS Shots ");
      PrintAt(152, y, "  1");
    } else if (u.EwRating == 2) {
      PrintAt(50, y, "CIWS Shots");
      PrintAt(152, y, "  2");
    } else {
      ValueLine(y, "EW ", " %3d", u.EwRating);
    }
    y += 12;
    if (u.FirstPassenger >= 0) {
      char line[400] = "Passenger: ";
      int p = u.FirstPassenger;
      // The passengers form a chain through FirstPassenger, ended by a negative number. The limit
      // of 20 ends the walk even if the links run in a circle.
      for (int n = 0; n < 20 && p >= 0 && p < kMaxUnits; ++n) {
        char entry[40];
        std::snprintf(entry, sizeof entry, "%s%s%d> %.15s", n == 0 ? "" : ", ",
                      FormatFormationLetters(gUnit[p].FormationIndex), gUnit[p].FormationPlace,
                      gUnit[p].Name);
        // The last argument is the room left without the terminator: after the 11 characters of
        // the heading, 400 - 11 - 1 = 388. A longer list is cut off.
        std::strncat(line, entry, sizeof line - std::strlen(line) - 1);
        p = gUnit[p].FirstPassenger;
      }
      PrintAt(50, y, "%s", line);
    } else if (u.CarriedBoat != 0 && (gClassKind[u.UnitClass] == kKindFoot ||
                                      gClassKind[u.UnitClass] == kKindFootSupport)) {
      PrintAt(50, y, "Carrys Inflatable Raft");
    } else if (u.CarriedBoat != 0 && u.UnitClass == 48) {
      PrintAt(50, y, "Carrys a Barge");
    }
    if (gClassMoveKind[u.UnitClass] > kMoveFoot || u.UnitClass == 0) {
      // The button's label on the line at y + 4; the diagram clear of the button's bevel (the
      // diagram's top numbers stand at its top).
      AddMenuTextAt(51, 48, y + 1, &gScreenMenu, "%s", kArmourView[armour_view]);
      SetButtonHelp(51, "%s", kArmourHelp[armour_view]);
      // The diagram keeps at least 16 below y and clears the button: a line height of 9 makes row
      // 15 and puts it at y + 17, while a height of 7 stays at y + 16.
      DrawUnitArmourDiagram(50, std::max(y + 16, y + 1 + row + 1), unit, 1, armour_view);
    }
    ShowPictureInBox(u.PictureId, 372, 90, 532, 170);
    if (u.LeaderIndex >= 0 && u.LeaderIndex < kMaxLeaders) {
      const LeaderRec& l = gLeader[u.LeaderIndex];
      // Nation and rank index the name table, so a nation from 99 up or a rank above 10 falls back
      // to entry 0.
      const int nation = u.Nation < 99 ? u.Nation : 0;
      const int rank = l.Rank < 11 ? l.Rank : 0;
      AddMenuTextAt(2, 393, 180, &gScreenMenu, "%.8s %.15s", gRankNames[nation][rank],
                    l.LeaderName);
      SetButtonHelp(2, "Change the leader name.");
      const char* const labels[6] = {"Rally",       "Experience ", "Morale ",
                                     "Inf Command", "Art Command", "Arm Command"};
      // Rally shows what is left after use: a rating of 80 with 30 used prints 50.
      const int values[6] = {l.RallyRating - l.RallyUsed, u.Experience,       u.Morale,
                             l.InfantryCommand,           l.ArtilleryCommand, l.ArmourCommand};
      for (int i = 0; i < 6; ++i) {
        PrintAt(393, 200 + i * 9, "%s", labels[i]);
        PrintAt(495, 200 + i * 9, "%d", values[i]);
      }
      PrintAt(373, 260, "Kills:\n");
      PrintAt(373, 270, "%u", static_cast<unsigned>(l.Kills));
    }
  }
  // Both buttons stand outside the ownership test, so the screen of another side's unit can be
  // left too. Continue shares its id with ESC, so one test in the loop ends the screen for both.
  AddCaptionButton(kEscapeButtonId, 298, 400, "Continue", "Exit this screen.");
  AddCaptionButton(25, 464, 400, "Information", "Show full Encyclopaedia data for the unit");
  if (u.IsAircraft != 0 && IsHelicopterClass(u.UnitClass)) {
    AddMenuTextAt(100, 525, 58, &gScreenMenu, "+");
    SetButtonHelp(100, "Increase altitude");
    AddMenuTextAt(200, 525, 70, &gScreenMenu, "-");
    SetButtonHelp(200, "Decrease altitude");
    const int mode = u.AltitudeMode >= 0 && u.AltitudeMode <= 2 ? u.AltitudeMode : 0;
    SetInk(13);
    PrintCentred(378, 55, 521, 81, "%s", kAltitudeText[mode]);
  }
  SetInk(10);
  UpdateScreenWith(kPaneScreen);
}

// Edits an empty buffer, not the old name, so leaving it blank changes nothing. The current pane
// is put back before the result is looked at, so both ways out restore it.
void Rename(char* name, std::size_t size, const char* prompt) {
  if (gPane[kPaneTopLine] == nullptr) return;
  gfx8::Fill(gPane[kPaneTopLine], 12);
  const std::int32_t saved = gCurPane;
  gCurPane = kPaneTopLine;
  PrintAt(8, 2, "%s", prompt);
  char buffer[17] = {};
  EditTextLine(kPaneTopLine, buffer, 1, 16, 8 + MeasureText(prompt), 2);
  gCurPane = saved;
  if (buffer[0] == 0) return;  // ESC or nothing typed keeps the name
  // Zeroing the whole field first removes the tail of a longer old name.
  std::memset(name, 0, size);
  std::snprintf(name, size, "%.15s", buffer);
}

// Altitude buttons; false when the order was refused.
bool ChangeAltitude(int unit, bool up) {
  UnitRec& u = gUnit[unit];
  // Before the first turn and in the editor, altitude changes cost no movement.
  const bool battle = gScenario.CurrentTurn != 0 && gEditorMode == 0;
  if (up) {
    if (!battle) {
      if (u.AltitudeMode < 2) ++u.AltitudeMode;
    } else if (u.AltitudeMode < 2 && u.Speed - u.MovePointsUsed > 9) {
      ++u.AltitudeMode;
      u.HexesMoved = static_cast<std::uint8_t>(u.HexesMoved + 1);
      // The mode has already been raised, so 1 means the unit has just left the ground and pays
      // half its Speed, while the climb to 2 costs 10. With Speed 60 that is 30 and then 10. The
      // test above asks for at least 10 points left in either case.
      const int cost = u.AltitudeMode == 1 ? u.Speed / 2 : 10;
      u.MovePointsUsed = static_cast<std::uint8_t>(std::min(u.MovePointsUsed + cost, 255));
    }
  } else if (u.AltitudeMode == 2) {
    u.AltitudeMode = 1;
    if (battle) {
      u.MovePointsUsed = static_cast<std::uint8_t>(std::min(u.MovePointsUsed + 1, 255));
      u.HexesMoved = static_cast<std::uint8_t>(u.HexesMoved + 1);
    }
  } else if (u.AltitudeMode == 1 && u.UnitClass != 47) {
    const int x = gLoc[unit].X, y = gLoc[unit].Y;
    // The bounds test comes before the array access; a position off the map reads as no flags and
    // so does not bar the landing.
    const std::uint32_t flags =
        x >= 0 && x < gMaxX && y >= 0 && y < gMaxY ? gBlock[x][y].HexFlags : 0;
    if ((flags & (0x4u | 0x8u | 0x10u | 0x20u | 0x800u)) != 0) {
      ShowUnitMessage(unit, "<<<YOU CANNOT LAND HERE>>>");
      return false;
    }
    u.AltitudeMode = 0;
    if (battle) {
      // Landing in battle uses up the whole allowance, whereas the step from high to low costs a
      // single point.
      u.MovePointsUsed = u.Speed;
      u.HexesMoved = static_cast<std::uint8_t>(u.HexesMoved + 1);
    }
  }
  UpdateHelicopterAltitude(static_cast<std::int16_t>(unit), 0);
  return true;
}

}  // namespace

// Waits for input, applies one action per pass and redraws only after something was handled. The
// result turns true once an altitude order was not refused; renames and switches do not affect it.
bool ShowUnitInfoScreen(int unit) {
  if (!IsUnitNumber(unit)) return false;
  const TextStateKeeper keep;
  UnitRec& u = gUnit[unit];
  LoadOobFile(gScenario.SideNation[u.Side & 1]);
  int armour_view = 0;
  bool changed = false;
  bool redraw = true;
  for (;;) {
    if (!NextScreenPass()) break;
    if (redraw) {
      DrawScreen(unit, armour_view);
      redraw = false;
    }
    const int id = PollMenuInput(1);
    UpdateHoverHelp(15, 0);
    if (id == kEscapeButtonId) break;
    // A redraw is assumed for each handled button; the last branch withdraws it when no button was
    // pressed, so an idle pass does not rebuild the screen.
    redraw = true;
    // Units of type 249, the type RemountSideCrews looks for in crews, cannot be renamed.
    if (id == 1 && u.OobType != 249) {
      Rename(u.Name, sizeof u.Name, "New Unit Name : ");
    } else if (id == 2 && u.LeaderIndex >= 0 && u.LeaderIndex < kMaxLeaders) {
      Rename(gLeader[u.LeaderIndex].LeaderName, sizeof gLeader[u.LeaderIndex].LeaderName,
             "New Leader Name : ");
    } else if (id >= 10 && id <= 13) {
      u.WeaponActive[id - 10] = u.WeaponActive[id - 10] != 0 ? 0 : 1;
    } else if (id == 50) {
      u.SmokeDischargersOff = u.SmokeDischargersOff != 0 ? 0 : 1;
    } else if (id == 51) {
      armour_view = (armour_view + 1) % 3;
    } else if (id == 25) {
      // The data sheet needs the unit's own nation loaded, so the nation loaded before is
      // remembered and brought back afterwards; a negative number means there is nothing to bring
      // back.
      const int remembered = gOobNation;
      if (u.TypeCacheIndex >= 0 && u.TypeCacheIndex < kUnitTypeCacheSize) {
        LoadOobFile(u.Nation);
        // The key holds nation * 1000 plus the number within the nation: key 12034 of nation 12
        // asks for sheet 34.
        ShowUnitDataSheetAndWait(gUnitTypeCache[u.TypeCacheIndex].Key - u.Nation * 1000, u.Nation);
      }
      if (remembered >= 0) LoadOobFile(remembered);
    } else if ((id == 100 || id == 200) && IsHelicopterClass(u.UnitClass)) {
      if (ChangeAltitude(unit, id == 100)) {
        changed = true;
      } else {
        redraw = false;
      }
    } else {
      redraw = id > 0;
    }
    PresentScreen();
  }
  gTextBackground = 0;
  SetInk(13);
  CloseMenu(&gScreenMenu);
  return changed;
}

// Works for non-vehicles with a status below 2. It adds up a chance from terrain, class and state,
// then draws against it out of 200. ApplyTakeCover is called for success and failure alike, so the
// order takes effect there in both cases.
void TakeCover(int unit, int force) {
  if (!IsUnitNumber(unit)) return;
  UnitRec& u = gUnit[unit];
  if (u.Status >= 2 || u.IsVehicle != 0) return;
  char text[48];
  if (u.Speed - u.MovePointsUsed < 2 && force == 0) {
    std::snprintf(text, sizeof text, "%.15s has insufficient MP", u.Name);
    ShowBarMessage(18, 5, 14, 0, text);
    WaitMessageDelay();
    return;
  }
  std::snprintf(text, sizeof text, "%.15s takes cover", u.Name);
  ShowBarMessage(18, 5, 14, 0, text);
  // Counted in 200ths. An ordinary unit in the open has 15; one in dense cover may reach 40, a
  // sniper bonus makes it 65, and Experience 60 adds 30, so 95 gives a little under one in two.
  int chance = 15;
  const int x = gLoc[unit].X, y = gLoc[unit].Y;
  const std::uint32_t flags =
      x >= 0 && x < gMaxX && y >= 0 && y < gMaxY ? gBlock[x][y].HexFlags : 0;
  const std::uint32_t cover = 0x1u | 0x4u | 0x10u | 0x20u | 0x400u | 0x1000u | 0x2000u | 0x20000u |
                              0x40000u | 0x80000u | 0x100000u | 0x200000u | 0x40000000u;
  // These bits are all part of the cover mask too, so testing them inside the cover branch misses
  // none. They raise 30 to 40 only about half of the time.
  const std::uint32_t dense = 0x4u | 0x10u | 0x20u | 0x400u | 0x1000u | 0x20000u;
  if ((flags & cover) != 0) {
    chance = 30;
    if ((flags & dense) != 0 && RandomBelow(99) > 50) chance = 40;
  }
  if (In(u.UnitClass, kSnipers) && RandomFromOne(3) != 1) chance += 25;
  if (u.UnitClass == 3 || u.UnitClass == 49 || u.UnitClass == 187 || u.UnitClass == 188) {
    // The halving also cuts the terrain and sniper shares, and the one below may halve again: 15
    // becomes 7 and then 3. The Experience share is added later and stays whole.
    chance /= 2;
  }
  if (u.Status == 1 && gLoc[unit].Hidden == 0) chance /= 2;
  ApplyTakeCover(static_cast<std::int16_t>(unit), RandomFromOne(200) < chance + u.Experience / 2);
}

void RemountSideCrews(int unit) {
  if (!IsUnitNumber(unit)) return;
  const int side = gUnit[unit].Side;
  for (int c = 0; c < gUnitCount && c < kMaxUnits; ++c) {
    UnitRec& crew = gUnit[c];
    if (crew.InPlay == 0 || crew.CrewLink < 0 || crew.OobType != 249 || crew.CarriedBy >= 0 ||
        crew.Side != side || crew.Men == 0) {
      continue;
    }
    const int vehicle = crew.CrewLink;
    // The link must hold in both directions, so a crew is not put into a vehicle that is now
    // linked to another one.
    if (vehicle < kMaxUnits && gUnit[vehicle].CrewLink == c && gUnit[vehicle].HardTarget != 0) {
      RemountCrew(static_cast<std::int16_t>(vehicle), static_cast<std::int16_t>(c), 999);
    }
    // Reached whether or not the crew got back in, so a crew that stays outside is made Ready as
    // well.
    crew.Status = kStatusReady;
  }
}

// Does nothing when the HQ unit already stands in place 0 or no member qualifies. Otherwise the
// scan takes the lowest-numbered match and stops, so at most one swap is made per call.
void RepairFormationHq(int formation) {
  if (formation < 0 || formation >= kMaxForms) return;
  FormRec& form = gForm[formation];
  const int hq = form.FormationHq;
  if (!IsUnitNumber(hq) || gUnit[hq].FormationPlace == 0) return;
  for (int unit = 0; unit < gUnitCount && unit < kMaxUnits; ++unit) {
    UnitRec& u = gUnit[unit];
    if (unit == hq || u.FormationIndex != formation || u.Men == 0 || u.FormationPlace != 0) {
      continue;
    }
    // The two indexes are exchanged, not copied, so no leader ends up with both units and neither
    // is lost.
    const std::int16_t leader = u.LeaderIndex;
    u.LeaderIndex = gUnit[hq].LeaderIndex;
    gUnit[hq].LeaderIndex = leader;
    form.FormationHq = static_cast<std::int16_t>(unit);
    return;
  }
}
