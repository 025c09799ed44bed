/*
 * Packs one entry of each kind the tests read into a bundle held in memory. Names, order and
 * contents are fixed, and the tests depend on them, down to positions and byte counts.
 */
#pragma once
// Small bundles for the bundle tests.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/wav_codec.h"
#include "engine/bundles/bundle_format.h"
#include "engine/render/png_codec.h"
#include "engine/render/texture.h"

namespace engine {

inline std::vector<std::uint8_t> SmallBundle(const std::string& name = "ui") {
  BundleWriter writer(name);
  writer.AddText("Settings/Core.json", R"({"lives":5})");
  // Stored as Binary, these eight bytes come back unchanged as a TextAsset.
  const std::uint8_t raw[] = {'R', 'I', 'F', 'F', 0, 1, 2, 3};
  writer.Add("Sounds/pop.raw", BundleEntryType::Binary, raw);
  writer.Add("Sounds/tick.wav", BundleEntryType::Audio,
             WavCodec::Encode(*AudioClip::FromStereo("tick", {0.5f, -0.5f, 0.25f, 0.f})));
  writer.Add("Art/gem.png", BundleEntryType::Texture, PngCodec::Encode(Texture(4, 3, Color32{10, 20, 30, 255})));
  writer.AddScene("Bonus", "BonusScene");
  return writer.Write();
}

}  // namespace engine
