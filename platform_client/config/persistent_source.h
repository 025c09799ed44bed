#pragma once
// The signed persisted copy of the last fetched configuration state, one per "major.minor"
// version: "vyx-configs-<version>.json" in the stored-file format, the merged document as
// its data and the hash and strings in three metadata entries.
//
// A copy that fails its signature or does not hold a JSON object is set aside (renamed
// with ".unreadable" in the default storage's folders, deleted from another storage),
// reported once, and reads as nothing, so the defaults are served.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform_client/config/config_sources.h"
#include "platform_client/storage/ivyx_storage.h"

class PersistentSource : public IReadableConfigSource, public IWritableConfigSource {
 public:
  static constexpr std::string_view CONFIGS_FILENAME = "vyx-configs";
  static constexpr std::string_view KEY_CONTENT_HASH = "content-hash";
  static constexpr std::string_view KEY_AB_TEST_STRING = "ab-tests";
  static constexpr std::string_view KEY_PERSONALIZATION_STRING = "personalization-string";
  static constexpr std::int32_t FORMAT_VERSION = -1;

  // No storage means Util::Storage(); it is signed with the configuration signing key.
  PersistentSource(std::string configVersion, std::shared_ptr<IVyxStorage> storage, std::string signingKey);

  std::optional<PersistedConfigData> Read() override;
  void Write(const PersistedConfigData& data) override;
  void Delete();

  const std::optional<std::string>& Hash() const override { return hash_; }
  const std::optional<std::string>& AbTests() const override { return abTests_; }
  const std::optional<std::string>& PersonalizationString() const override { return personalization_; }
  const std::string& FileName() const { return fileName_; }

 private:
  void SetAside(const std::string& reason);

  std::string fileName_;
  std::shared_ptr<IVyxStorage> storage_;
  std::function<void(const std::string&)> setAside_;
  std::optional<std::string> hash_;
  std::optional<std::string> abTests_;
  std::optional<std::string> personalization_;
};
