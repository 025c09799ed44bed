#pragma once
// Pictures that arrive at run time, kept in memory as sprites and on disk under
// "<persistent data>/imageCache/", one file per image id: the id itself when it has an
// extension, else the id + ".png". Ids that could leave the folder (separators, "." or
// "..", control characters) are refused.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "shell/neighbours/social_services.h"

struct CachedImage {
  std::shared_ptr<const engine::Sprite> Sprite;
  std::int32_t Hash = 0;
};

class ImageCacheService : public IImageCacheService {
 public:
  // The cache folder below the persistent data path (created here).
  ImageCacheService();
  // The cache folder given (tests, tools).
  explicit ImageCacheService(std::string folder);

  void Initialize() override;
  bool HasSprite(const std::string& imageId) const override;
  std::shared_ptr<const engine::Sprite> GetSprite(const std::string& imageId) override;
  void AddImageData(const std::string& imageId, std::span<const std::uint8_t> bytes) override;

  // FNV-1a over the bytes, then a fixed finishing mix; wraps modulo 2^32.
  static std::int32_t ComputeHash(std::span<const std::uint8_t> bytes);
  // The file name of an id, or none when the id is refused.
  static std::optional<std::string> FileNameFor(std::string_view imageId);
  const std::string& folder() const { return folder_; }

 private:
  std::optional<std::string> PathFor(std::string_view imageId) const;

  std::string folder_;
  std::unordered_map<std::string, CachedImage> images_;
};
