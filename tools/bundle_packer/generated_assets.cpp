#include "tools/bundle_packer/generated_assets.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/platform/file_io.h"
#include "engine/render/png_codec.h"
#include "engine/render/texture_generators.h"

namespace tools {

namespace {
void Put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutText(std::vector<std::uint8_t>& out, const char* text) {
  for (; *text; ++text) out.push_back(static_cast<std::uint8_t>(*text));
}
}  // namespace

std::vector<std::uint8_t> GeneratedAssets::Tone(float frequency, float seconds, int sampleRate) {
  const auto frames = static_cast<std::uint32_t>(seconds * static_cast<float>(sampleRate));
  std::vector<std::uint8_t> wav;
  PutText(wav, "RIFF");
  Put(wav, 36 + frames * 2, 4);
  PutText(wav, "WAVEfmt ");
  Put(wav, 16, 4);
  Put(wav, 1, 2);  // PCM
  Put(wav, 1, 2);  // mono
  Put(wav, static_cast<std::uint32_t>(sampleRate), 4);
  Put(wav, static_cast<std::uint32_t>(sampleRate) * 2, 4);
  Put(wav, 2, 2);
  Put(wav, 16, 2);
  PutText(wav, "data");
  Put(wav, frames * 2, 4);
  for (std::uint32_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    const double envelope = std::exp(-6.0 * t / seconds);
    const auto sample = static_cast<std::int16_t>(std::lround(12000.0 * envelope * std::sin(2 * std::numbers::pi * frequency * t)));
    Put(wav, static_cast<std::uint16_t>(sample), 2);
  }
  return wav;
}

std::vector<std::filesystem::path> GeneratedAssets::Write(const std::filesystem::path& folder) {
  struct Gem {
    engine::GemShape shape;
    engine::Color color;
  };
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
  const std::pair<const char*, float> tones[] = {{"pop", 660.f}, {"clear", 880.f}, {"bonus", 523.25f}};
  for (const auto& [name, frequency] : tones) {
    auto path = folder / "Sounds" / (std::string(name) + ".wav");
    engine::ReplaceFileAtomically(path.string(), Tone(frequency, 0.25f));
    written.push_back(path);
  }
  return written;
}

}  // namespace tools
