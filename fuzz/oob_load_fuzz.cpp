// Feeds arbitrary bytes to the OOB loader as a nation's file, then saves and reloads what loaded.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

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

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    auto dir = std::filesystem::temp_directory_path() / ("oob_fuzz." + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QuietSink sink;
  msgbox::SetSink(&sink);
  // Small inputs are spread over a whole image so the unpacking sees them in every column.
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (size > 0 && size < 4096) {
    std::string image(oob_layout::kFileSize, '\0');
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = bytes[(i * 7919) % size];
    bytes = image;
  }
  {
    std::ofstream out(Folder() / "obat007.obf", std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  ResetOobState();
  gOobFolder = Folder().string();
  gLoadedNation = 7;
  if (LoadNationOob(7) == kOobLoadOk) {
    for (int k = 1; k <= oob_layout::kMaxUnit; k += 97) IsUnitInAnyFormation(k);
    if (SaveNationOob(7, gOobFolder) == kOobSaveOk) LoadNationOob(7);
  }
  return 0;
}
