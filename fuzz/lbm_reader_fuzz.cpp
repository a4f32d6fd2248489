// LBM pictures: the whole reader, the palette reader and the draw into a pane that the picture
// overhangs, all on the same bytes.
#include <cstddef>
#include <cstdint>

#include "platform/gfx8/buffers.hpp"
#include "platform/gfx8/lbm.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const gfx8::BufferHandle buffer = gfx8::CreateBuffer(64, 48);
  static gfx8::PaneRec pane{buffer, 40, -8, 120, 30};
  const gfx8::LbmBytes bytes(data, size);
  const gfx8::LbmReadResult r = gfx8::ReadLbm(bytes);
  if (r.ok() &&
      r.picture.pixels.size() != static_cast<std::size_t>(r.picture.width) * r.picture.height) {
    __builtin_trap();
  }
  std::uint8_t rgb[768];
  gfx8::GetLbmPalette(bytes, rgb);
  gfx8::DrawLbmPicture(&pane, bytes);
  return 0;
}
