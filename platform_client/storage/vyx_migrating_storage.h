#pragma once
// Moves a record from an old storage to the current one on its first load. The
// check-then-move is not atomic as a whole: call it from one thread.
#include <memory>

#include "platform_client/storage/ivyx_storage.h"

class VyxMigratingStorage final : public IVyxStorage {
 public:
  VyxMigratingStorage(std::shared_ptr<IVyxStorage> storage, std::shared_ptr<IVyxStorage> legacyStorage)
      : _storage(std::move(storage)), _legacyStorage(std::move(legacyStorage)) {}

  std::optional<VyxRichData> Load(const std::string& name) override;
  void Save(const std::string& name, const std::string& data, std::int32_t formatVersion) override {
    _storage->Save(name, data, formatVersion);
  }
  void Save(const std::string& name, const VyxRichData& data) override { _storage->Save(name, data); }
  void Delete(const std::string& name) override {
    _storage->Delete(name);
    _legacyStorage->Delete(name);
  }
  bool Exists(const std::string& name) override { return _storage->Exists(name) || _legacyStorage->Exists(name); }

 private:
  std::shared_ptr<IVyxStorage> _storage;
  std::shared_ptr<IVyxStorage> _legacyStorage;
};
