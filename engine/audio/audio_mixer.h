#pragma once
// Mixes every playing voice into the engine's one output stream (audio_format.h:
// 48 kHz, stereo, float, interleaved) when a back-end asks for it: a pull model.
//
// Threads: Render and Advance may run on the back-end's own thread (a device callback)
// while the main thread starts, stops and seeks voices; one lock guards the voice table,
// and each call holds it briefly. A voice's position moves only by Render or Advance, so
// positions follow the output clock: the device's for a real back-end, the engine's frame
// clock for the silent one.
//
// Voices live in a fixed pool, so a steady frame allocates nothing. A voice belongs to an
// owner (an audio source's id): owner calls act on its main voice and its one-shots.
#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>

#include "engine/audio/audio_clip.h"

namespace engine {

struct AudioVoiceId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a voice
  explicit operator bool() const { return generation != 0; }
  bool operator==(const AudioVoiceId&) const = default;
};

struct AudioVoiceStart {
  std::uint64_t owner = 0;
  float volume = 1.f;       // the owner's volume
  float volumeScale = 1.f;  // the one-shot's own scale
  bool loop = false;
  bool paused = false;
  bool oneShot = false;
  std::int64_t startFrame = 0;
};

class AudioMixer {
 public:
  static constexpr std::size_t kMaxVoices = 64;

  AudioMixer() = default;
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // Starts a voice; when every voice is busy the oldest one-shot gives way. An empty or
  // missing clip plays nothing and answers an empty id.
  AudioVoiceId Play(const AudioClipPtr& clip, const AudioVoiceStart& start);
  void Stop(AudioVoiceId voice);
  void SetPaused(AudioVoiceId voice, bool paused);
  void SetLoop(AudioVoiceId voice, bool loop);
  // True while the voice sounds (started, not paused, not at its end).
  bool IsPlaying(AudioVoiceId voice) const;
  // True while the voice exists (playing or paused).
  bool IsAlive(AudioVoiceId voice) const;
  // Frames played since the clip's start (0 for a gone voice).
  std::int64_t Position(AudioVoiceId voice) const;
  // Moves a voice to a frame of its clip (clamped into the clip).
  void Seek(AudioVoiceId voice, std::int64_t frame);

  void StopOwner(std::uint64_t owner);
  void SetOwnerPaused(std::uint64_t owner, bool paused);
  void SetOwnerVolume(std::uint64_t owner, float volume);
  bool IsOwnerPlaying(std::uint64_t owner) const;

  // Master volume (0..1, clamped) and mute scale the whole stream; muted positions still run.
  void SetMasterVolume(float volume);
  float masterVolume() const;
  void SetMuted(bool muted);
  bool muted() const;
  std::size_t activeVoices() const;
  // Voices that sound now (active, not paused): none means the output is silence.
  std::size_t soundingVoices() const;

  // Back-end side. Render writes frames = out.size() / 2 frames of the mix into out and
  // moves every voice on; Advance only moves them (no output, for the silent back-end).
  void Render(std::span<float> out);
  void Advance(std::int64_t frames);
  // Frames rendered or advanced since the mixer was made: the output clock.
  std::int64_t clockFrames() const;

 private:
  struct Voice {
    AudioClipPtr clip;
    std::uint64_t owner = 0;
    std::uint32_t generation = 0;
    std::uint64_t startedAt = 0;  // start sequence, for stealing the oldest one-shot
    std::int64_t position = 0;
    float volume = 1.f;
    float volumeScale = 1.f;
    bool loop = false;
    bool paused = false;
    bool oneShot = false;
    bool active = false;
  };

  Voice* Find(AudioVoiceId id);
  const Voice* Find(AudioVoiceId id) const;
  static void Release(Voice& voice);
  void MoveOn(Voice& voice, std::int64_t frames);

  mutable std::mutex mutex_;
  std::array<Voice, kMaxVoices> voices_{};
  std::uint32_t nextGeneration_ = 1;
  std::uint64_t nextStart_ = 1;
  float masterVolume_ = 1.f;
  bool muted_ = false;
  std::int64_t clockFrames_ = 0;
};

}  // namespace engine
