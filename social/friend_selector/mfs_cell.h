#pragma once
// One friend of the friend selector: a toggle with the friend's name and picture.
#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "shell/image_cache/image_cache_sprite_behaviour.h"
#include "shell/neighbours/facebook_user_data.h"
#include "shell/neighbours/social_services.h"
#include "shell/widgets/small_widgets.h"

class MfsCell final : public engine::Copyable<MfsCell> {
 public:
  FacebookUserData FbUserData;
  engine::Ref<ToggleButton> _toggle;
  engine::Ref<ImageCacheSpriteBehaviour> _image;

  // Every listed friend starts selected; selectionChanged runs on every change.
  void Configure(const FacebookUserData& user, std::shared_ptr<IImageCacheService> imageCache,
                 std::function<void()> selectionChanged);
  bool IsSelected() const;

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("_toggle", _toggle);
    visit("_image", _image);
  }
};

GAME_TYPE_NAME(MfsCell, "MfsCell")
