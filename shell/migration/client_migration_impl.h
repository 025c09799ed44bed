#pragma once
// A platform's source of the previous client's stored data.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class IClientMigrationImpl {
 public:
  virtual ~IClientMigrationImpl() = default;
  virtual std::optional<std::string> GetDeviceId() = 0;
  virtual std::optional<std::string> GetMainPlayerData() = 0;
  virtual std::optional<std::string> GetWeeklyTournamentData() = 0;
};

// The previous Android client's "UserDefault.xml": the device identifier only. Read with
// pugixml as plain data: a document type declaration is refused, nothing is fetched and
// no entity is expanded.
class AndroidClientMigrationImpl : public IClientMigrationImpl {
 public:
  static constexpr const char* USER_DEFAULT = "UserDefault.xml";
  static constexpr const char* DeviceIdElement = "FacebookEquivalentUUID";

  // The two places the previous client kept its file, from the build's package name and
  // the persistent data folder.
  AndroidClientMigrationImpl();
  // The folders to look in, in order (tests).
  explicit AndroidClientMigrationImpl(std::vector<std::filesystem::path> folders);

  // Read or parse failures throw (the import logs them and stops).
  std::optional<std::string> GetDeviceId() override;
  std::optional<std::string> GetMainPlayerData() override { return std::nullopt; }
  std::optional<std::string> GetWeeklyTournamentData() override { return std::nullopt; }

  static std::string PackageName();

 private:
  std::vector<std::filesystem::path> folders_;
};

class IOSClientMigrationImpl : public IClientMigrationImpl {
 public:
  std::optional<std::string> GetDeviceId() override { return std::nullopt; }
  std::optional<std::string> GetMainPlayerData() override { return std::nullopt; }
  std::optional<std::string> GetWeeklyTournamentData() override { return std::nullopt; }
};

class EditorClientMigrationImpl : public IOSClientMigrationImpl {};

// The iOS native side's entry points: nothing on this platform.
class QMMigrationLoomBridge {
 public:
  static std::optional<std::string> GetDeviceId() { return std::nullopt; }
  static std::optional<std::string> GetMainPlayerData() { return std::nullopt; }
  static std::optional<std::string> GetWeeklyTournamentData() { return std::nullopt; }
};
