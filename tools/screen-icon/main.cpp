// screen-icon: makes a program's screen into its icons at the given sizes,
// in the layout of an icon theme. A build tool.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "icon_scaling.h"

namespace {

constexpr int kToolFailed = 2;
constexpr int kLargestSize = 1024;

const char kUsage[] =
    "usage: screen-icon PICTURE.png THEME_DIR NAME SIZE...\n"
    "Writes the picture, scaled to fit a transparent SIZE x SIZE square, to\n"
    "THEME_DIR/SIZExSIZE/apps/NAME.png for each size.\n";

int Fail(const std::string& message) {
  std::fprintf(stderr, "screen-icon: %s\n", message.c_str());
  return kToolFailed;
}

bool ReadPng(const std::string& path, icon::Image& picture, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = "cannot read " + path + ": " + image.message;
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
    error = "cannot read " + path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

bool WritePng(const std::string& path, const icon::Image& icon, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(icon.width);
  image.height = static_cast<png_uint_32>(icon.height);
  image.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&image, path.c_str(), 0, icon.rgba.data(), 0, nullptr)) {
    error = "cannot write " + path + ": " + image.message;
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::printf("%s", kUsage);
    return 0;
  }
  if (argc < 5) return Fail(std::string("too few arguments\n") + kUsage);
  const std::string picture_path = argv[1];
  const std::filesystem::path theme = argv[2];
  const std::string name = argv[3];
  if (name.empty() || name.find('/') != std::string::npos) return Fail("no icon name: " + name);
  std::vector<int> sizes;
  for (int i = 4; i < argc; ++i) {
    const std::string text = argv[i];
    std::size_t used = 0;
    int size = 0;
    try {
      size = std::stoi(text, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    if (used == 0 || used != text.size() || size < 1 || size > kLargestSize) {
      return Fail("a size is a number of pixels, 1 to " + std::to_string(kLargestSize) + ": " +
                  text);
    }
    sizes.push_back(size);
  }

  std::string error;
  icon::Image picture;
  if (!ReadPng(picture_path, picture, error)) return Fail(error);
  for (int size : sizes) {
    const std::string side = std::to_string(size);
    const std::filesystem::path folder = theme / (side + "x" + side) / "apps";
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) return Fail("cannot make " + folder.string() + ": " + made.message());
    if (!WritePng((folder / (name + ".png")).string(), icon::FitInSquare(picture, size), error)) {
      return Fail(error);
    }
  }
  return 0;
}
