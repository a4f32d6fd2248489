// The remembered state of the last unit moved, for undoing its move. The orders screens fill it;
// its storage is with the game's global tables.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct UndoMoveRec {
  std::int16_t Unit;  // -1 when there is nothing to undo
  std::int16_t X;
  std::int16_t Y;
  std::int16_t Status;
  std::int16_t MovePointsUsed;
  std::int16_t ThirdFacing;
  std::int16_t Facing;
  std::int16_t SecondFacing;
};
#pragma pack(pop)
static_assert(sizeof(UndoMoveRec) == 16);

extern UndoMoveRec gUndoMove;
