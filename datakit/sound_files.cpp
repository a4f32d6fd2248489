/*
 * Synthesises sound effects and short tunes in code and writes them as WAV files, with the INI
 * list that names them. A maker function starts from a silent buffer of doubles, mixes noise
 * bursts and gliding tones into it and returns it; ToSamples then scales it to 16 bits and
 * EncodeKitWav adds the header. SoundFiles pairs file names with makers, while KitSoundEffects and
 * KitSoundTracks pair numbers with the same names, so a name changed in one place must change in
 * the other. WriteKitSounds drives it all and writes the list last.
 */
#include "datakit/sound_files.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>

#include "platform/files/files.hpp"
#include "platform/profile/profile.hpp"

namespace {

using Samples = std::vector<std::int16_t>;
using Wave = std::vector<double>;  // -1..1

constexpr double kRate = kKitSoundRate;

// White noise from a fixed seed, so the files are the same at every run.
struct Noise {
  std::uint32_t state;
  double Next() {
    // The unsigned product wraps modulo 2^32, which the generator relies on; a signed type would
    // overflow here.
    state = state * 1664525u + 1013904223u;
    // The top 24 bits give 0..16777215; dividing by 2^23 and taking 1 away gives a value from -1
    // to just under 1.
    return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
  }
};

// The length is cut to whole samples: 0.03 s gives 661, not 661.5.
Wave Silence(double seconds) {
  return Wave(static_cast<std::size_t>(seconds * kRate), 0.0);
}

// Noise through a one-pole low-pass (0 < smooth < 1; nearer 1 is duller), shaped by an
// exponential decay of `decay` per second.
void AddNoiseBurst(Wave& w, double at, double seconds, double smooth, double decay, double gain,
                   std::uint32_t seed) {
  Noise noise{seed};
  double low = 0;
  const std::size_t start = static_cast<std::size_t>(at * kRate);
  const std::size_t n = static_cast<std::size_t>(seconds * kRate);
  // The second test cuts a burst at the end of the wave, so callers must make the wave long enough
  // for the tail they want.
  for (std::size_t i = 0; i < n && start + i < w.size(); ++i) {
    // Heavy smoothing also makes the noise quieter: its level falls to about 0.82 of the raw noise
    // at 0.2 but to about 0.23 at 0.9, so `gain` has to be judged together with `smooth`.
    low = smooth * low + (1 - smooth) * noise.Next();
    const double t = static_cast<double>(i) / kRate;
    // The burst rises from zero over the first 2.5 ms, about 55 samples, so it doesn't begin with
    // a jump.
    const double attack = std::min(1.0, t * 400);
    w[start + i] += gain * low * attack * std::exp(-decay * t);
  }
}

// A sine tone whose frequency glides from f0 to f1, with a decay.
void AddTone(Wave& w, double at, double seconds, double f0, double f1, double decay, double gain,
             bool square = false) {
  const std::size_t start = static_cast<std::size_t>(at * kRate);
  const std::size_t n = static_cast<std::size_t>(seconds * kRate);
  double phase = 0;
  for (std::size_t i = 0; i < n && start + i < w.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = f0 + (f1 - f0) * t / seconds;
    // The phase is summed step by step because the frequency moves. Taking sin(2 pi f t) with the
    // changing f would make the pitch glide twice as far as f1.
    phase += 2 * std::numbers::pi * f / kRate;
    double v = std::sin(phase);
    if (square) v = v > 0 ? 0.6 : -0.6;
    // Ramps of 5 ms at both ends keep a tone with decay 0 from starting or stopping with a click.
    const double edge = std::min({1.0, t * 200, (seconds - t) * 200});
    w[start + i] += gain * v * edge * std::exp(-decay * t);
  }
}

Samples ToSamples(const Wave& w) {
  double peak = 0;
  for (double v : w) peak = std::max(peak, std::abs(v));
  // Layers are added without a limit, so a peak may pass 1. A peak of 1.8 gives a scale of 0.5 and
  // a top sample near 29490, inside the 16-bit range; waves that peak at 0.9 or less keep their
  // level.
  const double scale = peak > 0.9 ? 0.9 / peak : 1.0;
  Samples s;
  s.reserve(w.size());
  for (double v : w) s.push_back(static_cast<std::int16_t>(std::lround(v * scale * 32767)));
  return s;
}

Wave Click() {
  Wave w = Silence(0.03);
  AddTone(w, 0, 0.03, 2400, 1800, 160, 0.5);
  AddNoiseBurst(w, 0, 0.01, 0.2, 300, 0.3, 1);
  return w;
}

Wave RifleShot() {
  Wave w = Silence(0.35);
  AddNoiseBurst(w, 0, 0.35, 0.35, 22, 0.9, 2);
  AddTone(w, 0, 0.08, 180, 70, 30, 0.5);
  return w;
}

Wave MachineGun() {
  Wave w = Silence(0.7);
  for (int i = 0; i < 6; ++i) {
    // Each shot lasts 0.12 s but the next starts after 0.09 s, so the tails overlap. The seed
    // moves with i so that the shots differ.
    AddNoiseBurst(w, i * 0.09, 0.12, 0.3, 40, 0.8, 3u + static_cast<std::uint32_t>(i));
  }
  return w;
}

Wave Cannon() {
  Wave w = Silence(0.9);
  AddTone(w, 0, 0.5, 90, 40, 6, 0.9);
  AddNoiseBurst(w, 0, 0.9, 0.8, 6, 0.9, 4);
  return w;
}

Wave Explosion(double seconds, double smooth, std::uint32_t seed) {
  Wave w = Silence(seconds);
  // Dividing by the length makes the noise fall to e^-4, about 2 percent, at the end whatever the
  // duration: 5 per second for 0.8 s, about 2.9 for 1.4 s.
  AddNoiseBurst(w, 0, seconds, smooth, 4.0 / seconds, 1.0, seed);
  AddTone(w, 0, seconds * 0.6, 60, 30, 3, 0.6);
  return w;
}

Wave Artillery() {
  Wave w = Silence(1.4);
  AddTone(w, 0, 0.6, 1400, 500, 0, 0.15);
  AddNoiseBurst(w, 0.6, 0.8, 0.9, 4, 1.0, 6);
  AddTone(w, 0.6, 0.5, 55, 30, 4, 0.5);
  return w;
}

Wave Missile() {
  Wave w = Silence(1.0);
  AddNoiseBurst(w, 0, 0.15, 0.5, 10, 0.8, 7);
  Noise noise{8};
  double low = 0;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // This and the (1 - t) fade below fit a wave of one second: past t = 1 the fade would turn
    // negative, and past about 1.58 the smoothing would too.
    const double smooth = 0.95 - 0.6 * t;  // the whoosh brightens as it goes
    low = smooth * low + (1 - smooth) * noise.Next();
    w[i] += 0.7 * low * std::min(1.0, t * 8) * (1.0 - t);
  }
  return w;
}

Wave Engine(double f, double seconds, std::uint32_t seed) {
  Wave w = Silence(seconds);
  AddTone(w, 0, seconds, f, f * 1.05, 0, 0.35, true);
  AddTone(w, 0, seconds, f * 2, f * 2.1, 0, 0.15, true);
  AddNoiseBurst(w, 0, seconds, 0.85, 0, 0.5, seed);
  // Track clatter.
  for (double t = 0.05; t < seconds; t += 0.11) AddNoiseBurst(w, t, 0.03, 0.2, 80, 0.25, seed + 1);
  return w;
}

Wave Jet() {
  Wave w = Silence(1.6);
  Noise noise{9};
  double low = 0;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double pass = std::exp(-std::pow((t - 0.8) / 0.35, 2));
    const double smooth = 0.9 - 0.4 * pass;
    low = smooth * low + (1 - smooth) * noise.Next();
    // This assigns where the other makers add, so the tone has to be mixed in after the loop or it
    // would be overwritten.
    w[i] = low * (0.2 + 0.9 * pass);
  }
  AddTone(w, 0, 1.6, 900, 600, 0, 0.05);
  return w;
}

Wave Helicopter() {
  Wave w = Silence(1.2);
  for (double t = 0; t < 1.2; t += 0.075) AddNoiseBurst(w, t, 0.06, 0.85, 35, 0.9, 10);
  AddTone(w, 0, 1.2, 110, 110, 0, 0.15);
  return w;
}

Wave Ricochet() {
  Wave w = Silence(0.45);
  AddNoiseBurst(w, 0, 0.04, 0.2, 60, 0.6, 11);
  AddTone(w, 0.02, 0.4, 2600, 1500, 8, 0.4);
  return w;
}

Wave Flame() {
  Wave w = Silence(0.9);
  AddNoiseBurst(w, 0, 0.9, 0.55, 1.5, 0.8, 12);
  return w;
}

Wave Beeps() {
  Wave w = Silence(0.5);
  AddTone(w, 0, 0.12, 1200, 1200, 0, 0.5);
  AddTone(w, 0.25, 0.12, 1200, 1200, 0, 0.5);
  return w;
}

Wave Footsteps() {
  Wave w = Silence(1.0);
  for (int i = 0; i < 4; ++i) {
    AddNoiseBurst(w, 0.05 + i * 0.24, 0.08, 0.7, 40, 0.7, 13u + static_cast<std::uint32_t>(i));
  }
  return w;
}

// A music loop: a square-wave melody of eighth notes over a bass line with a snare.
Wave Tune(double bpm, const std::vector<int>& melody, const std::vector<int>& bass,
          bool snareOffbeat) {
  // A beat is a quarter note of 60 / bpm seconds, so an eighth is half of that: 0.268 s at 112
  // bpm, and 16 notes last about 4.3 s.
  const double beat = 30.0 / bpm;  // eighth notes
  const std::size_t beats = melody.size();
  Wave w = Silence(beat * static_cast<double>(beats));
  // Semitone 0 is 220 Hz and 12 is 440 Hz; the bass below is played an octave lower than its
  // numbers say.
  auto hz = [](int semitone) { return 220.0 * std::pow(2.0, semitone / 12.0); };
  for (std::size_t i = 0; i < beats; ++i) {
    const double at = beat * static_cast<double>(i);
    if (melody[i] > -100) AddTone(w, at, beat * 0.9, hz(melody[i]), hz(melody[i]), 2, 0.22, true);
    // The bass line repeats under the melody, eight entries covering sixteen notes twice. It must
    // not be empty, as its size is the divisor.
    const int b = bass[i % bass.size()];
    if (b > -100) AddTone(w, at, beat * 0.95, hz(b - 12), hz(b - 12), 1, 0.35);
    // With snareOffbeat the snare falls on odd eighths, otherwise on even ones.
    if ((i % 2 == 1) == snareOffbeat) {
      AddNoiseBurst(w, at, beat * 0.5, 0.3, 18, 0.25, 20u + static_cast<std::uint32_t>(i));
    }
  }
  return w;
}

// Tune treats values of -100 or less as silence, which leaves small negative numbers such as -5
// free for notes below 220 Hz.
constexpr int R = -1000;  // a rest

Wave March() {
  return Tune(112, {3, 7, 10, 15, 10, 7, 3, R, 5, 8, 12, 17, 12, 8, 5, R},
              {3, 10, 3, 10, 5, 12, 5, 12}, true);
}

Wave Anthem() {
  return Tune(84, {0, 0, 3, 7, 5, 3, 2, R, 3, 5, 7, 10, 8, 7, 5, R}, {0, 7, 0, 7, -2, 5, 3, 7},
              false);
}

Wave Patrol() {
  return Tune(132, {12, R, 12, 10, 8, R, 7, R, 8, R, 8, 7, 5, R, 3, R}, {0, R, 0, R, -4, R, -5, R},
              true);
}

struct SoundFile {
  const char* file;
  // Rendered when WriteKitSounds calls it, so building the table costs no synthesis.
  std::function<Wave()> make;
};

const std::vector<SoundFile>& SoundFiles() {
  static const std::vector<SoundFile> files = {
      {"click.wav", Click},
      {"rifle.wav", RifleShot},
      {"mgun.wav", MachineGun},
      {"cannon.wav", Cannon},
      {"explode1.wav", [] { return Explosion(0.8, 0.7, 5); }},
      {"explode2.wav", [] { return Explosion(1.4, 0.9, 14); }},
      {"artillery.wav", Artillery},
      {"missile.wav", Missile},
      {"tracks.wav", [] { return Engine(45, 1.2, 15); }},
      {"wheels.wav", [] { return Engine(70, 1.0, 16); }},
      {"jet.wav", Jet},
      {"rotor.wav", Helicopter},
      {"ricochet.wav", Ricochet},
      {"flame.wav", Flame},
      {"detect.wav", Beeps},
      {"march.wav", Footsteps},
      {"track01.wav", March},
      {"track02.wav", Anthem},
      {"track03.wav", Patrol},
  };
  return files;
}

}  // namespace

std::vector<std::uint8_t> EncodeKitWav(const std::vector<std::int16_t>& samples) {
  // The file is sized once and filled in place.
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> w(44 + static_cast<std::size_t>(dataBytes));
  std::size_t at = 0;
  // Writes the low byte first, as WAV numbers are little-endian.
  auto put = [&w, &at](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) w[at++] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  auto tag = [&w, &at](const char* t) {
    for (int i = 0; i < 4; ++i) w[at++] = static_cast<std::uint8_t>(t[i]);
  };
  tag("RIFF");
  // The RIFF size leaves out its own tag and size field: 44 header bytes less 8, plus the data.
  put(36 + dataBytes, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(kKitSoundRate, 4);
  put(kKitSoundRate * 2, 4);
  put(2, 2);
  put(16, 2);
  tag("data");
  put(dataBytes, 4);
  // The cast to 16 unsigned bits keeps the two's complement pattern, so -1 is stored as FF FF.
  for (std::int16_t s : samples) put(static_cast<std::uint16_t>(s), 2);
  return w;
}

const std::vector<KitSoundEntry>& KitSoundEffects() {
  // The numbers the battle plays most, by the kind of sound they stand for.
  static const std::vector<KitSoundEntry> entries = [] {
    std::vector<KitSoundEntry> e;
    auto add = [&e](std::initializer_list<int> numbers, const char* file) {
      for (int n : numbers) e.push_back({n, file});
    };
    add({255}, "click.wav");
    add({9, 51, 52, 53, 61, 62, 63, 64, 65, 206, 208, 209, 210, 211}, "rifle.wav");
    add({66, 28, 29}, "mgun.wav");
    add({6, 23, 73, 74, 80, 100, 101, 200, 212, 213, 221}, "cannon.wav");
    add({2}, "explode1.wav");
    add({4, 10, 24, 47, 72}, "explode2.wav");
    add({21, 71, 232}, "artillery.wav");
    add({25}, "missile.wav");
    add({31, 33}, "tracks.wav");
    add({34, 222, 38}, "wheels.wav");
    add({5, 7, 83, 84, 201, 202, 203}, "jet.wav");
    add({133}, "rotor.wav");
    add({22, 81, 82}, "ricochet.wav");
    add({8}, "flame.wav");
    add({1}, "detect.wav");
    add({17, 36}, "march.wav");
    // The groups above are ordered by sound, so the sort puts the entries in number order. Each
    // number occurs once, so ties don't arise.
    std::sort(e.begin(), e.end(),
              [](const KitSoundEntry& a, const KitSoundEntry& b) { return a.number < b.number; });
    return e;
  }();
  return entries;
}

const std::vector<KitSoundEntry>& KitSoundTracks() {
  static const std::vector<KitSoundEntry> entries = {
      {1, "track01.wav"}, {2, "track02.wav"}, {3, "track03.wav"}};
  return entries;
}

// Stops at the first WAV that fails and puts its file name before the message; files written
// earlier stay. The INI comes after the loop, so it isn't written when a sound it should name has
// failed.
bool WriteKitSounds(const std::filesystem::path& installFolder, std::string* error) {
  const std::filesystem::path folder = installFolder / "game data" / "sounds";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  for (const SoundFile& f : SoundFiles()) {
    files::WriteResult written =
        files::WriteFileAtomic(folder / f.file, EncodeKitWav(ToSamples(f.make())));
    if (!written.ok) {
      if (error != nullptr) *error = std::string(f.file) + ": " + written.error;
      return false;
    }
  }
  profile::ProfileFile ini = profile::ProfileFile::FromText("");
  char key[16];
  for (const KitSoundEntry& e : KitSoundEffects()) {
    // Pads to three digits, so effect 1 becomes "sound001"; the tracks below get two.
    std::snprintf(key, sizeof key, "sound%3.3d", e.number);
    ini.SetString("soundeffects", key, e.file);
  }
  for (const KitSoundEntry& e : KitSoundTracks()) {
    std::snprintf(key, sizeof key, "track%2.2d", e.number);
    ini.SetString("soundtracks", key, e.file);
  }
  files::WriteResult written = files::WriteFileAtomic(folder / "SOUNDS.INI", ini.ToText());
  if (!written.ok && error != nullptr) *error = written.error;
  return written.ok;
}
