// The PNG writer of the tool built for node, which has no libpng: the chunks
// are written here and the image data is compressed by node's zlib. The
// pictures are the same as the desktop tool's; the compressed bytes may
// differ.
#include <emscripten.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "png_file.h"

namespace replay {
namespace {

// Compresses `size` bytes with zlib (deflate with its zlib header) into a
// buffer from malloc, whose size goes to *compressed_size.
EM_JS(uint8_t*, NodeDeflate, (const uint8_t* data, int size, int* compressed_size), {
  const zlib = require('zlib');
  const packed = zlib.deflateSync(HEAPU8.subarray(data, data + size), {level: 9});
  const out = _malloc(packed.length);
  HEAPU8.set(packed, out);
  HEAP32[compressed_size >> 2] = packed.length;
  return out;
});

uint32_t Crc32(const uint8_t* data, std::size_t size, uint32_t crc) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc;
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data,
              std::size_t size) {
  PutBigEndian(out, static_cast<uint32_t>(size));
  const std::size_t type_at = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  const uint32_t crc = Crc32(out.data() + type_at, size + 4, 0xFFFFFFFFu) ^ 0xFFFFFFFFu;
  PutBigEndian(out, crc);
}

}  // namespace

bool WritePng(const screen::HeadlessResult& result, const std::string& path, std::string& error) {
  // Each row behind its filter byte (0: none).
  const std::vector<uint8_t> rgb = RgbPixels(result);
  const std::size_t row_bytes = static_cast<std::size_t>(result.width) * 3;
  std::vector<uint8_t> rows;
  rows.reserve((row_bytes + 1) * result.height);
  for (int y = 0; y < result.height; ++y) {
    rows.push_back(0);
    rows.insert(rows.end(), rgb.begin() + y * row_bytes, rgb.begin() + (y + 1) * row_bytes);
  }
  int compressed_size = 0;
  const std::unique_ptr<uint8_t, decltype(&std::free)> compressed(
      NodeDeflate(rows.data(), static_cast<int>(rows.size()), &compressed_size), &std::free);

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBigEndian(header, static_cast<uint32_t>(result.width));
  PutBigEndian(header, static_cast<uint32_t>(result.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no interlace
  PutChunk(png, "IHDR", header.data(), header.size());
  PutChunk(png, "IDAT", compressed.get(), static_cast<std::size_t>(compressed_size));
  PutChunk(png, "IEND", nullptr, 0);

  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file || std::fwrite(png.data(), 1, png.size(), file.get()) != png.size() ||
      std::fclose(file.release()) != 0) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace replay
