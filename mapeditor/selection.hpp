// The map editor's block operations: a marked rectangle of hexes, copying or cutting it into the
// paste buffer and pasting it elsewhere on the same row parity, clearing the terrain of the
// rectangle, and removing battle damage from one hex, the rectangle or the whole map. They work
// on the live map tables; the caller pushes the undo point.
#pragma once

#include <cstdint>

#include "mapeditor/map_state.hpp"

struct MapSelection {
  std::int16_t AnchorX, AnchorY;  // -1 unset
  std::int16_t CornerX, CornerY;  // -1 unset
  std::uint8_t AnchorSet;         // a selection is being made
  std::uint8_t ZoneMarked;        // a rectangle of two or more hexes is marked
};

struct PasteBuffer {
  // Column 0 and row 0 are the rectangle's smallest x and y; Width and Height are its column and
  // row counts, -1 when empty. Map objects are never copied.
  MapStateRec Copy;
  std::uint8_t OddY;   // the copied rectangle's first row was odd
  std::uint8_t Valid;  // the buffer holds a copy
};

extern MapSelection gSelection;
extern PasteBuffer gPasteBuffer;

// The first and last damage graphics of damage objects.
inline constexpr int kFirstDamageSprite = 1448;
inline constexpr int kLastDamageSprite = 1464;

void ResetSelection();
void SetSelectionAnchor();
void SetSelectionCorner();
void SelectWholeMap();
void ClearPasteBuffer();
// Returns 1 when the rectangle was copied (and, with cut 1, cleared).
std::uint8_t CopySelection(std::uint8_t cut);
// Returns 1 when the buffer was pasted with its first hex at (x, y) (y moved to the copy's parity).
std::uint8_t PasteAt(std::int16_t x, std::int16_t y);
// Returns 1 when a map object was taken off the hex.
std::uint8_t RemoveDamageAtHex(std::int16_t x, std::int16_t y);
void ClearDamageMarkFlag(std::int16_t x, std::int16_t y, std::int16_t object);
void ResetHexToBaseTerrain(std::int16_t x, std::int16_t y);
void RemoveDamageInSelection();
void RemoveAllDamageFromMap();
void ClearTerrainInSelection();

// True when the hex is in the rectangle of the selection (whatever ZoneMarked says).
bool IsHexInSelection(int x, int y);
