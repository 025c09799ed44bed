/*
 * Hands log lines at or above a minimum level to one handler, with both settings shared by the
 * whole process. Before each line it makes sure the receiver object exists.
 */
#include "sdk/notifications/notification_logger.h"

#include "engine/core/runtime.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace Zintu::Notifications {

NotificationLogger::Handler NotificationLogger::LogHandler;
Zintu::Notifications::LogLevel NotificationLogger::LogLevel = Zintu::Notifications::LogLevel::Debug;

void NotificationLogger::Log(Zintu::Notifications::LogLevel level, const std::string& text) {
  // Runs before the level check, so even a line that is filtered out creates the receiver.
  EnsureReceiver();
  if (LogHandler && static_cast<int>(level) >= static_cast<int>(LogLevel)) LogHandler(level, text);
}

void NotificationLogger::EnsureReceiver() {
  if (!engine::Runtime::Current()) return;  // no scene world (plain tests)
  // The lookup by name keeps repeated calls from adding a second receiver.
  if (engine::GameObject::Find(ReceiverName)) return;
  engine::Ref<engine::GameObject> node = engine::GameObject::Create(ReceiverName);
  node->AddComponent<NotificationLogReceiver>();
  engine::Object::DontDestroyOnLoad(node.Get());
}

void NotificationEventReceiver::Awake() { engine::Object::DontDestroyOnLoad(&gameObject()); }

}  // namespace Zintu::Notifications
