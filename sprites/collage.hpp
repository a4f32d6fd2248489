// The collage view: images of the loaded file laid out side by side, line after line, in the
// 839 x 649 picture of the SHP window, starting with a chosen image.
#pragma once

#include <functional>

#include "sprites/shp_format.hpp"

namespace sprites {

// Where one image of the collage goes, and whether it is painted.
struct CollageSlot {
  int x = 0;
  int y = 0;
  bool drawn = false;
};

// The placement of collage images. Each image takes its frame's width plus one column of gap;
// an image that would reach column 839 starts a new line one row below the tallest image of the
// line before. Once a new line's first image reaches past row 648 the collage is full.
class CollageLayout {
 public:
  // The slot of the next image, given its header's last column and last row indices.
  CollageSlot Place(int lastColumn, int lastRow);

  bool AtOrigin() const { return x_ == 0 && y_ == 0; }
  bool Full() const { return bottom_ >= kBufferRows; }

 private:
  int x_ = 0;
  int y_ = 0;
  int rowHeight_ = 0;
  int bottom_ = 0;
};

// CollageBtnClick: from image k (1-based) of the loaded file on, each image is decoded into
// gImageBuffer (its header into gCurHeader, its palette into gDisplayPalette) and `paint` is
// called with its slot while the collage has room. Images whose header is missing or outside the
// accepted ranges add "No image #" and their number to the memo and are skipped. An image with a
// palette block takes it unless `useFullPalette`; otherwise the first image at (0, 0) takes the
// start-up palette and later ones keep the palette in use. `pump` runs after each image; when it
// leaves gCancel set the collage stops without its final memo line "Last #" and the number of
// the last image painted. Returns that number (0 when none was painted, -1 when the file could
// not be read: error box "Could not open file %s").
int DrawCollage(int k, bool useFullPalette, const std::function<void(const CollageSlot&)>& paint,
                const std::function<void()>& pump = {});

}  // namespace sprites
