/*
 * Turns a unit's class, crew, nation and icon number into sprite numbers, loads sprites and unit
 * pictures from disk, and sets which pictures the page shows. A sprite number holds two things:
 * its hundreds name the file and its remainder picks the frame. For ground units the preview tries
 * the crew-drawn icon first and falls back to the icon number when that gives nothing loadable.
 * Loaders answer a failure with an empty optional, which the page code turns into a hidden
 * picture. GetUnitClassKind also steers rules of the Units page, so a changed table entry affects
 * more than icons.
 */
#include "uniteditor/unit_pictures.hpp"

#include <algorithm>
#include <cstdio>

#include "game/shell/map_drawing.hpp"
#include "oob/oob_tables.hpp"
#include "platform/files/files.hpp"
#include "platform/gfx8/lbm.hpp"
#include "sprites/shp_reader.hpp"
#include "uniteditor/editor_state.hpp"
#include "uniteditor/unit_page.hpp"

// clang-format off
const std::array<std::uint8_t, 256> gUnitClassKind = {
    1, 4, 5, 4, 5, 3, 3, 5, 3, 3, 7, 1, 1, 1, 1, 1, 3, 1, 1, 1, 4, 1, 1, 2, 2, 2, 6, 6, 6, 5, 1, 7,
    2, 2, 2, 1, 1, 1, 1, 1, 4, 2, 6, 7, 1, 4, 7, 2, 6, 4, 1, 4, 1, 1, 4, 4, 6, 1, 4, 1, 6, 6, 1, 4,
    4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4,
    4, 4, 4, 4, 4, 4, 1, 1, 1, 1, 1, 1, 1, 6, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 2, 2, 2, 2, 2, 2, 2, 2,
    1, 1, 1, 1, 1, 2, 1, 1, 2, 1, 1, 1, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 3, 3, 3, 7, 7, 3, 3, 1,
    4, 4, 4, 4, 4, 5, 4, 6, 4, 4, 4, 4, 4, 4, 4, 1, 5, 5, 4, 4, 6, 6, 6, 6, 3, 4, 4, 4, 4, 4, 4, 4,
    4, 5, 5, 4, 3, 7, 7, 7, 3, 3, 3, 1, 1, 1, 5, 5, 5, 5, 7, 7, 5, 5, 1, 1, 0, 2, 4, 2, 2, 1, 1, 1,
    4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 2, 2, 2, 4, 4, 4, 4, 5, 2, 4, 4, 4, 4, 4, 2, 3, 1, 5, 3,
};

// Indexed by nation. ClassIconSprite adds the value times 100 to a sprite number, so it selects
// the icon file and leaves the frame alone.
const std::array<std::uint8_t, 100> gNationIconSet = {
    0, 2, 1, 2, 1, 3, 1, 1, 2, 2,
    2, 2, 1, 1, 2, 1, 0, 2, 1, 2,
    1, 1, 2, 2, 1, 1, 2, 1, 1, 1,
    1, 1, 1, 0, 0, 0, 1, 2, 1, 1,
    3, 1, 1, 2, 0, 0, 1, 2, 1, 2,
    0, 1, 1, 0, 2, 0, 1, 2, 1, 1,
    0, 0, 0, 1, 3, 0, 1, 2, 1, 2,
    0, 1, 0, 1, 1, 0, 1, 2, 3, 0,
    3, 1, 2, 0, 1, 0, 0, 2, 1, 1,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};
// clang-format on

namespace {

template <std::size_t N>
bool In(const int (&set)[N], int value) {
  return std::find(std::begin(set), std::end(set), value) != std::end(set);
}

std::optional<int> Clamped(const PageState& page, const char* control, int maximum) {
  std::optional<std::string> kept = ClampNumberText(0, maximum, page.Text(control));
  if (!kept) return std::nullopt;
  return std::stoi(*kept);
}

}  // namespace

// Kind 1 is the answer both for a class outside 0..255 and for a table entry of 0, so callers do
// not meet a kind 0. Class 216 has such an entry and counts as kind 1.
int GetUnitClassKind(int unitClass) {
  if (unitClass < 0 || unitClass > 255) return 1;
  const int kind = gUnitClassKind[static_cast<std::size_t>(unitClass)];
  return kind == 0 ? 1 : kind;
}

std::optional<int> ClassIconSprite(int unitClass, int crew, int nation) {
  // These three are of kind 4 and would otherwise be drawn by crew; returning nothing makes the
  // preview use their icon number.
  if (unitClass == 49 || unitClass == 187 || unitClass == 188) return std::nullopt;
  const int kind = GetUnitClassKind(unitClass);
  if ((kind != 4 && kind != 5) || crew == 0) return std::nullopt;
  // Holding crew to 13 keeps 13 - crew from going below 0 in the last formula: a crew of 20 is
  // drawn like one of 13.
  crew = std::min(crew, 13);
  const int v = gNationIconSet[static_cast<std::size_t>(std::clamp(nation, 0, 99))];
  static const int kSquad[] = {2, 29, 142, 146, 165, 206, 207, 208, 209, 212, 244};
  static const int kTeam[] = {3, 150};
  static const int kCrew[] = {4, 7, 144, 149, 176, 177, 193, 194, 254};
  int sprite = 0;
  if (In(kSquad, unitClass)) {
    sprite = 1042 + 100 * v;
  } else if (In(kTeam, unitClass)) {
    // Crews of 1 to 3 give q = 0, 4 to 7 give 1, and 8 or more give 2; the test for 12 is there
    // because 12 / 4 would be 3. With v = 1 and crew 5 the sprite is 1057 + 100 - 3 = 1154.
    const int q = crew < 12 ? crew / 4 : 2;
    sprite = 1057 + 100 * v - 3 * q;
  } else if (In(kCrew, unitClass)) {
    sprite = 1060 + 100 * v;
  } else {
    // Smaller crews lie further on, three sprites apart. With v = 2 and crew 10 this is 1000 + 200
    // + 9 = 1209, which is frame 10 of Icon0012.shp.
    sprite = 1000 + 100 * v + 3 * (13 - crew);
  }
  return std::max(sprite, 0);
}

// Column 0 of the table is the hull and column 1 the turret. A negative entry means that the icon
// has no sprite for that part.
std::optional<int> IconSprite(int icon, bool turret) {
  if (icon < 0 || icon >= kIconSpriteCount) return std::nullopt;
  const int sprite = gIconSprites[icon][turret ? 1 : 0];
  if (sprite < 0) return std::nullopt;
  return sprite;
}

std::string SpriteFileName(int sprite) {
  char name[32];
  std::snprintf(name, sizeof name, "Icon%.4d.shp", sprite / 100);
  return name;
}

int SpriteFrame(int sprite) {
  // Image 0 of a file is never shown: the hundred sprites of a file are its images 1 to 100.
  return sprite % 100 + 1;
}

std::optional<Image8> ReadShpFrame(const std::vector<std::uint8_t>& file, int frame,
                                   std::uint8_t background, std::string* error) {
  auto fail = [&](const char* text) -> std::optional<Image8> {
    if (error != nullptr) *error = text;
    return std::nullopt;
  };
  sprites::Bytes bytes(file.data(), file.size());
  // The size test has to come first, since the comparison reads four bytes from the start of the
  // file.
  if (file.size() < 8 || !std::equal(file.begin(), file.begin() + 4, sprites::kShpVersion)) {
    return fail("Invalid file");
  }
  sprites::ShpIndexResult index = sprites::ReadShpIndex(bytes);
  if (!index.ok()) return fail("Invalid file");
  // A frame at or past the count has no index entry at all.
  const std::size_t count = std::min<std::size_t>(index.index.entries.size(), 255);
  if (frame < 0 || static_cast<std::size_t>(frame) >= count) {
    return fail("required icon not available");
  }
  const std::int64_t offset = index.index.entries[static_cast<std::size_t>(frame)].recordOffset;
  sprites::ShpImageHeader header{};
  if (!sprites::ReadShpImageHeader(bytes, offset, header)) return fail("Invalid file");
  Image8 image;
  // The header gives the last column and row as indexes, hence the + 1. The limits to the buffer's
  // size keep the At(x, y) calls below inside it.
  image.width = std::min<int>(header.lastColumn + 1, sprites::kBufferColumns);
  image.height = std::min<int>(header.lastRow + 1, sprites::kBufferRows);
  sprites::ShpImageBuffer buffer;
  buffer.ClearImageBuffer();
  sprites::DecodeShpImage(bytes, offset, header, buffer);
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      std::uint8_t p = buffer.At(x, y);
      // Transparent pixels take the caller's background colour, because the image is returned
      // without a separate mask.
      image.pixels[static_cast<std::size_t>(y) * image.width + x] =
          p == sprites::kTransparentIndex ? background : p;
    }
  }
  // The colours come from the built-in palette, not from the sprite file.
  image.palette = sprites::BuiltinStartupPalette();
  return image;
}

std::optional<Image8> LoadSpriteImage(int sprite) {
  if (sprite < 0 || gGraphicsFolder.empty()) return std::nullopt;
  files::ReadResult read =
      files::ReadWholeFile(files::ResolveIn(gGraphicsFolder, SpriteFileName(sprite)), 1u << 26);
  if (!read.ok()) return std::nullopt;
  // The configured colour is held to 0..255 before the cast, so an outside value becomes the
  // nearest end and does not wrap: 300 gives 255 and not 44.
  return ReadShpFrame(read.bytes, SpriteFrame(sprite),
                      static_cast<std::uint8_t>(std::clamp(gTransparentColour, 0, 255)));
}

std::string PictureFileName(int number) {
  char name[32];
  // The number is padded to five digits, so 42 gives Pm00042.lbm after the backslash.
  std::snprintf(name, sizeof name, "\\Pm%.5d.lbm", number);
  return name;
}

std::optional<Image8> LoadPictureImage(int number) {
  if (number < 0 || gPicturesFolder.empty()) return std::nullopt;
  files::ReadResult read =
      files::ReadWholeFile(files::ResolveIn(gPicturesFolder, PictureFileName(number)), 1u << 26);
  if (!read.ok()) return std::nullopt;
  gfx8::LbmReadResult lbm = gfx8::ReadLbm(read.bytes);
  if (!lbm.ok()) return std::nullopt;
  Image8 image;
  image.width = lbm.picture.width;
  image.height = lbm.picture.height;
  image.pixels = std::move(lbm.picture.pixels);
  image.palette = lbm.picture.palette;
  return image;
}

namespace {

// Shows a sprite in a picture of the page when its file holds it; the sprite's number is the
// picture's text.
bool ShowSprite(PageState& page, const char* picture, std::optional<int> sprite) {
  // The sprite is loaded in full just to learn whether it can be shown. The test of the optional
  // stands first because *sprite may not be read when it is empty.
  const bool shown = sprite && LoadSpriteImage(*sprite).has_value();
  page.visible[picture] = shown;
  page.text[picture] = shown ? std::to_string(*sprite) : "";
  return shown;
}

}  // namespace

bool LoadClassIcon(PageState& page, const char* picture, int unitClass, int crew, int nation) {
  return ShowSprite(page, picture, ClassIconSprite(unitClass, crew, nation));
}

bool LoadIconById(PageState& page, const char* picture, int icon, bool turret) {
  return ShowSprite(page, picture, IconSprite(icon, turret));
}

namespace {

// Steps 1 to 5 of the icon preview for one icon edit; returns whether a crew-drawn icon showed.
bool ShowIconPreview(PageState& page, const char* iconEdit, bool setSeasonal) {
  auto hideAll = [&] {
    page.visible["HullImage"] = false;
    page.visible["TurretImage"] = false;
    page.visible["BigImage"] = false;
  };
  // `setSeasonal` is false when a winter or desert edit drives the preview; looking at one of
  // those icons then leaves the enabled state of the seasonal controls alone.
  auto seasonal = [&](bool on) {
    if (!setSeasonal) return;
    for (const char* c : {"UnitWinterIconEdit", "UnitDesertIconEdit", "UpDown2", "UpDown3"}) {
      page.enabled[c] = on;
    }
  };
  std::optional<int> icon = Clamped(page, iconEdit, 8383);
  std::optional<int> unitClass = Clamped(page, "UnitClassEdit", 255);
  std::optional<int> crew = Clamped(page, "UnitCrewEdit", 255);
  std::optional<int> nation = Clamped(page, "UnitNationEdit", 99);
  // One missing number is enough to hide the pictures. The seasonal controls keep their state, as
  // the kind of icon cannot be settled yet.
  if (!icon || !unitClass || !crew || !nation) {
    hideAll();
    return false;
  }
  if (IsIconlessClass(*unitClass)) {
    hideAll();
    seasonal(false);
    return false;
  }
  if (IsAirClass(*unitClass)) {
    page.visible["HullImage"] = false;
    page.visible["TurretImage"] = false;
    LoadIconById(page, "BigImage", *icon, false);
    seasonal(true);
    return false;
  }
  page.visible["BigImage"] = false;
  // This icon follows from class, crew and nation and not from the icon number, so the seasonal
  // edits are locked. A sprite that cannot be loaded also gives false, and then the icon number
  // decides the hull and turret below.
  if (LoadClassIcon(page, "HullImage", *unitClass, *crew, *nation)) {
    page.visible["TurretImage"] = false;
    seasonal(false);
    return true;
  }
  LoadIconById(page, "TurretImage", *icon, true);
  LoadIconById(page, "HullImage", *icon, false);
  seasonal(true);
  return false;
}

}  // namespace

void UnitIconEditChange(PageState& page) {
  if (ShowIconPreview(page, "UnitIconEdit", true)) {
    // The seasonal icons follow the icon while they cannot be edited.
    page.text["UnitWinterIconEdit"] = page.Text("UnitIconEdit");
    page.text["UnitDesertIconEdit"] = page.Text("UnitIconEdit");
  }
}

void UnitSeasonalIconEditChange(PageState& page, const std::string& control) {
  // The result is dropped: the copying of the icon number into the seasonal edits belongs to
  // UnitIconEditChange alone.
  ShowIconPreview(page, control.c_str(), false);
}

void UnitLbmEditChange(PageState& page) {
  std::optional<std::string> kept = ClampNumberText(0, 99999, page.Text("UnitLBMEdit"));
  // Text without a usable number counts as picture 0. The test that follows asks whether the file
  // exists and does not decode it.
  const int number = kept ? std::stoi(*kept) : 0;
  const bool exists = !gPicturesFolder.empty() &&
                      files::FileExists(files::ResolveIn(gPicturesFolder, PictureFileName(number)));
  page.visible["LBMImage"] = exists;
  page.text["LBMImage"] = exists ? std::to_string(number) : "";
}

// Slot k + 4 stands for picture centre + k, so slot 4 is the centre and a missing picture leaves a
// gap in its place. With centre 2, slots 0 and 1 would be -2 and -1 and stay empty.
std::array<std::optional<int>, 9> BrowserPictures(int centre) {
  std::array<std::optional<int>, 9> result;
  for (int k = -4; k <= 4; ++k) {
    const int n = centre + k;
    if (n >= 0 && !gPicturesFolder.empty() &&
        files::FileExists(files::ResolveIn(gPicturesFolder, PictureFileName(n)))) {
      result[static_cast<std::size_t>(k + 4)] = n;
    }
  }
  return result;
}
