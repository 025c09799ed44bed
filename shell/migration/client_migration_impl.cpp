/*
 * Gets the device identifier out of the previous Android client's XML file. GetDeviceId takes the
 * first folder that holds the file, reads it whole, parses it with pugixml and returns the text of
 * the first matching element. A missing file or element gives nullopt, while an unreadable or
 * refused file throws.
 */
#include "shell/migration/client_migration_impl.h"

#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <system_error>

#include "engine/platform/data_folders.h"
#include "engine/runtime/exceptions.h"
#include "foundation/logging/zyn_debug.h"

#ifndef GAME_ANDROID_PACKAGE_NAME
#define GAME_ANDROID_PACKAGE_NAME "com.gemrush.game"
#endif

std::string AndroidClientMigrationImpl::PackageName() { return GAME_ANDROID_PACKAGE_NAME; }

// The package folder is tried first; for a persistent path of /a/b/files the second folder is
// /a/b.
AndroidClientMigrationImpl::AndroidClientMigrationImpl()
    : AndroidClientMigrationImpl({std::filesystem::path("/data/data/" + PackageName() + "/"),
                                  std::filesystem::path(engine::DataFolders::PersistentDataPath()).parent_path()}) {}

AndroidClientMigrationImpl::AndroidClientMigrationImpl(std::vector<std::filesystem::path> folders)
    : folders_(std::move(folders)) {}

namespace {
std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw engine::IOException("Could not open " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw engine::IOException("Could not read " + path.string());
  return text.str();
}

// Depth-first in document order: a match nested inside an earlier sibling wins over a later one
// nearer the root.
pugi::xml_node FirstNamed(pugi::xml_node node, const char* name) {
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    if (std::string_view(child.name()) == name) return child;
    if (auto found = FirstNamed(child, name)) return found;
  }
  return {};
}

// Joins the direct text and CDATA children only; text inside nested elements is left out, and an
// element without text gives an empty string.
std::string InnerText(pugi::xml_node element) {
  std::string text;
  for (pugi::xml_node child : element.children())
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
  return text;
}
}  // namespace

std::optional<std::string> AndroidClientMigrationImpl::GetDeviceId() {
  std::optional<std::filesystem::path> file;
  for (const auto& folder : folders_) {
    std::error_code error;
    auto candidate = folder / USER_DEFAULT;
    // With the error_code overload, a folder that can't be examined counts as having no file
    // instead of throwing.
    if (std::filesystem::is_regular_file(candidate, error)) {
      file = candidate;
      break;
    }
  }
  if (!file) return std::nullopt;
  ZynDebug::Log("[LegacyDataMigrationAndroid] Migration file found: " + file->string());

  std::string text = ReadWhole(*file);
  pugi::xml_document document;
  // parse_doctype keeps a declaration as a node, so that it can be refused; entities are
  // never expanded beyond XML's own five and character references.
  auto result = document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_doctype);
  if (!result) {
    std::string description = std::string(result.description()) + " at offset " + std::to_string(result.offset);
    ZynDebug::LogError("[LegacyDataMigrationAndroid]", "XML parse failed: " + description);
    throw engine::FormatException("UserDefault.xml is not well-formed XML: " + description);
  }
  // The declaration is a top-level node here, and it is refused before the identifier is looked
  // up.
  for (pugi::xml_node child : document.children())
    if (child.type() == pugi::node_doctype)
      throw engine::FormatException("UserDefault.xml declares a document type, which is not accepted");

  std::optional<std::string> id;
  if (auto element = FirstNamed(document, DeviceIdElement)) id = InnerText(element);
  // Logged but not thrown, so the caller can still finish its run without an identifier.
  if (!id || id->empty()) ZynDebug::LogError("[LegacyDataMigrationAndroid]", "Field not found in file");
  return id;
}
