/*
 * Animates colours by rewriting palette entries, without redrawing a pixel. The timer calls
 * StepPaletteCycle while cycling is on; each step writes a row's base colours shifted by its
 * position, then advances the position. The timer and the cycling switch are separate, and the
 * timer moves colours only when both are on. The base palette is only read here, so stopping can
 * put the plain colours back.
 */
#include "game/shell/palette_cycling.hpp"

#include <cstdio>
#include <sstream>
#include <string>

#include "platform/files/files.hpp"
#include "platform/gfx8/palette_entries.hpp"
#include "platform/sal/sal.hpp"

std::uint8_t gBasePalette[768] = {};
std::array<CycleRow, 9> gCycleTable;

namespace {

constexpr std::uint32_t kPaletteTimerId = 1;

bool g_cycling = false;
std::int32_t g_delay = 0;
std::uint32_t g_timer = 0;
bool g_inStep = false;

// A row the step can work with: a range inside the palette whose length matches it, and a
// position inside the range.
bool RowIsSound(const CycleRow& r) {
  return r.first >= 0 && r.first <= r.last && r.last <= 255 && r.length == r.last - r.first + 1 &&
         r.position >= 0 && r.position < r.length;
}

void PaletteTimerProc(std::uint32_t) {
  if (g_cycling) StepPaletteCycle();
}

}  // namespace

void SetPaletteFromTable() {
  gfx8::SetPaletteEntries(0, 256, gBasePalette);
}

void ResetPaletteCycling() {
  gCycleTable = kBuiltInCycleRows;
  g_cycling = false;
  g_delay = 0;
  g_inStep = false;
}

void ReadCycleFile() {
  gCycleTable = kBuiltInCycleRows;
  files::ReadResult read = files::ReadWholeFile(files::Resolve("game data\\cycle.dat"), 64 * 1024);
  if (!read.ok()) return;
  std::istringstream in(std::string(read.bytes.begin(), read.bytes.end()));
  std::string line;
  // A short file, a line that is not four numbers, or a row outside the palette keeps the
  // built-in row: a broken row would write palette entries outside its range.
  for (std::size_t row = 0; row < gCycleTable.size() && std::getline(in, line); ++row) {
    int first = 0, last = 0, length = 0, position = 0;
    if (std::sscanf(line.c_str(), "%d %d %d %d", &first, &last, &length, &position) != 4) continue;
    CycleRow candidate{static_cast<std::int16_t>(first), static_cast<std::int16_t>(last),
                       static_cast<std::int16_t>(length), static_cast<std::int16_t>(position)};
    // Comparing with the narrowed values rejects numbers too big for 16 bits: 65536 would become 0
    // and could pass as a sound row.
    if (first == candidate.first && last == candidate.last && length == candidate.length &&
        position == candidate.position && RowIsSound(candidate)) {
      gCycleTable[row] = candidate;
    }
  }
}

bool StartPaletteTimer() {
  // A timer already running is kept, so a repeated start does not set a second one.
  if (g_timer == 0) g_timer = sal::SalSetTimer(kPaletteTimerId, 1000, PaletteTimerProc);
  return g_timer != 0;
}

void StopPaletteTimer() {
  if (g_timer != 0) sal::SalKillTimer(g_timer);
  g_timer = 0;
}

void StartPaletteCycling() {
  if (g_cycling) return;
  g_cycling = true;
  // StepPaletteCycle counts down before it tests for 0, so the first step after a start already
  // rotates.
  g_delay = 1;
}

void StopPaletteCycling() {
  if (!g_cycling) return;
  g_cycling = false;
  // The row positions are left alone, so a restart resumes the rotation where it stopped.
  SetPaletteFromTable();
}

bool IsPaletteCycling() {
  return g_cycling;
}

void StepPaletteCycle() {
  if (g_inStep) return;
  g_inStep = true;
  if (g_delay > 0) --g_delay;
  if (g_cycling && g_delay == 0) {
    for (CycleRow& r : gCycleTable) {
      if (!RowIsSound(r)) continue;
      for (int a = r.first; a <= r.last; ++a) {
        // Row 240 to 243 at position 1 sends colour 243 to 244, past the end, and the subtraction
        // wraps it to 240.
        int target = a + r.position;
        if (target > r.last) target -= r.length;
        gfx8::SetPaletteEntry(target, gBasePalette + 3 * a, 0);
      }
      r.position = static_cast<std::int16_t>(r.position + 1 >= r.length ? 0 : r.position + 1);
    }
  }
  g_inStep = false;
}
