#pragma once
// What an entity view shows. A sprite view picks one of its blueprint's sprites by the
// entity's sprite index; an animated one plays its target frame animation. The board
// entity view is the EntityView the blueprints carry: it shows the entity through its
// sprite view and plays the clips of the keyframe animation player among its children,
// with an idle clip queued after every other clip.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/core/component.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/presentation/sprite_anim.h"

class BaseSpriteView : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> SpriteRenderer;  // first among the children, inactive ones too

  void Awake() override { SpriteRenderer = GetComponentInChildren<engine::SpriteRenderer>(true); }
  virtual void SetSprite(const Entity& entity) = 0;
};

class SpriteView : public engine::Copyable<SpriteView, BaseSpriteView> {
 public:
  std::vector<std::shared_ptr<const engine::Sprite>> sprites;

  void SetSprite(const Entity& entity) override { SetSprite(entity.spriteIndex); }
  // Logs "Missing sprite index reference!" and keeps the sprite for an index beyond the
  // sprites; a negative index shows the first.
  void SetSprite(std::int32_t index);
  std::shared_ptr<const engine::Sprite> GetSprite(std::int32_t index) const;
};

class AnimatedSpriteView : public engine::Copyable<AnimatedSpriteView, BaseSpriteView> {
 public:
  std::string _targetAnimationName = "Default";
  engine::Ref<SpriteAnim> Animator;

  void Awake() override {
    BaseSpriteView::Awake();
    Animator = GetComponentInChildren<SpriteAnim>(true);
  }
  void SetSprite(const Entity& entity) override;
};

class BoardEntityView : public engine::Copyable<BoardEntityView, EntityView> {
 public:
  engine::Ref<engine::Animation> animation;  // may be missing
  engine::Ref<BaseSpriteView> spriteView;    // may be missing

  void Awake() override;
  // A view switched off mid-clip (a pooled view going back) ends its clips on their last
  // pose, so it comes back at rest.
  void OnDisable() override;

  void UpdateSprite() {
    if (spriteView && entity) spriteView->SetSprite(*entity);
  }
  // Degrees about the view axis.
  void RotateView(float angle);

  bool HasAnimation(std::string_view name) const;
  // Remembered and queued only when the player has that clip.
  void SetIdleAnimation(const std::string& name);
  // Rewinds and samples the default clip of a playing player first, so the named clip
  // starts from the rest pose; queues the idle clip after it.
  void PlayAnimation(const std::string& name, bool ignoreIfNotAvailable = false);
  void StopAllAnimations();
  void StopAnimation(std::string_view name);

  void Hide() override { SetShown(false); }
  void Show() override { SetShown(true); }

 private:
  void SetShown(bool shown) {
    if (spriteView && spriteView->SpriteRenderer) spriteView->SpriteRenderer->SetEnabled(shown);
  }
};

// Sprites of one kind to pick from.
struct SpriteSet {
  std::vector<std::shared_ptr<const engine::Sprite>> variations;
};

GAME_TYPE_NAME(BaseSpriteView, "BaseSpriteView")
GAME_TYPE_NAME(SpriteView, "SpriteView")
GAME_TYPE_NAME(AnimatedSpriteView, "AnimatedSpriteView")
GAME_TYPE_NAME(BoardEntityView, "BoardEntityView")
