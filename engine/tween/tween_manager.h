#pragma once
// The world's tweens: owns every tween, moves the running ones once a frame (early, in a
// frame hook, by the frame's scaled or real seconds) and answers the handles. Made on
// first use, one per world (TweenManager::Of, TweenManager::Current).
//
// Order: tweens move in creation order; one made during a frame first moves in the next.
// A tween whose target is destroyed is killed before it moves again (no complete). A
// killed tween's memory is released after the frame. A steady frame allocates nothing.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/subscription.h"
#include "engine/tween/tween.h"

namespace engine {

class Runtime;

class TweenManager {
 public:
  explicit TweenManager(Runtime& runtime);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  static TweenManager& Of(Runtime& runtime);
  static TweenManager& Current();

  template <class T, class... Args>
  T& Make(Args&&... args) {
    auto made = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *made;
    Adopt(std::move(made));
    return ref;
  }

  // One frame: scaled and real seconds (the frame hook passes the world's).
  void Update(double deltaTime, double unscaledDeltaTime);

  void Kill(Tween& tween, bool complete = false);
  void Complete(Tween& tween);
  void Goto(Tween& tween, float position, bool andPlay);
  void Restart(Tween& tween);
  void SetPlaying(Tween& tween, bool playing);

  // By target (or id): answer how many top-level tweens were affected.
  int Kill(const void* id, bool complete = false);
  int Complete(const void* id);
  int Pause(const void* id);
  int Play(const void* id);
  int KillAll(bool complete = false);
  int CompleteAll();
  int PauseAll();
  int PlayAll();
  bool IsTweening(const void* id) const;
  // Top-level tweens alive (playing or paused).
  int activeCount() const;

  // Handle support.
  Tween* Resolve(std::uint32_t slot, std::uint32_t generation) const;
  std::uint32_t GenerationOf(const Tween& tween) const { return generations_[tween.slot_]; }
  std::weak_ptr<void> token() const { return token_; }

 private:
  void Adopt(std::unique_ptr<Tween> tween);
  void Release();
  template <class F>
  int ForEachTopLevel(const void* id, F&& f);

  Runtime& runtime_;
  Subscription frameHook_;
  std::shared_ptr<int> token_ = std::make_shared<int>(0);
  std::vector<std::unique_ptr<Tween>> slots_;
  std::vector<std::uint32_t> generations_;
  std::vector<std::uint32_t> free_;
  std::vector<Tween*> active_;  // top-level tweens in creation order
  bool dead_ = false;
  int updating_ = 0;
};

}  // namespace engine
