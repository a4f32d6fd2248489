// The unit previews of the Units page: the class kinds, the icon lookups that turn an icon number,
// class, crew and nation into map sprites, one sprite read from an SHP file into an 8-bit image,
// and the unit's picture read from its LBM file. Both readers are the project's own (the sprite
// library and the 8-bit graphics library); the editor adds only the lookups.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sprites/palette.hpp"
#include "uniteditor/page_state.hpp"

extern const std::array<std::uint8_t, 256> gUnitClassKind;
extern const std::array<std::uint8_t, 100> gNationIconSet;

// The kind 0 to 7 of a class; 1 for classes above 255 and for kind 0.
int GetUnitClassKind(int unitClass);

// The crew-drawn sprite of a class drawn as men (kinds 4 and 5, crew above 0); nothing for any
// other class, and for classes 49, 187 and 188.
std::optional<int> ClassIconSprite(int unitClass, int crew, int nation);
// The hull (turret false) or turret sprite of an icon number, from the game's icon table;
// nothing for an icon without that sprite or outside the table.
std::optional<int> IconSprite(int icon, bool turret);

// An 8-bit image with its palette, rows top first.
struct Image8 {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  sprites::Palette palette{};
};

// The SHP file and frame a sprite is drawn from: "Icon%.4d.shp" numbered s / 100, frame
// s % 100 + 1 (frame 0 of a file is never shown).
std::string SpriteFileName(int sprite);
int SpriteFrame(int sprite);

// Reads frame `frame` of an SHP file held in memory: the frame's box filled with the
// transparent colour, its pixels drawn over it, the game palette. Fails with "Invalid file" for
// another version text and "required icon not available" for a frame the file does not hold.
std::optional<Image8> ReadShpFrame(const std::vector<std::uint8_t>& file, int frame,
                                   std::uint8_t background, std::string* error = nullptr);
// The sprite from gGraphicsFolder; nothing when its file is missing or refused.
std::optional<Image8> LoadSpriteImage(int sprite);

// The picture file of a picture number: "\Pm%.5d.lbm".
std::string PictureFileName(int number);
// The picture from gPicturesFolder; nothing when its file is missing or refused.
std::optional<Image8> LoadPictureImage(int number);

// The icon lookups put into a picture of the page: shown with the sprite's number as its text when
// the sprite's file holds it, hidden otherwise; the result is whether it showed.
// LoadClassIcon: the crew-drawn icon (false for every class not drawn by crew).
bool LoadClassIcon(PageState& page, const char* picture, int unitClass, int crew, int nation);
// LoadIconById: the hull (turret false) or turret sprite of an icon number.
bool LoadIconById(PageState& page, const char* picture, int icon, bool turret);

// UnitIconEditChange and its seasonal twins: which previews show which sprite, and the state of
// the seasonal edits. Sets on the page: visible HullImage, TurretImage, BigImage; their sprite
// numbers as text ("HullImage", "TurretImage", "BigImage"); enabled of the seasonal edits.
void UnitIconEditChange(PageState& page);
void UnitSeasonalIconEditChange(PageState& page, const std::string& control);
// UnitLBMEditChange: "LBMImage" visible when the picture file exists, its number as text.
void UnitLbmEditChange(PageState& page);

// The numbers of the picture browser's nine images around `centre` (-4..4); a number below 0
// or without a file gives nothing.
std::array<std::optional<int>, 9> BrowserPictures(int centre);
