// The briefing screens: a scenario's description or a battle-result text, and a campaign's text
// beside its operations map, shown page by page with arrow buttons to page back and forth.
#pragma once

#include <cstdint>

// Pages a briefing remembers the start of: the first page and 29 more.
inline constexpr int kBriefingPages = 30;

// Button ids of the briefing screens.
inline constexpr int kBriefingPageUp = 1;
inline constexpr int kBriefingPageDown = 2;
inline constexpr int kBriefingGoOn = 3;

// Numbers above 1000 stand for the battle-result texts.
inline constexpr std::int16_t kResultDecisiveDefeat = 1001;
inline constexpr std::int16_t kResultDecisiveVictory = 1005;

// n 0..1000: "scenarios/vtscn%3.3d.txt" with "Start" and "Exit"; 1001..1005: the result texts
// (decisive defeat, marginal defeat, draw, marginal victory, decisive victory) with "Go On".
// True for "Start" or "Go On" (and for a result text left with ESC), false for "Exit"; true at
// once when the text file is missing or the number stands for no text.
bool RunScenarioBriefing(std::int16_t n);

// "campaigns/camp%c%c%s.txt" with the letters 64 + l1 and 64 + l2 and the kind's suffix ("in",
// "lo", "mv", "dv"), a button with the caller's text and, when asked for, "Exit". Nothing is shown
// when the file is missing or empty, or the letters or kind name no file. True for the caller's
// button and for a screen without "Exit", false for "Exit".
bool RunCampaignBriefing(int l1, int l2, int kind, const char* buttonText, bool withExit);

// A text file on the plain briefing screen, page by page, with the caller's button and, when asked
// for, "Exit". True for the caller's button and for a screen without "Exit", false for "Exit".
bool RunTextBriefing(const char* path, const char* buttonText, bool withExit);

// The picture the campaign briefing offers the overlay: 0..72. The argument is not used.
std::int16_t PickBriefingPicture(int unused);

// Hooks for an animated picture overlay on the briefing screens. No overlay exists: Open returns
// 0, and the callers then poll their menu; Poll returns 0 and Close does nothing.
std::int32_t OpenScreenAnimation(int picture, int a, int b, int x, int y);
std::int32_t PollScreenAnimation(int picture, std::int32_t* handle);
void CloseScreenAnimation();
