#pragma once
// The art and sounds made in code that the packer ships in bundles: one gem picture per
// gem colour (the engine's gem generator) and the game's sound list (the engine's
// synthesiser) as WAV files. The same call writes the same bytes.
#include <filesystem>
#include <vector>

namespace tools {

class GeneratedAssets {
 public:
  // Writes "Art/Gems/gem_<n>.png" and "Sounds/<name>.wav" below the folder; the files written.
  static std::vector<std::filesystem::path> Write(const std::filesystem::path& folder);
};

}  // namespace tools
