// The turn recorder. Only the services other parts of the game call are declared so far; the
// recorder defines them.
#pragma once

#include <cstdint>

inline constexpr std::int32_t kRecEventMapObject = 4;  // data: int16 object (its LocRec follows)
inline constexpr std::int32_t kRecEventWait = 10;      // data: int32 milliseconds

// Records one event: its type, then the event's data as arguments. Returns 0; does nothing while
// replaying or when no channel records.
int RecordEvent(std::int32_t type, ...);

// True while the recorder's text and frame hooks are installed in the toolkit.
bool IsRecorderHookedToDrawing();
