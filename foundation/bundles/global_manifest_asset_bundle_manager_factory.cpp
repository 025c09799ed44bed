/*
 * Holds one replaceable set-up function for the process and forwards each manager request to it,
 * or to a failing routine when none is installed.
 */
#include "foundation/bundles/global_manifest_asset_bundle_manager_factory.h"

#include <utility>

#include "engine/runtime/exceptions.h"
#include "foundation/routines/coroutines.h"

namespace {

// Created on first use, so installing a set-up works even during static initialisation.
GlobalManifestAssetBundleManagerFactory::Setup& InstalledSetup() {
  static GlobalManifestAssetBundleManagerFactory::Setup setup;
  return setup;
}

}  // namespace

GlobalManifestAssetBundleManagerFactory::ManagerRoutine GlobalManifestAssetBundleManagerFactory::SetupManager(
    const std::optional<std::vector<std::string>>& activeVariants) {
  // No value and an empty list reach the set-up alike.
  const std::vector<std::string> variants = activeVariants.value_or(std::vector<std::string>{});
  if (const Setup& setup = InstalledSetup()) return setup(variants);
  // The throw sits inside the routine, so the caller still receives one.
  return Coroutines::Yield<std::shared_ptr<IAssetBundleManager>>([]() -> std::shared_ptr<IAssetBundleManager> {
    throw engine::NotSupportedException(
        "No asset bundle manager in this build: the service platform client has not installed its set-up.");
  });
}

void GlobalManifestAssetBundleManagerFactory::SetSetup(Setup setup) { InstalledSetup() = std::move(setup); }
