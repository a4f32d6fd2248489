// Transfer scripts: any text loads into the grid. Saving and loading again gives the same rows
// whenever every saved line fits the reader's 126 characters (longer lines are read on in the
// next row, as the script reader always has).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sprites/transfer_script.hpp"

namespace {
bool LinesFit(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end - start + 1 > 126) return false;
    start = end + 1;
  }
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sprites::TransferScript script;
  sprites::LoadTransferScript(std::string_view(reinterpret_cast<const char*>(data), size), script);
  const std::string saved = sprites::FormatTransferScript(script);
  if (!LinesFit(saved)) return 0;
  sprites::TransferScript again;
  sprites::LoadTransferScript(saved, again);
  if (sprites::FormatTransferScript(again) != saved) std::abort();
  return 0;
}
