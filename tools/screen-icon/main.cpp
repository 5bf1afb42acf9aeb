// screen-icon: makes a program's screen into its icons at the given sizes,
// in the layout of an icon theme. A build tool.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <filesystem>
#include <string>
#include <vector>

#include "icon_scaling.h"

namespace {

constexpr int kToolFailed = 2;
constexpr int kLargestSize = 1024;

const char kUsage[] =
    "usage: screen-icon PICTURE.png THEME_DIR NAME SIZE...\n"
    "       screen-icon --window-icon SOURCE.cpp SYMBOL THEME_DIR NAME SIZE...\n"
    "Writes the picture, scaled to fit a transparent SIZE x SIZE square, to\n"
    "THEME_DIR/SIZExSIZE/apps/NAME.png for each size. With --window-icon,\n"
    "reads those icons back and writes a C++ source that defines SYMBOL (a\n"
    "name with its namespaces, declared elsewhere) as a\n"
    "std::span<const std::uint32_t> of them as a window's _NET_WM_ICON holds\n"
    "them.\n";

int Fail(const std::string& message) {
  std::fprintf(stderr, "screen-icon: %s\n", message.c_str());
  return kToolFailed;
}

// Uses libpng's two-step simplified reading: the first call parses the header and gives the
// dimensions, the second decodes into a buffer sized in between. On failure the error is filled in
// and the picture may already be resized.
bool ReadPng(const std::string& path, icon::Image& picture, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = "cannot read " + path + ": " + image.message;
    return false;
  }
  // The first call left the file's own format here. Replacing it makes libpng convert, so grey or
  // palette files also arrive as four bytes a pixel. It must precede the resize, because
  // PNG_IMAGE_SIZE is worked out from the format.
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
  // The first 0 keeps the samples as given, without a conversion to 8 bits; the second, the row
  // stride, means tightly packed rows, the top one first.
  if (!png_image_write_to_file(&image, path.c_str(), 0, icon.rgba.data(), 0, nullptr)) {
    error = "cannot write " + path + ": " + image.message;
    return false;
  }
  return true;
}

// The sizes of the arguments from FIRST on; false (with the error) when one
// is no size.
bool ReadSizes(int argc, char** argv, int first, std::vector<int>& sizes, std::string& error) {
  for (int i = first; i < argc; ++i) {
    const std::string text = argv[i];
    std::size_t used = 0;
    int size = 0;
    try {
      size = std::stoi(text, &used);
    } catch (const std::exception&) {
      // std::stoi throws both without digits and on overflow; a zero count sends both to the error
      // below.
      used = 0;
    }
    // std::stoi stops at the first character that is no digit, so the count must reach the end:
    // "48px" gives 48 with 2 of 4 characters used and is refused.
    if (used == 0 || used != text.size() || size < 1 || size > kLargestSize) {
      error = "a size is a number of pixels, 1 to " + std::to_string(kLargestSize) + ": " + text;
      return false;
    }
    sizes.push_back(size);
  }
  return true;
}

// Shared by both modes, so the window icon is read from where the icons were written: size 48
// gives 48x48/apps/NAME.png under the theme.
std::filesystem::path IconPath(const std::filesystem::path& theme, const std::string& name,
                               int size) {
  const std::string side = std::to_string(size);
  return theme / (side + "x" + side) / "apps" / (name + ".png");
}

// The source of the window icon: the icons of the theme as cardinals.
int WriteWindowIcon(int argc, char** argv) {
  // Seven counts the program, the option, four names and at least one size.
  if (argc < 7) return Fail(std::string("too few arguments\n") + kUsage);
  const std::string source = argv[2];
  const std::string symbol = argv[3];
  const std::filesystem::path theme = argv[4];
  const std::string name = argv[5];
  // Splits at the last separator, so namespaces may nest: in app::ui::kIcon it is at 7, giving
  // app::ui and kIcon. At 0 there would be no namespace name to open.
  const std::size_t last = symbol.rfind("::");
  if (symbol.empty() || last == 0 || last + 2 == symbol.size()) {
    return Fail("no symbol: " + symbol);
  }
  std::vector<int> sizes;
  std::string error;
  if (!ReadSizes(argc, argv, 6, sizes, error)) return Fail(error);
  std::vector<icon::Image> icons;
  for (int size : sizes) {
    icons.emplace_back();
    if (!ReadPng(IconPath(theme, name, size).string(), icons.back(), error)) return Fail(error);
  }
  const std::vector<uint32_t> cardinals = icon::WindowIconCardinals(icons);

  // Opened only once every icon has been read, so a bad size or a missing icon leaves an existing
  // source as it was.
  std::ofstream out(source);
  out << "// The window icon of " << name << ", from its icons in " << theme.filename().string()
      << " (written by screen-icon).\n#include <cstdint>\n#include <span>\n\n";
  const bool qualified = last != std::string::npos;
  if (qualified) out << "namespace " << symbol.substr(0, last) << " {\n\n";
  const std::string unqualified = qualified ? symbol.substr(last + 2) : symbol;
  // The unnamed namespace gives the array internal linkage, so several generated sources can be
  // linked into one program.
  out << "namespace {\nconst std::uint32_t kCardinals[] = {";
  char number[16];
  for (std::size_t i = 0; i < cardinals.size(); ++i) {
    std::snprintf(number, sizeof number, "0x%08x,", static_cast<unsigned>(cardinals[i]));
    out << (i % 8 == 0 ? "\n    " : " ") << number;
  }
  // A const at namespace scope has internal linkage by default; the extern declaration ahead of
  // the definition lets other sources refer to the symbol.
  out << "\n};\n}  // namespace\n\nextern const std::span<const std::uint32_t> " << unqualified
      << ";\nconst std::span<const std::uint32_t> " << unqualified << "(kCardinals);\n";
  if (qualified) out << "\n}  // namespace " << symbol.substr(0, last) << "\n";
  // Closing flushes the buffer, so a write that fails only then still shows in the check that
  // follows.
  out.close();
  if (!out) return Fail("cannot write " + source);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::printf("%s", kUsage);
    return 0;
  }
  // Tested before the argument count, since this mode has its own minimum.
  if (argc >= 2 && std::strcmp(argv[1], "--window-icon") == 0) return WriteWindowIcon(argc, argv);
  if (argc < 5) return Fail(std::string("too few arguments\n") + kUsage);
  const std::string picture_path = argv[1];
  const std::filesystem::path theme = argv[2];
  const std::string name = argv[3];
  // A slash would make the name a path and put the icon outside its apps directory.
  if (name.empty() || name.find('/') != std::string::npos) return Fail("no icon name: " + name);
  std::vector<int> sizes;
  std::string error;
  // Every size is checked before anything is read or written, so one bad size leaves the theme
  // untouched.
  if (!ReadSizes(argc, argv, 4, sizes, error)) return Fail(error);

  icon::Image picture;
  if (!ReadPng(picture_path, picture, error)) return Fail(error);
  for (int size : sizes) {
    const std::filesystem::path path = IconPath(theme, name, size);
    std::error_code made;
    std::filesystem::create_directories(path.parent_path(), made);
    // The error code is tested, not the return value, which is false for a directory that already
    // exists.
    if (made) return Fail("cannot make " + path.parent_path().string() + ": " + made.message());
    // Each icon is scaled from the full picture, so the order of sizes doesn't matter. Icons
    // already written stay when a later one fails.
    if (!WritePng(path.string(), icon::FitInSquare(picture, size), error)) {
      return Fail(error);
    }
  }
  return 0;
}
