#pragma once
// Records as files in the stored-file format, names being full paths. Every operation
// runs under the path's lock, including the repair of interrupted writes, so a reader
// never sees a half-made replacement of a writer in this process. Files are private to
// the game (0600, new folders 0700).
//
// Reading is lenient: a file that is not in the stored-file format is read by the older
// layout (the whole file is the data; metadata, if any, in "<path>.vyxmeta"). Such
// files are read but never written; the first save removes the sidecar.
#include <optional>
#include <string>
#include <string_view>

#include "platform_client/records/vyx_rich_data.h"
#include "platform_client/storage/ivyx_storage.h"
#include "platform_client/storage/vyx_context_lock.h"

class VyxFileStorage final : public IVyxStorage {
 public:
  static constexpr std::string_view TEMP_FILE_EXTENSION = "._tt";
  static constexpr std::string_view NEW_FILE_EXTENSION = "._nn";

  std::optional<VyxRichData> Load(const std::string& path) override;
  void Save(const std::string& path, const std::string& data, std::int32_t formatVersion) override;
  void Save(const std::string& path, const VyxRichData& data) override;
  // The file and its companions; the older layout's sidecar stays.
  void Delete(const std::string& path) override;
  // Whether the file exists, without repairing anything.
  bool Exists(const std::string& path) override;

  // A file in the stored-file format, or none (a repeated metadata key throws).
  static std::optional<VyxRichData> LoadData(const std::string& path);
  // The text itself in the stored-file format (a leading byte-order mark is skipped).
  static std::optional<VyxRichData> ParseStoredText(std::string_view text);
  // A file of the older layout with its optional sidecar, or none when it is missing.
  static std::optional<VyxRichData> LoadDataLegacy(const std::string& path);

  static std::string GetTempFilePath(const std::string& path) { return path + std::string(TEMP_FILE_EXTENSION); }
  static std::string GetNewFilePath(const std::string& path) { return path + std::string(NEW_FILE_EXTENSION); }
  static void DeleteFileIfItExists(const std::string& path);

  const VyxContextLock& ContextLock() const { return _contextLock; }

 private:
  static void CleanUpLegacyData(const std::string& path);

  VyxContextLock _contextLock;
};
