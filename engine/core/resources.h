#pragma once
// Resources by path under the shipped resources folder, and object templates that code
// registers under a path.
//
// Path rule: a path names a file relative to the resources root, without its extension
// ("Settings/Core"). Text looks for <root>/<path>.json, then .txt, then the path as given;
// bytes look for .bytes, .bin, .png, .json, .txt, then the path as given. Paths that are
// absolute or step outside the root ("..") answer nothing. A missing resource answers
// nullopt (or an empty Ref), never an error.
//
// Root: GAME_RESOURCES_DIR when set; else a "resources" folder next to the executable;
// else <GAME_SOURCE_DIR>/resources; else the source tree's resources folder.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/pending_operation.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"

namespace engine {

class GameObject;

// Completes at the start of a later frame; then holds what was found (or nothing).
class ResourceRequest final : public PendingOperation {
 public:
  const std::optional<std::string>& text() const { return text_; }
  const std::optional<std::vector<std::uint8_t>>& bytes() const { return bytes_; }
  const Ref<GameObject>& asset() const { return asset_; }

 private:
  friend class Resources;
  std::optional<std::string> text_;
  std::optional<std::vector<std::uint8_t>> bytes_;
  Ref<GameObject> asset_;
};

class Resources {
 public:
  static std::filesystem::path DefaultRoot();
  static std::filesystem::path root();
  static void SetRoot(std::filesystem::path root);

  static std::optional<std::string> LoadText(std::string_view path);
  static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);
  // The file a text path resolves to, if any.
  static std::optional<std::filesystem::path> ResolveText(std::string_view path);
  struct NamedText {
    std::string name;  // the file name without its extension
    std::string text;
  };
  // Every text resource directly in the folder (".json", ".txt" or no extension), by name in
  // byte order; of two files with one name, the one LoadText would pick. None when the
  // folder does not exist; an empty list for an empty folder.
  static std::optional<std::vector<NamedText>> LoadAllTexts(std::string_view folder);

  // Templates: the builder runs on first load; its objects are kept inactive (never woken
  // or found) and are meant to be copied with Instantiate.
  static void RegisterTemplate(std::string path, TemplateBuilder builder);
  static Ref<GameObject> LoadTemplate(std::string_view path);

  static std::shared_ptr<ResourceRequest> LoadTextAsync(std::string_view path);
  static std::shared_ptr<ResourceRequest> LoadBytesAsync(std::string_view path);
  static std::shared_ptr<ResourceRequest> LoadTemplateAsync(std::string_view path);
};

}  // namespace engine
