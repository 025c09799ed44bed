/*
 * Declares the inbox's scene root and the small service that opens it. The scene builder fills the
 * root's public references, the injector fills the private services, and Configure must follow
 * both, since it subscribes and draws with them. Two flags tie listening to the enabled state:
 * nothing is subscribed before Configure, and nothing twice. RefreshView is the one place that
 * picks the panel and makes the rows.
 */
#pragma once
// The inbox: the life requests received from friends, with accept, answer and remove per
// row and accept-all; ask friends when it is empty, log in when not logged in.
#include <memory>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_rect.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "foundation/network/network_state_change_manager.h"
#include "shell/hud/notification_views.h"
#include "shell/menu_modals/menu_modal_commands.h"
#include "shell/modals/modal_scene_root.h"
#include "shell/neighbours/i_facebook_manager.h"
#include "shell/neighbours/social_services.h"
#include "social/inbox/inbox_entry_cell_controller.h"

class InboxRoot final : public ModalSceneRoot {
  GAME_SCENE_ROOT(InboxRoot)
 public:
  // Of the three panels RefreshView shows one: this one when logged out, _noRequestPanel when
  // logged in with nothing waiting, _requestAvailablePanel otherwise.
  engine::Ref<engine::GameObject> _lockedBecauseFBPanel;
  engine::Ref<engine::Button> _loginButton;
  engine::Ref<engine::GameObject> _noRequestPanel;
  engine::Ref<engine::Button> _askFriendsButton;
  engine::Ref<engine::GameObject> _requestAvailablePanel;
  engine::Ref<engine::Button> _acceptAndSendButton;
  engine::Ref<engine::Label> _requestAvailableHeaderText;
  // Holds the rows only: each redraw with requests destroys every child except the blueprint, so
  // other content placed here would be lost.
  engine::Ref<engine::RectTransform> _cellContainer;
  // Inactive template; RefreshView copies it once per request.
  engine::Ref<engine::GameObject> _inboxRequestEntryBlueprint;
  engine::Ref<engine::ScrollRect> _scrollRect;  // optional
  engine::Ref<InboxNotificationView> InboxAmount;

  // Binds the screen's buttons, then the base's set-up.
  void OnPostConstruct() override;
  // Once, before the screen is shown.
  void Configure();
  // Replaces all rows when there are requests, so don't keep a reference to a row across a call.
  void RefreshView();

  void OnAskFriendsPressed();
  void OnAcceptAndSendAllPressed();
  void OnLoginPressed();

  void OnEnable() override;
  void OnDisable() override;

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    ModalSceneRoot::VisitReferences(visit);
    visit("_lockedBecauseFBPanel", _lockedBecauseFBPanel);
    visit("_loginButton", _loginButton);
    visit("_noRequestPanel", _noRequestPanel);
    visit("_askFriendsButton", _askFriendsButton);
    visit("_requestAvailablePanel", _requestAvailablePanel);
    visit("_acceptAndSendButton", _acceptAndSendButton);
    visit("_requestAvailableHeaderText", _requestAvailableHeaderText);
    visit("_cellContainer", _cellContainer);
    visit("_inboxRequestEntryBlueprint", _inboxRequestEntryBlueprint);
    visit("_scrollRect", _scrollRect, false);
    visit("InboxAmount", InboxAmount, false);
  }

 private:
  // Subscribe and Unsubscribe are a pair guarded by _subscribed, and either may be called again
  // without effect.
  void Subscribe();
  void Unsubscribe();
  void OnRefreshComplete();
  void OnConsumeResult(ILifeRequestsService::ConsumeRequestResult result);
  void OnReachabilityChanged(NetworkStateChangeManager::OnlineState state);
  // Both coroutines are static and get what they need as arguments, so they can outlive the
  // screen. Login takes a Ref because it has to dismiss the screen if it still exists.
  static engine::Coroutine AcceptAll(CommandFactory* factory, LifeRequestList requests);
  static engine::Coroutine Login(engine::Ref<InboxRoot> self, CommandFactory* factory);

  // Set by Configure and never cleared, so that disabling and enabling the screen subscribes
  // again.
  bool _configured = false;
  bool _subscribed = false;

  // Needed at run time because rows are created on each redraw, after this root was injected.
  Injection::Injector* _injector = nullptr;
  std::shared_ptr<ILifeRequestsService> _lifeRequestsService;
  std::shared_ptr<IFacebookManager> _facebookManager;
  std::shared_ptr<IImageCacheService> _imageCacheService;
  CommandFactory* _commandFactory = nullptr;
  Foundation::CoroutineRunner* _coroutineRunner = nullptr;
  std::shared_ptr<NetworkStateChangeManager> _networkStateChangeManager;
  GAME_INJECT(ModalSceneRoot, _injector, _lifeRequestsService, _facebookManager, _imageCacheService, _commandFactory,
              _coroutineRunner, _networkStateChangeManager)
};

// The real screen behind the shell's ShowInboxAsyncCommand.
class SocialInboxScreen final : public InboxScreen, public Injection::Injectable {
 public:
  // Returns null if no command factory was injected; otherwise the routine covers loading,
  // configuring and showing.
  engine::RoutinePtr Show() override;

 private:
  CommandFactory* _commandFactory = nullptr;
  GAME_INJECT(Injection::Injectable, _commandFactory)
};

// Registers the "Inbox" scene.
void RegisterInboxScreen();

GAME_TYPE_NAME(InboxRoot, "InboxRoot")
GAME_TYPE_NAME(SocialInboxScreen, "SocialInboxScreen")
