// The game's sounds: effects and looping music tracks named in "\game data\sounds\SOUNDS.INI",
// each played on one of the 21 sound channels, and the intro picture.
#pragma once

#include <cstdint>
#include <string>

extern std::int16_t gMusicChannel;  // -1 none
extern std::int16_t gMusicTrack;
extern std::uint8_t gMusicWanted;
extern std::uint8_t gComReady;  // sound is available
// BattleSoundsLevel and VTBInterfaceClick of the configuration file.
extern std::int32_t gBattleSoundsLevel;
extern std::int32_t gInterfaceClick;

enum class ChannelState : std::uint8_t { kStopping = 0, kPlaying = 2, kFree = 3 };

void InitSoundChannels();
ChannelState GetSoundChannelState(int channel);
// Plays "game data\sounds\" + name on a free channel. False when nothing plays.
bool PlaySoundFile(const std::string& name, bool loop);
// A channel's event; one that belongs to an earlier sound of the channel (another generation) is
// ignored.
void OnSoundEvent(int channel, std::uintptr_t eventCode, std::intptr_t generation);
void StopSoundChannel(int channel);
void StopAllSounds();
int FindFreeSoundChannel();
// The volume of a sound in hundredths of a decibel: the looping track's level or 0, lowered by
// the sound-volume preference.
int SoundVolume(bool loop);
void ApplyBattleSoundVolume();
bool PlaySoundEffect(int n);
bool HasSoundEffect(int n);
void PlayClickSound();
void PlayUnitFireSound(int unit);
bool PlayMusicTrack(int n);
void PlayNextMusicTrack();
void StartMusic();
void StopMusic();
// Shows the picture full screen until Enter, ESC or Space, or for 10 seconds. 1 when shown.
int PlayCutscene(const std::string& file);
