#include "engine/audio/silent_audio_backend.h"

#include <cmath>

#include "engine/audio/audio_format.h"
#include "engine/audio/audio_mixer.h"

namespace engine {

bool SilentAudioBackend::Start(AudioMixer& mixer) {
  mixer_ = &mixer;
  carry_ = 0;
  return true;
}

void SilentAudioBackend::Stop() { mixer_ = nullptr; }

void SilentAudioBackend::Update(double unscaledDeltaSeconds) {
  if (!mixer_ || !(unscaledDeltaSeconds > 0) || std::isinf(unscaledDeltaSeconds)) return;
  // The small tolerance keeps 1/60 s at exactly 800 frames despite its binary rounding.
  carry_ += unscaledDeltaSeconds * kAudioSampleRate;
  const double whole = std::floor(carry_ + 1e-6);
  carry_ -= whole;
  if (carry_ < 0) carry_ = 0;
  mixer_->Advance(static_cast<std::int64_t>(whole));
}

}  // namespace engine
