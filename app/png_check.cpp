// Test helper: checks that a file is a PNG image of the expected size that shows more than
// a blank screen; with --gem-colours, that it shows each of the five gem colours.
// usage: png_check PATH WIDTH HEIGHT [--gem-colours]
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/render/png_codec.h"
#include "engine/runtime/exceptions.h"

namespace {

// Which gem colour a pixel shows by its hue (saturated, not dark): red, green, blue,
// yellow, purple; -1 for anything else (the board's navy cells and background included).
int GemColourOf(engine::Color32 c) {
  const float r = c.r / 255.f, g = c.g / 255.f, b = c.b / 255.f;
  const float max = std::max({r, g, b}), min = std::min({r, g, b});
  if (max < 0.35f || max - min < 0.35f * max) return -1;
  float hue;
  if (max == r)
    hue = 60.f * std::fmod((g - b) / (max - min) + 6.f, 6.f);
  else if (max == g)
    hue = 60.f * ((b - r) / (max - min) + 2.f);
  else
    hue = 60.f * ((r - g) / (max - min) + 4.f);
  if (hue < 15.f || hue >= 345.f) return 0;
  if (hue >= 90.f && hue < 150.f) return 1;
  if (hue >= 195.f && hue < 216.f) return 2;
  if (hue >= 45.f && hue < 65.f) return 3;
  if (hue >= 275.f && hue < 305.f) return 4;
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool gemColours = argc == 5 && std::string(argv[4]) == "--gem-colours";
  if (argc != 4 && !gemColours) {
    std::fprintf(stderr, "usage: png_check PATH WIDTH HEIGHT [--gem-colours]\n");
    return 2;
  }
  const std::string path = argv[1];
  const int width = std::atoi(argv[2]);
  const int height = std::atoi(argv[3]);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "png_check: cannot open %s\n", path.c_str());
    return 1;
  }
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    const engine::Texture image = engine::PngCodec::Decode(bytes);
    if (image.width() != width || image.height() != height) {
      std::fprintf(stderr, "png_check: %s is %d x %d, expected %d x %d\n", path.c_str(), image.width(), image.height(),
                   width, height);
      return 1;
    }
    std::set<std::uint32_t> colours;
    for (engine::Color32 c : image.pixels())
      colours.insert((std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | c.a);
    // A gradient and five gems make hundreds of colours; a blank or cleared frame has one.
    if (colours.size() < 16) {
      std::fprintf(stderr, "png_check: %s shows only %zu colours\n", path.c_str(), colours.size());
      return 1;
    }
    if (gemColours) {
      static const char* kNames[] = {"red", "green", "blue", "yellow", "purple"};
      std::array<int, 5> counts{};
      for (engine::Color32 c : image.pixels())
        if (const int k = GemColourOf(c); k >= 0) ++counts[static_cast<std::size_t>(k)];
      for (std::size_t k = 0; k < counts.size(); ++k) {
        std::printf("png_check: %s pixels: %d\n", kNames[k], counts[k]);
        if (counts[k] < 500) {
          std::fprintf(stderr, "png_check: %s shows hardly any %s gem\n", path.c_str(), kNames[k]);
          return 1;
        }
      }
    }
    std::printf("png_check: %s is a %d x %d PNG with %zu colours\n", path.c_str(), width, height, colours.size());
    return 0;
  } catch (const engine::Exception& e) {
    std::fprintf(stderr, "png_check: %s: %s\n", path.c_str(), e.Message().c_str());
    return 1;
  }
}
