/*
 * Collects options through chained setters and turns them into a ready AssetBundleManager inside a
 * coroutine. Build works on a shared copy of the builder, and that copy's resolver list is the
 * state its coroutines pass along. If manifest names were given, the first step loads the
 * manifests and appends one resolver per manifest. The next step waits for the bundle cache,
 * creates the streaming-assets resolver and combines it with the list. The manager is the last
 * value yielded.
 */
#include "platform_client/bundle_manager/asset_bundle_manager_builder.h"

#include <utility>

#include "engine/bundles/bundle_cache.h"
#include "engine/core/coroutine.h"
#include "foundation/routines/coroutines.h"
#include "foundation/routines/coroutines_start.h"
#include "foundation/routines/routine_value.h"
#include "platform_client/asset_bundles/asset_bundle_resolver.h"
#include "platform_client/asset_bundles/cdn_assets_resolver.h"
#include "platform_client/asset_bundles/cdn_manifest_resolver.h"
#include "platform_client/asset_bundles/fallback_asset_bundle_resolver.h"
#include "platform_client/asset_bundles/manifest_loader.h"
#include "platform_client/asset_bundles/streaming_assets_resolver.h"
#include "platform_client/bundle_manager/asset_bundle_manager.h"
#include "platform_client/bundle_manager/tracer.h"

namespace Zintu::Services::AssetBundleManager {

AssetBundleManagerBuilder& AssetBundleManagerBuilder::WithActiveVariants(std::vector<std::string> variants) {
  _activeVariants = std::move(variants);
  return *this;
}

AssetBundleManagerBuilder& AssetBundleManagerBuilder::WithVYXConfig(std::optional<std::string> account,
                                                                    std::optional<std::string> environment) {
  _vyxAccount = std::move(account);
  _vyxEnvironment = std::move(environment);
  return *this;
}

// An empty argument falls back to TryGet; if that finds nothing either, account and environment
// keep their earlier values. A config that is found replaces both, so the later of this call and
// WithVYXConfig wins.
AssetBundleManagerBuilder& AssetBundleManagerBuilder::WithBundleManagerConfig(
    std::optional<BundleManagerCDNConfig> config) {
  if (!config) config = BundleManagerCDNConfig::TryGet();
  if (!config) return *this;
  return WithVYXConfig(config->VYXAccount, config->Environment);
}

// Null is allowed: InitBundleResolvers then creates a CDNManifestResolver from the account and
// environment.
AssetBundleManagerBuilder& AssetBundleManagerBuilder::WithManifestResolver(
    std::shared_ptr<IManifestResolver> manifestResolver) {
  _manifestResolver = std::move(manifestResolver);
  return *this;
}

// Appends, so repeated calls add up. Duplicates are kept: a name given twice is loaded twice and
// yields two resolvers.
AssetBundleManagerBuilder& AssetBundleManagerBuilder::WithManifests(std::vector<std::string> manifestNames) {
  _manifestNames.insert(_manifestNames.end(), manifestNames.begin(), manifestNames.end());
  return *this;
}

// These come before the manifest resolvers in the list whatever the order of the setter calls,
// because those are appended only during the build.
AssetBundleManagerBuilder& AssetBundleManagerBuilder::WithResolvers(std::vector<AssetBundleResolverPtr> resolvers) {
  _resolvers.insert(_resolvers.end(), resolvers.begin(), resolvers.end());
  return *this;
}

AssetBundleManagerBuilder& AssetBundleManagerBuilder::WithEditorFallback(ManagerFactory) { return *this; }

TypedRoutinePtr<AssetBundleManagerPtr> AssetBundleManagerBuilder::Build() {
  // The copy keeps the build independent of later changes to the builder or its destruction. It
  // also keeps resolvers appended by one build out of the next one's list.
  return Coroutines::Cast<AssetBundleManagerPtr>(
      BuildBody(std::make_shared<AssetBundleManagerBuilder>(*this)).Share());
}

// The coroutines here yield only named values (GCC 12 and temporaries in co_yield).
engine::Coroutine AssetBundleManagerBuilder::BuildBody(Options options) {
  if (!options->_manifestNames.empty()) {
    // Must finish before CreateManager starts, which picks its resolver by the size of the list
    // this step extends.
    engine::RoutinePtr resolvers = InitBundleResolvers(options).Share();
    co_yield resolvers;
  }
  engine::RoutinePtr create = CreateManager(options).Share();
  co_yield create;
}

engine::Coroutine AssetBundleManagerBuilder::InitBundleResolvers(Options options) {
  std::shared_ptr<IManifestResolver> manifestResolver = options->_manifestResolver;
  if (!manifestResolver)
    manifestResolver = std::make_shared<CDNManifestResolver>(options->_vyxAccount, options->_vyxEnvironment);
  std::vector<std::shared_ptr<IManifestInfo>> infos;
  FutureList<BundleManifest> loads;
  for (const auto& name : options->_manifestNames) {
    std::shared_ptr<IManifestInfo> info = manifestResolver->Resolve(name);
    Internal::Tracer::Trace("Loading manifest {0} from {1}", name, info->URL());
    // Pushed together with the load below, so index i means the same manifest in both lists.
    infos.push_back(info);
    loads.push_back(Coroutines::Start<BundleManifest>(ManifestLoader::LoadManifest(info->URL(), info->MD5(), nullptr),
                                                      [](std::exception_ptr) {}));
  }
  // Waits once for the whole group, after every load has been started, rather than for one load at
  // a time.
  TypedRoutinePtr<ResultList<BundleManifest>> all = Coroutines::Await(loads);
  engine::RoutinePtr allStep = all;
  co_yield allStep;
  const std::vector<BundleManifest> manifests = *all->TypedCurrent();
  for (std::size_t i = 0; i < infos.size(); ++i)
    options->_resolvers.push_back(std::make_shared<CDNAssetsResolver>(
        infos[i]->OriginBaseURL(), infos[i]->CDNBaseURLs(), manifests[i], options->_activeVariants));
}

engine::Coroutine AssetBundleManagerBuilder::CreateManager(Options options) {
  // WaitForCachingSystem: tested once a frame, the first time at once.
  while (!engine::BundleCache::Shared().ready()) co_yield nullptr;
  TypedRoutinePtr<std::shared_ptr<StreamingAssetsResolver>> inAppLoad =
      StreamingAssetsResolver::CreateResolver(options->_activeVariants);
  engine::RoutinePtr inAppStep = inAppLoad;
  co_yield inAppStep;
  std::shared_ptr<StreamingAssetsResolver> inApp = inAppLoad->TypedCurrent();

  AssetBundleResolverPtr resolver;
  // The reference stays valid across this coroutine because options shares ownership of the
  // builder copy.
  const auto& resolvers = options->_resolvers;
  if (resolvers.empty()) {
    resolver = inApp;
  } else {
    // One resolver is used directly, while several are wrapped in list order. For example, one
    // from WithResolvers plus two manifests makes three, so the fallback wrapper is used.
    AssetBundleResolverPtr main =
        resolvers.size() > 1 ? std::make_shared<FallbackAssetBundleResolver>(resolvers) : resolvers.front();
    resolver = std::make_shared<AssetBundleResolver>(std::move(main), inApp);
  }
  // Needs shared ownership from the start, since the manager's routines hold it through
  // shared_from_this.
  AssetBundleManagerPtr manager = std::make_shared<AssetBundleManager>(std::move(resolver));
  engine::Value result = RoutineValue::From(manager);
  co_yield result;
}

}  // namespace Zintu::Services::AssetBundleManager
