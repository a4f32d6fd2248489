// The controls the battle set-up screen and the scenario editor's set-up screen share: the sheet
// and background, the side flags, the date, the visibility, the mission picture and the timed
// objectives, and what their buttons do.
#pragma once

#include <cstdint>

#include "game/shell/menus.hpp"

namespace setup_ids {
inline constexpr int kFirstFlag = 2;
inline constexpr int kLastFlag = 94;
inline constexpr int kSideFlag = 1000;  // + side
inline constexpr int kFirstMissionArea = 170;
inline constexpr int kMapSize = 209;
inline constexpr int kVisibilityUp = 1900;
inline constexpr int kVisibilityDown = 1901;
inline constexpr int kPreviousMonth = 201;
inline constexpr int kNextMonth = 202;
inline constexpr int kPreviousDecade = 237;
inline constexpr int kNextDecade = 238;
inline constexpr int kPreviousYear = 239;
inline constexpr int kNextYear = 240;
inline constexpr int kPreferences = 197;
inline constexpr int kExit = 198;
}  // namespace setup_ids

// A rectangle of the design layout: x0, y0, x1, y1.
// gComputerSide of a players code (bit 0 side 0, bit 1 side 1 played by the computer).
inline constexpr std::int16_t kComputerSideOfPlayers[4] = {2, 0, 1, 3};

struct SetupArea {
  int x0, y0, x1, y1;
};

// The ink of the default text colours.
void SetupInk(int colour);
// A label in the font and ink.
void SetupLabel(FontHandle font, int colour, int x, int y, const char* text);
// Stores one side's byte of a two-byte per-side word (low byte side 0).
void SetSideByte(std::int16_t& word, int side, int value);
// The short name of the side's nation.
const char* SideNationName(int side);

// The first steps of a redraw: the menu opened on Battle.shp, the help table cleared, the main
// text pane at the centring offsets, the background frame, the hover help and the flag grid.
// Returns the sheet.
ShapeHandle BeginSetupRedraw(std::int32_t cx, std::int32_t cy);
// The side's flag button at (x, 310) with its tool-tip.
void AddSideFlagButton(ShapeHandle sheet, int side, int x);
// The map size button at (x, y).
void AddMapSizeButton(ShapeHandle sheet, int x, int y);
// The timed-objectives button `id` at (x, y).
void AddTimedObjectivesButton(int id, int x, int y);
// "BATTLE DATE", the date and its six buttons.
void DrawSetupDate(ShapeHandle sheet);
// "VISIBILITY", its value and its two buttons.
void DrawSetupVisibility(ShapeHandle sheet);
// The mission title in the font (ink 11), the mission picture and the five hot areas with their
// tool-tips.
void DrawSetupMission(ShapeHandle sheet, int mission, FontHandle title_font,
                      const SetupArea (&areas)[5]);

// The set-up globals both screens start from: a meeting engagement, side 1 played, bought and
// deployed by the computer, a random map with no major water, noon.
void SetSetupDefaults();
// The player-control copy of the e-mail record from the players code (bit per side played by the
// computer) and gComputerSide.
void StorePlayerControl(int players);

// The mission code 0..4 of the two sides' missions, or -1 when the pair is none of the five.
int MissionCodeOfMissions();
// The missions of the mission code 0..4.
void SetMissionsOfCode(int mission);

// The date steps: months wrap; years stop at 1946 and 2025, or wrap round when `wrap` is set;
// then the date is fitted to both nations' service.
void StepSetupMonth(int step);
void StepSetupYear(int step, bool wrap);
// Timed objectives: + 3 points, OFF above 30.
void StepTimedObjectives();
// Visibility + 1 while below `top`, or - 1 unless it is 1; false when it did not change.
bool StepVisibility(int step, int top);
