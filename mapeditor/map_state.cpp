/*
 * Keeps whole copies of the live map tables in memory and puts them back. CopyMapIn and CopyMapOut
 * do the moving for both the undo ring and the single user snapshot. PushUndoState fills the ring
 * and has to run before a change, since it stores the map as it stands; Undo and Redo then move
 * ReadIndex between filled slots and restore what they find.
 */
#include "mapeditor/map_state.hpp"

#include <cstdio>
#include <cstring>

#include "game/mapgen/map_generator.hpp"
#include "game/rules/unit_selection.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/waits.hpp"

MapUndoRing gUndoRing;
MapStateRec gUserSnapshot;
std::uint8_t gSnapshotTaken = 0;

void CopyMapIn(MapStateRec& s) {
  // The sizes come from the record's planes, so each global table must have the same layout and
  // full size as its plane.
  std::memcpy(s.Terrain, gTerrain, sizeof s.Terrain);
  std::memcpy(s.River, gRiver, sizeof s.River);
  std::memcpy(s.Road, gRoad, sizeof s.Road);
  std::memcpy(s.Paved, gPaved, sizeof s.Paved);
  std::memcpy(s.Field, gField, sizeof s.Field);
  std::memcpy(s.Edge, gEdge, sizeof s.Edge);
  std::memcpy(s.TerId, gTerId, sizeof s.TerId);
  std::memcpy(s.Block, gBlock, sizeof s.Block);
  std::memcpy(s.Loc, gLoc, sizeof s.Loc);
  s.Width = static_cast<std::int16_t>(gMaxX);
  s.Height = static_cast<std::int16_t>(gMaxY);
}

void CopyMapOut(const MapStateRec& s) {
  std::memcpy(gTerrain, s.Terrain, sizeof s.Terrain);
  std::memcpy(gRiver, s.River, sizeof s.River);
  std::memcpy(gRoad, s.Road, sizeof s.Road);
  std::memcpy(gPaved, s.Paved, sizeof s.Paved);
  std::memcpy(gField, s.Field, sizeof s.Field);
  std::memcpy(gEdge, s.Edge, sizeof s.Edge);
  std::memcpy(gTerId, s.TerId, sizeof s.TerId);
  std::memcpy(gBlock, s.Block, sizeof s.Block);
  std::memcpy(gLoc, s.Loc, sizeof s.Loc);
  // A copy of a size the tables cannot hold is never made; the check keeps a bad one out.
  const bool sizeOk = s.Width >= kMapWidthMin && s.Width <= kMapWidthMax &&
                      s.Height >= kMapHeightMin && s.Height <= kMapHeightMax;
  if (sizeOk && (s.Width != gMaxX || s.Height != gMaxY)) {
    // The new size has to be in place before the border is reset.
    gMaxX = s.Width;
    gMaxY = s.Height;
    ResetMapBorder();
  }
  // The block records bring back the shading of the moment they were copied, which is cleared
  // here.
  ClearHexShading();
}

void ClearUndoStores() {
  for (auto& f : gUndoRing.Filled) f = 0;
  gSnapshotTaken = 0;
}

void PushUndoState() {
  MapUndoRing& r = gUndoRing;
  if (r.WriteIndex < 0 || r.WriteIndex >= kUndoSlots) r.WriteIndex = 0;
  r.Filled[r.WriteIndex] = 1;
  CopyMapIn(r.Slot[r.WriteIndex]);
  // After slot 11 the ring goes on at slot 0 and overwrites the oldest copy. ReadIndex then stands
  // at 0, and an Undo steps back to 11, the copy just made.
  r.WriteIndex = static_cast<std::int16_t>((r.WriteIndex + 1) % kUndoSlots);
  r.ReadIndex = r.WriteIndex;
}

namespace {

bool AnySlotFilled() {
  for (std::uint8_t f : gUndoRing.Filled) {
    if (f != 0) return true;
  }
  return false;
}

// Steps ReadIndex by `step` (+1 or -1) to the next filled slot.
void StepToFilledSlot(int step) {
  MapUndoRing& r = gUndoRing;
  int i = r.ReadIndex;
  do {
    // Adding kUndoSlots keeps the result from going negative: from 0 a step of -1 gives 11. With a
    // single filled slot the search comes round to that slot again.
    i = (i + step + kUndoSlots) % kUndoSlots;
  } while (r.Filled[i] == 0);
  r.ReadIndex = static_cast<std::int16_t>(i);
}

void RestoreSlot(int step, const char* format) {
  // StepToFilledSlot would never end on an empty ring, so this test must come first.
  if (!AnySlotFilled()) return;
  StepToFilledSlot(step);
  char text[64];
  std::snprintf(text, sizeof text, format, gUndoRing.ReadIndex + 1);
  ShowEditorMessage(text, 3, 3, 12, 500);
  CopyMapOut(gUndoRing.Slot[gUndoRing.ReadIndex]);
}

}  // namespace

void UndoMapEdit() {
  RestoreSlot(-1, "At Undo point %d\n");
}

void RedoMapEdit() {
  RestoreSlot(+1, "Advance to Redo point %d\n");
}

void SaveUserSnapshot() {
  ShowEditorMessage("Saving User Snapshot of Map\n", 3, 3, 12, 500);
  gSnapshotTaken = 1;
  CopyMapIn(gUserSnapshot);
}

void RestoreUserSnapshot() {
  if (gSnapshotTaken == 0) return;
  ShowEditorMessage("Restoring User Snapshot of Map\n", 3, 3, 12, 500);
  CopyMapOut(gUserSnapshot);
}
