#pragma once
// The notification library's log: lines go to a handler the game sets, from a lowest level
// up. The plug-in's own lines arrive at the kept scene node "ZintuNotificationLogReceiver".
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "sdk/notifications/notification_settings.h"

namespace Zintu::Notifications {

class NotificationLogger {
 public:
  static constexpr const char* ReceiverName = "ZintuNotificationLogReceiver";
  using Handler = std::function<void(Zintu::Notifications::LogLevel, const std::string&)>;

  static Handler LogHandler;  // unset by default
  static Zintu::Notifications::LogLevel LogLevel;  // the lowest level passed on

  static void Log(Zintu::Notifications::LogLevel level, const std::string& text);
  // Makes the receiver node when none exists yet (once a scene world runs).
  static void EnsureReceiver();
};

// The component on the receiver node; the plug-in sends its lines here.
class NotificationLogReceiver : public engine::Component {
 public:
  void OnReceiveNativeDebugLog(const std::string& text) { NotificationLogger::Log(LogLevel::Debug, text); }
  void OnReceiveNativeWarningLog(const std::string& text) { NotificationLogger::Log(LogLevel::Warning, text); }
  void OnReceiveNativeErrorLog(const std::string& text) { NotificationLogger::Log(LogLevel::Error, text); }
};

// Kept across scene loads; calls OnApplicationUnpaused, when set, on every return from pause.
class NotificationEventReceiver : public engine::Component {
 public:
  std::function<void()> OnApplicationUnpaused;
  void Awake() override;
  void OnApplicationPause(bool paused) override {
    if (!paused && OnApplicationUnpaused) OnApplicationUnpaused();
  }
};

}  // namespace Zintu::Notifications
