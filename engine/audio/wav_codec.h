#pragma once
// WAV files of clips: 16-bit PCM in the engine's rate, one or two channels. Sounds that
// ship in bundles travel this way. Decoding checks every chunk against the data before
// reading it, so hostile bytes end in a FormatException, never an overread.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class WavCodec {
 public:
  // Stereo, 16-bit, kAudioSampleRate; samples are rounded to the nearest step.
  static std::vector<std::uint8_t> Encode(const AudioClip& clip);
  // FormatException for anything but a whole 16-bit PCM WAV at kAudioSampleRate with one
  // or two channels.
  static AudioClipPtr Decode(std::string name, std::span<const std::uint8_t> bytes);
};

}  // namespace engine
