/*
 * Owns the mixer and the back-end that pulls from it, and updates that back-end each frame through
 * a polling hook. A silent back-end stands in at start-up and whenever another cannot start.
 */
#include "engine/audio/audio_engine.h"

#include <string>

#include "engine/audio/silent_audio_backend.h"
#include "engine/core/runtime.h"
#include "engine/runtime/log.h"

namespace engine {

AudioEngine::AudioEngine(Runtime& runtime) : runtime_(runtime) {
  backend_ = std::make_unique<SilentAudioBackend>();
  backend_->Start(mixer_);
  frameHook_ = runtime_.AddPollingHook([this] { backend_->Update(runtime_.time().unscaledDeltaTime); });
}

AudioEngine::~AudioEngine() {
  // The hook captures this and uses backend_, so it is removed before the back-end stops.
  frameHook_.Reset();
  if (backend_) backend_->Stop();
}

AudioEngine& AudioEngine::Of(Runtime& runtime) { return runtime.Service<AudioEngine>(); }

AudioEngine& AudioEngine::Current() { return Of(Runtime::Require()); }

bool AudioEngine::SetBackend(std::unique_ptr<IAudioBackend> backend) {
  // The old back-end stops before the new one starts, so two never pull from the mixer at once.
  if (backend_) backend_->Stop();
  backend_.reset();
  if (backend && backend->Start(mixer_)) {
    backend_ = std::move(backend);
    return true;
  }
  // Passing null also ends here, and false is returned even though the silent back-end is now
  // running.
  LogStream::Instance().Warning(std::string("Audio output \"") + (backend ? backend->name() : "none") +
                                "\" could not start; sounds play silently.");
  backend_ = std::make_unique<SilentAudioBackend>();
  backend_->Start(mixer_);
  return false;
}

}  // namespace engine
