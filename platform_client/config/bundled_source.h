#pragma once
// The configuration defaults shipped in the resource folder "VyxConfigService": every text
// resource there is one top-level member named after it (its text must be one JSON value),
// joined in the engine's listing order; "content_hash" holds the defaults' hash.
#include <string_view>

#include "platform_client/config/config_sources.h"

class BundledSource : public IReadableConfigSource {
 public:
  static constexpr std::string_view CONFIG_PATH = "VyxConfigService";
  static constexpr std::string_view HASH_FILE_NAME = "content_hash";

  // Raises "Bundled configs not found - …" when the folder holds no text resource.
  std::optional<PersistedConfigData> Read() override;
  const std::optional<std::string>& Hash() const override { return hash_; }
  const std::optional<std::string>& AbTests() const override { return none_; }
  const std::optional<std::string>& PersonalizationString() const override { return none_; }

 private:
  std::optional<std::string> hash_;
  std::optional<std::string> none_;
};
