/*
 * Checks how sound effects and music take, hold and give back sound channels. The fixture writes a
 * small SOUNDS.INI with its wave files, then starts the system layer and the sound layer on null
 * backends, so the tests decide when a sound ends. FinishChannel only queues a completion; the
 * game acts on it when SalPumpStep runs, and the tests use that gap to check the order of events.
 */
#include "game/shell/sound_effects.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/data/globals.hpp"
#include "game/data/preferences_file.hpp"
#include "game/shell/window_proc.hpp"
#include "platform/files/files.hpp"
#include "platform/sal/sal.hpp"
#include "platform/sound/sound.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

class SoundEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_ / "game data/sounds");
    test_support::WriteText(dir_ / "game data/sounds/SOUNDS.INI",
                            "[soundeffects]\nsound017=horse.wav\nsound255=click.wav\n"
                            "[soundtracks]\ntrack01=one.wav\ntrack02=two.wav\ntrack03=three.wav\n");
    for (const char* f : {"horse.wav", "click.wav", "one.wav", "two.wav", "three.wav"}) {
      test_support::WriteText(dir_ / "game data/sounds" / f, "RIFF");
    }
    files::SetGameRoot(dir_.path());
    sal::SalUseBackend(sal::MakeNullBackend());
    ASSERT_TRUE(sal::SalStartUp("sounds", nullptr));
    // Completions reach the game through this procedure when the pump runs. It has to be set
    // before a test expects a finished channel to become free.
    sal::SalSetWindowProc(MainWindowProc);
    sound::UseBackend(sound::MakeNullBackend());
    ASSERT_TRUE(sound::Open());
    gComReady = 1;
    InitSoundChannels();
    gPref[pref::kSound] = 1;
    gPref[pref::kMusic] = 1;
    gPref[pref::kSoundVolume] = 4;
    gBattleSoundsLevel = -600;
    gMusicChannel = -1;
  }
  void TearDown() override {
    // The channels are stopped while the sound backend is still open, and the system layer goes
    // down last, in the reverse order of SetUp.
    StopAllSounds();
    sound::Close();
    sal::SalShutDown();
    gComReady = 0;
  }
  test_support::TempDir dir_;
};

TEST_F(SoundEffectsTest, TwentyOneBusyChannelsRefuseTheNextSoundAndStopNothing) {
  // The sounds fill channels 0 to 20, so the search for a free one has to report -1.
  for (int i = 0; i < 21; ++i) ASSERT_TRUE(PlaySoundEffect(17)) << i;
  EXPECT_EQ(FindFreeSoundChannel(), -1);
  EXPECT_FALSE(PlaySoundEffect(17));
  for (int c = 0; c < 21; ++c) EXPECT_EQ(GetSoundChannelState(c), ChannelState::kPlaying);
  // A finished sound frees its channel through the pump step.
  sound::FinishChannel(4);
  sal::SalPumpStep();
  EXPECT_EQ(FindFreeSoundChannel(), 4);
}

TEST_F(SoundEffectsTest, ACompletionOfAStoppedSoundDoesNotEndTheNextOne) {
  ASSERT_TRUE(PlaySoundEffect(17));  // channel 0
  sound::FinishChannel(0);           // its completion is queued...
  StopSoundChannel(0);               // ...the game stops it first...
  ASSERT_TRUE(PlaySoundEffect(17));  // ...and channel 0 gets a new sound
  sal::SalPumpStep();                // the stale completion arrives
  EXPECT_EQ(GetSoundChannelState(0), ChannelState::kPlaying);
  sound::FinishChannel(0);
  sal::SalPumpStep();
  EXPECT_EQ(GetSoundChannelState(0), ChannelState::kFree);
}

TEST_F(SoundEffectsTest, EffectsNeedTheirKeyAndTheSoundPreference) {
  EXPECT_FALSE(PlaySoundEffect(256));
  EXPECT_FALSE(PlaySoundEffect(18));  // no key: NONEFOUND
  EXPECT_TRUE(HasSoundEffect(255));
  EXPECT_FALSE(HasSoundEffect(18));
  gPref[pref::kSound] = 0;
  EXPECT_FALSE(PlaySoundEffect(17));
}

TEST_F(SoundEffectsTest, VolumeFollowsTheSoundVolumePreference) {
  gPref[pref::kSoundVolume] = 0;
  // The two calls differ by gBattleSoundsLevel, which SetUp puts at -600: preference 0 gives -1800
  // without it and -1800 - 600 = -2400 with it.
  EXPECT_EQ(SoundVolume(true), -2400);
  EXPECT_EQ(SoundVolume(false), -1800);
  gPref[pref::kSoundVolume] = 4;
  EXPECT_EQ(SoundVolume(true), -600);
  EXPECT_EQ(SoundVolume(false), 0);
}

TEST_F(SoundEffectsTest, MusicCyclesThroughTheTracksThatExist) {
  gMusicWanted = 1;
  StartMusic();
  std::vector<int> played;
  // Five rounds over three tracks show the wrap from track 3 back to track 1.
  for (int i = 0; i < 5; ++i) {
    ASSERT_GE(gMusicChannel, 0);
    // Each track plays once, streamed: its end is what starts the next one.
    EXPECT_TRUE(sound::NullChannelState(gMusicChannel)->music);
    EXPECT_FALSE(sound::NullChannelState(gMusicChannel)->loop);
    played.push_back(gMusicTrack);
    sound::FinishChannel(gMusicChannel);
    sal::SalPumpStep();
  }
  EXPECT_EQ(played, (std::vector<int>{1, 2, 3, 1, 2}));
  StopMusic();
  EXPECT_EQ(gMusicChannel, -1);
  // SetUp does not reset this global, so the test puts it back itself.
  gMusicWanted = 0;
}

}  // namespace
