#pragma once
// A picture chosen by the screen orientation when it starts (later turns are not followed).
#include <memory>

#include "engine/core/component.h"
#include "engine/core/reference_visitor.h"
#include "engine/render/sprite.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/image.h"

class OrientationImageSelector : public engine::Component {
 public:
  std::shared_ptr<const engine::Sprite> landscapeImage;
  std::shared_ptr<const engine::Sprite> portraitImage;

  void Start() override;

 private:
  engine::Ref<engine::Image> _image;
};

GAME_TYPE_NAME(OrientationImageSelector, "OrientationImageSelector")
