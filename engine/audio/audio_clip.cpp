#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_format.h"

namespace engine {

namespace {
float Clean(float s) { return std::isnan(s) ? 0.f : std::clamp(s, -1.f, 1.f); }
}  // namespace

std::shared_ptr<const AudioClip> AudioClip::FromStereo(std::string name, std::vector<float> interleaved) {
  if (interleaved.size() % 2 != 0) interleaved.pop_back();
  for (float& s : interleaved) s = Clean(s);
  return std::make_shared<const AudioClip>(Key{}, std::move(name), std::move(interleaved), 2);
}

std::shared_ptr<const AudioClip> AudioClip::FromMono(std::string name, std::span<const float> mono) {
  std::vector<float> samples(mono.size());
  for (std::size_t i = 0; i < mono.size(); ++i) samples[i] = Clean(mono[i]);
  return std::make_shared<const AudioClip>(Key{}, std::move(name), std::move(samples), 1);
}

float AudioClip::length() const { return static_cast<float>(static_cast<double>(frames()) / kAudioSampleRate); }

float AudioClip::Peak() const {
  float peak = 0.f;
  for (float s : samples_) peak = std::max(peak, std::fabs(s));
  return peak;
}

}  // namespace engine
