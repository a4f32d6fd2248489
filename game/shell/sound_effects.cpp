/*
 * Turns effect and track numbers into file names through an INI list, plays the files on a fixed
 * table of channels and keeps music running from track to track. Both number paths meet in
 * PlaySoundFile, which claims the lowest free channel. A completion event comes back through
 * OnSoundEvent, which frees the channel and, if it carried the music, starts the next track.
 * InitSoundChannels must run first, because it marks the channels free and registers that handler.
 * No sound starts while gComReady is 0.
 */
#include "game/shell/sound_effects.hpp"

#include <array>
#include <cstdio>

#include "game/data/globals.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/unit_classes.hpp"
#include "game/shell/window_proc.hpp"
#include "platform/files/files.hpp"
#include "platform/profile/profile.hpp"
#include "platform/sound/sound.hpp"

std::int16_t gMusicChannel = -1;
std::int16_t gMusicTrack = 1;
std::uint8_t gMusicWanted = 0;
std::uint8_t gComReady = 0;
std::int32_t gBattleSoundsLevel = -600;
std::int32_t gInterfaceClick = 1;

namespace {

// Zero-initialised entries read as kStopping, so FindFreeSoundChannel finds nothing until
// InitSoundChannels has filled the table.
std::array<ChannelState, sound::kChannelCount> g_channels;
constexpr const char* kSoundList = "\\game data\\sounds\\SOUNDS.INI";
constexpr const char* kNoneFound = "NONEFOUND";

std::string SoundListValue(const char* section, const std::string& key) {
  return profile::GetProfileString(files::Resolve(kSoundList), section, key, kNoneFound);
}

bool ValidChannel(int channel) {
  return channel >= 0 && channel < sound::kChannelCount;
}

}  // namespace

void InitSoundChannels() {
  g_channels.fill(ChannelState::kFree);
  SetSoundEventHandler(OnSoundEvent);
}

ChannelState GetSoundChannelState(int channel) {
  return ValidChannel(channel) ? g_channels[static_cast<std::size_t>(channel)]
                               : ChannelState::kFree;
}

int FindFreeSoundChannel() {
  for (int c = 0; c < sound::kChannelCount; ++c) {
    if (g_channels[static_cast<std::size_t>(c)] == ChannelState::kFree) return c;
  }
  return -1;
}

int SoundVolume(bool loop) {
  int volume = loop ? gBattleSoundsLevel : 0;
  const int level = gPref[pref::kSoundVolume];
  // Each step below 4 takes off 450, and a negative level counts as 0: a loop at -600 with level 2
  // gives -600 - 900 = -1500.
  if (level < 4) volume -= (4 - (level < 0 ? 0 : level)) * 450;
  return volume;
}

bool PlaySoundFile(const std::string& name, bool loop) {
  if (gComReady == 0) return false;
  // Cleared ahead of the remaining checks, so a music start that fails from here on leaves -1 and
  // StartMusic can try again.
  if (loop) gMusicChannel = -1;
  const int channel = FindFreeSoundChannel();
  if (channel < 0) return false;
  const std::filesystem::path path = files::Resolve("game data\\sounds\\" + name);
  if (!files::FileExists(path)) return false;
  // A music track plays once: its end starts the next track (OnSoundEvent).
  const bool played = loop ? sound::PlayMusic(channel, path, SoundVolume(true))
                           : sound::Play(channel, path, false, SoundVolume(false));
  if (!played) return false;
  if (loop) gMusicChannel = static_cast<std::int16_t>(channel);
  g_channels[static_cast<std::size_t>(channel)] = ChannelState::kPlaying;
  return true;
}

void StopSoundChannel(int channel) {
  if (!ValidChannel(channel)) return;
  // While Stop runs the channel is not kPlaying, so OnSoundEvent drops an event that arrives
  // meanwhile and no next track starts.
  g_channels[static_cast<std::size_t>(channel)] = ChannelState::kStopping;
  sound::Stop(channel);
  g_channels[static_cast<std::size_t>(channel)] = ChannelState::kFree;
}

void StopAllSounds() {
  for (int c = 0; c < sound::kChannelCount; ++c) StopSoundChannel(c);
}

void OnSoundEvent(int channel, std::uintptr_t eventCode, std::intptr_t generation) {
  if (!ValidChannel(channel) ||
      g_channels[static_cast<std::size_t>(channel)] != ChannelState::kPlaying) {
    return;
  }
  if (static_cast<std::uint32_t>(generation) != sound::ChannelGeneration(channel)) return;
  if (eventCode == sound::kEventComplete) {
    StopSoundChannel(channel);
    // The channel is already free here, so the next track can take it again; StopSoundChannel
    // leaves gMusicChannel alone, which keeps this comparison valid.
    if (channel == gMusicChannel) PlayNextMusicTrack();
  } else if (eventCode == sound::kEventAborted) {
    StopSoundChannel(channel);
  }
}

void ApplyBattleSoundVolume() {
  if (gMusicChannel >= 0 && GetSoundChannelState(gMusicChannel) == ChannelState::kPlaying) {
    sound::SetVolume(gMusicChannel, SoundVolume(true));
  }
}

bool PlaySoundEffect(int n) {
  if (gPref[pref::kSound] == 0 || n >= 256 || n < 0) return false;
  char key[16];
  std::snprintf(key, sizeof key, "sound%03d", n);
  const std::string value = SoundListValue("soundeffects", key);
  if (value == kNoneFound) return false;
  return PlaySoundFile(value, false);
}

bool HasSoundEffect(int n) {
  if (n < 0 || n >= 256) return false;
  char key[16];
  std::snprintf(key, sizeof key, "sound%03d", n);
  return SoundListValue("soundeffects", key) != kNoneFound;
}

void PlayClickSound() {
  if (gPref[pref::kSound] == 1 && gInterfaceClick != 0) PlaySoundEffect(255);
}

void PlayUnitFireSound(int unit) {
  if (unit < 0 || unit >= kMaxUnits) return;
  const UnitRec* u = &gUnit[unit];
  // A carried unit sounds like its carrier; only one level of carrying is followed.
  if (u->CarriedBy >= 0 && u->CarriedBy < kMaxUnits) u = &gUnit[u->CarriedBy];
  // The unit's own sound comes first; if it cannot be played, the choice falls through to class,
  // then movement class.
  if (u->UnitSound != 0 && PlaySoundEffect(u->UnitSound)) return;
  const int unitClass = u->UnitClass;
  if (unitClass == 3 || unitClass == 150) {
    PlaySoundEffect(17);
    return;
  }
  for (int c : {44, 62, 214, 215, 223, 253}) {
    if (unitClass == c) {
      PlaySoundEffect(u->Speed < 9 ? 7 : 84);
      return;
    }
  }
  int effect;
  switch (u->MoveClass) {
    case 0:
      effect = 36;
      break;
    case 5:
      effect = 38;
      break;
    case 3:
      effect = u->UnitSize < 4 ? 31 : 33;
      break;
    case 7:
      if (unitClass == 47) {
        effect = 83;
      } else if (unitClass == 50 || unitClass == 60) {
        effect = 203;
      } else if (IsHelicopterClass(unitClass) != 0) {
        effect = 133;
      } else {
        // Speed 80 picks 202, speed 79 picks 203.
        effect = u->Speed > 79 ? 202 : 203;
      }
      break;
    default:
      effect = u->Speed == 6 ? 222 : 34;
      break;
  }
  PlaySoundEffect(effect);
}

bool PlayMusicTrack(int n) {
  if (gPref[pref::kMusic] == 0 || n >= 10 || n < 0) return false;
  char key[16];
  std::snprintf(key, sizeof key, "track%02d", n);
  const std::string value = SoundListValue("soundtracks", key);
  if (value == kNoneFound || value.empty()) return false;
  return PlaySoundFile(value, true);
}

void PlayNextMusicTrack() {
  if (gPref[pref::kMusic] == 0) {
    StopMusic();
    return;
  }
  // From track 9 this gives 10, which PlayMusicTrack refuses, and the loop then wraps to 1. Twelve
  // tries cover the whole cycle of ten, so missing tracks are skipped and an empty list still ends
  // the loop.
  int next = (gMusicTrack >= 1 && gMusicTrack <= 9) ? gMusicTrack + 1 : 1;
  for (int tries = 0; tries <= 11; ++tries) {
    gMusicTrack = static_cast<std::int16_t>(next);
    if (PlayMusicTrack(next)) return;
    next = next >= 10 ? 1 : next + 1;
  }
}

void StartMusic() {
  if (gPref[pref::kMusic] == 0 || gMusicWanted == 0) {
    StopMusic();
    return;
  }
  if (gMusicChannel < 0) {
    // Zero makes PlayNextMusicTrack begin at track 1.
    gMusicTrack = 0;
    PlayNextMusicTrack();
  }
}

void StopMusic() {
  if (gMusicChannel < 0) return;
  StopSoundChannel(gMusicChannel);
  gMusicChannel = -1;
}
