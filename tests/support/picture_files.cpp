/*
 * Assembles picture files as byte strings in memory. Both PNG functions start from png_start() and
 * add chunks through put_chunk(), while the JPEG and WebP headers are written out field by field.
 * PNG and JPEG store numbers highest byte first and WebP lowest first, hence the two number
 * writers.
 */
#include "support/picture_files.hpp"

#include <zlib.h>

#include <vector>

namespace kh::testing {

namespace {

// In 2 bytes, 1080 (0x0438) comes out as 04 38; the little-endian writer gives 38 04. Higher bytes
// that do not fit are dropped.
void put_big_endian(std::string& out, unsigned value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void put_little_endian(std::string& out, unsigned value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The length counts the data alone, but the checksum covers type and data.
void put_chunk(std::string& out, const char* type, const std::string& data) {
  put_big_endian(out, static_cast<unsigned>(data.size()), 4);
  const std::string body = std::string(type, 4) + data;
  out += body;
  put_big_endian(out, crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())), 4);
}

std::string png_start(unsigned width, unsigned height) {
  std::string out("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  put_big_endian(header, width, 4);
  put_big_endian(header, height, 4);
  // The explicit length keeps the zero bytes, which would otherwise end the literal.
  header += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit grey, no interlacing
  put_chunk(out, "IHDR", header);
  return out;
}

}  // namespace

std::string grey_png(unsigned width, unsigned height) {
  z_stream z{};
  deflateInit(&z, Z_BEST_SPEED);
  std::vector<Bytef> row(width + 1, 0);  // filter byte, then the pixels
  std::vector<Bytef> chunk(1 << 16);
  std::string data;
  // One pass more than there are rows: the last brings no input and finishes the stream.
  for (unsigned y = 0; y <= height; ++y) {
    const bool last = y == height;
    z.next_in = row.data();
    z.avail_in = last ? 0 : static_cast<uInt>(row.size());
    // A full output buffer may mean more is waiting, so deflate runs again until it leaves room.
    do {
      z.next_out = chunk.data();
      z.avail_out = static_cast<uInt>(chunk.size());
      deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
      data.append(reinterpret_cast<const char*>(chunk.data()), chunk.size() - z.avail_out);
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  std::string out = png_start(width, height);
  put_chunk(out, "IDAT", data);
  put_chunk(out, "IEND", "");
  return out;
}

std::string png_header_only(unsigned width, unsigned height) {
  std::string out = png_start(width, height);
  put_chunk(out, "IEND", "");
  return out;
}

std::string jpeg_header_only(unsigned width, unsigned height) {
  std::string out("\xFF\xD8", 2);
  out += std::string("\xFF\xE0\x00\x04\x00\x00", 6);  // an application segment to step over
  // A segment's length includes its own two bytes: 11 here is 2 + 1 + 2 + 2 + 1 + 3. Height comes
  // before width.
  out += std::string("\xFF\xC0\x00\x0B\x08", 5);      // baseline frame, 8-bit
  put_big_endian(out, height, 2);
  put_big_endian(out, width, 2);
  out += std::string("\x01\x01\x11\x00", 4);  // one component
  out += std::string("\xFF\xD9", 2);
  return out;
}

std::string webp_header_only(unsigned width, unsigned height) {
  std::string chunk = "VP8X";
  put_little_endian(chunk, 10, 4);
  chunk += std::string(4, '\0');  // flags and reserved
  // Sizes are stored less one, 1080 as 1079, so neither may be zero.
  put_little_endian(chunk, width - 1, 3);
  put_little_endian(chunk, height - 1, 3);
  std::string out = "RIFF";
  // Counts what follows this field: 4 for "WEBP" and 18 for the chunk, 22.
  put_little_endian(out, static_cast<unsigned>(4 + chunk.size()), 4);
  return out + "WEBP" + chunk;
}

}  // namespace kh::testing
