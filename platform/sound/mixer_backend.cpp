// The SDL2_mixer back end: one mixer channel per game channel; each sound is decoded whole when
// it starts and freed when its channel is stopped. A music track is streamed from its file by the
// mixer's one music player, played once, and reports its end on the game channel that started it.
//
// The mixer library is opened at run time, not linked: with its decoders it brings some thirty
// shared libraries, whose loading would hold up the program's start. Opening the back end starts
// loading it on a thread of its own; the first sound waits for that, then opens the audio device
// on the caller's thread (SDL's subsystems are started from one thread only).
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <future>
#include <string>
#include <system_error>

#include "platform/sal/sal.hpp"
#include "platform/sound/sound.hpp"

namespace sound {
namespace {

// The mixer's functions this back end calls.
struct MixerApi {
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_ChannelFinished) ChannelFinished;
  decltype(&Mix_HookMusicFinished) HookMusicFinished;
  decltype(&Mix_LoadWAV_RW) LoadWavRw;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_Volume) Volume;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_LoadMUS) LoadMus;
  decltype(&Mix_FreeMusic) FreeMusic;
  decltype(&Mix_VolumeMusic) VolumeMusic;
  decltype(&Mix_PlayMusic) PlayMusic;
  decltype(&Mix_HaltMusic) HaltMusic;
};

template <typename F>
bool Bind(void* library, const char* name, F* function) {
  *function = reinterpret_cast<F>(dlsym(library, name));
  return *function != nullptr;
}

// Opens the mixer library and finds its functions; nullptr (with the reason printed once) when
// it cannot be used. The library stays loaded for the rest of the run.
const MixerApi* OpenMixerLibrary() {
  static MixerApi api;
  void* library = dlopen(BRIX_SDL2_MIXER_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) library = dlopen(BRIX_SDL2_MIXER_PATH, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* reason = dlerror();
    std::fprintf(stderr, "no sound: %s\n", reason != nullptr ? reason : BRIX_SDL2_MIXER_SONAME);
    return nullptr;
  }
  const bool bound = Bind(library, "Mix_OpenAudio", &api.OpenAudio) &&
                     Bind(library, "Mix_CloseAudio", &api.CloseAudio) &&
                     Bind(library, "Mix_AllocateChannels", &api.AllocateChannels) &&
                     Bind(library, "Mix_ChannelFinished", &api.ChannelFinished) &&
                     Bind(library, "Mix_HookMusicFinished", &api.HookMusicFinished) &&
                     Bind(library, "Mix_LoadWAV_RW", &api.LoadWavRw) &&
                     Bind(library, "Mix_FreeChunk", &api.FreeChunk) &&
                     Bind(library, "Mix_Volume", &api.Volume) &&
                     Bind(library, "Mix_PlayChannelTimed", &api.PlayChannelTimed) &&
                     Bind(library, "Mix_HaltChannel", &api.HaltChannel) &&
                     Bind(library, "Mix_LoadMUS", &api.LoadMus) &&
                     Bind(library, "Mix_FreeMusic", &api.FreeMusic) &&
                     Bind(library, "Mix_VolumeMusic", &api.VolumeMusic) &&
                     Bind(library, "Mix_PlayMusic", &api.PlayMusic) &&
                     Bind(library, "Mix_HaltMusic", &api.HaltMusic);
  if (!bound) {
    std::fprintf(stderr, "no sound: %s lacks a function the game needs\n", BRIX_SDL2_MIXER_SONAME);
    return nullptr;
  }
  return &api;
}

// The library, opened once for the whole run (a second caller waits for the first).
const MixerApi* MixerLibrary() {
  static const MixerApi* const api = OpenMixerLibrary();
  return api;
}

// Runs on the audio thread: only queue the event; the game sees it inside the pump step.
void OnChannelFinished(int channel) {
  if (channel >= 0 && channel < kChannelCount) {
    sal::SalPostMessage(sal::kWmSoundEventBase + static_cast<std::uint32_t>(channel),
                        kEventComplete, static_cast<std::intptr_t>(ChannelGeneration(channel)));
  }
}

// The game channel whose music track is playing, -1 for none; read on the audio thread.
std::atomic<int> g_musicOwner{-1};

void OnMusicFinished() {
  const int channel = g_musicOwner.load();
  if (channel >= 0) OnChannelFinished(channel);
}

class MixerBackend : public Backend {
 public:
  ~MixerBackend() override { Close(); }

  // The device is opened at the first sound; until then only the library is loading.
  bool Open() override {
    if (device_ != Device::kClosed) return device_ != Device::kFailed;
    try {
      loading_ = std::async(std::launch::async, MixerLibrary);
    } catch (const std::system_error&) {
      // No thread to spare: the first sound loads the library itself.
    }
    device_ = Device::kPending;
    return true;
  }

  void Close() override {
    if (loading_.valid()) loading_.wait();
    if (device_ == Device::kOpen) {
      mix_->ChannelFinished(nullptr);
      for (int c = 0; c < kChannelCount; ++c) Stop(c);
      mix_->HookMusicFinished(nullptr);
      mix_->CloseAudio();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    device_ = Device::kClosed;
  }

  bool Play(int channel, const std::filesystem::path& file, bool loop, int volume) override {
    if (!DeviceReady()) return false;
    Stop(channel);
    Mix_Chunk* chunk = mix_->LoadWavRw(SDL_RWFromFile(file.c_str(), "rb"), 1);
    if (chunk == nullptr) return false;
    chunks_[static_cast<std::size_t>(channel)] = chunk;
    mix_->Volume(channel, GainOf(volume));
    NextGeneration(channel);
    if (mix_->PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1) < 0) {
      Stop(channel);
      return false;
    }
    return true;
  }

  bool PlayMusic(int channel, const std::filesystem::path& file, int volume) override {
    if (!DeviceReady()) return false;
    Stop(channel);
    EndMusic(true);  // one track at a time: the last one's channel hears that it ended
    Mix_Music* music = mix_->LoadMus(file.c_str());
    if (music == nullptr) return false;
    music_ = music;
    NextGeneration(channel);
    g_musicOwner = channel;
    mix_->VolumeMusic(GainOf(volume));
    if (mix_->PlayMusic(music, 1) != 0) {
      EndMusic(false);
      return false;
    }
    return true;
  }

  void SetVolume(int channel, int volume) override {
    if (device_ != Device::kOpen) return;
    if (channel == g_musicOwner.load()) {
      mix_->VolumeMusic(GainOf(volume));
    } else {
      mix_->Volume(channel, GainOf(volume));
    }
  }

  void Stop(int channel) override {
    if (device_ != Device::kOpen) return;
    if (channel == g_musicOwner.load()) EndMusic(false);
    Mix_Chunk*& chunk = chunks_[static_cast<std::size_t>(channel)];
    if (chunk == nullptr) return;
    // Halting also runs the finished callback. Its completion carries this sound's generation, so
    // it can never end a sound started on the channel afterwards.
    mix_->HaltChannel(channel);
    mix_->FreeChunk(chunk);
    chunk = nullptr;
  }

 private:
  enum class Device { kClosed, kPending, kOpen, kFailed };

  // Waits for the library and opens the device, once; false when no sound can be played.
  bool DeviceReady() {
    if (device_ != Device::kPending) return device_ == Device::kOpen;
    if (loading_.valid()) loading_.wait();
    mix_ = MixerLibrary();
    device_ = Device::kFailed;
    if (mix_ == nullptr || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (mix_->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    mix_->AllocateChannels(kChannelCount);
    mix_->ChannelFinished(OnChannelFinished);
    mix_->HookMusicFinished(OnMusicFinished);
    device_ = Device::kOpen;
    return true;
  }

  // Halts and frees the music track. With `report` its channel's end is posted (halting runs the
  // finished hook while the owner is still known).
  void EndMusic(bool report) {
    if (music_ == nullptr) return;
    if (!report) g_musicOwner = -1;
    mix_->HaltMusic();
    g_musicOwner = -1;
    mix_->FreeMusic(music_);
    music_ = nullptr;
  }

  Device device_ = Device::kClosed;
  std::future<const MixerApi*> loading_;
  const MixerApi* mix_ = nullptr;
  Mix_Music* music_ = nullptr;
  std::array<Mix_Chunk*, kChannelCount> chunks_{};
};

}  // namespace

std::unique_ptr<Backend> MakeMixerBackend() {
  return std::make_unique<MixerBackend>();
}

}  // namespace sound
