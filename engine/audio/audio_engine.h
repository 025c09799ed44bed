#pragma once
// The world's audio: the mixer every source plays on, the back-end that carries the mix
// out (silent until the application sets another) and the clip bank. One per world, made
// on first use: AudioEngine::Of(runtime) or AudioEngine::Current().
//
// Each frame, early (a frame hook), the back-end's Update gets the frame's real seconds;
// the silent back-end moves play positions on by exactly that.
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip_bank.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/subscription.h"

namespace engine {

class Runtime;

class AudioEngine {
 public:
  explicit AudioEngine(Runtime& runtime);
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  static AudioEngine& Of(Runtime& runtime);
  // The current world's; InvalidOperationException when no world runs.
  static AudioEngine& Current();

  AudioMixer& mixer() { return mixer_; }
  AudioClipBank& clips() { return clips_; }
  IAudioBackend& backend() { return *backend_; }

  // Stops the old back-end and starts this one; one that fails to start (or null) is
  // replaced by the silent back-end with a warning in the log. Answers whether the given
  // back-end runs.
  bool SetBackend(std::unique_ptr<IAudioBackend> backend);

  void SetMasterVolume(float volume) { mixer_.SetMasterVolume(volume); }
  float masterVolume() const { return mixer_.masterVolume(); }
  void SetMuted(bool muted) { mixer_.SetMuted(muted); }
  bool muted() const { return mixer_.muted(); }

  // A fresh owner id for a source's voices.
  std::uint64_t NewOwner() { return nextOwner_++; }

 private:
  Runtime& runtime_;
  AudioMixer mixer_;
  AudioClipBank clips_;
  std::unique_ptr<IAudioBackend> backend_;
  Subscription frameHook_;
  std::uint64_t nextOwner_ = 1;
};

}  // namespace engine
