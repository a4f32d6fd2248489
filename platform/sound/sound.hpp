// The game's 21 sound channels. A channel plays one sound file, once or looping, at a volume in
// hundredths of a decibel (0 full, -10000 silent). When a sound ends by itself, its channel's
// completion reaches the game as the window message 1034 + channel with the event code
// kEventComplete, delivered by the system layer's pump step; the game then stops the channel,
// which frees it.
//
// Each sound started on a channel gets a new generation number, which its completion carries as
// the message's lParam: a completion that arrives after its channel was stopped and given a new
// sound is recognised as stale.
//
// Two back ends stand behind the one interface: SDL2_mixer, and a null back end (nothing is
// heard) for tests and headless runs, in which a test ends a sound with FinishChannel.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace sound {

inline constexpr int kChannelCount = 21;
inline constexpr std::uintptr_t kEventComplete = 1;
inline constexpr std::uintptr_t kEventAborted = 0x80004004u;

class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool Open() = 0;
  virtual void Close() = 0;
  virtual bool Play(int channel, const std::filesystem::path& file, bool loop, int volume) = 0;
  // Plays a music track once, streamed from its file; one track at a time (a new one ends the
  // last, whose channel then reports its end like any sound).
  virtual bool PlayMusic(int channel, const std::filesystem::path& file, int volume) = 0;
  virtual void SetVolume(int channel, int volume) = 0;
  virtual void Stop(int channel) = 0;
};

std::unique_ptr<Backend> MakeNullBackend();
std::unique_ptr<Backend> MakeMixerBackend();

// Chooses the back end before Open (the null back end by default).
void UseBackend(std::unique_ptr<Backend> backend);

// Opens the audio device. False when no sound can be played; every play then fails quietly.
bool Open();
void Close();
bool IsOpen();

// Plays a file on a channel (0 to 20). False when the channel number is out of range, the device
// is not open or the file cannot be read or decoded.
bool Play(int channel, const std::filesystem::path& file, bool loop, int volume);
// Plays a music track on a channel once, streamed; its end is reported as a sound's end is.
bool PlayMusic(int channel, const std::filesystem::path& file, int volume);
void SetVolume(int channel, int volume);
// Stops the channel's sound and frees what it held. Safe on a channel that plays nothing.
void Stop(int channel);
// The generation of the sound last started on the channel.
std::uint32_t ChannelGeneration(int channel);
// Called by a back end as a sound starts on a channel; returns the new generation.
std::uint32_t NextGeneration(int channel);

// The linear gain (0 to 128) of a volume in hundredths of a decibel.
int GainOf(int volume);

// The null back end's record, for tests: what each channel was last asked to play.
struct NullChannel {
  bool playing = false;
  bool loop = false;
  bool music = false;  // a streamed music track
  int volume = 0;
  std::filesystem::path file;
};
const NullChannel* NullChannelState(int channel);
// Ends the sound of a null channel as if it had played to its end (posts the completion).
void FinishChannel(int channel);

}  // namespace sound
