// "Shp Image": the SHP window. One picture of 839 x 649 pixels (the image buffer's size) in a
// client area of 810 x 630; it shows the image shown last, the converted picture, the palette
// chart or the collage.
#pragma once

#include <QWidget>
#include <filesystem>

class QScrollArea;
class TPictureView;

class TShpForm : public QWidget {
  Q_OBJECT
 public:
  explicit TShpForm(QWidget* parent = nullptr);

  TPictureView* Image1() const { return Image1_; }

  void FillAqua();

  // PaintImageBuffer: rows 0 to the last row index and columns 0 to the last column index of
  // gCurHeader from gImageBuffer, placed at (x, y); index 255 in the key colour, others in their
  // gDisplayPalette colour. Refreshes every tenth row and lets pending events run every fiftieth;
  // stops after the current row once gCancel is set (false then).
  bool PaintImageBuffer(int x = 0, int y = 0);

  // ShowPaletteBtnClick: the chart of gDisplayPalette (palette_chart_view.cpp).
  void ShowPaletteChart();

  // CollageBtnClick: images from k on, side by side (collage_view.cpp). True when the collage
  // ran to its end (not stopped, the file readable).
  bool ShowCollage(int k, bool useFullPalette);

  // SaveImageBtnClick after the dialog: the picture as a 24-bit bitmap.
  bool SavePicture(const std::filesystem::path& path);

 private:
  QScrollArea* scroll_ = nullptr;
  TPictureView* Image1_ = nullptr;
};

// The window's picture colours.
inline constexpr unsigned kAquaRgb = 0xff00ffffu;
inline constexpr unsigned kSilverRgb = 0xffc0c0c0u;
