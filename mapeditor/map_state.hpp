// Whole copies of the map for the map editor: the undo ring of twelve copies, the user snapshot,
// and the record they (and the paste buffer) are made of. Nothing here is written to disk; the
// stores live for the life of the program.
#pragma once

#include <cstdint>

#include "game/data/globals.hpp"
#include "game/orders/map_editor/map_edit_tools.hpp"

// One whole copy of the map. Every plane has the full table size, whatever the map size.
struct MapStateRec {
  HexLayer16 Terrain;
  HexLayer16 River;
  HexLayer16 Road;
  HexLayer16 Paved;
  HexLayer16 Field;
  EdgeRec Edge[kMapWidthMax][kMapHeightMax];
  HexLayer16 TerId;
  BlockRec Block[kMapWidthMax][kMapHeightMax];
  LocRec Loc[kMaxLocs];
  // Filled only in the paste buffer; undo slots and the snapshot leave it untouched.
  HexLayer16 Smoke;
  std::int16_t Width;   // gMaxX when copied (the paste buffer: the rectangle's columns)
  std::int16_t Height;  // gMaxY when copied (the paste buffer: the rectangle's rows)
};

inline constexpr int kUndoSlots = 12;

struct MapUndoRing {
  MapStateRec Slot[kUndoSlots];
  std::uint8_t Filled[kUndoSlots];
  std::int16_t WriteIndex;  // slot the next push writes
  std::int16_t ReadIndex;   // where Undo and Redo step from
};

extern MapUndoRing gUndoRing;
extern MapStateRec gUserSnapshot;
extern std::uint8_t gSnapshotTaken;

// The live map into a copy, and a copy back into the live map (the map size taken from it, the
// border reset when the size changes, every shade byte cleared).
void CopyMapIn(MapStateRec& state);
void CopyMapOut(const MapStateRec& state);

// Copies the live map into the slot at WriteIndex. Silent.
void PushUndoState();
// Every change of the map that can be undone goes through here: the undo point is pushed, then the
// change made.
template <class Change>
void ChangeMapWithUndo(Change&& change) {
  PushUndoState();
  change();
}
// Step through the ring and restore a copy. Both do nothing while no slot is filled.
void UndoMapEdit();
void RedoMapEdit();
void SaveUserSnapshot();
// Does nothing while no snapshot was taken.
void RestoreUserSnapshot();

// Program start: no slot filled, no snapshot. The indices keep their values for the whole run.
void ClearUndoStores();
