/*
 * Keeps a UI image in step with the image cache. Setting an id looks its picture up at once, and
 * the cache's update signal repeats the lookup later. Both paths end in UpdateSprite, which
 * ignores an id other than the current one.
 */
#include "shell/image_cache/image_cache_sprite_behaviour.h"

#include <utility>

void ImageCacheSpriteBehaviour::Configure(std::shared_ptr<IImageCacheService> service,
                                          std::optional<std::string> imageId) {
  service_ = std::move(service);
  imageId_ = std::move(imageId);
  if (imageId_) UpdateSprite(*imageId_);
  if (!service_) return;
  auto listener = MakeCallback(this, &ImageCacheSpriteBehaviour::OnCacheUpdated);
  // Removing first works because a callback made again from the same object and method matches the
  // earlier one.
  service_->CacheUpdatedForIdSignal.RemoveListener(listener);
  service_->CacheUpdatedForIdSignal.AddListener(listener);
}

void ImageCacheSpriteBehaviour::SetImageId(std::optional<std::string> imageId) {
  imageId_ = std::move(imageId);
  if (imageId_) UpdateSprite(*imageId_);
}

void ImageCacheSpriteBehaviour::OnCacheUpdated(std::string id) { UpdateSprite(id); }

void ImageCacheSpriteBehaviour::UpdateSprite(const std::string& updatedId) {
  if (!service_ || !imageId_ || *imageId_ != updatedId) return;
  auto sprite = service_->GetSprite(updatedId);
  if (image) image->sprite = sprite ? std::move(sprite) : _defaultSprite;
}

void ImageCacheSpriteBehaviour::OnDestroy() {
  // Without this the service could call into a destroyed component.
  if (service_)
    service_->CacheUpdatedForIdSignal.RemoveListener(MakeCallback(this, &ImageCacheSpriteBehaviour::OnCacheUpdated));
}
