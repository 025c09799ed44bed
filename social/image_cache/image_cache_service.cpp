/*
 * Keeps pictures by id in two layers: a map of decoded sprites and one file per id. AddImageData
 * writes only the file and then signals the id; GetSprite decodes the file on first demand and
 * stores the sprite with the hash of its bytes, which later calls of AddImageData compare against.
 * Both take their path from PathFor, so a refused id reaches neither disk nor signal. Standard
 * exceptions from file or decoder end as a warning.
 */
#include "social/image_cache/image_cache_service.h"

#include <exception>
#include <utility>

#include "engine/platform/data_folders.h"
#include "engine/platform/file_io.h"
#include "engine/render/png_codec.h"
#include "engine/runtime/log.h"

ImageCacheService::ImageCacheService() : ImageCacheService(engine::DataFolders::PersistentDataPath() + "/imageCache/") {}

ImageCacheService::ImageCacheService(std::string folder) : folder_(std::move(folder)) {
  // PathFor joins folder and file name directly, so the folder has to end in a separator.
  if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
  Initialize();
}

void ImageCacheService::Initialize() {
  try {
    if (!engine::DirectoryExists(folder_)) engine::CreateDirectory(folder_);
  } catch (const std::exception& error) {
    engine::Log::Warning(std::string("Image cache folder could not be made: ") + error.what());
  }
}

std::int32_t ImageCacheService::ComputeHash(std::span<const std::uint8_t> bytes) {
  // Unsigned, because overflow must wrap; on a signed value it would be undefined. Empty input
  // skips the loop and only gets the finishing mix.
  std::uint32_t h = 2166136261u;
  for (std::uint8_t b : bytes) h = (h ^ b) * 16777619u;
  // The shifts right copy the sign bit, as on a signed 32-bit value.
  auto sar = [](std::uint32_t v, int n) { return static_cast<std::uint32_t>(static_cast<std::int32_t>(v) >> n); };
  h += h << 13;
  h ^= sar(h, 7);
  h += h << 3;
  h ^= sar(h, 17);
  h += h << 5;
  return static_cast<std::int32_t>(h);
}

std::optional<std::string> ImageCacheService::FileNameFor(std::string_view imageId) {
  if (imageId.empty() || imageId == "." || imageId == "..") return std::nullopt;
  for (char c : imageId) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative, hence below 0x20, and be
    // refused as a control character.
    auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) return std::nullopt;
  }
  std::size_t dot = imageId.rfind('.');
  // In "a..b" the last dot is at 2 and 3 < 4, so the name stays; in "x." it is at 1 and 2 < 2
  // fails, so ".png" is added.
  bool hasExtension = dot != std::string_view::npos && dot + 1 < imageId.size();
  return hasExtension ? std::string(imageId) : std::string(imageId) + ".png";
}

std::optional<std::string> ImageCacheService::PathFor(std::string_view imageId) const {
  auto name = FileNameFor(imageId);
  if (!name) return std::nullopt;
  return folder_ + *name;
}

bool ImageCacheService::HasSprite(const std::string& imageId) const {
  auto path = PathFor(imageId);
  if (!path) return false;
  // The file is not decoded here, so GetSprite can still return null after a true.
  return images_.count(imageId) != 0 || engine::FileExists(*path);
}

std::shared_ptr<const engine::Sprite> ImageCacheService::GetSprite(const std::string& imageId) {
  if (auto found = images_.find(imageId); found != images_.end()) return found->second.Sprite;
  auto path = PathFor(imageId);
  if (!path || !engine::FileExists(*path)) return nullptr;
  try {
    std::vector<std::uint8_t> bytes = engine::ReadAllBytes(*path);
    std::int32_t hash = ComputeHash(bytes);
    auto sprite = engine::Sprite::Create(engine::PngCodec::Decode(bytes), {0.5f, 0.5f});
    sprite->name = imageId;
    images_[imageId] = CachedImage{sprite, hash};
    return sprite;
  } catch (const std::exception& error) {
    // Not a picture (or unreadable): none, and the default sprite stays.
    engine::Log::Warning("Image cache: '" + imageId + "' is no picture: " + error.what());
    // The failure is not remembered: the next call reads the file again and can succeed once it
    // holds a picture.
    return nullptr;
  }
}

void ImageCacheService::AddImageData(const std::string& imageId, std::span<const std::uint8_t> bytes) {
  auto path = PathFor(imageId);
  if (!path) return;
  std::int32_t hash = ComputeHash(bytes);
  try {
    auto found = images_.find(imageId);
    if (found == images_.end() || found->second.Hash != hash) engine::ReplaceFileAtomically(*path, bytes);
  } catch (const std::exception& error) {
    engine::Log::Warning("Image cache: '" + imageId + "' could not be written: " + error.what());
    // Leaves before the signal, so listeners are not told of bytes that never reached the disk.
    return;
  }
  try {
    // Comes after the write, because a listener may call GetSprite at once. It is also sent when
    // the write was skipped.
    CacheUpdatedForIdSignal.Dispatch(imageId);
  } catch (const std::exception&) {
    // A failing listener does not undo the write.
  }
}
