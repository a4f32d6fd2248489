/*
 * Reads a whole file into memory, decodes it as JPEG and converts the pixels to a pixmap.
 */
#include "apps/prefdeck/page_picture.hpp"

#include <QImage>

#include "platform/files/files.hpp"
#include "platform/jpeg/jpeg_image.hpp"

QPixmap LoadPagePicture(const std::filesystem::path& file) {
  files::ReadResult read = files::ReadWholeFile(file, 32u << 20);
  if (!read.ok()) return {};
  jpeg::RgbImage image;
  if (!jpeg::DecodeJpeg(read.bytes.data(), read.bytes.size(), image, nullptr)) return {};
  // The QImage only borrows the decoder's buffer, three bytes a pixel with no row padding, so the
  // pixels are copied before that buffer goes away at the end of the function.
  QImage view(image.rgb.data(), image.width, image.height, image.width * 3, QImage::Format_RGB888);
  return QPixmap::fromImage(view.copy());
}
