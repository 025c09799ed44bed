#pragma once
// PNG files of textures (8-bit RGBA). Decoding accepts any PNG colour type and bit depth
// and answers RGBA. Before decoding it checks the chunk structure and CRCs and refuses
// images beyond the texture limits, so hostile data can neither hang the decoder nor make
// it allocate gigabytes.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

class PngCodec {
 public:
  // InvalidOperationException for an empty texture; IOException when encoding fails.
  static std::vector<std::uint8_t> Encode(const Texture& texture);
  // FormatException for anything that is not a whole, decodable PNG within the limits.
  static Texture Decode(std::span<const std::uint8_t> bytes);
  // Writes Encode's bytes to path (replacing the file); IOException when that fails.
  static void Write(const Texture& texture, const std::filesystem::path& path);
  // Whether bytes start with the PNG signature.
  static bool HasSignature(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
