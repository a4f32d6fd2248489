// Where and when a battle is fought: the region choice from the nations, the date and the
// campaign's terrain, the season and terrain theme, and the fits that keep the battle date inside
// both nations' service periods.
#pragma once

#include <cstdint>

// The home region of each nation (the fall-back when no location rule chooses a place).
extern const std::int16_t gNationHomeRegion[100];
// The regions of a campaign's terrain choice (columns 0..4) by the kind rolled (open, city, river).
extern const std::int16_t gCampaignTerrainRegion[3][5];
extern const char* const gMissionName[4];

// Chooses the battle's region, place name, season and terrain theme, the river-crossing and beach
// flags, and outside the scenario editor the visibility; then shows the mission summary.
void PickBattleRegion();
// Keep the battle date inside both nations' service periods after a date step forward (1) or back
// (0); nothing when both serve at the date.
void FitMonthToService(int forward);
void FitYearToService(int forward);
// Shows, for three seconds, the side's nations, the date, the region and place and its mission.
void ShowMissionSummary(int side);
