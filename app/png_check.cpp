// Test helper: checks that a file is a PNG image of the expected size that shows more than
// a blank screen. usage: png_check PATH WIDTH HEIGHT
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/render/png_codec.h"
#include "engine/runtime/exceptions.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: png_check PATH WIDTH HEIGHT\n");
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
    std::printf("png_check: %s is a %d x %d PNG with %zu colours\n", path.c_str(), width, height, colours.size());
    return 0;
  } catch (const engine::Exception& e) {
    std::fprintf(stderr, "png_check: %s: %s\n", path.c_str(), e.Message().c_str());
    return 1;
  }
}
