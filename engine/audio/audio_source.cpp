/*
 * Turns a component's play, pause and seek calls into mixer calls made under one owner id. The
 * engine and that id are fetched on the first call that needs the mixer, and main_ names the
 * current main voice. One-shot ids are not kept, so those voices are reached only through the
 * owner calls.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_engine.h"
#include "engine/audio/audio_format.h"
#include "engine/core/runtime.h"

namespace engine {

// Only settings are copied. The copy starts without engine, owner id or voice, so stopping it
// cannot end the original's sounds.
AudioSource::AudioSource(const AudioSource& other)
    : Copyable<AudioSource>(other),
      clip(other.clip),
      playOnAwake(other.playOnAwake),
      volume_(other.volume_),
      mute_(other.mute_),
      loop_(other.loop_) {}

AudioMixer* AudioSource::Mixer() {
  if (!engine_) {
    Runtime* world = Runtime::Current();
    if (!world) return nullptr;
    engine_ = &AudioEngine::Of(*world);
    owner_ = engine_->NewOwner();
  }
  return &engine_->mixer();
}

// Queries do not bind the source to an engine: before first use they report not playing and the
// stored start frame.
const AudioMixer* AudioSource::Mixer() const { return engine_ ? &engine_->mixer() : nullptr; }

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
  if (auto* m = Mixer()) m->SetOwnerVolume(owner_, EffectiveVolume());
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (auto* m = Mixer()) m->SetOwnerVolume(owner_, EffectiveVolume());
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (auto* m = Mixer()) m->SetLoop(main_, loop);
}

void AudioSource::Play() {
  auto* m = Mixer();
  if (!m) return;
  // Ends just the main voice; one-shots of this owner sound on.
  m->Stop(main_);
  paused_ = false;
  main_ = {};
  if (!clip) return;
  AudioVoiceStart start;
  start.owner = owner_;
  start.volume = EffectiveVolume();
  start.loop = loop_;
  start.startFrame = startFrame_;
  // A stored seek serves one Play; the next starts at 0 again.
  startFrame_ = 0;
  main_ = m->Play(clip, start);
}

void AudioSource::Stop() {
  paused_ = false;
  startFrame_ = 0;
  main_ = {};
  if (auto* m = Mixer()) m->StopOwner(owner_);
}

void AudioSource::Pause() {
  paused_ = true;
  if (auto* m = Mixer()) m->SetOwnerPaused(owner_, true);
}

void AudioSource::UnPause() {
  paused_ = false;
  if (auto* m = Mixer()) m->SetOwnerPaused(owner_, false);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  auto* m = Mixer();
  if (!m || !oneShot) return;
  AudioVoiceStart start;
  start.owner = owner_;
  start.volume = EffectiveVolume();
  start.volumeScale = volumeScale;
  start.oneShot = true;
  // A one-shot started during a pause waits for UnPause with the others.
  start.paused = paused_;
  m->Play(oneShot, start);
}

bool AudioSource::isPlaying() const {
  const auto* m = Mixer();
  return m && m->IsOwnerPlaying(owner_);
}

std::int64_t AudioSource::timeSamples() const {
  const auto* m = Mixer();
  if (m && m->IsAlive(main_)) return m->Position(main_);
  // A voice that ended by itself also lands here, so the position reads 0 again unless a seek was
  // stored.
  return startFrame_;
}

float AudioSource::time() const { return static_cast<float>(static_cast<double>(timeSamples()) / kAudioSampleRate); }

void AudioSource::SetTimeSamples(std::int64_t frames) {
  auto* m = Mixer();
  if (!m) return;
  // The last valid frame is frames - 1; a missing or empty clip gives 0.
  const std::int64_t last = clip ? std::max<std::int64_t>(0, clip->frames() - 1) : 0;
  frames = std::clamp<std::int64_t>(frames, 0, last);
  if (m->IsAlive(main_))
    m->Seek(main_, frames);
  else
    startFrame_ = frames;
}

void AudioSource::SetTime(float seconds) {
  // The negated test also turns NaN into 0, which llround could not convert meaningfully.
  if (!(seconds > 0)) seconds = 0;
  SetTimeSamples(static_cast<std::int64_t>(std::llround(static_cast<double>(seconds) * kAudioSampleRate)));
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
