/*
 * Connects the engine's mixer to an SDL audio device and runs that device's life. Start brings up
 * the audio driver and opens the device, after which SDL calls Pull from its own thread for each
 * buffer. Update, called with the frame time, counts quiet seconds and hands closing or reopening
 * to a worker thread. While working_ is set the worker owns device_ and quietSeconds_, so Update
 * leaves them alone until it clears.
 */
#include "engine/desktop/sdl_audio_backend.h"

#include <span>

#include "engine/audio/audio_format.h"
#include "engine/audio/audio_mixer.h"
#include "engine/runtime/log.h"

namespace engine {

bool SdlAudioBackend::Start(AudioMixer& mixer) {
  Stop();
  // The named driver, else SDL's own choice; the subsystem is this back-end's to close.
  const int started = driver_.empty() ? SDL_InitSubSystem(SDL_INIT_AUDIO) : SDL_AudioInit(driver_.c_str());
  if (started != 0) {
    Log::Info(std::string("SDL audio: no driver: ") + SDL_GetError());
    if (!driver_.empty()) SDL_AudioQuit();
    return false;
  }
  // Set before the device is tried, so that Stop also shuts the subsystem down when OpenDevice
  // fails.
  ownsAudio_ = true;
  // Must precede OpenDevice, which unpauses the device: Pull dereferences mixer_ from then on.
  mixer_ = &mixer;
  if (!OpenDevice()) {
    Log::Info(std::string("SDL audio: no device: ") + SDL_GetError());
    Stop();
    return false;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  driverName_ = driver ? driver : "";
  return true;
}

bool SdlAudioBackend::OpenDevice() {
  SDL_AudioSpec want{};
  want.freq = kAudioSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = static_cast<Uint8>(kAudioChannels);
  want.samples = 1024;  // about 21 ms a buffer
  want.callback = &SdlAudioBackend::Pull;
  want.userdata = this;
  SDL_AudioSpec have{};
  // Allowing no format changes makes SDL convert, so Pull can count on floats in the mixer's
  // layout.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) return false;
  bufferFrames_ = have.samples;
  quietSeconds_ = 0;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

template <class F>
void SdlAudioBackend::OnWorker(F work) {
  // A finished thread stays joinable, and assigning over a joinable std::thread would terminate
  // the program.
  if (worker_.joinable()) worker_.join();
  working_ = true;
  worker_ = std::thread([this, work = std::move(work)] {
    work();
    // Cleared last: this atomic store publishes the worker's writes to the thread that next reads
    // working_.
    working_ = false;
  });
}

void SdlAudioBackend::Update(double unscaledDeltaSeconds) {
  if (mixer_ == nullptr || working_) return;
  const bool sounding = mixer_->soundingVoices() > 0;
  if (device_ != 0) {
    quietSeconds_ = sounding ? 0 : quietSeconds_ + unscaledDeltaSeconds;
    if (quietSeconds_ < kQuietSecondsBeforeClose) return;
    const SDL_AudioDeviceID device = device_;
    device_ = 0;
    quietSeconds_ = 0;
    OnWorker([device] { SDL_CloseAudioDevice(device); });  // waits for a running callback
  } else if (sounding) {
    // A device that will not open again stays closed, tried once a second.
    quietSeconds_ -= unscaledDeltaSeconds;
    // After a close the count is 0, so the first sounding frame tries at once; a failed open
    // leaves 1.0 to run down.
    if (quietSeconds_ > 0) return;
    quietSeconds_ = 1.0;
    OnWorker([this] { OpenDevice(); });
  }
}

void SdlAudioBackend::Stop() {
  // The worker may still be setting device_, so it is joined before device_ is read.
  if (worker_.joinable()) worker_.join();
  working_ = false;
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a running callback
  device_ = 0;
  mixer_ = nullptr;
  if (ownsAudio_) {
    if (driver_.empty())
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    else
      SDL_AudioQuit();
  }
  ownsAudio_ = false;
}

void SdlAudioBackend::Pull(void* self, Uint8* stream, int length) {
  auto* backend = static_cast<SdlAudioBackend*>(self);
  // SDL gives the length in bytes: 1024 stereo frames are 8192 bytes, or 2048 floats.
  std::span<float> out(reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / sizeof(float));
  backend->mixer_->Render(out);
}

}  // namespace engine
