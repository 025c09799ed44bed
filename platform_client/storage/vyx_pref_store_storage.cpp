/*
 * Maps records to the engine's preference strings, one key per name, and flushes after each
 * change.
 */
#include "platform_client/storage/vyx_pref_store_storage.h"

#include "engine/platform/player_prefs.h"
#include "engine/runtime/exceptions.h"

VyxPrefStoreStorage::VyxPrefStoreStorage(std::string prefix) : _prefix(std::move(prefix)) {
  if (_prefix.empty())
    throw engine::ArgumentException("VyxPrefStoreStorage needs to be initialised with a non-empty prefix.");
}

std::optional<VyxRichData> VyxPrefStoreStorage::Load(const std::string& name) {
  // A record comes back even for a missing key, so callers need Exists to tell whether something
  // is stored.
  return VyxRichData(engine::PlayerPrefs::Instance().GetString(KeyOf(name), ""), -1);
}

// The format version has no place in a preference string and is ignored.
void VyxPrefStoreStorage::Save(const std::string& name, const std::string& data, std::int32_t) {
  auto& prefs = engine::PlayerPrefs::Instance();
  prefs.SetString(KeyOf(name), data);
  prefs.Save();
}

void VyxPrefStoreStorage::Save(const std::string& name, const VyxRichData& data) {
  // A record without data is stored as empty text, so its key exists afterwards.
  Save(name, data.Data().value_or(std::string()), data.FormatVersion());
}

void VyxPrefStoreStorage::Delete(const std::string& name) {
  auto& prefs = engine::PlayerPrefs::Instance();
  prefs.DeleteKey(KeyOf(name));
  prefs.Save();
}

bool VyxPrefStoreStorage::Exists(const std::string& name) {
  return engine::PlayerPrefs::Instance().HasKey(KeyOf(name));
}
