#pragma once
// Shows one of its sprites, drawn from the board's generator when it starts.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/sprite.h"
#include "engine/runtime/type_name.h"

class RandomView : public engine::Copyable<RandomView> {
 public:
  std::vector<std::shared_ptr<const engine::Sprite>> sprites;

  void Start() override;
};

GAME_TYPE_NAME(RandomView, "RandomView")
