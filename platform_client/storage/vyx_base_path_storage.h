/*
 * Passes each storage call on to an inner storage after PathOf has turned the name into a path.
 * The inner storage receives that path as its name, so it has to accept paths, as VyxFileStorage
 * does.
 */
#pragma once
// Names become paths below a folder (an absolute name stands for itself).
#include <memory>
#include <string>

#include "platform_client/storage/ivyx_storage.h"

class VyxBasePathStorage final : public IVyxStorage {
 public:
  VyxBasePathStorage(std::string basePath, std::shared_ptr<IVyxStorage> storage)
      : _basePath(std::move(basePath)), _storage(std::move(storage)) {}

  std::optional<VyxRichData> Load(const std::string& name) override { return _storage->Load(PathOf(name)); }
  void Save(const std::string& name, const std::string& data, std::int32_t formatVersion) override {
    _storage->Save(PathOf(name), data, formatVersion);
  }
  void Save(const std::string& name, const VyxRichData& data) override { _storage->Save(PathOf(name), data); }
  void Delete(const std::string& name) override { _storage->Delete(PathOf(name)); }
  bool Exists(const std::string& name) override { return _storage->Exists(PathOf(name)); }

  const std::string& BasePath() const { return _basePath; }

 private:
  std::string PathOf(const std::string& name) const;

  std::string _basePath;
  // Shared, so that two folders can use one file storage and with it one set of path locks.
  std::shared_ptr<IVyxStorage> _storage;
};
