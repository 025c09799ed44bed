#pragma once
// Where the service layer keeps its records by name. Storages are composed from
// decorators over the file storage: base path, migrating, signed.
#include <cstdint>
#include <optional>
#include <string>

#include "platform_client/records/vyx_rich_data.h"

class IVyxStorage {
 public:
  virtual ~IVyxStorage() = default;
  // The stored record, or none.
  virtual std::optional<VyxRichData> Load(const std::string& name) = 0;
  virtual void Save(const std::string& name, const std::string& data, std::int32_t formatVersion) = 0;
  virtual void Save(const std::string& name, const VyxRichData& data) = 0;
  virtual void Delete(const std::string& name) = 0;
  virtual bool Exists(const std::string& name) = 0;
};
