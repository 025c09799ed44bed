/*
 * Holds the pending notifications in memory and rewrites the whole schedule file when the list
 * changes. The constructor loads the file and drops what is already due; after that Update, called
 * once a frame by the pump, takes out entries whose time has come and passes them to the notifier.
 * Due times are compared in UTC milliseconds against a clock that can be replaced.
 */
#include "sdk/notifications/desktop_notification_service.h"

#include <algorithm>
#include <chrono>

#include "engine/core/clock.h"
#include "engine/core/object.h"
#include "engine/platform/file_io.h"
#include "engine/runtime/log.h"

namespace Zintu::Notifications {
namespace {

engine::LogStream& Log() { return engine::LogStream::Instance(); }

}  // namespace

DesktopNotificationService::UtcMillisecondsClock DesktopNotificationService::EngineClock() {
  return [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(engine::Clock::UtcNow().time_since_epoch()).count();
  };
}

DesktopNotificationService::DesktopNotificationService(std::string path, std::shared_ptr<DesktopNotifier> notifier,
                                                       UtcMillisecondsClock clock)
    : path_(std::move(path)), notifier_(std::move(notifier)), clock_(std::move(clock)) {
  if (!engine::FileExists(path_)) return;
  std::optional<std::vector<PendingNotification>> read;
  try {
    read = ReadScheduleFile(engine::ReadAllText(path_));
  } catch (const std::exception& e) {
    Log().Warning(std::string("Could not read the pending notifications: ") + e.what());
    return;
  }
  if (!read) {
    // Set aside for a look later; the next save starts a fresh file.
    Log().Warning("The pending notifications file '" + path_ + "' is damaged; set aside as '" + path_ + ".damaged'");
    try {
      engine::MoveFile(path_, path_ + ".damaged");
    } catch (const std::exception& e) {
      Log().Warning(std::string("Could not set the damaged notifications file aside: ") + e.what());
    }
    return;
  }
  // One reading of the clock serves both passes, so the count matches what is removed. An entry
  // due exactly now goes too: at 5000, entries for 4000 and 5000 are dropped and 5001 stays.
  const std::int64_t now = clock_();
  const auto missed = std::count_if(read->begin(), read->end(), [now](const auto& p) { return p.fireUtcMs <= now; });
  std::erase_if(*read, [now](const auto& p) { return p.fireUtcMs <= now; });
  pending_ = std::move(*read);
  if (missed > 0) {
    Log().Info("Dropped " + std::to_string(missed) + " notification(s) that fell due while the game was closed");
    Save();
  }
}

void DesktopNotificationService::Schedule(const NotificationSettings& settings) {
  std::erase_if(pending_, [&](const auto& p) { return p.id == settings.Id; });
  std::string title = settings.AndroidSettings.Title;
  // A fire time already past is accepted and shown at the next Update.
  pending_.push_back({settings.Id, FireTimeUtcMilliseconds(settings.FireDate), std::move(title), settings.Body});
  Save();
}

void DesktopNotificationService::Cancel(int id) {
  // An unknown id removes nothing and so causes no write.
  if (std::erase_if(pending_, [id](const auto& p) { return p.id == id; }) > 0) Save();
}

void DesktopNotificationService::CancelAll() {
  if (pending_.empty()) return;
  pending_.clear();
  Save();
}

int DesktopNotificationService::Update() {
  if (pending_.empty()) return 0;
  const std::int64_t now = clock_();
  std::vector<PendingNotification> due;
  for (const PendingNotification& p : pending_)
    if (p.fireUtcMs <= now) due.push_back(p);
  if (due.empty()) return 0;
  std::erase_if(pending_, [now](const auto& p) { return p.fireUtcMs <= now; });
  // The list is settled before anything is shown, and the loop below walks a copy, so a notifier
  // that schedules or cancels does not disturb it.
  Save();
  for (const PendingNotification& p : due)
    if (notifier_) notifier_->Show(p.title, p.body);
  // Counts what was due, even without a notifier or when Show answers false.
  return static_cast<int>(due.size());
}

// A failed write is only logged. The list in memory stays, and the next save writes all of it
// again.
void DesktopNotificationService::Save() {
  try {
    engine::ReplaceFileAtomically(path_, WriteScheduleFile(pending_));
  } catch (const std::exception& e) {
    Log().Warning(std::string("Could not save the pending notifications: ") + e.what());
  }
}

void DesktopNotificationPump::Awake() { engine::Object::DontDestroyOnLoad(&gameObject()); }

}  // namespace Zintu::Notifications
