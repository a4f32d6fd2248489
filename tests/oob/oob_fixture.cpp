/*
 * Builds a random but repeatable order-of-battle image, writes it under a nation's file name and
 * loads it into the editor's global state. A generator seeded by the caller first fills the whole
 * buffer, then names, dates and dependent columns are overwritten in place. The draws share one
 * generator, so adding, dropping or reordering one changes the bytes that follow for the same
 * seed. The test base resets the global state before and after a test.
 */
#include "tests/oob/oob_fixture.hpp"

#include <algorithm>
#include <random>
#include <string>

namespace oob_fixture {
namespace L = oob_layout;

namespace {

// Clears the whole field before copying, so a short name ends in zero bytes. A name longer than
// kNameSize would spill into the next entry.
void PutName(std::vector<std::uint8_t>& image, std::size_t at, const std::string& name) {
  std::fill_n(image.begin() + static_cast<std::ptrdiff_t>(at), L::kNameSize, 0);
  std::copy(name.begin(), name.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
}

std::string SampleName(char prefix, int slot, std::mt19937& rng) {
  std::string name(1, prefix);
  name += std::to_string(slot);
  // With a 15-byte field, "U999" gets 0 to 11 extra letters, so its final length runs from 4 to
  // 15.
  std::size_t length = name.size() + rng() % (L::kNameSize - name.size() + 1);
  while (name.size() < length) name.push_back(static_cast<char>('a' + rng() % 26));
  return name;
}

std::uint8_t InRange(std::mt19937& rng, int low, int high) {
  // Both ends are included, and high must not lie below low: 1 to 12 gives rng() % 12 + 1.
  return static_cast<std::uint8_t>(low +
                                   static_cast<int>(rng() % static_cast<unsigned>(high - low + 1)));
}

bool Sizeless(std::uint8_t unit_class) {
  return unit_class == 10 || unit_class == 31 || unit_class == 155 || unit_class == 156 ||
         unit_class == 210 || unit_class == 211;
}

}  // namespace

std::vector<std::uint8_t> MakeSampleImage(std::uint16_t nation, std::uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<std::uint8_t> image(L::kFileSize);
  for (auto& b : image) b = static_cast<std::uint8_t>(rng());

  std::string title = "Sample order of battle " + std::to_string(nation);
  std::fill_n(image.begin(), L::kTitleSize, 0);
  std::copy(title.begin(), title.end(), image.begin());

  for (int k = 0; k <= L::kMaxWeapon; ++k) {
    bool used = k >= 1 && (k == 1 || rng() % 4 != 0);
    std::string name = k == 1 ? "ABCDEFGHIJKLMNO" : (used ? SampleName('W', k, rng) : "");
    PutName(image, L::Entry(L::kWeaponName, k, L::kNameSize), name);
  }

  for (int k = 0; k <= L::kMaxUnit; ++k) {
    bool used = k >= 1 && (k == 1 || rng() % 3 != 0);
    std::string name = k == 1 ? "Fifteen chars!!" : (used ? SampleName('U', k, rng) : "");
    PutName(image, L::Entry(L::kUnitName, k, L::kNameSize), name);
    if (k == 0) continue;
    image[L::Entry(L::kUnitFirstYear, k)] = InRange(rng, 1, 125);
    image[L::Entry(L::kUnitLastYear, k)] = InRange(rng, 1, 125);
    image[L::Entry(L::kUnitFirstMonth, k)] = InRange(rng, 1, 12);
    image[L::Entry(L::kUnitLastMonth, k)] = InRange(rng, 1, 12);
    if (!used) image[L::Entry(L::kUnitNation, k)] = 0;
    // Can hold only when nation is 0, because the line above has just cleared an unused slot's
    // nation.
    if (!used && image[L::Entry(L::kUnitNation, k)] == nation)
      image[L::Entry(L::kUnitClass, k)] = 1;
    // Has to follow the class change above, since the size depends on the final class.
    if (Sizeless(image[L::Entry(L::kUnitClass, k)])) image[L::Entry(L::kUnitSize, k)] = 0;
  }

  for (int k = 0; k <= L::kMaxFormation; ++k) {
    bool used = k >= 1 && (k == 1 || rng() % 3 != 0);
    std::string name = k == 1 ? "Battalion HQ 01" : (used ? SampleName('F', k, rng) : "");
    PutName(image, L::Entry(L::kFormName, k, L::kNameSize), name);
    if (k == 0) continue;
    image[L::Entry(L::kFormFromYear, k)] = InRange(rng, 1, 125);
    image[L::Entry(L::kFormToYear, k)] = InRange(rng, 1, 125);
    image[L::Entry(L::kFormFromMonth, k)] = InRange(rng, 1, 12);
    image[L::Entry(L::kFormToMonth, k)] = InRange(rng, 1, 12);
    // For nation 7, an unused slot that drew 7 becomes 8; 255 would wrap to 0.
    if (!used && image[L::Entry(L::kFormCountry, k)] == nation) {
      image[L::Entry(L::kFormCountry, k)] = static_cast<std::uint8_t>(nation + 1);
    }
  }
  return image;
}

void WriteNationFile(const std::filesystem::path& folder, int nation,
                     const std::vector<std::uint8_t>& image) {
  test_support::WriteBytes(folder / NationOobFileName(nation), image);
}

std::uint16_t Word(const std::vector<std::uint8_t>& image, std::size_t at) {
  // Bytes 44 and 1 give 44 + 256 = 300; at() throws if either byte lies outside the image.
  return static_cast<std::uint16_t>(image.at(at) | (image.at(at + 1) << 8));
}

OobTest::OobTest() {
  ResetOobState();
  gOobFolder = dir_.path().string();
}

OobTest::~OobTest() {
  ResetOobState();
}

std::vector<std::uint8_t> OobTest::LoadSample(std::uint16_t nation, std::uint32_t seed) {
  std::vector<std::uint8_t> image = MakeSampleImage(nation, seed);
  WriteNationFile(dir_.path(), nation, image);
  gLoadedNation = nation;
  EXPECT_EQ(LoadNationOob(nation), kOobLoadOk);
  return image;
}

std::filesystem::path OobTest::NationPath(int nation) const {
  return dir_.path() / NationOobFileName(nation);
}

}  // namespace oob_fixture
