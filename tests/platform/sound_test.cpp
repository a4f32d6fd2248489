#include "platform/sound/sound.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sal/sal.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

std::vector<std::pair<std::uint32_t, std::uintptr_t>> g_events;
std::intptr_t Record(std::uint32_t message, std::uintptr_t w, std::intptr_t) {
  g_events.push_back({message, w});
  return 0;
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_events.clear();
    sal::SalUseBackend(sal::MakeNullBackend());
    ASSERT_TRUE(sal::SalStartUp("sound test", nullptr));
    sal::SalSetWindowProc(Record);
    sound::UseBackend(sound::MakeNullBackend());
    ASSERT_TRUE(sound::Open());
    test_support::WriteText(dir_ / "click.wav", "RIFF");
  }
  void TearDown() override {
    sound::Close();
    sal::SalShutDown();
  }
  test_support::TempDir dir_;
};

TEST_F(SoundTest, TwentyOneChannelsPlayAndOthersAreRefused) {
  for (int c = 0; c < sound::kChannelCount; ++c) {
    EXPECT_TRUE(sound::Play(c, dir_ / "click.wav", c == 20, -c * 10)) << c;
  }
  EXPECT_FALSE(sound::Play(21, dir_ / "click.wav", false, 0));
  EXPECT_FALSE(sound::Play(-1, dir_ / "click.wav", false, 0));
  EXPECT_FALSE(sound::Play(3, dir_ / "missing.wav", false, 0));
  EXPECT_TRUE(sound::NullChannelState(20)->loop);
  EXPECT_EQ(sound::NullChannelState(5)->volume, -50);
}

TEST_F(SoundTest, ACompletionReachesTheGameOnlyInsideThePump) {
  ASSERT_TRUE(sound::Play(7, dir_ / "click.wav", false, 0));
  sound::FinishChannel(7);
  sound::FinishChannel(8);  // nothing plays there: no event
  EXPECT_TRUE(g_events.empty());
  sal::SalPumpStep();
  ASSERT_EQ(g_events.size(), 1u);
  EXPECT_EQ(g_events[0].first, sal::kWmSoundEventBase + 7);
  EXPECT_EQ(g_events[0].second, sound::kEventComplete);
  sound::Stop(7);
  EXPECT_FALSE(sound::NullChannelState(7)->playing);
}

TEST_F(SoundTest, MusicPlaysOnceAndANewTrackEndsTheLastOne) {
  ASSERT_TRUE(sound::PlayMusic(3, dir_ / "click.wav", -600));
  EXPECT_TRUE(sound::NullChannelState(3)->music);
  EXPECT_FALSE(sound::NullChannelState(3)->loop);
  EXPECT_EQ(sound::NullChannelState(3)->volume, -600);
  EXPECT_FALSE(sound::PlayMusic(4, dir_ / "missing.wav", 0));
  EXPECT_TRUE(sound::NullChannelState(3)->playing);  // a failed start ends nothing

  ASSERT_TRUE(sound::PlayMusic(4, dir_ / "click.wav", 0));
  EXPECT_FALSE(sound::NullChannelState(3)->playing);
  sal::SalPumpStep();
  ASSERT_EQ(g_events.size(), 1u);
  EXPECT_EQ(g_events[0].first, sal::kWmSoundEventBase + 3);
  EXPECT_EQ(g_events[0].second, sound::kEventComplete);
}

TEST(SoundGain, HundredthsOfADecibelToMixerGain) {
  EXPECT_EQ(sound::GainOf(0), 128);
  EXPECT_EQ(sound::GainOf(-2000), 13);  // -20 dB is a tenth
  EXPECT_EQ(sound::GainOf(-600), 64);   // about half
  EXPECT_EQ(sound::GainOf(-10000), 0);
  EXPECT_EQ(sound::GainOf(500), 128);
}

TEST(SoundClosed, NothingPlaysWithoutADevice) {
  sound::Close();
  EXPECT_FALSE(sound::Play(0, "/dev/null", false, 0));
  sound::Stop(0);
}

}  // namespace

namespace {

// A short, silent 8-bit mono WAV file.
std::vector<std::uint8_t> SilentWav(std::uint32_t samples) {
  std::vector<std::uint8_t> w;
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) w.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto put16 = [&](std::uint16_t v) {
    w.push_back(static_cast<std::uint8_t>(v));
    w.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  for (char c : std::string("RIFF")) w.push_back(static_cast<std::uint8_t>(c));
  put32(36 + samples);
  for (char c : std::string("WAVEfmt ")) w.push_back(static_cast<std::uint8_t>(c));
  put32(16);
  put16(1);
  put16(1);
  put32(22050);
  put32(22050);
  put16(1);
  put16(8);
  for (char c : std::string("data")) w.push_back(static_cast<std::uint8_t>(c));
  put32(samples);
  w.insert(w.end(), samples, 128);
  return w;
}

// Whether a shared library whose file name holds `name` is loaded in this process.
bool LibraryLoaded(const std::string& name) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    if (line.find(name) != std::string::npos) return true;
  }
  return false;
}

// The mixer library is not linked: it is loaded once the back end is opened, and the first sound
// waits for it. Closing while it may still be loading, then opening again, is safe. (This test
// comes before the other mixer tests, so it also holds when the whole file runs in one process.)
TEST(MixerBackend, TheMixerLibraryIsLoadedOnlyOnceSoundIsOpened) {
  ASSERT_EQ(setenv("SDL_AUDIODRIVER", "dummy", 1), 0);
  test_support::TempDir dir;
  test_support::WriteBytes(dir / "boom.wav", SilentWav(2000));
  EXPECT_FALSE(LibraryLoaded("libSDL2_mixer"));
  sound::UseBackend(sound::MakeMixerBackend());
  ASSERT_TRUE(sound::Open());
  sound::Close();
  ASSERT_TRUE(sound::Open());
  const bool played = sound::Play(3, dir / "boom.wav", false, 0);
  EXPECT_TRUE(LibraryLoaded("libSDL2_mixer"));
  sound::Stop(3);
  sound::Close();
  sound::UseBackend(sound::MakeNullBackend());
  if (!played) GTEST_SKIP() << "no audio device, even the dummy one";
}

TEST(MixerBackend, PlaysDecodedFilesAndRefusesOthers) {
  ASSERT_EQ(setenv("SDL_AUDIODRIVER", "dummy", 1), 0);
  test_support::TempDir dir;
  test_support::WriteBytes(dir / "boom.wav", SilentWav(2000));
  test_support::WriteText(dir / "junk.wav", "not a sound");
  sound::UseBackend(sound::MakeMixerBackend());
  if (!sound::Open()) GTEST_SKIP() << "no audio device, even the dummy one";
  EXPECT_TRUE(sound::Play(0, dir / "boom.wav", true, -600));
  EXPECT_FALSE(sound::Play(1, dir / "junk.wav", false, 0));
  EXPECT_FALSE(sound::Play(2, dir / "missing.wav", false, 0));
  sound::Stop(0);
  sound::Stop(1);
  sound::Close();
  sound::UseBackend(sound::MakeNullBackend());
}

std::vector<std::uint32_t> g_ended;
std::intptr_t RecordEnd(std::uint32_t message, std::uintptr_t, std::intptr_t) {
  g_ended.push_back(message);
  return 0;
}

// A music track is streamed and played once: it ends by itself and says so on its channel.
TEST(MixerBackend, AMusicTrackPlaysOnceAndReportsItsEnd) {
  ASSERT_EQ(setenv("SDL_AUDIODRIVER", "dummy", 1), 0);
  test_support::TempDir dir;
  test_support::WriteBytes(dir / "track.wav", SilentWav(220));  // 10 ms
  test_support::WriteText(dir / "junk.wav", "not a sound");
  sal::SalUseBackend(sal::MakeNullBackend());
  ASSERT_TRUE(sal::SalStartUp("music test", nullptr));
  g_ended.clear();
  sal::SalSetWindowProc(RecordEnd);
  sound::UseBackend(sound::MakeMixerBackend());
  if (!sound::Open()) {
    sal::SalShutDown();
    GTEST_SKIP() << "no audio device, even the dummy one";
  }
  EXPECT_FALSE(sound::PlayMusic(2, dir / "junk.wav", 0));
  sal::SalPumpStep();  // whatever earlier tests left in the queue
  g_ended.clear();
  ASSERT_TRUE(sound::PlayMusic(5, dir / "track.wav", -600));
  // The mixer plays in real time: allow it a generous moment.
  for (int i = 0; i < 400 && g_ended.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    sal::SalPumpStep();
  }
  EXPECT_EQ(g_ended, (std::vector<std::uint32_t>{sal::kWmSoundEventBase + 5}));
  sound::Stop(5);
  sound::Close();
  sound::UseBackend(sound::MakeNullBackend());
  sal::SalShutDown();
}

}  // namespace
