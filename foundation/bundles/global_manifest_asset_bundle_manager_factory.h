#pragma once
// The one entry through which the game builds its asset bundle manager: for the main
// manifest, with the given active variants (none: no variant) and the default settings.
//
// The service platform client provides the real set-up and installs it at start-up with
// SetSetup. Until then SetupManager yields a routine that fails at its first step with
// NotSupportedException, so a build without the platform client says so instead of
// waiting for bundles that never come. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/bundles/iasset_bundle_manager.h"
#include "foundation/routines/typed_routine.h"

class GlobalManifestAssetBundleManagerFactory {
 public:
  using ManagerRoutine = TypedRoutinePtr<std::shared_ptr<IAssetBundleManager>>;
  using Setup = std::function<ManagerRoutine(const std::vector<std::string>& activeVariants)>;

  static ManagerRoutine SetupManager(const std::optional<std::vector<std::string>>& activeVariants = std::nullopt);

  // Installs the set-up for the rest of the run; null puts the failing stand-in back.
  static void SetSetup(Setup setup);
};
