// The OOB set manager: copies a whole set of OOB files over the game's own, either the shipped
// default set or a custom set the user picks. It copies files only and never reads them.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The names of the OOB files ("obat*.obf", in any letter case) directly in `folder`, sorted.
// Hidden files and folders are left out; a missing folder gives an empty list.
std::vector<std::string> ListOobSet(const std::filesystem::path& folder);

class OobSetManager {
 public:
  explicit OobSetManager(std::filesystem::path installFolder);

  // Showing: the default set is the source, the game's folder the target, "Install" disabled.
  void Show();

  // The user picked a file of a custom set: its folder becomes the source and "Install" is enabled.
  void PickFolder(const std::filesystem::path& pickedFile);

  // "Install": asks "Install these Custom OOBs?" and copies on Yes. Returns true when it copied
  // (the manager then closes).
  bool Install();

  // "Restore Default OOBS": asks "Restore the default OOB set?" and on Yes copies the default set.
  // Returns true when it copied (the manager then closes).
  bool RestoreDefaults();

  // Copies every listed file from the source to the target, reporting each failure, then the count.
  // Returns the number of files copied.
  int CopyFiles();

  const std::filesystem::path& sourceFolder() const { return source_; }
  const std::filesystem::path& targetFolder() const { return target_; }
  const std::filesystem::path& defaultFolder() const { return default_; }
  std::filesystem::path customFolder() const;
  const std::vector<std::string>& files() const { return files_; }
  const std::string& sourceLine() const { return sourceLine_; }
  bool installEnabled() const { return installEnabled_; }

  // Called after each file with the source line's new text, so a window can repaint.
  std::function<void(const std::string&)> onProgress;

 private:
  void SelectFiles();

  std::filesystem::path install_;
  std::filesystem::path default_;
  std::filesystem::path source_;
  std::filesystem::path target_;
  std::vector<std::string> files_;
  std::string sourceLine_;
  bool installEnabled_ = false;
};
