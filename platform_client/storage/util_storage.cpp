/*
 * Builds the default storage chain from the two data folders that Loom3D reports.
 */
#include "platform_client/storage/util_storage.h"

#include "foundation/threading/loom3d.h"
#include "platform_client/storage/vyx_base_path_storage.h"
#include "platform_client/storage/vyx_file_storage.h"
#include "platform_client/storage/vyx_migrating_storage.h"

std::shared_ptr<IVyxStorage> Util::Storage() {
  Loom3D::Init();
  const std::string applicationData = Loom3D::Paths::ApplicationDataPath();
  const std::string persistentData = Loom3D::Paths::PersistentDataPath();
  if (applicationData != persistentData) {
    // Both sides over one file storage, so they share its per-path lock.
    auto files = std::make_shared<VyxFileStorage>();
    // The order decides the direction of the move: the first storage is the current one, the
    // second the legacy one that is emptied.
    return std::make_shared<VyxMigratingStorage>(std::make_shared<VyxBasePathStorage>(applicationData, files),
                                                 std::make_shared<VyxBasePathStorage>(persistentData, files));
  }
  // One folder for both means there is nothing to migrate.
  return std::make_shared<VyxBasePathStorage>(persistentData, std::make_shared<VyxFileStorage>());
}
