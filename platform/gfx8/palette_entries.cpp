/*
 * Holds the process's single palette and change hook in one function-local static, which the
 * setters, the getter and the reset all share.
 */
#include "platform/gfx8/palette_entries.hpp"

#include <algorithm>

namespace gfx8 {

namespace {

struct PaletteState {
  Palette palette{};
  PaletteHook hook;
};

PaletteState& State() {
  static PaletteState state;
  return state;
}

}  // namespace

void SetPaletteEntry(int index, const std::uint8_t* rgb, int /*flags*/) {
  SetPaletteEntries(index, 1, rgb);
}

void SetPaletteEntries(int first, int count, const std::uint8_t* rgb) {
  if (!rgb || first < 0 || first > 255 || count < 1) return;
  // With first 250 and count 10, six entries are written and the hook hears 250 and 6.
  const int n = std::min(count, 256 - first);
  PaletteState& s = State();
  for (int i = 0; i < n; ++i) {
    const std::uint8_t* c = rgb + 3 * i;
    s.palette[static_cast<std::size_t>(first + i)] = Rgb{c[0], c[1], c[2]};
  }
  // Called after the loop, so a hook that reads CurrentPalette sees the new colours.
  if (s.hook) s.hook(first, n);
}

const Palette& CurrentPalette() {
  return State().palette;
}

void SetPaletteHook(PaletteHook hook) {
  State().hook = std::move(hook);
}

void ResetPalette() {
  State().palette.fill(Rgb{});
  State().hook = nullptr;
}

}  // namespace gfx8
