#pragma once
// Records as preference strings under "<prefix>.<name>". Only the data text is kept:
// a load always gives a record (empty data for a missing key) with format version -1.
// Every change is written to disk at once.
#include <string>

#include "platform_client/storage/ivyx_storage.h"

class VyxPrefStoreStorage final : public IVyxStorage {
 public:
  // An empty prefix is an ArgumentException.
  explicit VyxPrefStoreStorage(std::string prefix);

  std::optional<VyxRichData> Load(const std::string& name) override;
  void Save(const std::string& name, const std::string& data, std::int32_t formatVersion) override;
  void Save(const std::string& name, const VyxRichData& data) override;
  void Delete(const std::string& name) override;
  bool Exists(const std::string& name) override;

 private:
  std::string KeyOf(const std::string& name) const { return _prefix + "." + name; }

  std::string _prefix;
};
