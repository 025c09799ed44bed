#pragma once
// What an audio output implements. The engine mixes its own sources (AudioMixer); a
// back-end only carries the stream to a device. It opens the device in the engine's
// format (audio_format.h) or converts, and pulls with AudioMixer::Render, from the
// device's thread if it likes. The engine owns the back-end and the mixer and keeps the
// mixer alive from Start until Stop has returned.
namespace engine {

class AudioMixer;

class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;

  // Opens the output and starts pulling from the mixer. False when no output could be
  // opened; the engine then falls back to the silent back-end.
  virtual bool Start(AudioMixer& mixer) = 0;
  // Stops pulling; once it returns the back-end never touches the mixer again. Safe to
  // call when not started.
  virtual void Stop() = 0;
  // Once per engine frame on the main thread, with the frame's real seconds (a back-end
  // that queues audio from the main thread tops up its queue here).
  virtual void Update(double unscaledDeltaSeconds) { (void)unscaledDeltaSeconds; }
  // A short name for the log ("silent", "sdl").
  virtual const char* name() const = 0;
};

}  // namespace engine
