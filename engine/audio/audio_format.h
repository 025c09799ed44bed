#pragma once
// The one format of the engine's audio: every clip is stored in it and the mixer hands
// out one stream in it. Back-ends open their device in this format (or convert).
//   48,000 frames a second, 2 channels (left, right), 32-bit float samples in -1..1,
//   interleaved: frame i is samples [2i] (left) and [2i + 1] (right).
#include <cstddef>
#include <cstdint>

namespace engine {

inline constexpr int kAudioSampleRate = 48000;
inline constexpr int kAudioChannels = 2;

// Frames in a span of seconds, rounded down (negative and NaN give 0).
inline std::int64_t AudioFramesFor(double seconds) {
  if (!(seconds > 0)) return 0;
  return static_cast<std::int64_t>(seconds * kAudioSampleRate);
}

}  // namespace engine
