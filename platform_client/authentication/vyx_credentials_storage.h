#pragma once
// The credentials kept twice: a signed file (keyed by the game id) and a preference copy.
// Each restores the other. A copy that fails its signature check or does not parse is
// set aside and reported once (the file moved to "<name>.unreadable", keeping its mode;
// the preference text kept under its ".unreadable" key; only the newest of each kept),
// so a damaged copy never stops the start-up: the other copy restores it, and with both
// bad the device signs in over the network again.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform_client/authentication/vyx_credentials.h"
#include "platform_client/storage/ivyx_storage.h"

class VyxCredentialsStorage {
 public:
  static constexpr const char* CREDENTIALS_NAME = "Zintu.Vyx.Credentials.json";
  static constexpr const char* BACKUP_PREFIX = "Zintu.Services.Authentication.VyxCredentialsStorage";
  static constexpr const char* UNREADABLE_SUFFIX = ".unreadable";
  static constexpr int FORMAT_VERSION = -1;

  // Moves the file store's copy of a name aside; without one the copy is deleted.
  using SetAsideFile = std::function<void(const std::string& name)>;

  VyxCredentialsStorage(std::shared_ptr<IVyxStorage> fileStore, std::shared_ptr<IVyxStorage> backupStore,
                        SetAsideFile setAsideFile = {});

  std::optional<VyxCredentials> LoadCredentials();
  void SaveCredentials(const std::optional<VyxCredentials>& credentials);
  void ClearCredentials();

  // For the default file storage: renames "<folder>/<name>" to "<name>.unreadable" in the
  // application and persistent data folders.
  static SetAsideFile SetAsideInDataFolders();

 private:
  std::optional<std::string> ReadFileCopy();
  std::optional<std::string> ReadBackupCopy();

  std::shared_ptr<IVyxStorage> _fileStore;
  std::shared_ptr<IVyxStorage> _backupStore;
  SetAsideFile _setAsideFile;
};
