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
  AudioClip(Key, std::string name, std::vector<float> samples) : name_(std::move(name)), samples_(std::move(samples)) {}
  // Interleaved stereo samples; an odd trailing sample is dropped. Samples are clamped to
  // -1..1 and NaN becomes 0, so the mixer never meets a bad value.
  static std::shared_ptr<const AudioClip> FromStereo(std::string name, std::vector<float> interleaved);
  // One channel, played on both sides.
  static std::shared_ptr<const AudioClip> FromMono(std::string name, std::span<const float> mono);

  const std::string& name() const { return name_; }
  std::int64_t frames() const { return static_cast<std::int64_t>(samples_.size() / 2); }
  float length() const;  // seconds
  const std::vector<float>& samples() const { return samples_; }
  // The loudest absolute sample.
  float Peak() const;

 private:
  std::string name_;
  std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
