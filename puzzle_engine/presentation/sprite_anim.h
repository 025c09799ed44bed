#pragma once
// Frame-by-frame sprite animation: the engine's one frame animation, played by the gem,
// diamond and boost views and by AnimatedSpriteView. It runs on the engine's own time, not
// the board clock, so it keeps going while the board is stopped. The frame index lives in
// the component, the direction and pass count in the set: a set played again continues
// where it stood unless Reset.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/image.h"

class SpriteAnim : public engine::Copyable<SpriteAnim> {
 public:
  enum class AnimationType : int { Forward = 0, PingPong = 1, EndlessForward = 2, EndlessPingPong = 3 };

  class AnimSpriteSet {
   public:
    std::string AnimationName;
    std::vector<std::shared_ptr<const engine::Sprite>> AnimSprites;
    float DurationPerIteration = 1.f;  // seconds for one pass over all frames
    AnimationType DefaultAnimType = AnimationType::Forward;
    std::int32_t DefaultIterations = 1;
    float LoopDelay = 0.f;
    bool ForwardDirection = true;
    std::int32_t CurrentIterationCount = 0;

    float FramesPerSecond() const {
      return AnimSprites.empty() ? 0.f : DurationPerIteration / static_cast<float>(AnimSprites.size());
    }
  };

  std::function<void()> OnAnimationCompleted;
  std::vector<AnimSpriteSet> _animationSets;
  bool _autoplay = true;

  SpriteAnim() = default;
  // Copies keep the sets and settings, never the running routine or the found targets.
  SpriteAnim(const SpriteAnim& other);

  void Awake() override;
  void OnEnable() override;

  // MissingMemberException ("SpriteAnim", "Index:<index>") for an index beyond the sets.
  std::shared_ptr<engine::RoutineHandle> PlayAnimation(std::int32_t index, bool resetIterationCounter = false);
  // MissingMemberException ("SpriteAnim", name) for a name no set has.
  std::shared_ptr<engine::RoutineHandle> PlayAnimation(const std::string& name);
  void Reset();
  // On the image when there is one, else on the sprite renderer.
  void SetSprite(const std::shared_ptr<const engine::Sprite>& sprite);

  std::int32_t currentSpriteId() const { return _currentSpriteId; }

 private:
  std::shared_ptr<engine::RoutineHandle> Play(std::size_t setIndex);
  engine::Coroutine Animate(std::size_t setIndex);

  std::int32_t _currentSpriteId = 0;
  std::shared_ptr<engine::RoutineHandle> _internalAnimationCoroutine;
  engine::Ref<engine::Image> _targetImage;
  engine::Ref<engine::SpriteRenderer> _targetSpriteRenderer;
};

GAME_TYPE_NAME(SpriteAnim, "SpriteAnim")
