// Starting the sibling programs of the install folder, and opening documents, folders and web
// pages with the desktop's handler.
//
// A start reports whether the program really began to run: a missing file, one that is not
// executable, or an exec that fails comes back as an error the caller shows. Started programs are
// detached (they outlive the caller and leave no zombie behind).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

struct StartResult {
  bool ok = false;
  std::string error;  // a readable reason when !ok
};

// The program file to run for a Windows-style program name: the name as given when it exists,
// otherwise the same name without its ".exe" extension (our programs have none).
std::filesystem::path ProgramFile(const std::filesystem::path& program);

// Starts `program` with no arguments. An empty `working_folder` keeps the caller's current folder.
StartResult StartProgram(const std::filesystem::path& program,
                         const std::filesystem::path& working_folder = {});

// Opens a document (a manual page), a folder, or a web address with the desktop's handler.
StartResult OpenDocument(const std::filesystem::path& path);
StartResult OpenFolder(const std::filesystem::path& path);
StartResult OpenUrl(std::string_view url);

// The seam every start goes through. Tests install one that records the calls.
class Starter {
 public:
  virtual ~Starter() = default;
  // argv[0] is the file to run (a full path).
  virtual StartResult Start(const std::vector<std::string>& argv,
                            const std::filesystem::path& working_folder) = 0;
};

// Installs a starter (nullptr restores the real one); returns the previous one.
Starter* SetStarter(Starter* starter);

// The real starter: a detached child process.
StartResult SpawnDetached(const std::vector<std::string>& argv,
                          const std::filesystem::path& working_folder);

}  // namespace shell
