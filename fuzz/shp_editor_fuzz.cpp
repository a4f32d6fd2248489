// Feeds arbitrary bytes to the sprite editor as the loaded SHP file and runs its operations that
// walk the file's index: loading, showing images, the collage, the header fix, and the replace and
// append edits (written as "Bignew.shp" in a separate folder).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/input_file.hpp"
#include "platform/files/files.hpp"
#include "platform/msgbox/message_box.hpp"
#include "sprites/collage.hpp"
#include "sprites/editor_state.hpp"
#include "sprites/header_fix.hpp"
#include "sprites/shp_editor.hpp"

namespace {

class QuietSink : public msgbox::Sink {
 public:
  msgbox::Answer Show(const msgbox::Message& m) override {
    return msgbox::DefaultAnswer(m.buttons);
  }
};

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    auto dir =
        std::filesystem::temp_directory_path() / ("shp_editor_fuzz." + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "program");
    std::filesystem::create_directories(dir / "shp");
    // A one-row record to replace and append: header, then row code 3 with one pixel, then 0.
    const std::vector<std::uint8_t> record = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                              0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 7, 0};
    files::WriteFileAtomic(dir / "program" / sprites::kNewRecordName, record);
    return dir;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QuietSink sink;
  msgbox::SetSink(&sink);
  const std::filesystem::path path = Folder() / "shp" / "input.shp";
  if (!WriteInputFile(path, data, size)) return 0;
  sprites::ResetEditorState();
  sprites::gProgramFolder = Folder() / "program";
  if (sprites::LoadShpFile(path.string()) != sprites::ShpLoadResult::kLoaded) return 0;
  if (sprites::gImageCount < 0 || sprites::gImageCount > sprites::kMaxShpImages) std::abort();
  const int shown = sprites::gImageCount < 12 ? sprites::gImageCount : 12;
  for (int k = 0; k <= shown + 1; ++k) sprites::ShowShpImage(k, (k & 1) != 0);
  int painted = 0;
  sprites::DrawCollage(1, false, [&painted](const sprites::CollageSlot&) {
    if (++painted > 64) sprites::gCancel = true;
  });
  sprites::ReplaceImageInShpFile(1, (size & 1) != 0);
  sprites::ReplaceImageInShpFile(sprites::gImageCount, (size & 2) != 0);
  sprites::AppendImageToShpFile();
  sprites::VtFixFields fields;
  if (sprites::VtFixShow(1, false, fields)) {
    sprites::VtFixMoveX(fields, true);
    sprites::VtFixMoveY(fields, false);
    sprites::VtFixWrite(1, fields);
  }
  return 0;
}
