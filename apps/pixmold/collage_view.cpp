// The collage in the SHP window: the images of the loaded file side by side.
#include <QCoreApplication>

#include "apps/pixmold/picture_view.hpp"
#include "apps/pixmold/shp_form.hpp"
#include "sprites/collage.hpp"
#include "sprites/editor_state.hpp"

bool TShpForm::ShowCollage(int k, bool useFullPalette) {
  FillAqua();
  show();
  const int last = sprites::DrawCollage(
      k, useFullPalette,
      [this](const sprites::CollageSlot& slot) { PaintImageBuffer(slot.x, slot.y); },
      [] { QCoreApplication::processEvents(); });
  Image1()->update();
  return last >= 0 && !sprites::gCancel;
}
