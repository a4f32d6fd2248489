// The SDL2_mixer back end: one mixer channel per game channel; each sound is decoded whole when
// it starts and freed when its channel is stopped. A music track is streamed from its file by the
// mixer's one music player, played once, and reports its end on the game channel that started it.
#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <atomic>

#include "platform/sal/sal.hpp"
#include "platform/sound/sound.hpp"

namespace sound {
namespace {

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

  bool Open() override {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    Mix_AllocateChannels(kChannelCount);
    Mix_ChannelFinished(OnChannelFinished);
    Mix_HookMusicFinished(OnMusicFinished);
    open_ = true;
    return true;
  }

  void Close() override {
    if (!open_) return;
    Mix_ChannelFinished(nullptr);
    for (int c = 0; c < kChannelCount; ++c) Stop(c);
    Mix_HookMusicFinished(nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
  }

  bool Play(int channel, const std::filesystem::path& file, bool loop, int volume) override {
    Stop(channel);
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (chunk == nullptr) return false;
    chunks_[static_cast<std::size_t>(channel)] = chunk;
    Mix_Volume(channel, GainOf(volume));
    NextGeneration(channel);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
      Stop(channel);
      return false;
    }
    return true;
  }

  bool PlayMusic(int channel, const std::filesystem::path& file, int volume) override {
    Stop(channel);
    EndMusic(true);  // one track at a time: the last one's channel hears that it ended
    Mix_Music* music = Mix_LoadMUS(file.c_str());
    if (music == nullptr) return false;
    music_ = music;
    NextGeneration(channel);
    g_musicOwner = channel;
    Mix_VolumeMusic(GainOf(volume));
    if (Mix_PlayMusic(music, 1) != 0) {
      EndMusic(false);
      return false;
    }
    return true;
  }

  void SetVolume(int channel, int volume) override {
    if (channel == g_musicOwner.load()) {
      Mix_VolumeMusic(GainOf(volume));
    } else {
      Mix_Volume(channel, GainOf(volume));
    }
  }

  void Stop(int channel) override {
    if (channel == g_musicOwner.load()) EndMusic(false);
    Mix_Chunk*& chunk = chunks_[static_cast<std::size_t>(channel)];
    if (chunk == nullptr) return;
    // Halting also runs the finished callback. Its completion carries this sound's generation, so
    // it can never end a sound started on the channel afterwards.
    Mix_HaltChannel(channel);
    Mix_FreeChunk(chunk);
    chunk = nullptr;
  }

 private:
  // Halts and frees the music track. With `report` its channel's end is posted (halting runs the
  // finished hook while the owner is still known).
  void EndMusic(bool report) {
    if (music_ == nullptr) return;
    if (!report) g_musicOwner = -1;
    Mix_HaltMusic();
    g_musicOwner = -1;
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }

  bool open_ = false;
  Mix_Music* music_ = nullptr;
  std::array<Mix_Chunk*, kChannelCount> chunks_{};
};

}  // namespace

std::unique_ptr<Backend> MakeMixerBackend() {
  return std::make_unique<MixerBackend>();
}

}  // namespace sound
