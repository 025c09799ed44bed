/*
 * Plays named clips on a game object, frame by frame. A state's enabled flag is what counts as
 * playing: Start sets it, and Update passes enabled states to Advance, which moves the time, fires
 * the events crossed, poses the object and ends a finished Once state. Queued names start after
 * that, in the same Update, once nothing is enabled.
 */
#include "engine/animation/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {

namespace {
// Seconds of a wrapped state's time shown on the clip.
float ClipTime(const AnimationState& s) {
  const float len = s.length();
  // Guards the fmod below, which gives NaN for a zero length.
  if (len <= 0.f) return 0.f;
  switch (s.wrapMode) {
    case WrapMode::Loop:
      return std::fmod(std::max(0.f, s.time), len);
    case WrapMode::PingPong: {
      // A full cycle is there and back: with length 2, time 3 lies on the way back and shows 4 - 3
      // = 1.
      const float t = std::fmod(std::max(0.f, s.time), 2.f * len);
      return t <= len ? t : 2.f * len - t;
    }
    case WrapMode::Once:
    case WrapMode::ClampForever:
      break;
  }
  return std::clamp(s.time, 0.f, len);
}
}  // namespace

Animation::Animation(const Animation& other)
    : Copyable<Animation>(other), clip(other.clip), playAutomatically(other.playAutomatically), onEvent(other.onEvent) {
  // States are rebuilt from name and clip, so play position, enabled flags and the queue don't
  // carry over; the clips themselves are shared.
  for (const auto& s : other.states_) states_.push_back(std::make_unique<AnimationState>(s->name(), s->clipPtr()));
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> added, std::string name) {
  if (!added) return;
  for (auto& s : states_)
    if (s->name() == name) {
      // Replacing in place keeps the clip's position in the order, but frees the old state, so
      // pointers from GetState to it no longer hold.
      s = std::make_unique<AnimationState>(std::move(name), std::move(added));
      return;
    }
  states_.push_back(std::make_unique<AnimationState>(std::move(name), std::move(added)));
}

void Animation::RemoveClip(std::string_view name) {
  std::erase_if(states_, [&](const std::unique_ptr<AnimationState>& s) { return s->name() == name; });
}

AnimationState* Animation::GetState(std::string_view name) const {
  for (const auto& s : states_)
    if (s->name() == name) return s.get();
  return nullptr;
}

void Animation::Start(AnimationState& state) {
  state.time = 0.f;
  state.enabled = true;
  state.weight = 1.f;
  // Posed at once, so the object doesn't show its old pose until the next Update.
  if (attached()) state.clip().SampleAnimation(gameObject(), 0.f, 1.f);
  // This range reaches just up to 0, so events at time 0 fire here; the first Advance starts above
  // 0 and doesn't repeat them.
  FireEvents(state, -1.f, -1e-5f);
}

bool Animation::Play() {
  if (!clip) return false;
  if (!GetState(clip->name)) AddClip(clip);
  return Play(clip->name);
}

bool Animation::Play(std::string_view name, PlayMode /*mode*/) {
  AnimationState* state = GetState(name);
  if (!state) return false;
  for (auto& s : states_)
    if (s.get() != state) s->enabled = false;
  // Names queued earlier are dropped, or they would start after this clip. An unknown name returns
  // before this and disturbs nothing.
  queue_.clear();
  Start(*state);
  return true;
}

bool Animation::PlayQueued(std::string_view name, QueueMode mode) {
  AnimationState* state = GetState(name);
  if (!state) return false;
  if (mode == QueueMode::PlayNow || !isPlaying()) {
    // With nothing playing but names still waiting, the new one goes behind them to keep the
    // order.
    if (queue_.empty() || mode == QueueMode::PlayNow) {
      Start(*state);
      return true;
    }
  }
  queue_.emplace_back(name);
  return true;
}

void Animation::Stop() {
  for (auto& s : states_) {
    s->enabled = false;
    s->time = 0.f;
  }
  queue_.clear();
}

void Animation::Stop(std::string_view name) {
  // The queue is kept, so a waiting clip can start on the next Update.
  if (AnimationState* s = GetState(name)) {
    s->enabled = false;
    s->time = 0.f;
  }
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

bool Animation::IsPlaying(std::string_view name) const {
  const AnimationState* s = GetState(name);
  return s && s->enabled;
}

void Animation::Sample() {
  if (!attached()) return;
  // States apply in the order they were added, so a later one blends over the result of earlier
  // ones.
  for (const auto& s : states_)
    if (s->enabled) s->clip().SampleAnimation(gameObject(), ClipTime(*s), s->weight);
}

void Animation::OnEnable() {
  if (playAutomatically && clip && !isPlaying()) Play();
}

void Animation::FireEvents(const AnimationState& state, float from, float to) {
  // (from, to] on the clip's own time, shifted by a little so that an event on a frame
  // time fires on that frame despite float sums (and still only once).
  constexpr float kEpsilon = 1e-5f;
  for (const auto& e : state.clip().events()) {
    if (e.time > from + kEpsilon && e.time <= to + kEpsilon) {
      if (e.callback) e.callback();
      if (onEvent) onEvent(e);
    }
  }
}

void Animation::Advance(AnimationState& s, float delta) {
  const float len = s.length();
  const float before = s.time;
  s.time += delta;
  // Frame times are float sums: the end counts as reached this close to it.
  if ((s.wrapMode == WrapMode::Once || s.wrapMode == WrapMode::ClampForever) && s.time >= len - 1e-5f &&
      s.time < len)
    s.time = len;
  if (len <= 0.f) {
    // A Once state without length is over on its first advance; other modes stay enabled.
    if (s.wrapMode == WrapMode::Once) s.enabled = false;
    return;
  }
  if (s.wrapMode == WrapMode::Loop) {
    // Events of each pass crossed this frame.
    float from = std::fmod(before, len);
    // Splits the frame at the clip's end. With length 1, from 0.9 and delta 0.3, it fires events
    // up to 1.0, then those at 0, then those up to 0.2.
    float left = delta;
    while (left > 0.f) {
      const float step = std::min(left, len - from);
      FireEvents(s, from, from + step);
      left -= step;
      from = 0.f;
      if (left > 0.f) FireEvents(s, -1.f, -1e-5f);
    }
  } else if (s.wrapMode != WrapMode::PingPong) {
    // Both ends are cut to the length, so a held ClampForever state has an empty range and doesn't
    // repeat its last events.
    FireEvents(s, std::min(before, len), std::min(s.time, len));
  }
  // Must come before the reset below, so that a finished Once clip leaves its end pose.
  s.clip().SampleAnimation(gameObject(), ClipTime(s), s.weight);
  if (s.wrapMode == WrapMode::Once && s.time >= len) {
    s.enabled = false;
    s.time = 0.f;
  }
}

void Animation::StartQueued() {
  while (!queue_.empty() && !isPlaying()) {
    const std::string next = std::move(queue_.front());
    queue_.pop_front();
    // A name whose clip was removed while waiting is skipped and the next one tried.
    if (AnimationState* s = GetState(next)) Start(*s);
  }
}

void Animation::Update() {
  const float dt = Time::deltaTime();
  bool moved = false;
  for (const auto& s : states_) {
    if (!s->enabled) continue;
    const float delta = dt * s->speed;
    // Paused time or zero speed counts as idle, even with a state enabled.
    moved = moved || delta != 0.f;
    Advance(*s, delta);
  }
  if (!queue_.empty()) {
    StartQueued();
    moved = true;
  }
  updateWasIdle_ = !moved;
}

}  // namespace engine
