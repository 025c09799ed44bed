/*
 * Splits each badge into a shared base, which owns the refresh loop and the visible parts, and
 * subclasses that supply the content. A new kind of badge overrides UpdateView and lists its own
 * injected fields on top of the base's command factory.
 */
#pragma once
// The small badges on the navigation buttons: each refreshes at once and then every 2 s
// while enabled, once its injected fields are filled.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/reference_visitor.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/ui/label.h"
#include "foundation/commands/command_factory.h"
#include "foundation/injection/inject.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/i_missions_manager.h"
#include "shell/neighbours/social_services.h"
#include "shell/settings/game_features.h"

class NotificationView : public engine::Component, public Injection::Injectable {
 public:
  static constexpr float RefreshSeconds = 2.f;

  // Both parts may be left unset; they are tested before each use.
  engine::Ref<engine::GameObject> NotificationRoot;
  engine::Ref<engine::Label> NotificationText;

  // The empty default leaves a plain NotificationView hidden, as OnEnable put it.
  virtual void UpdateView() {}
  void StopUpdate();

  void OnEnable() override;
  // Stops the loop but leaves NotificationRoot as it was; the next OnEnable hides it.
  void OnDisable() override { StopUpdate(); }
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("NotificationRoot", NotificationRoot);
    visit("NotificationText", NotificationText);
  }

  // "99+" from 100 on.
  static std::string CountText(int count);

 protected:
  void Show(bool shown);
  // The command factory stands for the whole injection here, so subclasses still test their own
  // services for null.
  bool Injected() const { return _commandFactory != nullptr; }
  CommandFactory* _commandFactory = nullptr;

 private:
  // Static with a Ref, so the loop can see that the view is gone after a wait and end.
  static engine::Coroutine Refresh(engine::Ref<NotificationView> self);
  // Set while the loop is held, and emptied by StopUpdate.
  std::shared_ptr<engine::RoutineHandle> _refresh;
  GAME_INJECT(Injection::Injectable, _commandFactory)
};

// The number of life requests in the inbox.
class InboxNotificationView final : public NotificationView {
 public:
  void UpdateView() override;

 private:
  std::shared_ptr<ILifeRequestsService> _liveLifeRequestsService;
  GAME_INJECT(NotificationView, _liveLifeRequestsService)
};

// "!" once the special mission level is unlocked.
class MissionsNotificationView final : public NotificationView {
 public:
  void UpdateView() override;

 private:
  std::shared_ptr<IMissionsManager> _missionsManager;
  GAME_INJECT(NotificationView, _missionsManager)
};

// The spin tickets of the wheels chosen by ViewType.
class SpinsNotificationView final : public NotificationView {
 public:
  // The values are bits, Wood 1 and Diamond 2, so All is 1 + 2 = 3; UpdateView tests them one by
  // one.
  enum class SpinsAmountViewType : int { None = 0, Wood = 1, Diamond = 2, All = 3 };
  SpinsAmountViewType ViewType = SpinsAmountViewType::All;

  void UpdateView() override;

 private:
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<GameFeatures> _gameFeatures;
  GAME_INJECT(NotificationView, _mainPlayer, _gameFeatures)
};

GAME_ENUM(SpinsNotificationView::SpinsAmountViewType, GAME_ENUM_VALUE(None), GAME_ENUM_VALUE(Wood),
          GAME_ENUM_VALUE(Diamond), GAME_ENUM_VALUE(All))
GAME_TYPE_NAME(NotificationView, "NotificationView")
GAME_TYPE_NAME(InboxNotificationView, "InboxNotificationView")
GAME_TYPE_NAME(MissionsNotificationView, "MissionsNotificationView")
GAME_TYPE_NAME(SpinsNotificationView, "SpinsNotificationView")
