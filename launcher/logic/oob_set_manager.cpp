/*
 * Copies a listed set of files by name from a source folder into a target folder. SelectFiles
 * takes the listing and CopyFiles works through it, so a method that changes the source must list
 * again before anything is copied. The constructor sets folders but lists nothing; Show,
 * PickFolder and RestoreDefaults fill the list, and Install copies whatever it then holds.
 */
#include "launcher/logic/oob_set_manager.hpp"

#include <algorithm>
#include <system_error>

#include "platform/files/files.hpp"
#include "platform/msgbox/message_box.hpp"

namespace fs = std::filesystem;

namespace {

bool MatchesOobPattern(const std::string& name) {
  // Four characters of prefix plus four of suffix: "obat.obf" just passes, and the subtraction
  // below cannot wrap on a shorter name.
  if (name.size() < 8) return false;
  return files::NamesEqualNoCase(std::string_view(name).substr(0, 4), "obat") &&
         files::NamesEqualNoCase(std::string_view(name).substr(name.size() - 4), ".obf");
}

// Copies one file through a temporary file, so a failed copy leaves the old target whole.
bool CopyOne(const fs::path& from, const fs::path& to) {
  files::ReadResult read = files::ReadWholeFile(from, 64u << 20);
  if (!read.ok()) return false;
  return files::WriteFileAtomic(to, read.bytes).ok;
}

}  // namespace

std::vector<std::string> ListOobSet(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return names;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    // An error part-way ends the scan but keeps the names found so far.
    if (ec) break;
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    std::error_code type_ec;
    // With an error code the test does not throw; an entry whose type cannot be read is skipped.
    if (!it->is_regular_file(type_ec)) continue;
    if (MatchesOobPattern(name)) names.push_back(name);
  }
  // Directory order is unspecified, so sorting makes the list and the copying order repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

OobSetManager::OobSetManager(fs::path installFolder) : install_(std::move(installFolder)) {
  default_ = files::ResolveIn(install_, "game data\\oobs\\default oobs");
  target_ = files::ResolveIn(install_, "game data\\oobs");
  source_ = default_;
}

fs::path OobSetManager::customFolder() const {
  return files::ResolveIn(install_, "game data\\oobs\\custom oobs");
}

void OobSetManager::Show() {
  source_ = default_;
  target_ = files::ResolveIn(install_, "game data\\oobs");
  SelectFiles();
  installEnabled_ = false;
}

void OobSetManager::SelectFiles() {
  files_ = ListOobSet(source_);
  sourceLine_ = "Source Dir: " + source_.string();
}

void OobSetManager::PickFolder(const fs::path& pickedFile) {
  // Only the folder counts; the picked file itself need not match the pattern.
  source_ = pickedFile.parent_path();
  SelectFiles();
  installEnabled_ = true;
}

bool OobSetManager::Install() {
  if (msgbox::Show(msgbox::Kind::kConfirmation, "Install", "Install these Custom OOBs?",
                   msgbox::Buttons::kYesNo) != msgbox::Answer::kYes) {
    return false;
  }
  CopyFiles();
  return true;
}

bool OobSetManager::RestoreDefaults() {
  if (msgbox::Show(msgbox::Kind::kConfirmation, "Restore", "Restore the default OOB set?",
                   msgbox::Buttons::kYesNo) != msgbox::Answer::kYes) {
    return false;
  }
  installEnabled_ = false;
  // The source must be reset before listing, and the list rebuilt before copying, or names from a
  // custom set would be looked up in the default folder.
  source_ = default_;
  target_ = files::ResolveIn(install_, "game data\\oobs");
  SelectFiles();
  CopyFiles();
  return true;
}

int OobSetManager::CopyFiles() {
  int copied = 0;
  for (const std::string& name : files_) {
    sourceLine_ = "Copying File : " + name;
    fs::path from = source_ / name;
    // A failure does not stop the loop: with 10 names and one failing, the other 9 are still
    // copied and the final count says 9.
    if (CopyOne(from, files::ResolveIn(target_, name))) {
      ++copied;
    } else {
      msgbox::Show(msgbox::Kind::kError, "ERROR!", "Error copying " + from.string());
    }
    if (onProgress) onProgress(sourceLine_);
  }
  msgbox::Show(msgbox::Kind::kInformation, "Files Copied",
               std::to_string(copied) + " Files copied to " + target_.string());
  return copied;
}
