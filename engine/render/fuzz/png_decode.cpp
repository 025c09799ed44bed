// PNG decoding of untrusted bytes (downloaded pictures, shipped resources) must end in an
// image within the limits or a FormatException, never a crash or a huge allocation.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/render/png_codec.h"
#include "engine/runtime/exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const engine::Texture image = engine::PngCodec::Decode(std::span<const std::uint8_t>(data, size));
    if (image.empty() || image.width() > engine::Texture::kMaxSide || image.height() > engine::Texture::kMaxSide ||
        static_cast<std::int64_t>(image.width()) * image.height() > engine::Texture::kMaxPixels)
      std::abort();
  } catch (const engine::FormatException&) {
  }
  return 0;
}
