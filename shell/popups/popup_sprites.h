#pragma once
// The popup pictures, one per message kind; the first entry of a kind wins.
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/sprite.h"
#include "shell/popups/popup_type.h"

class PopupSprites {
 public:
  std::vector<std::pair<PopupType, std::shared_ptr<const engine::Sprite>>> mappings;

  // None for a kind without a picture.
  std::shared_ptr<const engine::Sprite> GetPopupSpriteMapping(PopupType type) const {
    for (const auto& [kind, sprite] : mappings)
      if (kind == type) return sprite;
    return nullptr;
  }
  // Generated pictures: a gem of its own colour and shape for each kind.
  static std::shared_ptr<PopupSprites> Generated();
};
