/*
 * Builds immutable clips from float or 16-bit input and reads them back as floats. The factories
 * bring samples into range before construction, and each clip fills only one of its two buffers.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_format.h"

namespace engine {

namespace {
float Clean(float s) { return std::isnan(s) ? 0.f : std::clamp(s, -1.f, 1.f); }
}  // namespace

std::shared_ptr<const AudioClip> AudioClip::FromStereo(std::string name, std::vector<float> interleaved) {
  // Dropping half a frame keeps the sample count a multiple of the channels, so frames() divides
  // evenly.
  if (interleaved.size() % 2 != 0) interleaved.pop_back();
  for (float& s : interleaved) s = Clean(s);
  return std::make_shared<const AudioClip>(Key{}, std::move(name), std::move(interleaved), 2);
}

std::shared_ptr<const AudioClip> AudioClip::FromMono(std::string name, std::span<const float> mono) {
  std::vector<float> samples(mono.size());
  for (std::size_t i = 0; i < mono.size(); ++i) samples[i] = Clean(mono[i]);
  return std::make_shared<const AudioClip>(Key{}, std::move(name), std::move(samples), 1);
}

std::shared_ptr<const AudioClip> AudioClip::FromMono16(std::string name, std::span<const float> mono) {
  std::vector<std::int16_t> pcm(mono.size());
  // Clamping first keeps the product within -32767..32767, so the cast cannot overflow; 0.5 gives
  // 16383.5 and is stored as 16384.
  for (std::size_t i = 0; i < mono.size(); ++i)
    pcm[i] = static_cast<std::int16_t>(std::lround(Clean(mono[i]) * 32767.f));
  return std::make_shared<const AudioClip>(Key{}, std::move(name), std::move(pcm), 1);
}

std::shared_ptr<const AudioClip> AudioClip::FromPcm16(std::string name, std::vector<std::int16_t> pcm, int channels) {
  // Any count other than 2 is treated as mono.
  channels = channels == 2 ? 2 : 1;
  if (channels == 2 && pcm.size() % 2 != 0) pcm.pop_back();
  // -32768 times kPcmScale would fall just below -1.
  for (std::int16_t& s : pcm) s = std::max<std::int16_t>(s, -32767);
  return std::make_shared<const AudioClip>(Key{}, std::move(name), std::move(pcm), channels);
}

std::vector<float> AudioClip::samples() const {
  if (!sixteenBit_) return samples_;
  std::vector<float> out(pcm_.size());
  for (std::size_t i = 0; i < pcm_.size(); ++i) out[i] = static_cast<float>(pcm_[i]) * kPcmScale;
  return out;
}

// Dividing in double avoids rounding large frame counts before the division.
float AudioClip::length() const { return static_cast<float>(static_cast<double>(frames()) / kAudioSampleRate); }

// The unused buffer is empty and adds nothing, so both are scanned without checking the format; an
// empty clip gives 0.
float AudioClip::Peak() const {
  float peak = 0.f;
  for (float s : samples_) peak = std::max(peak, std::fabs(s));
  int loudest = 0;
  for (std::int16_t s : pcm_) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  return std::max(peak, static_cast<float>(loudest) * kPcmScale);
}

}  // namespace engine
