#pragma once
// The art and sounds drawn in code that the packer ships in bundles: one gem picture per
// gem colour and a few short sounds. The same call writes the same bytes.
#include <filesystem>
#include <vector>

namespace tools {

class GeneratedAssets {
 public:
  // Writes "Art/Gems/gem_<n>.png" and "Sounds/<name>.wav" below the folder; the files written.
  static std::vector<std::filesystem::path> Write(const std::filesystem::path& folder);
  // A 16-bit mono PCM WAV of a decaying sine.
  static std::vector<std::uint8_t> Tone(float frequency, float seconds, int sampleRate = 22050);
};

}  // namespace tools
