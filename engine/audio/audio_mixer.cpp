/*
 * Holds a fixed table of voices and adds the sounding ones into a float stereo buffer. The public
 * calls take the one lock and then work on the table; ids resolve through Find, which rejects an
 * id whose slot has since been reused. Render and Advance both push positions through MoveOn, so
 * wrapping and ending work the same with or without output. The table relies on one invariant: an
 * active voice has a non-empty clip and a position inside it.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// NaN is caught first because std::clamp would hand it back unchanged, and a NaN gain would spoil
// the mix.
float Unit(float v) { return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }

// Adds `run` frames of a clip's samples from `position`, times `gain`, to stereo `dst`.
template <typename Sample>
void MixRun(const Sample* src, bool stereo, std::int64_t position, std::int64_t run, float gain, float* dst) {
  // Stereo samples already lie in output order, so the run is one flat loop over 2 * run samples.
  // Mono feeds each sample to both sides.
  if (stereo) {
    const Sample* in = src + 2 * position;
    for (std::int64_t i = 0; i < 2 * run; ++i) dst[i] += static_cast<float>(in[i]) * gain;
    return;
  }
  const Sample* in = src + position;
  for (std::int64_t i = 0; i < run; ++i) {
    const float s = static_cast<float>(in[i]) * gain;
    dst[2 * i] += s;
    dst[2 * i + 1] += s;
  }
}
}  // namespace

// Takes no lock itself: callers must hold mutex_, which is not recursive. The pointer is good only
// while that lock is held.
AudioMixer::Voice* AudioMixer::Find(AudioVoiceId id) {
  if (!id || id.index >= kMaxVoices) return nullptr;
  Voice& v = voices_[id.index];
  return v.active && v.generation == id.generation ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(AudioVoiceId id) const {
  return const_cast<AudioMixer*>(this)->Find(id);
}

// Clearing active is what makes old ids fail in Find. Resetting the clip gives up the voice's
// share of it, so a finished voice does not keep samples in memory.
void AudioMixer::Release(Voice& voice) {
  voice.active = false;
  voice.clip.reset();
}

AudioVoiceId AudioMixer::Play(const AudioClipPtr& clip, const AudioVoiceStart& start) {
  if (!clip || clip->frames() == 0) return {};
  std::lock_guard lock(mutex_);
  Voice* slot = nullptr;
  for (auto& v : voices_)
    if (!v.active) {
      slot = &v;
      break;
    }
  // With no free slot, the one-shot with the lowest startedAt is overwritten in place; its old id
  // dies because the slot gets a new generation. If all 64 voices are main voices, nothing starts
  // and the id is empty.
  if (!slot) {
    for (auto& v : voices_)
      if (v.oneShot && (!slot || v.startedAt < slot->startedAt)) slot = &v;
    if (!slot) return {};
  }
  slot->clip = clip;
  slot->owner = start.owner;
  slot->generation = nextGeneration_++;
  // Generation 0 marks an empty id, so the counter skips it when it wraps.
  if (nextGeneration_ == 0) nextGeneration_ = 1;
  slot->startedAt = nextStart_++;
  // Starting inside the clip keeps length - position above zero, which the loop in Render needs to
  // make progress.
  slot->position = std::clamp<std::int64_t>(start.startFrame, 0, clip->frames() - 1);
  slot->volume = Unit(start.volume);
  // Unlike volume, the scale has no upper limit: 2 doubles a one-shot, and the final clamp in
  // Render bounds the sum.
  slot->volumeScale = std::isnan(start.volumeScale) ? 0.f : std::max(0.f, start.volumeScale);
  slot->loop = start.loop;
  slot->paused = start.paused;
  slot->oneShot = start.oneShot;
  slot->active = true;
  return AudioVoiceId{static_cast<std::uint32_t>(slot - voices_.data()), slot->generation};
}

void AudioMixer::Stop(AudioVoiceId voice) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(voice)) Release(*v);
}

void AudioMixer::SetPaused(AudioVoiceId voice, bool paused) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(voice)) v->paused = paused;
}

void AudioMixer::SetLoop(AudioVoiceId voice, bool loop) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(voice)) v->loop = loop;
}

bool AudioMixer::IsPlaying(AudioVoiceId voice) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(voice);
  return v && !v->paused;
}

bool AudioMixer::IsAlive(AudioVoiceId voice) const {
  std::lock_guard lock(mutex_);
  return Find(voice) != nullptr;
}

std::int64_t AudioMixer::Position(AudioVoiceId voice) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(voice);
  return v ? v->position : 0;
}

void AudioMixer::Seek(AudioVoiceId voice, std::int64_t frame) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(voice)) v->position = std::clamp<std::int64_t>(frame, 0, v->clip->frames() - 1);
}

void AudioMixer::StopOwner(std::uint64_t owner) {
  std::lock_guard lock(mutex_);
  for (auto& v : voices_)
    if (v.active && v.owner == owner) Release(v);
}

void AudioMixer::SetOwnerPaused(std::uint64_t owner, bool paused) {
  std::lock_guard lock(mutex_);
  for (auto& v : voices_)
    if (v.active && v.owner == owner) v.paused = paused;
}

void AudioMixer::SetOwnerVolume(std::uint64_t owner, float volume) {
  std::lock_guard lock(mutex_);
  for (auto& v : voices_)
    if (v.active && v.owner == owner) v.volume = Unit(volume);
}

bool AudioMixer::IsOwnerPlaying(std::uint64_t owner) const {
  std::lock_guard lock(mutex_);
  for (const auto& v : voices_)
    if (v.active && v.owner == owner && !v.paused) return true;
  return false;
}

void AudioMixer::SetMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  masterVolume_ = Unit(volume);
}

float AudioMixer::masterVolume() const {
  std::lock_guard lock(mutex_);
  return masterVolume_;
}

void AudioMixer::SetMuted(bool muted) {
  std::lock_guard lock(mutex_);
  muted_ = muted;
}

bool AudioMixer::muted() const {
  std::lock_guard lock(mutex_);
  return muted_;
}

std::size_t AudioMixer::activeVoices() const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

std::size_t AudioMixer::soundingVoices() const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active && !v.paused; }));
}

std::int64_t AudioMixer::clockFrames() const {
  std::lock_guard lock(mutex_);
  return clockFrames_;
}

// Call with the lock held. A looping voice keeps its overshoot: at 40 of 48 frames, moving 20
// gives 60, which wraps to 12. Otherwise reaching the end releases the voice and its clip, so
// callers must check active before touching the clip again.
void AudioMixer::MoveOn(Voice& v, std::int64_t frames) {
  const std::int64_t length = v.clip->frames();
  v.position += frames;
  if (v.position < length) return;
  if (v.loop)
    v.position %= length;
  else
    Release(v);
}

void AudioMixer::Advance(std::int64_t frames) {
  if (frames <= 0) return;
  std::lock_guard lock(mutex_);
  clockFrames_ += frames;
  for (auto& v : voices_)
    if (v.active && !v.paused) MoveOn(v, frames);
}

void AudioMixer::Render(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.f);
  const std::int64_t frames = static_cast<std::int64_t>(out.size() / 2);
  if (frames == 0) return;
  std::lock_guard lock(mutex_);
  clockFrames_ += frames;
  const float master = muted_ ? 0.f : masterVolume_;
  for (auto& v : voices_) {
    if (!v.active || v.paused) continue;
    const float gain = v.volume * v.volumeScale * master;
    const bool stereo = v.clip->channels() == 2;
    const std::int64_t length = v.clip->frames();
    std::int64_t written = 0;
    // A pass covers the frames up to the buffer's or the clip's end, whichever is nearer. A
    // 48-frame loop filling 64 frames takes a run of 48, wraps to 0, then a run of 16.
    while (written < frames && v.active) {
      const std::int64_t run = std::min(frames - written, length - v.position);
      // Silent voices skip the mixing but still reach MoveOn, so muting loses no time.
      if (gain > 0.f) {
        float* dst = out.data() + 2 * written;
        if (v.clip->sixteenBit())
          MixRun(v.clip->pcm().data(), stereo, v.position, run, gain * AudioClip::kPcmScale, dst);
        else
          MixRun(v.clip->floats().data(), stereo, v.position, run, gain, dst);
      }
      written += run;
      MoveOn(v, run);
    }
  }
  // Clamping waits until every voice is added, so loud voices of opposite sign can still cancel.
  for (float& s : out) s = std::clamp(s, -1.f, 1.f);
}

}  // namespace engine
