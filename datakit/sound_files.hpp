// The sound list "game data/sounds/SOUNDS.INI" and the sounds it names, synthesised here as
// 16-bit mono PCM WAV files: the interface click (effect 255), gunfire, explosions and engines
// for the effect numbers the battle plays most, and three short looping music tracks (01..03).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

inline constexpr int kKitSoundRate = 22050;

// A WAV file (RIFF, "fmt " PCM mono 16-bit at kKitSoundRate, "data") of the samples.
std::vector<std::uint8_t> EncodeKitWav(const std::vector<std::int16_t>& samples);

struct KitSoundEntry {
  int number;        // effect 0..255, or track 1..9 for music
  const char* file;  // in "game data/sounds"
};
// The list's entries: effects first, then the tracks.
const std::vector<KitSoundEntry>& KitSoundEffects();
const std::vector<KitSoundEntry>& KitSoundTracks();

bool WriteKitSounds(const std::filesystem::path& installFolder, std::string* error);
