// Feeds arbitrary bytes to the OOB loader as a nation's file, then packs what loaded as a save
// does and loads the packed image again: a second pack must give the same bytes. The file loader
// and the savers read and write exactly these images.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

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

// The buffers live for the whole run: a fresh 200 KB allocation per input costs more than the
// load itself.
std::vector<std::uint8_t>& Image() {
  static std::vector<std::uint8_t> image;
  return image;
}

// Small inputs are spread over a whole image so the unpacking sees them in every column. The
// loop is the harness's own: it is left out of the coverage feedback.
__attribute__((no_sanitize("coverage"))) void Spread(const std::uint8_t* data, std::size_t size,
                                                     std::vector<std::uint8_t>& image) {
  image.resize(oob_layout::kFileSize);
  std::size_t at = 0;
  for (std::uint8_t& byte : image) {
    byte = data[at];
    at += 7919 % size;
    if (at >= size) at -= size;
  }
}

void CopyPacked(std::vector<std::uint8_t>& out) {
  out.assign(gOobFileBuffer.begin(), gOobFileBuffer.begin() + gOobBytesRead);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QuietSink sink;
  msgbox::SetSink(&sink);
  std::vector<std::uint8_t>& bytes = Image();
  if (size > 0 && size < 4096) {
    Spread(data, size, bytes);
  } else {
    bytes.assign(data, data + size);
  }
  ResetOobState();
  gLoadedNation = 7;
  gOobFileName = NationOobFileName(7);
  if (LoadOobImage(bytes.data(), bytes.size()) != kOobLoadOk) return 0;
  for (int k = 1; k <= oob_layout::kMaxUnit; k += 97) IsUnitInAnyFormation(k);
  if (!PackOobImage()) std::abort();
  static std::vector<std::uint8_t> saved, again;
  CopyPacked(saved);
  if (LoadOobImage(saved.data(), saved.size()) != kOobLoadOk || !PackOobImage()) std::abort();
  CopyPacked(again);
  if (again != saved) std::abort();
  return 0;
}
