#pragma once
// An immutable piece of sound in the engine's audio format (audio_format.h), shared by
// the clip bank, the sources that play it and the mixer's voices. Kept either as floats or
// as 16-bit samples (half the memory; the mixer converts them as it mixes): generated
// sounds and WAV files are kept in 16 bits.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
  struct Key {
    explicit Key() = default;
  };

 public:
  AudioClip(Key, std::string name, std::vector<float> samples, int channels)
      : name_(std::move(name)), samples_(std::move(samples)), channels_(channels) {}
  AudioClip(Key, std::string name, std::vector<std::int16_t> pcm, int channels)
      : name_(std::move(name)), pcm_(std::move(pcm)), channels_(channels), sixteenBit_(true) {}
  // Interleaved stereo samples; an odd trailing sample is dropped. Samples are clamped to
  // -1..1 and NaN becomes 0, so the mixer never meets a bad value.
  static std::shared_ptr<const AudioClip> FromStereo(std::string name, std::vector<float> interleaved);
  // One channel, played on both sides; kept as one channel (half the memory of stereo).
  static std::shared_ptr<const AudioClip> FromMono(std::string name, std::span<const float> mono);
  // One channel rounded to the nearest 16-bit step (sample * 32767), kept in 16 bits.
  static std::shared_ptr<const AudioClip> FromMono16(std::string name, std::span<const float> mono);
  // 16-bit samples as they are (1 or 2 interleaved channels; an odd trailing stereo sample
  // is dropped); -32768 plays as -32767.
  static std::shared_ptr<const AudioClip> FromPcm16(std::string name, std::vector<std::int16_t> pcm, int channels);

  // The value a 16-bit sample plays as.
  static constexpr float kPcmScale = 1.f / 32767.f;

  const std::string& name() const { return name_; }
  // 1 (mono) or 2 (interleaved stereo).
  int channels() const { return channels_; }
  std::int64_t frames() const { return static_cast<std::int64_t>(sampleCount()) / channels_; }
  float length() const;  // seconds
  // The samples as floats: channels() a frame (a copy for a 16-bit clip).
  std::vector<float> samples() const;
  // Whether the samples are kept in 16 bits (pcm()) rather than as floats (floats()).
  bool sixteenBit() const { return sixteenBit_; }
  std::span<const float> floats() const { return samples_; }
  std::span<const std::int16_t> pcm() const { return pcm_; }
  // Bytes the samples take.
  std::size_t bytes() const { return samples_.size() * sizeof(float) + pcm_.size() * sizeof(std::int16_t); }
  // One channel's sample of a frame (a mono clip plays its one channel on both sides).
  float At(std::int64_t frame, int channel) const {
    const auto i = static_cast<std::size_t>(frame * channels_ + (channels_ == 2 ? channel : 0));
    return sixteenBit_ ? static_cast<float>(pcm_[i]) * kPcmScale : samples_[i];
  }
  // The loudest absolute sample.
  float Peak() const;

 private:
  std::size_t sampleCount() const { return sixteenBit_ ? pcm_.size() : samples_.size(); }

  std::string name_;
  std::vector<float> samples_;
  std::vector<std::int16_t> pcm_;
  int channels_;
  bool sixteenBit_ = false;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
