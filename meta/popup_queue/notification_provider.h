#pragma once
// One kind of main-menu popup: whether it has something to show, whether it must show, and
// how. Optional kinds may have a cool-down, started whenever the kind is run.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/runtime/date_time.h"
#include "foundation/injection/inject.h"
#include "meta/popup_queue/cooldowns.h"

class NotificationProvider : public Injection::Injectable {
 public:
  using PostActions = std::vector<engine::RoutinePtr>;

  virtual std::optional<Cooldowns::Type> CooldownType() const { return std::nullopt; }
  virtual void Initialize() {}
  virtual bool IsMandatory() const = 0;
  // Empty: the popup is not tracked.
  virtual std::string TrackingPopupName() const = 0;
  virtual bool HasNotification() = 0;

  bool MeetsCooldownRequirement() const;
  bool CanBeDisplayed() { return MeetsCooldownRequirement() && HasNotification(); }
  // Starts the kind's cool-down (whether the popup then shows anything or not) and runs it.
  engine::RoutinePtr RunNotification(PostActions& postActions);

  // The provider's name in the log.
  virtual std::string TypeName() const = 0;
  // When it was last run, none before.
  const std::optional<engine::DateTime>& LastDisplayTime() const { return _lastDisplayTime; }


 protected:
  // A routine to wait for, or none; may append routines to postActions.
  virtual engine::RoutinePtr RunNotificationInternal(PostActions& postActions) = 0;

 private:
  std::optional<engine::DateTime> _lastDisplayTime;

 public:
  std::shared_ptr<Cooldowns> _cooldowns;
  GAME_INJECT(Injection::Injectable, _cooldowns)
};
