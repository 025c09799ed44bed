/*
 * Draws the gem pictures, synthesises the game's sounds and writes both as encoded files into a
 * folder tree that can serve as a packer root. The returned paths are in the order of writing,
 * gems first.
 */
#include "tools/bundle_packer/generated_assets.h"

#include "engine/audio/wav_codec.h"
#include "engine/platform/file_io.h"
#include "engine/render/png_codec.h"
#include "engine/render/texture_generators.h"
#include "engine/sound_synth/generated_sounds.h"

namespace tools {

std::vector<std::filesystem::path> GeneratedAssets::Write(const std::filesystem::path& folder) {
  struct Gem {
    engine::GemShape shape;
    engine::Color color;
  };
  // The position in this table becomes the file number, from gem_0.png for Round to gem_5.png for
  // Octagon, so reordering the entries changes which picture a name stands for.
  const Gem gems[] = {
      {engine::GemShape::Round, {0.90f, 0.20f, 0.22f}},   {engine::GemShape::Square, {0.20f, 0.55f, 0.95f}},
      {engine::GemShape::Diamond, {0.25f, 0.80f, 0.35f}}, {engine::GemShape::Hexagon, {0.98f, 0.82f, 0.20f}},
      {engine::GemShape::Triangle, {0.65f, 0.35f, 0.90f}}, {engine::GemShape::Octagon, {0.98f, 0.55f, 0.15f}},
  };
  std::vector<std::filesystem::path> written;
  engine::CreateDirectory((folder / "Art" / "Gems").string());
  engine::CreateDirectory((folder / "Sounds").string());
  int n = 0;
  for (const auto& gem : gems) {
    auto path = folder / "Art" / "Gems" / ("gem_" + std::to_string(n++) + ".png");
    engine::ReplaceFileAtomically(path.string(), engine::PngCodec::Encode(engine::TextureGenerators::Gem(64, gem.shape, gem.color)));
    written.push_back(path);
  }
  for (auto name : engine::GeneratedSounds::kGameSoundNames) {
    auto clip = engine::GeneratedSounds::Make(engine::GeneratedSounds::GameSoundId(name));
    // A name that yields no clip is skipped, so fewer sounds than names may be written.
    if (!clip) continue;
    auto path = folder / "Sounds" / (std::string(name) + ".wav");
    engine::ReplaceFileAtomically(path.string(), engine::WavCodec::Encode(*clip));
    written.push_back(path);
  }
  return written;
}

}  // namespace tools
