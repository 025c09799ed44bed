/*
 * Exercises PngCodec from both ends: textures are encoded and decoded again, ready-made byte
 * arrays are decoded, and cut or altered data must be refused. Several tests edit an encoded file
 * in place and rely on the fixed PNG layout: 8 signature bytes, then a header chunk whose length
 * and type take 8 more, so the width sits at bytes 16 to 19 and the height at 20 to 23. Malformed
 * data is expected as FormatException, a failed write as IOException, and an empty texture as
 * InvalidOperationException.
 */
#include "engine/render/png_codec.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/runtime/exceptions.h"

namespace {

using engine::Color32;
using engine::PngCodec;
using engine::Texture;

// Each channel follows its own formula and wraps at 256, so swapped channels, rows or columns
// would show. In a 256 x 256 pattern, pixel (1, 255) gets red 7, green 243, blue 250 and alpha 256
// * 11, which wraps to 0: a fully clear pixel that still carries colour.
Texture Pattern(int width, int height) {
  Texture t(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      t.At(x, y) = Color32(static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 13),
                           static_cast<std::uint8_t>((x ^ y) * 3), static_cast<std::uint8_t>((x + y) * 11));
  return t;
}

// A 2 x 2 palette image with transparency: red, half-transparent green, blue, clear.
const std::vector<std::uint8_t> kPalettePng = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x03, 0x00, 0x00, 0x00, 0x45, 0x68, 0xFD, 0x16, 0x00, 0x00, 0x00,
    0x0C, 0x50, 0x4C, 0x54, 0x45, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x09, 0x09, 0x09, 0x5C,
    0x71, 0x7E, 0x86, 0x00, 0x00, 0x00, 0x04, 0x74, 0x52, 0x4E, 0x53, 0xFF, 0x80, 0xFF, 0x00, 0x1F, 0x87, 0x86,
    0x99, 0x00, 0x00, 0x00, 0x0E, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x60, 0x60, 0x64, 0x60, 0x62, 0x06,
    0x00, 0x00, 0x11, 0x00, 0x07, 0x9E, 0xA2, 0x2A, 0x12, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE,
    0x42, 0x60, 0x82};

// Sizes are compared first because this form of std::equal takes its length from the first range
// and would read past the end of a smaller b. It also keeps a 2 x 8 picture from matching a 4 x 4
// one.
bool SamePixels(const Texture& a, const Texture& b) {
  return a.width() == b.width() && a.height() == b.height() &&
         std::equal(a.pixels().begin(), a.pixels().end(), b.pixels().begin());
}

TEST(PngCodec, encode_then_decode_gives_the_same_pixels_and_size) {
  // Covers a single pixel, a wide and a tall picture with odd widths, and a size at which every
  // channel wraps.
  for (auto [w, h] : {std::pair{1, 1}, std::pair{37, 5}, std::pair{3, 64}, std::pair{256, 256}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const Texture original = Pattern(w, h);  // every alpha level, including 0 with colour
    const auto bytes = PngCodec::Encode(original);
    EXPECT_TRUE(PngCodec::HasSignature(bytes));
    EXPECT_TRUE(SamePixels(PngCodec::Decode(bytes), original));
  }
}

TEST(PngCodec, other_colour_types_decode_to_rgba) {
  const Texture p = PngCodec::Decode(kPalettePng);
  ASSERT_EQ(p.width(), 2);
  ASSERT_EQ(p.height(), 2);
  EXPECT_EQ(p.GetPixel(0, 0), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(p.GetPixel(1, 0), (Color32{0, 255, 0, 128}));
  EXPECT_EQ(p.GetPixel(0, 1), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(p.GetPixel(1, 1).a, 0);

  // 2 x 1 grey image of 16 bits per sample: black, white.
  const std::vector<std::uint8_t> grey = {
      0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
      0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x10, 0x00, 0x00, 0x00, 0x00, 0x81, 0xD9, 0xFC, 0x15, 0x00, 0x00, 0x00,
      0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x60, 0x60, 0xF8, 0xFF, 0x1F, 0x00, 0x03, 0x02, 0x01, 0xFF,
      0xE6, 0x77, 0x0B, 0xAE, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  const Texture g = PngCodec::Decode(grey);
  ASSERT_EQ(g.width(), 2);
  ASSERT_EQ(g.height(), 1);
  EXPECT_EQ(g.GetPixel(0, 0), (Color32{0, 0, 0, 255}));
  // Samples of 16 bits come out as 8, full white as 255, and a picture without transparency gets
  // alpha 255.
  EXPECT_EQ(g.GetPixel(1, 0), (Color32{255, 255, 255, 255}));
}

TEST(PngCodec, write_replaces_the_file_with_a_readable_png) {
  // The process id keeps test processes that run at the same time from sharing a file.
  const auto path = std::filesystem::temp_directory_path() / ("png_codec_" + std::to_string(::getpid()) + ".png");
  { std::ofstream(path) << "old contents that are longer than nothing"; }
  const Texture original = Pattern(20, 10);
  PngCodec::Write(original, path);
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Removed before the checks, so a decode that throws leaves no file behind.
  std::filesystem::remove(path);
  EXPECT_TRUE(SamePixels(PngCodec::Decode(bytes), original));

  EXPECT_THROW(PngCodec::Write(original, "/nonexistent-folder/frame.png"), engine::IOException);
  EXPECT_THROW(PngCodec::Encode(Texture()), engine::InvalidOperationException);
}

TEST(PngCodec, bad_data_is_a_format_error) {
  const auto good = PngCodec::Encode(Pattern(16, 16));
  std::vector<std::vector<std::uint8_t>> bad = {
      {},
      {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'},
      std::vector<std::uint8_t>(good.begin(), good.begin() + 8),   // signature only
      std::vector<std::uint8_t>(good.begin(), good.begin() + 40),  // cut inside the image data
  };
  ASSERT_GT(good.size(), 60u);
  auto corrupt = good;  // image data overwritten
  // Stopping 12 bytes short keeps the end chunk whole: 4 bytes of length, 4 of type and 4 of CRC,
  // with no data.
  for (std::size_t i = 40; i + 12 < corrupt.size(); ++i) corrupt[i] = 0xA5;
  bad.push_back(corrupt);
  auto zeroWidth = good;
  // These four bytes are the header's width.
  for (std::size_t i = 16; i < 20; ++i) zeroWidth.at(i) = 0;
  bad.push_back(zeroWidth);
  for (const auto& bytes : bad) EXPECT_THROW(PngCodec::Decode(bytes), engine::FormatException) << bytes.size();
}

// The loop tries each length from 0 to one byte short of the whole, so even a file lacking just
// the last CRC byte must be refused. The complete data is left out because it decodes.
TEST(PngCodec, every_cut_or_damaged_chunk_is_refused) {
  // Cut anywhere, even inside a small ancillary chunk (where the decoder underneath would
  // otherwise spin forever), the data is refused.
  for (std::size_t n = 0; n < kPalettePng.size(); ++n)
    EXPECT_THROW(PngCodec::Decode(std::span(kPalettePng.data(), n)), engine::FormatException) << n;
  auto damaged = kPalettePng;
  damaged[66] ^= 0x01;  // a transparency entry, so the chunk's CRC no longer matches
  EXPECT_THROW(PngCodec::Decode(damaged), engine::FormatException);
  // Bytes after the end chunk are not part of the image.
  auto trailing = kPalettePng;
  trailing.insert(trailing.end(), {'j', 'u', 'n', 'k'});
  EXPECT_EQ(PngCodec::Decode(trailing).GetPixel(1, 0), (Color32{0, 255, 0, 128}));
}

TEST(PngCodec, huge_declared_size_is_refused_before_decoding) {
  auto bytes = PngCodec::Encode(Pattern(4, 4));
  // Claim 60000 x 60000 pixels: 14 GB if anyone believed it.
  const std::uint8_t side[4] = {0x00, 0x00, 0xEA, 0x60};
  // PNG integers are big-endian, so 0x0000EA60 is 60000. Only the sides are changed and the
  // header's CRC stays as it was, so the expected message also needs the size to be judged before
  // any CRC mismatch is reported.
  std::copy(side, side + 4, bytes.begin() + 16);
  std::copy(side, side + 4, bytes.begin() + 20);
  // Caught by hand instead of with EXPECT_THROW because the message matters: other damage raises
  // the same exception type, and only "too large" shows that the size was the reason.
  try {
    PngCodec::Decode(bytes);
    FAIL() << "decoded a 60000 x 60000 image";
  } catch (const engine::FormatException& e) {
    EXPECT_NE(e.Message().find("too large"), std::string::npos) << e.Message();
  }
}

}  // namespace
