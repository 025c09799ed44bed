/*
 * Decides whether a popup kind's cool-down lets it show, and starts that cool-down when the kind
 * is run.
 */
#include "meta/popup_queue/notification_provider.h"

#include "foundation/logging/zyn_debug.h"
#include "foundation/utilities/time.h"

bool NotificationProvider::MeetsCooldownRequirement() const {
  // A mandatory kind passes even during its cool-down, though running it still triggers one if it
  // has a type.
  if (IsMandatory()) return true;
  auto type = CooldownType();
  if (!type || !_cooldowns || _cooldowns->CanTrigger(*type)) return true;
  ZynDebug::Log("Cooldown for notification " + TypeName() + " not expired, " +
                std::to_string(_cooldowns->GetRemainingSeconds(*type).value_or(0)) + " seconds remaining");
  return false;
}

engine::RoutinePtr NotificationProvider::RunNotification(PostActions& postActions) {
  _lastDisplayTime = Time::UtcNow();
  // Done before the subclass's run, so the cool-down counts even if that throws.
  if (auto type = CooldownType(); type && _cooldowns) _cooldowns->Trigger(*type);
  return RunNotificationInternal(postActions);
}
