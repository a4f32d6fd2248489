/*
 * Records turns into channels, plays them back, and compares the resulting callbacks and game
 * tables with what was recorded. The free functions act as the drawing, sound and waiting
 * callbacks, and each appends one line to g_calls, so a replay becomes a list of strings. The
 * fixture gives every test reset globals, a fresh memory pool and these callbacks in
 * gRecorderPlayback. Streams come either from real recording calls or from bytes built with Put16
 * and Put32 and loaded straight into channel 3, which lets a test play events that recording would
 * not produce.
 */
#include "game/data/turn_recorder.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"

namespace {

// Entries stand in call order, so comparing the whole vector checks the sequence of callbacks as
// well as their arguments.
std::vector<std::string> g_calls;

// A copy of a field of a packed record, for the comparison macros.
template <typename T>
T V(T value) {
  // The macros take their arguments by const reference, which cannot safely bind to a packed,
  // possibly misaligned field. The returned temporary is aligned.
  return value;
}

void DrawText(int pane, int x, int y, int colour, const char* text) {
  g_calls.push_back("text " + std::to_string(pane) + " " + std::to_string(x) + "," +
                    std::to_string(y) + " c" + std::to_string(colour) + " " + text);
}
void SetImpactKind(int kind) {
  g_calls.push_back("impact " + std::to_string(kind));
}
void CentreMapOn(int x, int y) {
  g_calls.push_back("centre " + std::to_string(x) + "," + std::to_string(y));
}
// The impact kind is not in this line because it arrives separately through SetImpactKind, just
// before the shot.
void AnimateShot(int x0, int y0, int x1, int y1, int flag, int effect, int weapon) {
  g_calls.push_back("shot " + std::to_string(x0) + "," + std::to_string(y0) + "->" +
                    std::to_string(x1) + "," + std::to_string(y1) + " " + std::to_string(flag) +
                    " " + std::to_string(effect) + " " + std::to_string(weapon));
}
void FillPane(int pane, int colour) {
  g_calls.push_back("fill " + std::to_string(pane) + " " + std::to_string(colour));
}
void Wait(int ms) {
  g_calls.push_back("wait " + std::to_string(ms));
}
void PlaySound(int sound) {
  g_calls.push_back("sound " + std::to_string(sound));
}

// A byte-for-byte snapshot of the unit, map object and leader tables plus the unit count. Whole
// tables are compared, so a change to a record the test never names also shows up.
struct Tables {
  std::vector<std::uint8_t> units, locs, leaders;
  std::int16_t unit_count;
  static Tables Take() {
    auto bytes = [](const void* p, std::size_t n) {
      const auto* b = static_cast<const std::uint8_t*>(p);
      return std::vector<std::uint8_t>(b, b + n);
    };
    return {bytes(gUnit, sizeof gUnit), bytes(gLoc, sizeof gLoc), bytes(gLeader, sizeof gLeader),
            gUnitCount};
  }
  bool operator==(const Tables&) const = default;
};

class TurnRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameGlobals();
    ASSERT_TRUE(InitMemoryPool(30000000));
    gRecorderAvailable = 1;
    gRecorderReplaying = 0;
    gScenario.RecordingChannel = -1;
    HookRecorderToDrawing(false);
    g_calls.clear();
    // Clearing the whole structure first means a callback not assigned below is null rather than
    // left over from another test.
    gRecorderPlayback = {};
    gRecorderPlayback.DrawText = DrawText;
    gRecorderPlayback.SetImpactKind = SetImpactKind;
    gRecorderPlayback.CentreMapOn = CentreMapOn;
    gRecorderPlayback.AnimateShot = AnimateShot;
    gRecorderPlayback.FillPane = FillPane;
    gRecorderPlayback.Wait = Wait;
    gRecorderPlayback.PlaySound = PlaySound;
  }
  void TearDown() override {
    // Channels are freed while the pool still exists; FreeMemoryPool must come after this loop.
    for (int channel = 0; channel < kRecChannelCount; ++channel) FreeRecorderChannel(channel);
    FreeMemoryPool();
    gRecorderAvailable = 0;
    gRecorderPlayback = {};
    HookRecorderToDrawing(false);
  }

  // A battle: units 0..5 in play with map objects and leaders, a crater marker.
  static void SetUpBattle() {
    ClearUnitsAndObjects();
    for (int u = 0; u < 6; ++u) {
      gUnit[u].InPlay = 1;
      gUnit[u].Side = static_cast<std::uint8_t>(u % 2);
      gUnit[u].Men = static_cast<std::uint8_t>(10 + u);
      gUnit[u].LeaderIndex = static_cast<std::int16_t>(u);
      std::snprintf(gUnit[u].Name, sizeof gUnit[u].Name, "Unit %d", u);
      gLoc[u].X = static_cast<std::int16_t>(10 + u);
      gLoc[u].Y = static_cast<std::int16_t>(20 + u);
      gLoc[u].Sprite = static_cast<std::int16_t>(100 + u);
      gLeader[u].LeaderInUse = 1;
      gLeader[u].LeaderUnit = static_cast<std::int16_t>(u);
    }
    gUnitCount = 6;
    gLoc[7000].X = 40;
    gLoc[7000].Y = 41;
    gLoc[7000].Sprite = 900;
  }

  // Puts raw bytes into a fresh channel 3 as its whole stream.
  static void LoadStream(const std::vector<std::uint8_t>& stream) {
    // Channel 3 may still hold the stream of the previous case, so it is freed before being
    // created again.
    FreeRecorderChannel(3);
    ASSERT_TRUE(CreateRecorderChannel(kRecChannelSize, 3, false));
    // The copy has no bound of its own: the stream must not be longer than kRecChannelSize.
    std::memcpy(GetRecorderChannelBuffer(3), stream.data(), stream.size());
    SetRecorderChannelPositions(3, static_cast<std::int32_t>(stream.size()), 0);
  }
};

// Appends the low 16 bits, low byte first: 77 becomes 4D 00 and -1 becomes FF FF. Shifting the
// unsigned value keeps negative input well defined.
void Put16(std::vector<std::uint8_t>& out, int v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(static_cast<unsigned>(v) >> 8));
}
// Low byte first as well, so 5 becomes 05 00 00 00. Event types and the wait time use this width.
void Put32(std::vector<std::uint8_t>& out, std::int32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
}

TEST_F(TurnRecorderTest, WithoutTheRecorderNothingIsRecordedOrReplayed) {
  gRecorderAvailable = 0;
  SwitchRecordingChannel(0);
  EXPECT_EQ(V(gRecChannel[0].Exists), 0);
  EXPECT_EQ(V(gScenario.RecordingChannel), -1);
  EXPECT_FALSE(ReplayOtherSideTurn(1));
}

TEST_F(TurnRecorderTest, ReplayShowsTheOtherTurnThenRestoresThePresent) {
  SetUpBattle();
  SwitchRecordingChannel(0);
  // Switching already writes to the channel, so its write position is above zero before any event
  // is recorded.
  ASSERT_EQ(V(gScenario.RecordingChannel), 0);
  ASSERT_GT(V(gRecChannel[0].WritePos), 0);

  // Side 0's turn: a shot, a hit, a destroyed unit, a crater, a message.
  HookRecorderToDrawing(true);
  // The last argument, 2, is the impact kind. On replay it comes out first, as "impact 2", ahead
  // of the shot itself.
  RecordEvent(kRecEventShot, 10, 20, 13, 23, 1, 5, 7, 2);
  // The table is changed before the event is recorded, because a unit event carries the record as
  // it stands at the call.
  gUnit[3].Men = 2;
  RecordEvent(kRecEventUnit, 3);
  gUnit[5].InPlay = 0;
  gUnitCount = 5;
  RecordEvent(kRecEventUnit, 5);
  gLoc[8000].X = 13;
  gLoc[8000].Y = 23;
  gLoc[8000].Sprite = 901;
  RecordEvent(kRecEventMapObject, 8000);
  RecordPrintedText(3, 16, 8, 14, "Unit 3 is hit");
  // Pane 0 is not recorded, so this text must be missing from the expected calls below.
  RecordPrintedText(0, 1, 1, 14, "not on a pane");
  FillPaneRecorded(3, 15);
  RecordEvent(kRecEventWait, 250);
  RecordEvent(kRecEventFocus, 3);
  HookRecorderToDrawing(false);
  // Recorded after the drawing hook is off: a direct RecordEvent does not depend on it. Being the
  // last event, it also marks the moment at which the tables are sampled.
  RecordEvent(kRecEventSound, 41);
  const Tables after_side0 = Tables::Take();

  // Side 1's turn changes more: a leader falls, the crater is gone, a unit moves.
  SwitchRecordingChannel(1);
  gLeader[2].LeaderInUse = 0;
  RecordEvent(kRecEventLeader, 2);
  // All bytes FF make every signed 16-bit field of the record -1.
  std::memset(&gLoc[8000], 0xFF, sizeof(LocRec));
  RecordEvent(kRecEventMapObject, 8000);
  gLoc[1].X = 30;
  RecordEvent(kRecEventMapObject, 1);
  const Tables present = Tables::Take();
  // Kept so that the end of the test can show that replaying added nothing to side 0's channel.
  const std::int32_t side0_end = gRecChannel[0].WritePos;

  // While the last event of side 0's turn plays, the tables are as that turn left them.
  static Tables seen;
  // The callback is a plain function pointer, so the lambda cannot capture; that is why seen is
  // static.
  gRecorderPlayback.PlaySound = [](int sound) {
    PlaySound(sound);
    if (sound == 41) seen = Tables::Take();
  };
  // Drops calls made while recording, leaving only those of the replay.
  g_calls.clear();
  ASSERT_TRUE(ReplayOtherSideTurn(1));
  EXPECT_TRUE(seen == after_side0);
  EXPECT_TRUE(Tables::Take() == present);
  // Unit and map object events change tables without a callback, so they leave no line here. The
  // second "centre 13,23" is the focus on unit 3, which SetUpBattle placed at 10 + 3, 20 + 3.
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"impact 2", "centre 13,23", "shot 10,20->13,23 1 5 7",
                                      "text 3 16,8 c14 Unit 3 is hit", "fill 3 15", "wait 250",
                                      "centre 13,23", "sound 41"}));
  // Nothing was recorded during the replay; the own side records again, the scratch channel is
  // gone.
  EXPECT_EQ(V(gRecChannel[0].WritePos), side0_end);
  EXPECT_EQ(V(gRecChannel[0].Recording), 0);
  EXPECT_EQ(V(gRecChannel[1].Recording), 1);
  EXPECT_EQ(V(gRecChannel[2].Exists), 0);
}

TEST_F(TurnRecorderTest, AnEventThatDoesNotFitIsDroppedWhole) {
  ASSERT_TRUE(CreateRecorderChannel(100, 0, true));
  RecordEvent(kRecEventUnit, 0);  // 267 bytes: dropped
  EXPECT_EQ(V(gRecChannel[0].WritePos), 0);
  RecordEvent(kRecEventWait, 30);  // 8 bytes: written
  EXPECT_EQ(V(gRecChannel[0].WritePos), 8);
  // After the wait, 92 of the 100 bytes are left. Fifteen sounds take 90 of them and end at 98;
  // the sixteenth would need 104, so sounds 15 to 19 are dropped.
  for (int i = 0; i < 20; ++i) RecordEvent(kRecEventSound, i);  // 6 bytes each, while they fit
  EXPECT_EQ(V(gRecChannel[0].WritePos), 8 + 15 * 6);
  gRecorderReplaying = 1;
  RecordEvent(kRecEventSound, 99);
  gRecorderReplaying = 0;
  EXPECT_EQ(V(gRecChannel[0].WritePos), 98);
  // Reading restarts at 0 while the -1 leaves the write position alone, so the wait and the
  // fifteen sounds make 16 events.
  SetRecorderChannelPositions(0, -1, 0);
  EXPECT_EQ(PlayBackChannel(0, 1000), 16);
  EXPECT_EQ(g_calls.front(), "wait 30");
  EXPECT_EQ(g_calls.back(), "sound 14");
}

// Each stream starts with a good wait, so a result of 1 shows that playback ran up to the bad
// event and no further.
TEST_F(TurnRecorderTest, ACorruptStreamStopsAtTheFirstBadEvent) {
  auto wait = [](std::vector<std::uint8_t>& s) {
    Put32(s, kRecEventWait);
    Put32(s, 5);
  };
  auto sound = [](std::vector<std::uint8_t>& s) {
    Put32(s, kRecEventSound);
    Put16(s, 77);
  };
  // Layout of the events that name a table entry: type, 16-bit index, then size bytes of record.
  // The record is complete here, so only the index is wrong.
  auto indexed = [](std::int32_t type, int index, std::size_t size) {
    std::vector<std::uint8_t> s;
    Put32(s, type);
    Put16(s, index);
    s.resize(s.size() + size, 0);
    return s;
  };
  // A text event is the type, five 16-bit values ending in the length, then that many characters
  // without a terminator. Length 3 gives 4 + 10 + 3 = 17 bytes.
  auto text = [](int pane, int length) {
    std::vector<std::uint8_t> s;
    Put32(s, kRecEventText);
    for (int v : {pane, 1, 2, 14, length}) Put16(s, v);
    s.resize(s.size() + static_cast<std::size_t>(length < 0 ? 0 : length), 'a');
    return s;
  };
  // A shot has four 16-bit values, one byte and three more 16-bit values after its type, 19 bytes
  // in all.
  std::vector<std::uint8_t> shot_far;
  Put32(shot_far, kRecEventShot);
  for (int v : {-1, -32768, 0, 0}) Put16(shot_far, v);
  shot_far.push_back(0);
  for (int v : {0, 0, 0}) Put16(shot_far, v);
  std::vector<std::uint8_t> unknown;
  Put32(unknown, 7);
  std::vector<std::uint8_t> end;
  Put32(end, 0);
  // The six bytes of type and index plus 100 of the record make 106, where a whole unit event
  // takes 267.
  std::vector<std::uint8_t> cut_unit = indexed(kRecEventUnit, 1, 100);  // 161 bytes short

  const struct {
    const char* name;
    std::vector<std::uint8_t> bad;
    bool cut_at_end;  // the bad event is the last bytes of the stream
  } cases[] = {
      {"unknown type", unknown, false},
      {"end marker", end, false},
      {"unit number past the table", indexed(kRecEventUnit, 1000, sizeof(UnitRec)), false},
      {"negative unit number", indexed(kRecEventUnit, -1, sizeof(UnitRec)), false},
      {"map object past the table", indexed(kRecEventMapObject, 32000, sizeof(LocRec)), false},
      {"leader past the table", indexed(kRecEventLeader, 1000, sizeof(LeaderRec)), false},
      {"focus on no unit", indexed(kRecEventFocus, 4000, 0), false},
      {"text on pane 0", text(0, 3), false},
      {"text on pane 40", text(40, 3), false},
      {"text too long", text(3, 300), false},
      {"shot at an object past the table", shot_far, false},
      {"unit event cut short by the end of the stream", cut_unit, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetGameGlobals();
    g_calls.clear();
    std::vector<std::uint8_t> stream;
    wait(stream);
    stream.insert(stream.end(), c.bad.begin(), c.bad.end());
    // The good sound after the bad event must stay silent. It is left out for the cut event, whose
    // record would otherwise swallow its bytes.
    if (!c.cut_at_end) sound(stream);
    LoadStream(stream);
    EXPECT_EQ(PlayBackChannel(3, 100), 1);
    EXPECT_EQ(g_calls, std::vector<std::string>{"wait 5"});
    // The rest of the stream counts as read, so a later call does not resume in the middle of a
    // bad event.
    EXPECT_EQ(V(gRecChannel[3].ReadPos), V(gRecChannel[3].WritePos));
    EXPECT_EQ(gUnit[1].InPlay, 0);
  }
}

TEST_F(TurnRecorderTest, PositionsOutsideTheBufferAreNotTrusted) {
  std::vector<std::uint8_t> stream;
  Put32(stream, kRecEventSound);
  Put16(stream, 3);
  LoadStream(stream);
  gRecChannel[3].WritePos = kRecChannelSize + 500;  // as a damaged file might say
  gRecChannel[3].ReadPos = -4;
  EXPECT_EQ(PlayBackChannel(3, 10), 0);
  // Six bytes is the true length of the sound event, so now only the read position is wrong, lying
  // past the write position.
  gRecChannel[3].WritePos = 6;
  gRecChannel[3].ReadPos = 100;
  EXPECT_EQ(PlayBackChannel(3, 10), 0);
  gRecChannel[3].ReadPos = 0;
  // With both positions valid the same bytes play, so the refused calls left the buffer intact.
  EXPECT_EQ(PlayBackChannel(3, 10), 1);
  EXPECT_EQ(PlayBackChannel(7, 10), 0);
}

}  // namespace
