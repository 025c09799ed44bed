#pragma once
// The back-end for headless runs and tests: no device, no output. Each engine frame it
// moves the mixer on by the frame's real seconds (carrying the fraction of a frame), so
// play positions follow the engine clock exactly: 60 frames of 1/60 s are 48,000 frames.
#include <cstdint>

#include "engine/audio/audio_backend.h"

namespace engine {

class SilentAudioBackend final : public IAudioBackend {
 public:
  bool Start(AudioMixer& mixer) override;
  void Stop() override;
  void Update(double unscaledDeltaSeconds) override;
  const char* name() const override { return "silent"; }

 private:
  AudioMixer* mixer_ = nullptr;
  double carry_ = 0;  // frames owed but not yet whole
};

}  // namespace engine
