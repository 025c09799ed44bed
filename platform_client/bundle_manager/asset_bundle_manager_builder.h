#pragma once
// Assembles an AssetBundleManager: every manifest resolved and loaded at once (each as its
// own future; the first failure ends the build), one content-network resolver per
// manifest after the resolvers given, the wait for the engine's bundle cache, the resolver
// of the bundles inside the app, and the combination of them all.
//
//   auto build = AssetBundleManagerBuilder()
//                    .WithManifests({"MainManifest.json"})
//                    .WithActiveVariants({})
//                    .WithBundleManagerConfig(std::nullopt)
//                    .Build();
//
// Build takes a copy of the options, so the builder may go before its routine ends.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/coroutine.h"
#include "foundation/routines/typed_routine.h"
#include "platform_client/asset_bundles/bundle_manager_cdn_config.h"
#include "platform_client/asset_bundles/iasset_bundle_resolver.h"
#include "platform_client/asset_bundles/manifest_info.h"
#include "platform_client/bundle_manager/iasset_bundle_manager.h"

namespace Zintu::Services::AssetBundleManager {

class AssetBundleManagerBuilder {
 public:
  using ManagerFactory = std::function<TypedRoutinePtr<AssetBundleManagerPtr>()>;

  AssetBundleManagerBuilder& WithActiveVariants(std::vector<std::string> variants);
  AssetBundleManagerBuilder& WithVYXConfig(std::optional<std::string> account, std::optional<std::string> environment);
  // None reads the configuration resource; with still none nothing changes. Throws the
  // parse failure of a configuration resource that does not parse.
  AssetBundleManagerBuilder& WithBundleManagerConfig(std::optional<BundleManagerCDNConfig> config);
  AssetBundleManagerBuilder& WithManifestResolver(std::shared_ptr<IManifestResolver> manifestResolver);
  AssetBundleManagerBuilder& WithManifests(std::vector<std::string> manifestNames);
  AssetBundleManagerBuilder& WithResolvers(std::vector<AssetBundleResolverPtr> resolvers);
  // Accepted and ignored.
  AssetBundleManagerBuilder& WithEditorFallback(ManagerFactory factory);

  TypedRoutinePtr<AssetBundleManagerPtr> Build();

  const std::vector<AssetBundleResolverPtr>& Resolvers() const { return _resolvers; }
  const std::vector<std::string>& ManifestNames() const { return _manifestNames; }
  const std::optional<std::vector<std::string>>& ActiveVariants() const { return _activeVariants; }
  const std::optional<std::string>& VYXAccount() const { return _vyxAccount; }
  const std::optional<std::string>& VYXEnvironment() const { return _vyxEnvironment; }

 private:
  using Options = std::shared_ptr<AssetBundleManagerBuilder>;
  static engine::Coroutine BuildBody(Options options);
  static engine::Coroutine InitBundleResolvers(Options options);
  static engine::Coroutine CreateManager(Options options);

  std::vector<AssetBundleResolverPtr> _resolvers;
  std::vector<std::string> _manifestNames;
  std::optional<std::vector<std::string>> _activeVariants;
  std::shared_ptr<IManifestResolver> _manifestResolver;
  std::optional<std::string> _vyxAccount;
  std::optional<std::string> _vyxEnvironment;
};

}  // namespace Zintu::Services::AssetBundleManager
