#include "png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "screen/core/raster.h"

namespace replay {

bool WritePng(const screen::HeadlessResult& result, const std::string& path, std::string& error) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) {
    error = "cannot write " + path;
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    error = "out of memory for the PNG";
    return false;
  }
  std::vector<png_byte> rows(static_cast<std::size_t>(result.width) * result.height * 3);
  for (int y = 0; y < result.height; ++y) {
    for (int x = 0; x < result.width; ++x) {
      const uint32_t rgb = screen::kDefaultPalette[result.PixelAt(x, y) & 15];
      png_byte* out = &rows[(static_cast<std::size_t>(y) * result.width + x) * 3];
      out[0] = static_cast<png_byte>(rgb >> 16);
      out[1] = static_cast<png_byte>(rgb >> 8);
      out[2] = static_cast<png_byte>(rgb);
    }
  }
  std::vector<png_bytep> row_pointers(result.height);
  for (int y = 0; y < result.height; ++y) {
    row_pointers[y] = &rows[static_cast<std::size_t>(y) * result.width * 3];
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = "cannot write the PNG " + path;
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, result.width, result.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_rows(png, info, row_pointers.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fclose(file.release()) != 0) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace replay
