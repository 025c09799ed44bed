#pragma once
// The keyframe animation component: clips by name in the order they were added, a
// default clip, play, queue, stop and is-playing by name, and events. Each frame (Update,
// scaled time) every enabled state moves by deltaTime x speed and poses the object.
//
// Wrap modes: Once stops at the end (the end pose stays), Loop and PingPong go on,
// ClampForever holds the end pose and keeps playing. An event fires once each time play
// crosses its time; it calls its callback and then onEvent.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_state.h"
#include "engine/core/component.h"

namespace engine {

enum class PlayMode : int { StopSameLayer = 0, StopAll = 4 };
enum class QueueMode : int { CompleteOthers = 0, PlayNow = 2 };

class Animation final : public Copyable<Animation> {
 public:
  Animation() = default;
  Animation(const Animation& other);
  Animation& operator=(const Animation&) = delete;

  // The default clip (played by Play() and, with playAutomatically, when enabled).
  std::shared_ptr<const AnimationClip> clip;
  bool playAutomatically = true;
  std::function<void(const AnimationEvent&)> onEvent;

  void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name);
  void AddClip(std::shared_ptr<const AnimationClip> clip) { AddClip(clip, clip->name); }
  void RemoveClip(std::string_view name);
  bool HasClip(std::string_view name) const { return GetState(name) != nullptr; }
  int GetClipCount() const { return static_cast<int>(states_.size()); }
  // Every state, in the order the clips were added.
  const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }
  AnimationState* GetState(std::string_view name) const;
  AnimationState* operator[](std::string_view name) const { return GetState(name); }

  // Plays the default clip / the named one from its start, stopping the others. False
  // when there is no such clip.
  bool Play();
  bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
  // CompleteOthers: starts once nothing else plays; PlayNow: at once, beside the others.
  bool PlayQueued(std::string_view name, QueueMode mode = QueueMode::CompleteOthers);
  void Stop();
  void Stop(std::string_view name);
  bool isPlaying() const;
  bool IsPlaying(std::string_view name) const;
  // Poses the object from every enabled state now.
  void Sample();

  void OnEnable() override;
  void Update() override;
  // Nothing played or moved in the last Update (no enabled state advanced, none queued).
  bool updateWasIdle() const override { return updateWasIdle_; }

 private:
  void Start(AnimationState& state);
  void Advance(AnimationState& state, float delta);
  void FireEvents(const AnimationState& state, float from, float to);
  void StartQueued();

  std::vector<std::unique_ptr<AnimationState>> states_;
  std::deque<std::string> queue_;
  bool updateWasIdle_ = false;
};

}  // namespace engine
