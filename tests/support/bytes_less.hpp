// An order of byte strings (pictures, file contents) for sets and maps keyed by them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace test_support {

// Shorter first, then byte by byte. The plain std::less of byte vectors compares through memcmp,
// whose length gcc 12 at -O2/-O3 wrongly takes for one past the largest object and warns about;
// comparing element by element keeps the same order without that call.
struct BytesLess {
  bool operator()(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) const {
    if (a.size() != b.size()) return a.size() < b.size();
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](std::uint8_t x, std::uint8_t y) { return x < y; });
  }
};

}  // namespace test_support
