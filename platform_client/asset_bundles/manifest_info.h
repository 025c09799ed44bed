#pragma once
// Where a manifest is found: its address, its MD5 when known, and the base addresses its
// bundles are fetched from (the origin, and the content-network bases in their order).
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zintu::Services::AssetBundleManager {

class IManifestInfo {
 public:
  virtual ~IManifestInfo() = default;
  virtual std::optional<std::string> MD5() const = 0;
  virtual std::string URL() const = 0;
  virtual std::string OriginBaseURL() const = 0;
  virtual std::vector<std::string> CDNBaseURLs() const = 0;
};

class ManifestInfo final : public IManifestInfo {
 public:
  ManifestInfo(std::optional<std::string> md5, std::string url, std::string originBaseUrl,
               std::vector<std::string> cdnBaseUrls)
      : _md5(std::move(md5)), _url(std::move(url)), _origin(std::move(originBaseUrl)), _cdns(std::move(cdnBaseUrls)) {}
  std::optional<std::string> MD5() const override { return _md5; }
  std::string URL() const override { return _url; }
  std::string OriginBaseURL() const override { return _origin; }
  std::vector<std::string> CDNBaseURLs() const override { return _cdns; }

 private:
  std::optional<std::string> _md5;
  std::string _url;
  std::string _origin;
  std::vector<std::string> _cdns;
};

class IManifestResolver {
 public:
  virtual ~IManifestResolver() = default;
  virtual std::shared_ptr<IManifestInfo> Resolve(const std::string& manifestName) = 0;
};

}  // namespace Zintu::Services::AssetBundleManager
