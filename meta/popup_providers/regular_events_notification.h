/*
 * Queues the waiting event gifts as a mandatory popup kind: the model says whether any event is
 * unhandled, and the routine built in the source file then goes through them.
 */
#pragma once
// The live events whose gift waits: each one's info screen, then its claim, in turn.
#include <memory>
#include <string>

#include "foundation/commands/command_factory.h"
#include "meta/popup_queue/notification_provider.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/i_regular_events_model.h"

class RegularEventsNotification final : public NotificationProvider {
 public:
  // CooldownType is not overridden, so the base's answer holds: no cooldown.
  bool IsMandatory() const override { return true; }
  std::string TrackingPopupName() const override { return "event"; }
  // Without a model there is nothing to show, so null answers false.
  bool HasNotification() override { return _regularEventsModel && _regularEventsModel->HasUnhandledEvents(); }
  std::string TypeName() const override { return "RegularEventsNotification"; }

 protected:
  engine::RoutinePtr RunNotificationInternal(PostActions& postActions) override;

 public:
  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<IRegularEventsModel> _regularEventsModel;
  GAME_INJECT(NotificationProvider, _commandFactory, _regularEventsModel)
};

GAME_TYPE_NAME(RegularEventsNotification, "RegularEventsNotification")
