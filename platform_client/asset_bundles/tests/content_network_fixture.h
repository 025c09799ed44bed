#pragma once
// A loopback content network serving packed bundles and manifests for account "acc" and
// environment "prod", wired into the transport: the deployment hosts point at it, the
// downloads go through a client polled by the test, stalls end after a second, and the
// data root, the text cache, the bundle table and the app's resources folder are fresh.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/bundles/asset_bundle.h"
#include "engine/bundles/bundle_cache.h"
#include "engine/bundles/bundle_format.h"
#include "engine/core/resources.h"
#include "engine/core/test_world.h"
#include "engine/platform/file_io.h"
#include "engine/platform/temp_data_root.h"
#include "platform_client/asset_bundles/asset_bundle_cache.h"
#include "platform_client/asset_bundles/bundle_manifest.h"
#include "platform_client/asset_bundles/download_helper.h"
#include "platform_client/asset_bundles/streaming_assets_resolver.h"
#include "platform_client/asset_bundles/tests/routine_runner.h"
#include "platform_client/asset_bundles/tests/log_lines.h"
#include "platform_client/asset_bundles/url_helper.h"
#include "platform_client/asset_bundles/www_cache.h"
#include "tools/content_network/content_network.h"

namespace Zintu::Services::AssetBundleManager {

using Host = tools::ContentNetwork::Host;
using Fault = tools::ContentNetwork::Fault;

// A bundle named `name` with one binary entry of `size` bytes.
inline std::vector<std::uint8_t> MakeBundle(const std::string& name, std::size_t size = 64) {
  engine::BundleWriter writer(name);
  std::vector<std::uint8_t> payload(size);
  for (std::size_t i = 0; i < size; ++i) payload[i] = static_cast<std::uint8_t>((i * 131 + name.size()) & 0xFF);
  writer.Add("data.bin", engine::BundleEntryType::Binary, payload);
  writer.AddText("name.txt", name);
  return writer.Write();
}

class ContentNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    network_ = std::make_unique<tools::ContentNetwork>("acc", "prod");
    URLHelper::SetHosts({network_->BaseUrl(Host::Origin), network_->BaseUrl(Host::Cdn),
                         network_->BaseUrl(Host::FallbackCdn)});
    resources_ = root_.Path() + "/resources";
    engine::CreateDirectory(resources_ + "/AssetBundles");
    engine::Resources::SetRoot(resources_);
    client_ = std::make_shared<engine::HttpClient>(nullptr);
    client_->AddFileRoot(resources_);
    DownloadHelper::SetHttpClient(client_);
    DownloadHelper::SetStallTimeout(1);
    engine::BundleCache::UseShared(nullptr);
    WWWCache::ResetForTests();
    StreamingAssetsResolver::ResetBasePathForTests();
    AssetBundleCache::Clear();
  }
  void TearDown() override {
    AssetBundleCache::Clear();
    DownloadHelper::SetHttpClient(nullptr);
    DownloadHelper::SetStallTimeout(DownloadHelper::kDefaultStallTimeout);
    URLHelper::ResetHosts();
    WWWCache::ResetForTests();
    StreamingAssetsResolver::ResetBasePathForTests();
  }

  // Publishes the bundle under "Standalone/<name>.bundle" and gives its manifest entry.
  BundleInfo Publish(const std::string& name, std::size_t size = 64) {
    auto bytes = MakeBundle(name, size);
    BundleInfo entry(name, engine::Hash128::Compute(bytes).ToString(), name + ".bundle", 0,
                     static_cast<std::uint32_t>(bytes.size()), "", std::nullopt);
    network_->Publish("Standalone/" + name + ".bundle", std::move(bytes));
    return entry;
  }
  // Copies the bundle into the app's resources with an AppManifest.json of the entries.
  void ShipInApp(const std::vector<BundleInfo>& entries) {
    for (const auto& entry : entries) {
      auto bytes = MakeBundle(entry.n);
      engine::ReplaceFileAtomically(resources_ + "/AssetBundles/" + entry.n + ".bundle", bytes);
    }
    engine::WriteAllText(resources_ + "/AssetBundles/AppManifest.json", BundleManifest::CreateWith(entries).ToJson());
  }

  template <class T>
  T Run(const TypedRoutinePtr<T>& routine, double limitSeconds = 15) {
    return RunRoutine(routine, client_.get(), limitSeconds);
  }

  std::string Origin() const { return URLHelper::GetOriginBaseUrl("acc", "prod"); }
  std::string Cdn() const { return URLHelper::GetCdnBaseUrl("acc", "prod"); }
  std::string FallbackCdn() const { return URLHelper::GetFallbackCdnBaseUrl("acc", "prod"); }

  engine::TempDataRoot root_;
  engine::TestWorld world_;
  ServiceLogRecorder log_{Utilities::SeverityId::Debug};
  std::string resources_;
  std::unique_ptr<tools::ContentNetwork> network_;
  std::shared_ptr<engine::HttpClient> client_;
};

}  // namespace Zintu::Services::AssetBundleManager
