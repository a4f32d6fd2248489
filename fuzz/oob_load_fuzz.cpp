// Feeds arbitrary bytes to the OOB loader as a nation's file. On a share of the inputs (picked by
// a hash of the input's bytes) it then packs what loaded as a save does and loads the packed image
// again: a second pack must give the same bytes. The file loader and the savers read and write
// exactly these images.
//
// A full image is about 190 KB and every load unpacks all of it, so the target does as little
// else as it can per input: the state is reset once (a load overwrites every record it reads),
// small inputs are tiled over the image with block copies, and the round trip, which costs three
// times a load, runs on one input in eight.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/input_pick.hpp"
#include "oob/oob_file.hpp"
#include "oob/oob_tables.hpp"
#include "platform/msgbox/message_box.hpp"

namespace {

class QuietSink : public msgbox::Sink {
 public:
  msgbox::Answer Show(const msgbox::Message& m) override {
    return msgbox::DefaultAnswer(m.buttons);
  }
};

// Small inputs are repeated over a whole image so the unpacking sees them in every column; the
// image is shifted by one byte a copy so a column's entries do not all start on the same byte.
// The loop is the harness's own and is left out of the coverage feedback.
__attribute__((no_sanitize("coverage"))) void Tile(const std::uint8_t* data, std::size_t size,
                                                   std::vector<std::uint8_t>& image) {
  image.resize(oob_layout::kFileSize);
  std::size_t at = 0;
  std::size_t shift = 0;
  while (at < image.size()) {
    std::size_t from = shift % size;
    std::size_t n = std::min(size - from, image.size() - at);
    std::memcpy(image.data() + at, data + from, n);
    at += n;
    ++shift;
  }
}

void CopyPacked(std::vector<std::uint8_t>& out) {
  out.assign(gOobFileBuffer.begin(), gOobFileBuffer.begin() + gOobBytesRead);
}

// Packs the loaded records, loads the packed image and packs it again: both packs must agree.
void CheckRoundTrip() {
  for (int k = 1; k <= oob_layout::kMaxUnit; k += 97) IsUnitInAnyFormation(k);
  if (!PackOobImage()) std::abort();
  static std::vector<std::uint8_t> saved, again;
  CopyPacked(saved);
  if (LoadOobImage(saved.data(), saved.size()) != kOobLoadOk || !PackOobImage()) std::abort();
  CopyPacked(again);
  if (again != saved) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QuietSink sink;
  static const bool reset = [] {
    msgbox::SetSink(&sink);
    ResetOobState();
    gLoadedNation = 7;
    gOobFileName = NationOobFileName(7);
    return true;
  }();
  (void)reset;
  // The buffer lives for the whole run: a fresh 200 KB allocation per input costs more than the
  // load itself.
  static std::vector<std::uint8_t> bytes;
  const std::uint8_t* image = data;
  std::size_t imageSize = size;
  if (size > 0 && size < 4096) {
    Tile(data, size, bytes);
    image = bytes.data();
    imageSize = bytes.size();
  }
  if (LoadOobImage(image, imageSize) != kOobLoadOk) return 0;
  if (PickedOneIn(data, size, 8)) CheckRoundTrip();
  return 0;
}
