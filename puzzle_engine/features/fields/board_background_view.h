#pragma once
// One tile of the board's outline ("Backgrounds/BoardBackground"): twelve sprite sets, one
// per tile type of BackgroundWithBorder, each with a few variations to pick from.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/type_name.h"

class BoardBackgroundView : public engine::Copyable<BoardBackgroundView> {
 public:
  static constexpr const char* kBlueprint = "Backgrounds/BoardBackground";
  static constexpr std::int32_t kTileTypes = 12;

  struct SpriteSet {
    std::vector<std::shared_ptr<const engine::Sprite>> variations;
  };

  std::vector<SpriteSet> corners;  // indexed by tile type
  engine::Ref<engine::SpriteRenderer> spriteRender;

  void Awake() override;
  // A random variation of the tile type's set (the presentation generator: board replays
  // never depend on it); nothing for an unknown type or an empty set.
  void SetCorner(std::int32_t tileType);
};

GAME_TYPE_NAME(BoardBackgroundView, "BoardBackgroundView")
