#pragma once
// The popup pictures, one per message kind; the first entry of a kind wins.
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/sprite.h"
#include "shell/popups/popup_type.h"

class PopupSprites {
 public:
  struct PopupSpriteMapping {
    ::PopupType PopupType = ::PopupType::Notification;
    std::shared_ptr<const engine::Sprite> PopupImage;
  };
  std::vector<PopupSpriteMapping> PopupSpriteMappings;

  // The first mapping of the kind, or none.
  const PopupSpriteMapping* GetPopupSpriteMapping(::PopupType type) const {
    for (const auto& mapping : PopupSpriteMappings)
      if (mapping.PopupType == type) return &mapping;
    return nullptr;
  }
  // Generated pictures: a gem of its own colour and shape for each kind.
  static std::shared_ptr<PopupSprites> Generated();
};
