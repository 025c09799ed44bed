#pragma once
// The engine's mixed stream on SDL's audio device: the device opens in the engine's
// format (48 kHz stereo float; SDL converts when the device wants another) and its callback
// pulls the mix from the device's own thread. The driver is SDL's choice (SDL_AUDIODRIVER)
// unless one is named; "disk" writes the stream to SDL_DISKAUDIOFILE, which tests use.
// When no device opens, Start fails and the audio engine falls back to the silent back-end.
// After kQuietSecondsBeforeClose with nothing sounding the device is closed, so that its
// thread does not wake for silence, and it opens again once a voice sounds; both happen on
// a worker thread, never in a frame. A voice started meanwhile waits at its first frame.
#include <SDL.h>

#include <atomic>
#include <string>
#include <thread>

#include "engine/audio/audio_backend.h"

namespace engine {

class SdlAudioBackend final : public IAudioBackend {
 public:
  explicit SdlAudioBackend(std::string driver = {}) : driver_(std::move(driver)) {}
  ~SdlAudioBackend() override { Stop(); }
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  static constexpr double kQuietSecondsBeforeClose = 2.0;

  bool Start(AudioMixer& mixer) override;
  void Stop() override;
  void Update(double unscaledDeltaSeconds) override;
  const char* name() const override { return "sdl"; }

  // Whether the device is open now (false while closed for quiet, or while it opens again).
  bool deviceOpen() const { return !working_ && device_ != 0; }

  // The driver in use once started ("pulseaudio", "disk", ...).
  const std::string& driverName() const { return driverName_; }
  // Frames per device buffer once started.
  int bufferFrames() const { return bufferFrames_; }

 private:
  static void Pull(void* self, Uint8* stream, int length);
  bool OpenDevice();
  // Runs an open or a close on the worker thread; the main thread looks at device_ only
  // once it is done.
  template <class F>
  void OnWorker(F work);

  std::string driver_;
  std::string driverName_;
  AudioMixer* mixer_ = nullptr;
  SDL_AudioDeviceID device_ = 0;
  bool ownsAudio_ = false;
  int bufferFrames_ = 0;
  double quietSeconds_ = 0;
  std::thread worker_;
  std::atomic<bool> working_ = false;
};

}  // namespace engine
