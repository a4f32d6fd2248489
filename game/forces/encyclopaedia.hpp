// The weapons encyclopaedia: the unit types of a nation's OOB with their data sheets, and its
// sort selection screen.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kEncyclopaediaListSize = 1000;
inline constexpr int kSortPictureRows = 93;

// The list's order: 0 type number, 1 class, 2 unit type (class kind), 3 date in service. Kept
// between visits, not saved.
extern std::int16_t gEncyclopaediaSort;
// 1: only the types in service at the battle date.
extern std::uint8_t gEncyclopaediaDateFilter;
// The pictures the sort screen shows, three a row.
extern const std::array<std::array<std::int16_t, 3>, kSortPictureRows> gSortScreenPictures;

// Runs the encyclopaedia until the player leaves it; side 0's nation and the loaded OOB are those
// of entry again afterwards.
void RunEncyclopaedia();
// The sort selection screen: sets gEncyclopaediaSort and gEncyclopaediaDateFilter.
void RunEncyclopaediaSortScreen();
// NEXT (forward) or PREVIOUS on the list of `count` types shown from *start to *end (one past),
// 29 a page; NEXT ends aligned on the last type.
void StepEncyclopaediaPage(int* start, int* end, int count, bool forward);
// Reorder the first `count` entries of a type list (of the loaded OOB) in place, keeping
// type-number order among equals. By kind, types of a kind outside 1..9 are left out and the
// places left at the end become -1.
void SortTypesByClass(std::int16_t* list, int count);
void SortTypesByKind(std::int16_t* list, int count);
void SortTypesByDate(std::int16_t* list, int count);
// Keeps the types in service at the battle date, in order; the places freed become -1. Returns
// the new count.
int FilterTypesByBattleDate(std::int16_t* list, int count);
