/*
 * Lets the popup queue offer pending boosts: it asks whether the service has some, then runs the
 * routine that shows and grants them. Everything depends on the injected fields.
 */
#pragma once
// The free boosts a level-up left pending: one reward popup per kind, then the grant.
#include <memory>
#include <string>

#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "meta/popup_queue/notification_provider.h"
#include "shell/settings/free_boosts_granting_service.h"

class GiveFreeBoostsNotification final : public NotificationProvider {
 public:
  // A localization key, turned into the popup's header text.
  static constexpr const char* HeaderKey = "income_gift";

  bool IsMandatory() const override { return true; }
  std::string TrackingPopupName() const override { return ""; }
  // Without an injected service there is simply nothing to show.
  bool HasNotification() override { return _freeBoostsGrantingService && _freeBoostsGrantingService->FreeBoostsAvailable(); }
  std::string TypeName() const override { return "GiveFreeBoostsNotification"; }

 protected:
  engine::RoutinePtr RunNotificationInternal(PostActions& postActions) override;

 public:
  // Null until injected; without it or the service no routine is produced.
  CommandFactory* _commandFactory = nullptr;
  Foundation::CoroutineRunner* _coroutineRunner = nullptr;
  std::shared_ptr<IFreeBoostsGrantingService> _freeBoostsGrantingService;
  GAME_INJECT(NotificationProvider, _commandFactory, _coroutineRunner, _freeBoostsGrantingService)
};

GAME_TYPE_NAME(GiveFreeBoostsNotification, "GiveFreeBoostsNotification")
