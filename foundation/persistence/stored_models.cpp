/*
 * Does the parts of model storage that do not depend on the model type: reading the envelope,
 * keeping unreadable text aside, flushing the preferences and building serializers. ReadEnvelope
 * and the typed loaders call KeepUnreadable when parsing fails. Writes end in Flush, which turns a
 * failed save into a breadcrumb and false.
 */
#include "foundation/persistence/common_serializer.h"

std::optional<VersionedData> StoredModels::ReadEnvelope(const std::string& storeName) {
  std::string text = engine::PlayerPrefs::Instance().GetString(Key(storeName));
  // A missing entry and an empty one are treated alike: nothing to read, nothing to report.
  if (text.empty()) return std::nullopt;
  try {
    return VersionedData::Parse(text);
  } catch (const JsonException&) {
    ZynDebug::LogException(std::current_exception(), "Error in VersionedData Deserialize");
    KeepUnreadable(storeName);
    return std::nullopt;
  }
}

bool StoredModels::KeepUnreadable(const std::string& storeName) {
  auto& prefs = engine::PlayerPrefs::Instance();
  std::string text = prefs.GetString(Key(storeName));
  std::string backupKey = UnreadableKey(storeName);
  // Already kept (a failed write of it was reported then).
  if (prefs.HasKey(backupKey) && prefs.GetString(backupKey) == text) return true;
  // There is one backup entry per store, so a different unreadable text replaces the one kept
  // before.
  prefs.SetString(backupKey, text);
  return Flush(storeName, "backup of unreadable data");
}

bool StoredModels::Flush(const std::string& storeName, const std::string& what) {
  if (engine::PlayerPrefs::Instance().Save()) return true;
  ZynDebug::Log("[STORAGE] " + what + " failed: " + storeName);
  return false;
}

std::string StoredModels::FullText(std::exception_ptr exception) {
  return engine::ExceptionTypeName(exception) + ": " + engine::ExceptionMessage(exception);
}

std::unique_ptr<JsonSerializer> StoredModels::SerializerFor(const JsonSerializerSettings* settings) {
  // Loading and saving both come through here; null settings mean the serializer's defaults.
  auto serializer = settings ? JsonSerializer::Create(*settings) : JsonSerializer::Create();
  // As the platform's one-call deserialisation does: text after the value is an error.
  if (!settings || !settings->CheckAdditionalContent) serializer->SetCheckAdditionalContent(true);
  return serializer;
}
