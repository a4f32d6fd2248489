// Files and paths of the install folder.
//
// The data names used all over the programs are Windows-style and relative to the install folder
// (the game root): "\game data\oobs\obat007.obf", "Game Data\Graphics\ter01z4.shp". The same file
// is spelt with different letter case in different places, so every component is matched without
// regard to (ASCII) case when the exact spelling is absent. A component that does not exist yet
// keeps the spelling given, so new files are created under the name the caller chose.
//
// Names that start with "/" are taken as absolute host paths (what a file dialog returns); every
// other name, with or without a leading backslash, is relative to the folder it is resolved in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// The install folder. Defaults to the current folder at the first call.
const std::filesystem::path& GameRoot();
void SetGameRoot(const std::filesystem::path& root);

// Resolves a Windows-style name against `base`: separators become "/", empty and "." components
// are dropped, and each component is matched case-insensitively when the exact one is missing.
std::filesystem::path ResolveIn(const std::filesystem::path& base, std::string_view name);

// ResolveIn(GameRoot(), name).
std::filesystem::path Resolve(std::string_view name);

// The entries of one folder, listed once, for resolving many names in it without a scan per name.
// Each name resolves to what ResolveIn(folder, name) gives for a single component while the
// folder is unchanged: the exact spelling when present, else the first entry (in byte order)
// that matches without regard to case, else the name as given.
class FolderListing {
 public:
  explicit FolderListing(const std::filesystem::path& folder);
  std::filesystem::path Resolve(std::string_view entry) const;

 private:
  std::filesystem::path folder_;
  std::vector<std::string> entries_;  // sorted
};

// Case-insensitive ASCII comparison of two names.
bool NamesEqualNoCase(std::string_view a, std::string_view b);

// True when a regular file exists under the resolved name.
bool FileExists(const std::filesystem::path& path);

enum class ReadStatus { kOk, kMissing, kTooLarge, kError };

struct ReadResult {
  ReadStatus status = ReadStatus::kError;
  std::vector<std::uint8_t> bytes;
  std::string error;  // a readable reason when status is not kOk
  bool ok() const { return status == ReadStatus::kOk; }
};

// Reads a whole file. A file larger than `max_bytes` is refused with kTooLarge and no bytes.
ReadResult ReadWholeFile(const std::filesystem::path& path, std::size_t max_bytes);

struct WriteResult {
  bool ok = false;
  std::string error;  // a readable reason when !ok
};

// Writes a whole file atomically: the bytes go to a temporary file in the same folder, which is
// flushed to disk and then renamed over the target. On any failure the temporary file is removed,
// the previous file (if any) is left untouched and the reason is returned. Temporary files of
// the same target left by a process killed mid-write are removed first (those of a process that
// no longer runs, or older than an hour); no other file is touched.
WriteResult WriteFileAtomic(const std::filesystem::path& path, const void* data, std::size_t size);
inline WriteResult WriteFileAtomic(const std::filesystem::path& path, std::string_view text) {
  return WriteFileAtomic(path, text.data(), text.size());
}
inline WriteResult WriteFileAtomic(const std::filesystem::path& path,
                                   const std::vector<std::uint8_t>& bytes) {
  return WriteFileAtomic(path, bytes.data(), bytes.size());
}

}  // namespace files
