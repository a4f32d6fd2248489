// The header-fix form's logic: an image decoded without regard to its header's box, so that a
// wrong box or wrong sizes show, a box the user can move, and the corrected header written back
// into the loaded file.
#pragma once

#include <cstdint>

#include "sprites/shp_format.hpp"

namespace sprites {

// The form's fields.
struct VtFixFields {
  ShpImageHeader old{};  // the header as read: the Old fields
  int newXSize = 0;      // first header word (last row index)
  int newYSize = 0;      // second header word (last column index)
  int xOffs = 0;
  int yOffs = 0;
  int newLeft = 0;
  int newTop = 0;
  int newRight = 0;
  int newBottom = 0;
  int rawWidth = 0;  // the Width and Height fields: the extent of the raw decode
  int rawHeight = 0;
};

// MagShowBtnClick: image k of the loaded file decoded raw into gImageBuffer (the palette chosen
// as by "Show Image #"), the fields filled from its header, New Right and New Bottom taken from
// the raw extent. False when the file cannot be reopened or the header is missing or outside
// the accepted ranges ("No image #k" in the memo).
bool VtFixShow(int k, bool useFullPalette, VtFixFields& fields);

// XUpDownClick: the right button moves New Left and New Right one column down while New Right
// is above 0; the left button one column up while New Left is below 0.
void VtFixMoveX(VtFixFields& fields, bool rightButton);

// YUpDownClick: the up button moves New Top and New Bottom up by one, the down button down by
// one, without limit.
void VtFixMoveY(VtFixFields& fields, bool upButton);

// The header the New fields describe (sizes and offsets as 16-bit values).
ShpImageHeader VtFixNewHeader(const VtFixFields& fields);

// WriteBtnClick: the New header written over image k's header in the loaded file; nothing else
// of the file changes. Error box "Could not open file %s" when the file cannot be read or
// written or the image's header is not in it.
bool VtFixWrite(int k, const VtFixFields& fields);

}  // namespace sprites
