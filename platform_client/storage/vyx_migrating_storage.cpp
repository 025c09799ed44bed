#include "platform_client/storage/vyx_migrating_storage.h"

std::optional<VyxRichData> VyxMigratingStorage::Load(const std::string& name) {
  if (!_storage->Exists(name) && _legacyStorage->Exists(name)) {
    if (auto legacy = _legacyStorage->Load(name)) {
      // Saved first, deleted after: an interruption leaves a copy, never none.
      _storage->Save(name, *legacy);
      _legacyStorage->Delete(name);
    }
  }
  return _storage->Load(name);
}
