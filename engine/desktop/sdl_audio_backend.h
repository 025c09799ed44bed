#pragma once
// The engine's mixed stream on SDL's audio device: the device opens in the engine's
// format (48 kHz stereo float; SDL converts when the device wants another) and its callback
// pulls the mix from the device's own thread. The driver is SDL's choice (SDL_AUDIODRIVER)
// unless one is named; "disk" writes the stream to SDL_DISKAUDIOFILE, which tests use.
// When no device opens, Start fails and the audio engine falls back to the silent back-end.
#include <SDL.h>

#include <string>

#include "engine/audio/audio_backend.h"

namespace engine {

class SdlAudioBackend final : public IAudioBackend {
 public:
  explicit SdlAudioBackend(std::string driver = {}) : driver_(std::move(driver)) {}
  ~SdlAudioBackend() override { Stop(); }
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  bool Start(AudioMixer& mixer) override;
  void Stop() override;
  const char* name() const override { return "sdl"; }

  // The driver in use once started ("pulseaudio", "disk", ...).
  const std::string& driverName() const { return driverName_; }
  // Frames per device buffer once started.
  int bufferFrames() const { return bufferFrames_; }

 private:
  static void Pull(void* self, Uint8* stream, int length);

  std::string driver_;
  std::string driverName_;
  AudioMixer* mixer_ = nullptr;
  SDL_AudioDeviceID device_ = 0;
  bool ownsAudio_ = false;
  int bufferFrames_ = 0;
};

}  // namespace engine
