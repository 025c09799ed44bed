#pragma once
// Where an objective finds its icon. The assets and views it comes from sit above the
// level data, so the board's set-up binds the real source in the board injector
// (BindBoardFeatures); this neutral one, made when nothing is bound, finds no icon.
#include <memory>

#include "engine/render/sprite.h"
#include "engine/runtime/type_name.h"

class Entity;
class Objective;

class ObjectiveSpriteSource {
 public:
  virtual ~ObjectiveSpriteSource() = default;

  // The sprite asset registered as the objective's icon, or none (a missing one is no error).
  virtual std::shared_ptr<const engine::Sprite> AssetSprite(const Objective& /*objective*/) { return {}; }
  // What the entity's view (else the view blueprint of the objective's type) shows for the
  // objective's colour, or none.
  virtual std::shared_ptr<const engine::Sprite> ViewSprite(const Objective& /*objective*/,
                                                           const std::shared_ptr<Entity>& /*entity*/) {
    return {};
  }
};

GAME_TYPE_NAME(ObjectiveSpriteSource, "ObjectiveSpriteSource")
