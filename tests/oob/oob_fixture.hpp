// Sample OOB images for the tests, and a test base that points the editor state at a fresh folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "oob/oob_file.hpp"
#include "platform/msgbox/message_box.hpp"
#include "tests/support/temp_dir.hpp"

namespace oob_fixture {

// A complete image (191,080 bytes) in which every column holds varied bytes, entry 0 and the
// columns no program reads included. It is shaped so that loading and saving it unedited gives the
// same bytes back: names are trimmed and NUL-padded, dates lie in the ranges the writer clamps to,
// the classes whose size the writer forces to 0 have size 0, and empty slots carry no nation.
// Unit 1, weapon 1 and formation 1 have 15-character names without a terminator.
std::vector<std::uint8_t> MakeSampleImage(std::uint16_t nation, std::uint32_t seed);

// Writes `image` as the nation's file ("obat007.obf") in `folder`.
void WriteNationFile(const std::filesystem::path& folder, int nation,
                     const std::vector<std::uint8_t>& image);

// Reads a little-endian 16-bit value.
std::uint16_t Word(const std::vector<std::uint8_t>& image, std::size_t at);

// Each test starts with a reset editor state whose folder is a fresh temporary folder, and with
// message boxes recorded instead of shown.
class OobTest : public ::testing::Test {
 protected:
  OobTest();
  ~OobTest() override;

  // Writes a sample image for the nation and loads it; returns the image.
  std::vector<std::uint8_t> LoadSample(std::uint16_t nation, std::uint32_t seed = 1);

  std::filesystem::path NationPath(int nation) const;

  test_support::TempDir dir_;
  msgbox::RecordingSink messages_;
  msgbox::ScopedSink scoped_sink_{&messages_};
};

}  // namespace oob_fixture
