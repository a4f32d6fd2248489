/*
 * Records game events as a byte stream and plays them back to show the other side's turn.
 * RecordEvent turns its arguments into bytes and WriteEvent appends them to the channels that are
 * recording. PlayBackChannel decodes them through StreamReader and PlayOneEvent, which write into
 * gUnit, gLoc and gLeader or call the hooks in gRecorderPlayback. The stream carries neither field
 * tags nor event lengths, so writer and reader must agree on the order and width of the fields.
 * ReplayOtherSideTurn uses both directions, with a scratch channel holding the present state
 * meanwhile.
 */
#include "game/data/turn_recorder.hpp"

#include <cstdarg>
#include <cstring>
#include <vector>

#include "game/data/globals.hpp"

RecorderPlayback gRecorderPlayback;

namespace {

constexpr int kScratchChannel = 2;
// Gates RecordPrintedText, RecordFrame and the recording half of FillPaneRecorded;
// HookRecorderToDrawing sets it.
bool g_hooked = false;

// One event assembled before it is written, so it goes out whole or not at all.
class EventBytes {
 public:
  explicit EventBytes(std::int32_t type) { Put32(type); }
  void Put8(int v) { bytes_.push_back(static_cast<std::uint8_t>(v)); }
  // Keeps the low 16 bits, low byte first: -2 becomes FE FF, which Get16 turns back into -2, while
  // 70000 would come back as 4464.
  void Put16(int v) {
    const auto u = static_cast<std::uint16_t>(v);
    bytes_.push_back(static_cast<std::uint8_t>(u));
    bytes_.push_back(static_cast<std::uint8_t>(u >> 8));
  }
  void Put32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
  }
  void PutBytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + size);
  }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Lets RecordEvent leave before it assembles bytes that no channel would take. The scratch channel
// counts too, which is how a snapshot reaches it during a replay.
bool AnyChannelRecording() {
  for (int channel = 0; channel < kRecChannelCount; ++channel) {
    if (gRecChannel[channel].Exists != 0 && gRecChannel[channel].Recording != 0 &&
        GetRecorderChannelBuffer(channel) != nullptr) {
      return true;
    }
  }
  return false;
}

void WriteEvent(const EventBytes& event) {
  const auto size = static_cast<std::int64_t>(event.bytes().size());
  for (int channel = 0; channel < kRecChannelCount; ++channel) {
    RecChannelRec& rec = gRecChannel[channel];
    std::uint8_t* buffer = GetRecorderChannelBuffer(channel);
    if (buffer == nullptr || rec.Recording == 0 || rec.WritePos < 0) continue;
    // The sum is taken in 64 bits so it cannot overflow. An event that would end exactly at the
    // capacity is refused as well: with Capacity 100 and WritePos 90, 9 bytes go in and 10 do not.
    // Channels are judged one by one, so one may drop an event that another keeps.
    if (static_cast<std::int64_t>(rec.WritePos) + size >= rec.Capacity) continue;  // dropped whole
    std::memcpy(buffer + rec.WritePos, event.bytes().data(), event.bytes().size());
    rec.WritePos += static_cast<std::int32_t>(size);
  }
}

bool IsUnit(int v) {
  return v >= 0 && v < kMaxUnits;
}
bool IsLoc(int v) {
  return v >= 0 && v < kMaxLocs;
}
bool IsLeader(int v) {
  return v >= 0 && v < kMaxLeaders;
}
bool IsPane(int v) {
  return v >= 1 && v <= kRecMaxPane;
}

// Gives the highest index in play plus one, not the number of units: with only units 0 and 7 in
// play the result is 8. Loops bounded by gUnitCount, such as the one in RecordFullSnapshot, rely
// on that.
void RecountUnits() {
  std::int16_t count = 0;
  for (int unit = 0; unit < kMaxUnits; ++unit) {
    if (gUnit[unit].InPlay != 0) count = static_cast<std::int16_t>(unit + 1);
  }
  gUnitCount = count;
}

// Reads values of one event inside [read position, write position); every read checks the end.
class StreamReader {
 public:
  StreamReader(const std::uint8_t* buffer, std::int32_t pos, std::int32_t end)
      : buffer_(buffer), pos_(pos), end_(end) {}
  bool Get(void* out, std::int32_t size) {
    // A failure sticks: once one read runs past the end, later reads fail too and the number
    // readers return 0. A caller can therefore read several fields and test ok() once before using
    // them. Subtracting the positions, instead of adding size to pos_, avoids overflow.
    if (!ok_ || size < 0 || end_ - pos_ < size) {
      ok_ = false;
      return false;
    }
    std::memcpy(out, buffer_ + pos_, static_cast<std::size_t>(size));
    pos_ += size;
    return true;
  }
  int Get8() {
    std::uint8_t v = 0;
    Get(&v, 1);
    return v;
  }
  int Get16() {
    std::uint8_t b[2] = {};
    Get(b, 2);
    // The cast through int16 restores the sign, so bytes FF FF give -1 and not 65535.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[0] | (b[1] << 8)));
  }
  std::int32_t Get32() {
    std::uint8_t b[4] = {};
    Get(b, 4);
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
        static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24);
  }
  bool ok() const { return ok_; }
  std::int32_t pos() const { return pos_; }

 private:
  const std::uint8_t* buffer_;
  std::int32_t pos_;
  std::int32_t end_;
  bool ok_ = true;
};

// Reads and performs one event; false (nothing performed) when it is the end or not sound.
bool PlayOneEvent(StreamReader& in) {
  const std::int32_t type = in.Get32();
  if (!in.ok()) return false;
  const RecorderPlayback& out = gRecorderPlayback;
  switch (type) {
    case kRecEventText: {
      // Separate declarators are evaluated left to right, which keeps the reads in stream order.
      // Passing the Get16 calls straight to one function call would lose that guarantee.
      const int pane = in.Get16(), x = in.Get16(), y = in.Get16(), colour = in.Get16();
      const int length = in.Get16();
      if (!in.ok() || !IsPane(pane) || length < 0 || length > kRecMaxTextLength) return false;
      // The stream holds no NUL; the zero-filled extra byte ends the string even at the full 255
      // characters.
      char text[kRecMaxTextLength + 1] = {};
      if (!in.Get(text, length)) return false;
      if (out.DrawText != nullptr) out.DrawText(pane, x, y, colour, text);
      return true;
    }
    case kRecEventShot: {
      const int x0 = in.Get16(), y0 = in.Get16();
      int x1 = in.Get16(), y1 = in.Get16();
      const int flag = in.Get8(), effect = in.Get16(), weapon = in.Get16(), impact = in.Get16();
      if (!in.ok()) return false;
      // A negative start coordinate means the target is looked up: the size of y0 is an index into
      // gLoc, whose position replaces x1 and y1. With x0 = -1 and y0 = -12 the shot goes to the
      // place of gLoc[12]. The start values are still passed on unchanged.
      if (x0 < 0 || y0 < 0) {
        const int object = y0 < 0 ? -y0 : y0;
        if (!IsLoc(object)) return false;
        x1 = gLoc[object].X;
        y1 = gLoc[object].Y;
      }
      if (out.SetImpactKind != nullptr) out.SetImpactKind(impact);
      if (out.CentreMapOn != nullptr) out.CentreMapOn(x1, y1);
      if (out.AnimateShot != nullptr) out.AnimateShot(x0, y0, x1, y1, flag, effect, weapon);
      return true;
    }
    case kRecEventUnit: {
      const int unit = in.Get16();
      UnitRec rec;
      // The record is read into a local first, so a cut-off event or a bad index leaves gUnit
      // untouched.
      if (!in.Get(&rec, sizeof rec) || !IsUnit(unit)) return false;
      std::memcpy(&gUnit[unit], &rec, sizeof rec);
      if (out.AssignUnitWeapons != nullptr) out.AssignUnitWeapons(unit);
      // Needed after each unit event, since the new record may put a unit into play or take it out
      // and so move the upper bound.
      RecountUnits();
      return true;
    }
    case kRecEventMapObject: {
      const int object = in.Get16();
      LocRec rec;
      if (!in.Get(&rec, sizeof rec) || !IsLoc(object)) return false;
      std::memcpy(&gLoc[object], &rec, sizeof rec);
      return true;
    }
    case kRecEventLeader: {
      const int leader = in.Get16();
      LeaderRec rec;
      if (!in.Get(&rec, sizeof rec) || !IsLeader(leader)) return false;
      std::memcpy(&gLeader[leader], &rec, sizeof rec);
      return true;
    }
    // Draws nothing; the pane is only checked and stepped over so that the next event is read from
    // the right place.
    case kRecEventFrame: {
      const int pane = in.Get16();
      return in.ok() && (pane == 0 || IsPane(pane));
    }
    case kRecEventView: {
      const int x = in.Get16(), y = in.Get16();
      if (!in.ok()) return false;
      if (out.SetViewOrigin != nullptr) out.SetViewOrigin(x, y);
      return true;
    }
    case kRecEventFill: {
      const int pane = in.Get16(), colour = in.Get16();
      if (!in.ok() || !IsPane(pane)) return false;
      if (out.FillPane != nullptr) out.FillPane(pane, colour);
      return true;
    }
    case kRecEventWait: {
      const std::int32_t ms = in.Get32();
      if (!in.ok() || ms < 0) return false;
      if (out.Wait != nullptr) out.Wait(ms);
      return true;
    }
    case kRecEventFocus: {
      const int unit = in.Get16();
      if (!in.ok() || !IsUnit(unit)) return false;
      if (out.CentreMapOn != nullptr) out.CentreMapOn(gLoc[unit].X, gLoc[unit].Y);
      return true;
    }
    case kRecEventSound: {
      const int sound = in.Get16();
      if (!in.ok()) return false;
      if (out.PlaySound != nullptr) out.PlaySound(sound);
      return true;
    }
    default:
      // An unknown type cannot be skipped, because nothing in the stream tells how long its data
      // is.
      return false;  // type 0 ends playback; any other type is not ours
  }
}

}  // namespace

int RecordEvent(std::int32_t type, ...) {
  if (gRecorderReplaying != 0 || !AnyChannelRecording()) return 0;
  va_list args;
  va_start(args, type);
  EventBytes event(type);
  // Cleared for an unknown type or an index outside its table. Those cases break instead of
  // returning so that va_end still runs, and the partly built event is then discarded.
  bool known = true;
  switch (type) {
    case kRecEventText: {
      const int pane = va_arg(args, int), x = va_arg(args, int), y = va_arg(args, int);
      const int colour = va_arg(args, int);
      const char* text = va_arg(args, const char*);
      if (text == nullptr) text = "";
      std::size_t length = std::strlen(text);
      if (length > static_cast<std::size_t>(kRecMaxTextLength)) length = kRecMaxTextLength;
      if (!IsPane(pane)) {
        known = false;
        break;
      }
      event.Put16(pane);
      event.Put16(x);
      event.Put16(y);
      event.Put16(colour);
      event.Put16(static_cast<int>(length));
      event.PutBytes(text, length);
      break;
    }
    case kRecEventShot: {
      // Must match the reads in PlayOneEvent: four int16, one byte, three int16, which makes 19
      // bytes with the type.
      for (int i = 0; i < 4; ++i) event.Put16(va_arg(args, int));
      event.Put8(va_arg(args, int));
      for (int i = 0; i < 3; ++i) event.Put16(va_arg(args, int));
      break;
    }
    case kRecEventUnit: {
      const int unit = va_arg(args, int);
      if (!IsUnit(unit)) {
        known = false;
        break;
      }
      event.Put16(unit);
      event.PutBytes(&gUnit[unit], sizeof(UnitRec));
      break;
    }
    case kRecEventMapObject: {
      const int object = va_arg(args, int);
      if (!IsLoc(object)) {
        known = false;
        break;
      }
      event.Put16(object);
      event.PutBytes(&gLoc[object], sizeof(LocRec));
      break;
    }
    case kRecEventLeader: {
      const int leader = va_arg(args, int);
      if (!IsLeader(leader)) {
        known = false;
        break;
      }
      event.Put16(leader);
      event.PutBytes(&gLeader[leader], sizeof(LeaderRec));
      break;
    }
    case kRecEventFrame:
    case kRecEventFocus:
    case kRecEventSound:
      event.Put16(va_arg(args, int));
      break;
    case kRecEventView:
    case kRecEventFill:
      event.Put16(va_arg(args, int));
      event.Put16(va_arg(args, int));
      break;
    case kRecEventWait:
      event.Put32(va_arg(args, std::int32_t));
      break;
    default:
      known = false;
      break;
  }
  va_end(args);
  if (known) WriteEvent(event);
  return 0;
}

bool IsRecorderHookedToDrawing() {
  return g_hooked;
}

void HookRecorderToDrawing(bool on) {
  g_hooked = on;
  if (gRecorderPlayback.InstallDrawingHooks != nullptr) gRecorderPlayback.InstallDrawingHooks(on);
}

void RecordPrintedText(int pane, int x, int y, int colour, const char* text) {
  if (g_hooked && pane > 0) RecordEvent(kRecEventText, pane, x, y, colour, text);
}

void RecordFrame(int pane) {
  if (g_hooked) RecordEvent(kRecEventFrame, pane);
}

void FillPaneRecorded(int pane, int colour) {
  if (gRecorderPlayback.FillPane != nullptr) gRecorderPlayback.FillPane(pane, colour);
  if (g_hooked && pane > 0) RecordEvent(kRecEventFill, pane, colour);
}

std::int32_t PlayBackChannel(int channel, std::int32_t limit) {
  if (channel < 0 || channel >= kRecChannelCount) return 0;
  RecChannelRec& rec = gRecChannel[channel];
  const std::uint8_t* buffer = GetRecorderChannelBuffer(channel);
  if (rec.Exists == 0 || buffer == nullptr) return 0;
  // Positions from a file are kept inside the buffer.
  if (rec.WritePos < 0 || rec.WritePos > rec.Capacity) rec.WritePos = 0;
  // From here 0 <= ReadPos <= WritePos <= Capacity holds, which StreamReader needs because it
  // checks only against the write position.
  if (rec.ReadPos < 0 || rec.ReadPos > rec.WritePos) rec.ReadPos = rec.WritePos;
  // Keeps drawing done by the playback hooks from being recorded again through RecordEvent.
  gRecorderReplaying = 1;
  std::int32_t played = 0;
  while (played < limit && rec.ReadPos < rec.WritePos) {
    StreamReader in(buffer, rec.ReadPos, rec.WritePos);
    if (!PlayOneEvent(in)) {
      rec.ReadPos = rec.WritePos;  // stop at the first event that is not sound
      break;
    }
    // Moves on only after a whole event was performed, so the read position stays on an event
    // boundary.
    rec.ReadPos = in.pos();
    ++played;
  }
  gRecorderReplaying = 0;
  return played;
}

// Goes through RecordEvent, so the target channel must already be enabled and no playback may be
// running; otherwise nothing is written.
void RecordFullSnapshot() {
  for (int unit = 0; unit < gUnitCount && unit < kMaxUnits; ++unit) {
    if (gUnit[unit].InPlay != 0) RecordEvent(kRecEventUnit, unit);
  }
  for (int object = 0; object < kMaxLocs; ++object) {
    if (gLoc[object].Sprite >= 0 || gLoc[object].SecondSprite >= 0) {
      RecordEvent(kRecEventMapObject, object);
    }
  }
  for (int leader = 0; leader < kMaxLeaders; ++leader) {
    if (gLeader[leader].LeaderInUse != 0) RecordEvent(kRecEventLeader, leader);
  }
}

void ClearUnitsAndObjects() {
  std::memset(gUnit, 0, sizeof gUnit);
  gUnitCount = 0;
  // All bits set makes a signed field read as -1, which RecordFullSnapshot takes as no sprite;
  // zero would count as a sprite.
  std::memset(gLoc, 0xFF, sizeof gLoc);
  std::memset(gLeader, 0, sizeof gLeader);
}

void SwitchRecordingChannel(int side) {
  if (gRecorderAvailable == 0 || (side != 0 && side != 1)) return;
  if (gScenario.RecordingChannel == side) return;
  if (!CreateRecorderChannel(kRecChannelSize, side, false)) return;
  // An existing channel is kept by the create call, so its old stream must be rewound here.
  // Enabling comes next, as the snapshot would otherwise not reach this channel.
  SetRecorderChannelPositions(side, 0, 0);
  EnableRecorderChannel(side);
  RecordFullSnapshot();
  gScenario.RecordingChannel = static_cast<std::int16_t>(side);
}

bool ReplayOtherSideTurn(int own_side) {
  if (gRecorderAvailable == 0 || (own_side != 0 && own_side != 1)) return false;
  const int other = 1 - own_side;
  if (gRecChannel[other].Exists == 0 || gRecChannel[other].WritePos <= 0 ||
      GetRecorderChannelBuffer(other) == nullptr) {
    return false;
  }
  // The scratch channel is made anew before anything else changes, so a failure here leaves the
  // tables and the sides' recording flags alone.
  FreeRecorderChannel(kScratchChannel);
  if (!CreateRecorderChannel(kRecChannelSize, kScratchChannel, false)) return false;
  if (gRecorderPlayback.ClearHexShading != nullptr) gRecorderPlayback.ClearHexShading();
  // With both sides off, the snapshot below goes into the scratch channel and not into the turn
  // about to be replayed.
  DisableRecorderChannel(0);
  DisableRecorderChannel(1);

  // The present tables, byte for byte: free records and unused objects keep whatever they held,
  // which a snapshot of the records in use cannot bring back.
  const std::vector<UnitRec> units(gUnit, gUnit + kMaxUnits);
  const std::vector<LocRec> locs(gLoc, gLoc + kMaxLocs);
  const std::vector<LeaderRec> leaders(gLeader, gLeader + kMaxLeaders);
  const std::int16_t unit_count = gUnitCount;

  // The -1 leaves the write position, and with it the recorded turn, as it is; only reading
  // restarts at 0.
  SetRecorderChannelPositions(other, -1, 0);
  SetRecorderChannelPositions(kScratchChannel, 0, 0);
  EnableRecorderChannel(kScratchChannel);
  RecordFullSnapshot();
  // The other side's stream starts with its own full snapshot, so it is played onto empty tables.
  ClearUnitsAndObjects();
  DisableRecorderChannel(kScratchChannel);

  // The limit does not cut a turn short: an event takes at least 4 bytes, so a buffer of this size
  // holds fewer events than that.
  PlayBackChannel(other, kRecChannelSize);
  // The present state is played onto empty tables, so nothing of the replayed turn survives it.
  ClearUnitsAndObjects();
  PlayBackChannel(kScratchChannel, kRecChannelSize);
  // Comes after the scratch playback, which has run the AssignUnitWeapons hook for the present
  // units; the copies then overwrite whatever playback left in the tables.
  std::memcpy(gUnit, units.data(), sizeof gUnit);
  std::memcpy(gLoc, locs.data(), sizeof gLoc);
  std::memcpy(gLeader, leaders.data(), sizeof gLeader);
  gUnitCount = unit_count;

  FreeRecorderChannel(kScratchChannel);
  EnableRecorderChannel(own_side);
  return true;
}
