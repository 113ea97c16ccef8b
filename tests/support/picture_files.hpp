#pragma once
// Picture files made byte by byte, for tests of what the loader refuses: a PNG of any size that
// costs little to make (its rows are deflated one at a time and are all black), and headers of
// PNG, JPEG and WebP files that claim a size and hold no pixels.
#include <string>

namespace kh::testing {

// A complete, valid PNG of width × height 8-bit grey pixels.
std::string grey_png(unsigned width, unsigned height);
// Only the signature, the header chunk and the end chunk: no pixel data.
std::string png_header_only(unsigned width, unsigned height);
// A JPEG's start and frame header, then its end.
std::string jpeg_header_only(unsigned width, unsigned height);
// An extended WebP header (its canvas size) with nothing after it.
std::string webp_header_only(unsigned width, unsigned height);

}  // namespace kh::testing
