// The turn recorder: four channels of an event stream (channels 0 and 1 belong to the two sides
// and travel with a saved game, channel 2 is the scratch channel of a replay, channel 3 is
// unused). The channel records live in gRecChannel (globals.hpp); their 32-bit buffer field holds
// a handle, never a host pointer: 0 for none, else the channel number plus 1 while the channel
// owns a pool buffer.
#pragma once

#include <cstdint>

inline constexpr int kRecChannelCount = 4;
inline constexpr std::int32_t kRecChannelSize = 6000000;  // bytes of one channel buffer
// The pool must hold this much beyond 100,000 bytes before the recorder is switched on.
inline constexpr std::int32_t kRecorderPoolMinimum = 7500000;

// Event types and the arguments RecordEvent takes for each (all passed as int unless noted);
// the stream holds the values little-endian after an int32 type.
inline constexpr std::int32_t kRecEventEnd = 0;
// pane, x, y, colour index, const char* text -> int16 x 4, int16 length n, n characters
inline constexpr std::int32_t kRecEventText = 1;
// x0, y0, x1, y1, flag, effect, weapon, impact explosion kind -> int16 x 4, byte, int16 x 3
inline constexpr std::int32_t kRecEventShot = 2;
inline constexpr std::int32_t kRecEventUnit = 3;       // unit -> int16, its 261-byte UnitRec
inline constexpr std::int32_t kRecEventMapObject = 4;  // object -> int16, its 19-byte LocRec
inline constexpr std::int32_t kRecEventLeader = 5;     // leader -> int16, its 40-byte LeaderRec
inline constexpr std::int32_t kRecEventFrame = 6;      // pane -> int16
inline constexpr std::int32_t kRecEventView = 8;       // view origin x, y -> int16 x 2
inline constexpr std::int32_t kRecEventFill = 9;       // pane, colour -> int16 x 2
inline constexpr std::int32_t kRecEventWait = 10;      // milliseconds -> int32
inline constexpr std::int32_t kRecEventFocus = 11;     // unit -> int16
inline constexpr std::int32_t kRecEventSound = 13;     // sound number -> int16

inline constexpr int kRecMaxPane = 29;         // panes 1..29 carry recorded text and fills
inline constexpr int kRecMaxTextLength = 255;  // longer texts are cut

// 1 once the graphics start-up found room for the recorder in the pool; 0 leaves it off (no
// channel is ever created, and saved games that carry recorder blocks cannot be loaded).
extern std::uint8_t gRecorderAvailable;
// Set while a channel plays back; nothing is recorded then.
extern std::uint8_t gRecorderReplaying;

// Records one event: its type, then the event's data as arguments (see the event types above).
// Returns 0; does nothing while replaying or when no channel records. An event is written to a
// channel only whole: one that does not fit in what is left is dropped for that channel, so the
// stream never holds a type without its data.
int RecordEvent(std::int32_t type, ...);

// True while the recorder's text and frame hooks are installed in the toolkit.
bool IsRecorderHookedToDrawing();

// Creates channel 0..3 with a zero-filled pool buffer of `capacity` bytes when it does not exist;
// positions 0. True when the channel exists afterwards.
bool CreateRecorderChannel(std::int32_t capacity, int channel, bool recording);
// Gives the channel's buffer back; the channel no longer exists (positions and flags cleared).
void FreeRecorderChannel(int channel);
void EnableRecorderChannel(int channel);
void DisableRecorderChannel(int channel);
// Sets the positions that are not negative (each clamped to the channel's capacity).
void SetRecorderChannelPositions(int channel, std::int32_t write_pos, std::int32_t read_pos);
// The channel's buffer (capacity bytes), null when it has none.
std::uint8_t* GetRecorderChannelBuffer(int channel);
// Hands a pool buffer of kRecChannelSize bytes to the channel (the loader's restored stream):
// any previous buffer is freed, capacity becomes the buffer size, the write position is clamped
// to `length`, the read position to the write position, and the channel exists (its recording
// flag stays as the channel record holds it).
void AdoptRecorderChannelBuffer(int channel, std::uint8_t* buffer, std::int32_t length);

// What playback asks of the screen toolkit, the map view and the sound code. Each is installed by
// its owner; an empty one is skipped.
struct RecorderPlayback {
  void (*DrawText)(int pane, int x, int y, int colour, const char* text) = nullptr;
  void (*SetImpactKind)(int kind) = nullptr;
  void (*CentreMapOn)(int x, int y) = nullptr;
  void (*AnimateShot)(int x0, int y0, int x1, int y1, int flag, int effect, int weapon) = nullptr;
  void (*AssignUnitWeapons)(int unit) = nullptr;
  void (*SetViewOrigin)(int x, int y) = nullptr;  // and redraw the map
  void (*FillPane)(int pane, int colour) = nullptr;
  void (*Wait)(int milliseconds) = nullptr;
  void (*PlaySound)(int sound) = nullptr;
  void (*ClearHexShading)() = nullptr;
  // Installs (true) or removes the toolkit's text and frame hooks; the toolkit's hooks pass their
  // pane index, position, colour and text on to RecordPrintedText and RecordFrame.
  void (*InstallDrawingHooks)(bool on) = nullptr;
};
extern RecorderPlayback gRecorderPlayback;

// Plays events of the channel from its read position, at most `limit` of them; returns the number
// played. Nothing from the stream is trusted: an unknown type, an index outside its table, a pane
// outside 1..29, a text longer than 255 or an event that runs past the write position stops
// playback at that event, and the read position moves to the write position.
std::int32_t PlayBackChannel(int channel, std::int32_t limit);
// Records every unit in play below gUnitCount, every map object with a body or second sprite and
// every leader in use.
void RecordFullSnapshot();
// gUnit and gLeader zeroed, gUnitCount 0, every byte of gLoc 0xFF.
void ClearUnitsAndObjects();
// Starts recording the side's turn (0 or 1) into its channel, from a full snapshot.
void SwitchRecordingChannel(int side);
// Installs or removes the recorder's text and frame hooks.
void HookRecorderToDrawing(bool on);
// The toolkit's hooks: a printed text (pane index above 0) and a screen update of a pane. Both
// record only while the hooks are installed.
void RecordPrintedText(int pane, int x, int y, int colour, const char* text);
void RecordFrame(int pane);
// Fills the pane through the toolkit and records it while the hooks are installed.
void FillPaneRecorded(int pane, int colour);
// Replays the other side's last turn to `own_side` and puts the tables back as they were. False
// when there is nothing to replay or the scratch channel cannot be made.
bool ReplayOtherSideTurn(int own_side);
