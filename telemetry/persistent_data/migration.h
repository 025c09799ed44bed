#pragma once
#include <string>

namespace Zintu::Services::Tracking {

class Migration {
 public:
  virtual ~Migration() = default;
  virtual std::string Purpose() = 0;
  virtual bool Required() = 0;
  virtual void Migrate() = 0;
  void MigrateIfRequired() {
    if (Required()) Migrate();
  }
};

// Moves the tracking database from the persistent-data folder to the app's data folder.
class PersistentToApplicationDataMigration final : public Migration {
 public:
  explicit PersistentToApplicationDataMigration(std::string name) : _name(std::move(name)) {}
  std::string Purpose() override;
  bool Required() override;
  void Migrate() override;

  std::string OldPath() const;
  std::string NewPath() const;

 private:
  std::string _name;
};

}  // namespace Zintu::Services::Tracking
