/*
 * Turns a finished screen into a PNG with libpng. WritePng owns the file, expands the palette
 * pixels to RGB and sets one pointer per row; WriteRows only hands these to libpng. A failure
 * comes back as false with a message in `error`.
 */
#include "png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace replay {
namespace {

// libpng's part, on rows made beforehand: nothing here may need a
// destructor, since libpng leaves by longjmp on a failure.
bool WriteRows(FILE* file, int width, int height, png_bytep* rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // info is also null when png could not be made, so one test covers both.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // A later libpng failure returns here with a nonzero value, so this has to precede the writing
  // calls.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_rows(png, info, rows);
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(const screen::HeadlessResult& result, const std::string& path, std::string& error) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) {
    error = "cannot write " + path;
    return false;
  }
  std::vector<png_byte> rgb = RgbPixels(result);
  std::vector<png_bytep> rows(result.height);
  for (int y = 0; y < result.height; ++y) {
    rows[y] = &rgb[static_cast<std::size_t>(y) * result.width * 3];
  }
  if (!WriteRows(file.get(), result.width, result.height, rows.data())) {
    error = "cannot write the PNG " + path;
    return false;
  }
  // Buffered data may fail to reach the disk only now; release() prevents a second close.
  if (std::fclose(file.release()) != 0) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace replay
