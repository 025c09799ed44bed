/*
 * Keeps the credentials text in two stores and repairs one from the other while loading.
 * LoadCredentials reads and checks both copies before it chooses: the file copy wins, and the
 * backup is used only when the file gave nothing. Saving and clearing go to the file store first,
 * then to the backup. A missing or empty copy counts as none and is left where it is.
 */
#include "platform_client/authentication/vyx_credentials_storage.h"

#include <filesystem>
#include <system_error>

#include "engine/runtime/exceptions.h"
#include "foundation/threading/loom3d.h"
#include "foundation/utilities/log.h"

namespace {
constexpr const char* kLogTag = "VyxCredentialsStorage";

// The error's type and message only: credentials texts are never logged.
std::string Reason(std::exception_ptr error) {
  return engine::ExceptionTypeName(error) + ": " + engine::ExceptionMessage(error);
}
}  // namespace

VyxCredentialsStorage::VyxCredentialsStorage(std::shared_ptr<IVyxStorage> fileStore,
                                             std::shared_ptr<IVyxStorage> backupStore, SetAsideFile setAsideFile)
    : _fileStore(std::move(fileStore)), _backupStore(std::move(backupStore)), _setAsideFile(std::move(setAsideFile)) {
  if (!_fileStore) throw engine::ArgumentNullException("fileStore");
  if (!_backupStore) throw engine::ArgumentNullException("backupStore");
}

std::optional<std::string> VyxCredentialsStorage::ReadFileCopy() {
  try {
    auto record = _fileStore->Load(CREDENTIALS_NAME);
    if (!record || !record->Data() || record->Data()->empty()) return std::nullopt;
    // The parsed record is dropped; the call is made for its exception, which sends a malformed
    // text to the handler below. The caller gets the raw text, so a restored copy equals the one
    // read.
    VyxCredentials::FromJson(*record->Data());
    return record->Data();
  } catch (...) {
    Utilities::Log::Warning(kLogTag, "the credentials file is unreadable and was set aside",
                            Reason(std::current_exception()));
  }
  // Reached only after a failure above, since an absent, empty or good copy has already returned.
  if (_setAsideFile)
    _setAsideFile(CREDENTIALS_NAME);
  else
    _fileStore->Delete(CREDENTIALS_NAME);
  return std::nullopt;
}

std::optional<std::string> VyxCredentialsStorage::ReadBackupCopy() {
  auto record = _backupStore->Load(CREDENTIALS_NAME);
  if (!record || !record->Data() || record->Data()->empty()) return std::nullopt;
  // Copied out before the try, so that the code after the handler still has the text to keep.
  const std::string text = *record->Data();
  try {
    VyxCredentials::FromJson(text);
    return text;
  } catch (...) {
    Utilities::Log::Warning(kLogTag, "the credentials preference is unreadable and was kept under its .unreadable key",
                            Reason(std::current_exception()));
  }
  // Saved under the second key before the original is deleted: if the save throws, the text is
  // still in its old place.
  _backupStore->Save(std::string(CREDENTIALS_NAME) + UNREADABLE_SUFFIX, text, FORMAT_VERSION);
  _backupStore->Delete(CREDENTIALS_NAME);
  return std::nullopt;
}

std::optional<VyxCredentials> VyxCredentialsStorage::LoadCredentials() {
  // Both copies are read up front, so a damaged backup is moved away even when the file is good.
  // The existence test below then finds no backup and writes the file's text back in the same
  // load.
  const std::optional<std::string> fileText = ReadFileCopy();
  const std::optional<std::string> backupText = ReadBackupCopy();
  if (fileText) {
    if (!_backupStore->Exists(CREDENTIALS_NAME)) _backupStore->Save(CREDENTIALS_NAME, *fileText, FORMAT_VERSION);
    return VyxCredentials::FromJson(*fileText);
  }
  if (!backupText) return std::nullopt;
  try {
    _fileStore->Save(CREDENTIALS_NAME, *backupText, FORMAT_VERSION);
  } catch (...) {
    // The preference copy still holds them; the next start tries again.
    Utilities::Log::Warning(kLogTag, "could not restore the credentials file", Reason(std::current_exception()));
  }
  return VyxCredentials::FromJson(*backupText);
}

void VyxCredentialsStorage::SaveCredentials(const std::optional<VyxCredentials>& credentials) {
  // None is not a request to delete: both stored copies stay as they are. Removal goes through
  // ClearCredentials.
  if (!credentials) return;
  const std::string text = credentials->ToJson();
  _fileStore->Save(CREDENTIALS_NAME, text, FORMAT_VERSION);
  _backupStore->Save(CREDENTIALS_NAME, text, FORMAT_VERSION);
}

void VyxCredentialsStorage::ClearCredentials() {
  _fileStore->Delete(CREDENTIALS_NAME);
  _backupStore->Delete(CREDENTIALS_NAME);
}

VyxCredentialsStorage::SetAsideFile VyxCredentialsStorage::SetAsideInDataFolders() {
  return [](const std::string& name) {
    // The loop does not stop at the first hit, so a copy in each folder is set aside.
    for (const std::string& folder : {Loom3D::Paths::ApplicationDataPath(), Loom3D::Paths::PersistentDataPath()}) {
      if (folder.empty()) continue;
      const std::filesystem::path path = std::filesystem::path(folder) / name;
      std::error_code ec;
      if (!std::filesystem::exists(path, ec)) continue;
      // A rename keeps the file's mode (0600); an older set-aside copy is replaced.
      std::filesystem::rename(path, path.string() + UNREADABLE_SUFFIX, ec);
      // When the rename fails the file is removed instead, or the next start would read the same
      // damaged copy again.
      if (ec) {
        Utilities::Log::Warning(kLogTag, "could not set the credentials file aside", ec.message());
        std::filesystem::remove(path, ec);
      }
    }
  };
}
