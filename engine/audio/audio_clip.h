#pragma once
// An immutable piece of sound in the engine's audio format (audio_format.h), shared by
// the clip bank, the sources that play it and the mixer's voices.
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
  // Interleaved stereo samples; an odd trailing sample is dropped. Samples are clamped to
  // -1..1 and NaN becomes 0, so the mixer never meets a bad value.
  static std::shared_ptr<const AudioClip> FromStereo(std::string name, std::vector<float> interleaved);
  // One channel, played on both sides; kept as one channel (half the memory of stereo).
  static std::shared_ptr<const AudioClip> FromMono(std::string name, std::span<const float> mono);

  const std::string& name() const { return name_; }
  // 1 (mono) or 2 (interleaved stereo).
  int channels() const { return channels_; }
  std::int64_t frames() const { return static_cast<std::int64_t>(samples_.size()) / channels_; }
  float length() const;  // seconds
  // The stored samples: channels() a frame.
  const std::vector<float>& samples() const { return samples_; }
  // One channel's sample of a frame (a mono clip plays its one channel on both sides).
  float At(std::int64_t frame, int channel) const {
    return samples_[static_cast<std::size_t>(frame * channels_ + (channels_ == 2 ? channel : 0))];
  }
  // The loudest absolute sample.
  float Peak() const;

 private:
  std::string name_;
  std::vector<float> samples_;
  int channels_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
