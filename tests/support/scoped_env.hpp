// Removes environment variables for the length of a test and puts them back after.
#pragma once

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

class ScopedUnsetEnv {
 public:
  explicit ScopedUnsetEnv(std::vector<std::string> names) : names_(std::move(names)) {
    for (const std::string& n : names_) {
      const char* v = std::getenv(n.c_str());
      // The bool tells a variable that was unset from one set to an empty string. The value is
      // copied before unsetenv, which may invalidate the pointer from getenv. A name given twice
      // is saved as unset the second time, so its first entry restores it.
      saved_.emplace_back(v != nullptr, v != nullptr ? v : "");
      unsetenv(n.c_str());
    }
  }
  ~ScopedUnsetEnv() {
    for (std::size_t i = 0; i < names_.size(); ++i) {
      if (saved_[i].first) setenv(names_[i].c_str(), saved_[i].second.c_str(), 1);
    }
  }
  ScopedUnsetEnv(const ScopedUnsetEnv&) = delete;
  ScopedUnsetEnv& operator=(const ScopedUnsetEnv&) = delete;

 private:
  std::vector<std::string> names_;
  std::vector<std::pair<bool, std::string>> saved_;
};

}  // namespace test_support
