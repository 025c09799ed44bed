#pragma once
// Shows the cached picture of one image id on a UI image, or the default sprite while the
// cache has none, and swaps it when the cache writes a picture for that id.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/reference_visitor.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "foundation/signals/callback.h"
#include "shell/neighbours/social_services.h"

class ImageCacheSpriteBehaviour : public engine::Copyable<ImageCacheSpriteBehaviour> {
 public:
  engine::Ref<engine::Image> image;
  std::shared_ptr<const engine::Sprite> _defaultSprite;

  // Keeps both and shows the id's picture; configured twice, it still listens once.
  void Configure(std::shared_ptr<IImageCacheService> service, std::optional<std::string> imageId);
  const std::optional<std::string>& ImageId() const { return imageId_; }
  void SetImageId(std::optional<std::string> imageId);

  void OnDestroy() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override { visit("image", image); }

 private:
  void OnCacheUpdated(std::string id);
  void UpdateSprite(const std::string& updatedId);

  std::shared_ptr<IImageCacheService> service_;
  std::optional<std::string> imageId_;
};
