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

Texture Pattern(int width, int height) {
  Texture t(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      t.At(x, y) = Color32(static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 13),
                           static_cast<std::uint8_t>((x ^ y) * 3), static_cast<std::uint8_t>((x + y) * 11));
  return t;
}

bool SamePixels(const Texture& a, const Texture& b) {
  return a.width() == b.width() && a.height() == b.height() &&
         std::equal(a.pixels().begin(), a.pixels().end(), b.pixels().begin());
}

TEST(PngCodec, encode_then_decode_gives_the_same_pixels_and_size) {
  for (auto [w, h] : {std::pair{1, 1}, std::pair{37, 5}, std::pair{3, 64}, std::pair{256, 256}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const Texture original = Pattern(w, h);  // every alpha level, including 0 with colour
    const auto bytes = PngCodec::Encode(original);
    EXPECT_TRUE(PngCodec::HasSignature(bytes));
    EXPECT_TRUE(SamePixels(PngCodec::Decode(bytes), original));
  }
}

TEST(PngCodec, write_replaces_the_file_with_a_readable_png) {
  const auto path = std::filesystem::temp_directory_path() / ("png_codec_" + std::to_string(::getpid()) + ".png");
  { std::ofstream(path) << "old contents that are longer than nothing"; }
  const Texture original = Pattern(20, 10);
  PngCodec::Write(original, path);
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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
  std::fill(corrupt.begin() + 40, corrupt.end() - 12, std::uint8_t{0xA5});
  bad.push_back(corrupt);
  auto zeroWidth = good;
  std::fill(zeroWidth.begin() + 16, zeroWidth.begin() + 20, 0);
  bad.push_back(zeroWidth);
  for (const auto& bytes : bad) EXPECT_THROW(PngCodec::Decode(bytes), engine::FormatException) << bytes.size();
}

TEST(PngCodec, huge_declared_size_is_refused_before_decoding) {
  auto bytes = PngCodec::Encode(Pattern(4, 4));
  // Claim 60000 x 60000 pixels: 14 GB if anyone believed it.
  const std::uint8_t side[4] = {0x00, 0x00, 0xEA, 0x60};
  std::copy(side, side + 4, bytes.begin() + 16);
  std::copy(side, side + 4, bytes.begin() + 20);
  try {
    PngCodec::Decode(bytes);
    FAIL() << "decoded a 60000 x 60000 image";
  } catch (const engine::FormatException& e) {
    EXPECT_NE(e.Message().find("too large"), std::string::npos) << e.Message();
  }
}

}  // namespace
