/*
 * Keeps one chosen back end and passes plays, volumes and stops to it only while it is open and
 * the channel number is in range, so a back end can index its arrays by channel unchecked. It also
 * holds the generation counters, which back ends raise as a sound starts and completions carry.
 * The null back end records what it was asked to play, and Open falls back on it when none was
 * chosen.
 */
#include "platform/sound/sound.hpp"

#include <array>
#include <atomic>
#include <cmath>

#include "platform/sal/sal.hpp"

namespace sound {
namespace {

struct State {
  std::unique_ptr<Backend> backend;
  bool open = false;
};

// Built at first use, so it does not depend on the order in which files initialise their statics.
State& S() {
  static State state;
  return state;
}

bool ValidChannel(int channel) {
  return channel >= 0 && channel < kChannelCount;
}

// Read on the audio thread by the mixer's completion callback.
std::array<std::atomic<std::uint32_t>, kChannelCount> g_generation{};

class NullBackend : public Backend {
 public:
  bool Open() override { return true; }
  void Close() override { channels = {}; }
  bool Play(int channel, const std::filesystem::path& file, bool loop, int volume) override {
    std::error_code ec;
    // A missing file fails before the record is touched, so the channel keeps its earlier sound.
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    channels[static_cast<std::size_t>(channel)] = {true, loop, false, volume, file};
    NextGeneration(channel);
    return true;
  }
  bool PlayMusic(int channel, const std::filesystem::path& file, int volume) override {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    // One track at a time: the last one ends.
    for (int c = 0; c < kChannelCount; ++c) {
      NullChannel& other = channels[static_cast<std::size_t>(c)];
      // The requested channel is skipped: its record is overwritten below and no end is posted for
      // it. Another channel's generation has not changed since its track began, so its completion
      // is not taken as stale.
      if (c != channel && other.playing && other.music) {
        other = {};
        sal::SalPostMessage(sal::kWmSoundEventBase + static_cast<std::uint32_t>(c), kEventComplete,
                            static_cast<std::intptr_t>(ChannelGeneration(c)));
      }
    }
    channels[static_cast<std::size_t>(channel)] = {true, false, true, volume, file};
    NextGeneration(channel);
    return true;
  }
  void SetVolume(int channel, int volume) override {
    channels[static_cast<std::size_t>(channel)].volume = volume;
  }
  // Clears the record without posting a completion.
  void Stop(int channel) override { channels[static_cast<std::size_t>(channel)] = {}; }

  std::array<NullChannel, kChannelCount> channels{};
};

// Gives nullptr when another back end, or none yet, is in use.
NullBackend* Null() {
  return dynamic_cast<NullBackend*>(S().backend.get());
}

}  // namespace

std::unique_ptr<Backend> MakeNullBackend() {
  return std::make_unique<NullBackend>();
}

void UseBackend(std::unique_ptr<Backend> backend) {
  // Must come first, while the old back end is still held, because closing stops its channels.
  Close();
  S().backend = std::move(backend);
}

bool Open() {
  State& s = S();
  if (!s.backend) s.backend = MakeNullBackend();
  // A failed open leaves the flag false, so the next call tries the back end again.
  if (!s.open) s.open = s.backend->Open();
  return s.open;
}

void Close() {
  State& s = S();
  if (!s.open) return;
  for (int c = 0; c < kChannelCount; ++c) s.backend->Stop(c);
  s.backend->Close();
  s.open = false;
}

bool IsOpen() {
  return S().open;
}

bool Play(int channel, const std::filesystem::path& file, bool loop, int volume) {
  State& s = S();
  if (!s.open || !ValidChannel(channel)) return false;
  return s.backend->Play(channel, file, loop, volume);
}

bool PlayMusic(int channel, const std::filesystem::path& file, int volume) {
  State& s = S();
  if (!s.open || !ValidChannel(channel)) return false;
  return s.backend->PlayMusic(channel, file, volume);
}

void SetVolume(int channel, int volume) {
  State& s = S();
  if (s.open && ValidChannel(channel)) s.backend->SetVolume(channel, volume);
}

void Stop(int channel) {
  State& s = S();
  if (s.open && ValidChannel(channel)) s.backend->Stop(channel);
}

int GainOf(int volume) {
  if (volume >= 0) return 128;
  if (volume <= -10000) return 0;
  // 2000 hundredths are 20 dB, a factor of ten in amplitude: -2000 gives 12.8, rounded to 13, and
  // -600 gives about 64.2, rounded to 64.
  double gain = 128.0 * std::pow(10.0, volume / 2000.0);
  return static_cast<int>(std::lround(gain));
}

const NullChannel* NullChannelState(int channel) {
  NullBackend* null = Null();
  if (null == nullptr || !ValidChannel(channel)) return nullptr;
  return &null->channels[static_cast<std::size_t>(channel)];
}

std::uint32_t ChannelGeneration(int channel) {
  return ValidChannel(channel) ? g_generation[static_cast<std::size_t>(channel)].load() : 0;
}

std::uint32_t NextGeneration(int channel) {
  // fetch_add returns the old value, so one is added to match what ChannelGeneration now reads.
  return ValidChannel(channel) ? g_generation[static_cast<std::size_t>(channel)].fetch_add(1) + 1
                               : 0;
}

void FinishChannel(int channel) {
  NullBackend* null = Null();
  if (null == nullptr || !ValidChannel(channel)) return;
  // An idle channel posts nothing. Posting does not clear the record, which still reads as playing
  // until something such as Stop resets it.
  if (!null->channels[static_cast<std::size_t>(channel)].playing) return;
  sal::SalPostMessage(sal::kWmSoundEventBase + static_cast<std::uint32_t>(channel), kEventComplete,
                      static_cast<std::intptr_t>(ChannelGeneration(channel)));
}

}  // namespace sound
