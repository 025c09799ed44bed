#pragma once
// A component that plays clips on the world's mixer: one main clip (Play, Stop, Pause,
// UnPause, loop, seek through time) and any number of overlapping one-shots. Volume and
// pause reach the one-shots too; Stop, disabling and destroying end them all.
// isPlaying is true while the main clip or a one-shot sounds (not while paused).
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"

namespace engine {

class AudioEngine;

class AudioSource final : public Copyable<AudioSource> {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& other);
  AudioSource& operator=(const AudioSource&) = delete;

  AudioClipPtr clip;
  bool playOnAwake = false;

  bool mute() const { return mute_; }
  void SetMute(bool mute);
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  bool loop() const { return loop_; }
  void SetLoop(bool loop);

  // Plays clip from the start (or from a time set while stopped), replacing what the
  // main clip played. Without a clip nothing plays.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.f);

  bool isPlaying() const;
  // The main clip's play position in seconds; setting it seeks (clamped into the clip).
  float time() const;
  void SetTime(float seconds);
  std::int64_t timeSamples() const;
  void SetTimeSamples(std::int64_t frames);

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  AudioMixer* Mixer();
  const AudioMixer* Mixer() const;
  float EffectiveVolume() const { return mute_ ? 0.f : volume_; }

  float volume_ = 1.f;
  bool mute_ = false;
  bool loop_ = false;
  AudioEngine* engine_ = nullptr;
  std::uint64_t owner_ = 0;
  AudioVoiceId main_;
  std::int64_t startFrame_ = 0;  // seek made while stopped: where the next Play begins
  bool paused_ = false;
};

}  // namespace engine
