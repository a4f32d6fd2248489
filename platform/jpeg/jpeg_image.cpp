/*
 * Converts between JPEG bytes in memory and packed RGB rows through libjpeg. Decoding checks the
 * size in the header before the pixel buffer is allocated, then fills it one scanline at a time. A
 * fatal libjpeg error jumps back to a single clean-up point, which empties the picture and hands
 * out the formatted message. Encoding writes into a buffer that libjpeg allocates, then copies it
 * out and frees it.
 */
#include "platform/jpeg/jpeg_image.hpp"

#include <csetjmp>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace jpeg {
namespace {

struct ErrorManager {
  // Must stay the first member: libjpeg holds a pointer to it, which OnError casts back to the
  // whole ErrorManager.
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info) {
  auto* err = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, err->message);
  std::longjmp(err->jump, 1);
}

void OnMessage(j_common_ptr, int) {}  // warnings stay quiet

}  // namespace

bool DecodeJpeg(const std::uint8_t* data, std::size_t size, RgbImage& image, std::string* error) {
  image = RgbImage{};
  if (data == nullptr || size < 4) {
    if (error != nullptr) *error = "not a JPEG picture";
    return false;
  }
  jpeg_decompress_struct info{};
  ErrorManager err{};
  info.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = OnError;
  err.pub.emit_message = OnMessage;
  // Locals changed after setjmp and read after the jump are volatile or not read at all.
  RgbImage* volatile out = &image;
  // Set before the decompressor is created, so a fatal error in any libjpeg call below lands here.
  if (setjmp(err.jump) != 0) {
    jpeg_destroy_decompress(&info);
    *out = RgbImage{};
    if (error != nullptr) *error = err.message;
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  if (info.image_width == 0 || info.image_height == 0 || info.image_width > kMaxSide ||
      info.image_height > kMaxSide) {
    jpeg_destroy_decompress(&info);
    if (error != nullptr) *error = "picture too large";
    return false;
  }
  // Must precede jpeg_start_decompress; the stride of three bytes a pixel relies on it, so a row
  // 640 pixels wide takes 1920 bytes.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  out->width = static_cast<int>(info.output_width);
  out->height = static_cast<int>(info.output_height);
  std::size_t stride = static_cast<std::size_t>(info.output_width) * 3;
  out->rgb.assign(stride * info.output_height, 0);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out->rgb.data() + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

std::vector<std::uint8_t> EncodeJpeg(const RgbImage& image, int quality) {
  jpeg_compress_struct info{};
  jpeg_error_mgr err{};
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(image.width);
  info.image_height = static_cast<JDIMENSION>(image.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::size_t stride = static_cast<std::size_t>(image.width) * 3;
  while (info.next_scanline < info.image_height) {
    // The cast only satisfies libjpeg's non-const row type. The image must hold width * height * 3
    // bytes.
    JSAMPROW row = const_cast<std::uint8_t*>(image.rgb.data()) + stride * info.next_scanline;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  std::vector<std::uint8_t> bytes(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return bytes;
}

}  // namespace jpeg
