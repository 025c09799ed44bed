#pragma once
// One state of the remote configuration, and where states come from: the defaults in the
// app's resources and the signed persisted copy of the last fetched state.
#include <optional>
#include <string>

struct PersistedConfigData {
  std::optional<std::string> hash;  // the platform's content hash of this state
  std::optional<std::string> json;  // the whole document
  std::optional<std::string> abTests;
  std::optional<std::string> personalizationString;
};

class IReadableConfigSource {
 public:
  virtual ~IReadableConfigSource() = default;
  virtual std::optional<PersistedConfigData> Read() = 0;
  virtual const std::optional<std::string>& Hash() const = 0;
  virtual const std::optional<std::string>& AbTests() const = 0;
  virtual const std::optional<std::string>& PersonalizationString() const = 0;
};

class IWritableConfigSource {
 public:
  virtual ~IWritableConfigSource() = default;
  virtual void Write(const PersistedConfigData& data) = 0;
};
