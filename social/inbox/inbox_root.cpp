/*
 * Runs the inbox screen from opening to closing. SocialInboxScreen::Show loads the scene, calls
 * Configure and then shows the modal; Configure subscribes to the service and network signals and
 * draws for the first time. From then on a finished refresh or a consume result leads back to
 * RefreshView, which rebuilds the view from the service's current inbox data. The buttons don't
 * change the view themselves: they start commands, and the signals bring the result back.
 */
#include "social/inbox/inbox_root.h"

#include <string>

#include "economy/commands/login_commands.h"
#include "engine/core/coroutine.h"
#include "engine/ui/canvas.h"
#include "foundation/network/network_helper.h"
#include "shell/input_block/block_input_engine.h"
#include "shell/localization/localization_service.h"
#include "shell/menu_modals/multi_friend_selector_command.h"
#include "shell/modals/load_modal_scene_command.h"
#include "shell/popups/popup_commands.h"
#include "social/life_requests/life_request_commands.h"

namespace {

void SetShown(const engine::Ref<engine::GameObject>& panel, bool shown) {
  if (panel) panel->SetActive(shown);
}

}  // namespace

void InboxRoot::OnPostConstruct() {
  auto self = engine::Ref<InboxRoot>(this);
  // Each handler keeps its own copies of the Ref and the method pointer, because bind's arguments
  // are gone by the time a click arrives.
  auto bind = [&](engine::Ref<engine::Button>& button, void (InboxRoot::*action)()) {
    if (button)
      BlockInputEngineExtensions::AddClickListener(*button, [self, action] {
        if (self) (self.Get()->*action)();
      });
  };
  bind(_askFriendsButton, &InboxRoot::OnAskFriendsPressed);
  bind(_acceptAndSendButton, &InboxRoot::OnAcceptAndSendAllPressed);
  bind(_loginButton, &InboxRoot::OnLoginPressed);
  ModalSceneRoot::OnPostConstruct();
}

void InboxRoot::Configure() {
  // Links the list to a ScrollRect above the canvas, if the canvas has a parent; otherwise the
  // field is left alone.
  if (_scrollRect && _canvas)
    if (auto* parent = _canvas->transform().parent())
      _scrollRect->parentScrollRect = parent->gameObject().GetComponentInParent<engine::ScrollRect>();
  // Set before subscribing: until now OnEnable has skipped Subscribe, and from here on each enable
  // may listen again.
  _configured = true;
  Subscribe();
  // The badge view has dependencies of its own, so it is injected separately from this root.
  if (InboxAmount && _injector) _injector->Inject(*InboxAmount);
  RefreshView();
}

// Listening follows enable and disable, so that a screen enabled again keeps redrawing.
void InboxRoot::OnEnable() {
  ModalSceneRoot::OnEnable();
  if (_configured) Subscribe();
}

void InboxRoot::OnDisable() {
  Unsubscribe();
  ModalSceneRoot::OnDisable();
}

void InboxRoot::Subscribe() {
  // Configure and OnEnable can both get here; the flag keeps a second call from adding the
  // listeners twice, which would redraw twice per signal.
  if (_subscribed) return;
  _subscribed = true;
  if (_lifeRequestsService) {
    _lifeRequestsService->RefreshInboxCompleteSignal.AddListener(MakeCallback(this, &InboxRoot::OnRefreshComplete));
    _lifeRequestsService->ConsumeLifeRequestResultSignal.AddListener(MakeCallback(this, &InboxRoot::OnConsumeResult));
  }
  if (_networkStateChangeManager)
    _networkStateChangeManager->OnNetworkReachabilityChange().AddListener(
        MakeCallback(this, &InboxRoot::OnReachabilityChanged));
}

void InboxRoot::Unsubscribe() {
  if (!_subscribed) return;
  _subscribed = false;
  if (_lifeRequestsService) {
    // The callback is built again from the same object and method as in Subscribe, so the two
    // lists must stay in step.
    _lifeRequestsService->RefreshInboxCompleteSignal.RemoveListener(MakeCallback(this, &InboxRoot::OnRefreshComplete));
    _lifeRequestsService->ConsumeLifeRequestResultSignal.RemoveListener(
        MakeCallback(this, &InboxRoot::OnConsumeResult));
  }
  if (_networkStateChangeManager)
    _networkStateChangeManager->OnNetworkReachabilityChange().RemoveListener(
        MakeCallback(this, &InboxRoot::OnReachabilityChanged));
}

void InboxRoot::OnRefreshComplete() { RefreshView(); }
// The result is not looked at: success and failure both redraw from the inbox data, so a request
// that could not be deleted keeps its row.
void InboxRoot::OnConsumeResult(ILifeRequestsService::ConsumeRequestResult) { RefreshView(); }

void InboxRoot::OnReachabilityChanged(NetworkStateChangeManager::OnlineState state) {
  // Uses the state carried by the signal, while RefreshView asks NetworkHelper for it.
  if (_askFriendsButton) _askFriendsButton->interactable = state == NetworkStateChangeManager::OnlineState::Online;
}

void InboxRoot::RefreshView() {
  const bool loggedIn = _facebookManager && _facebookManager->IsLoggedIn();
  const ILifeRequestsInboxDataReadonly* inbox = _lifeRequestsService ? _lifeRequestsService->InboxData() : nullptr;
  const bool hasRequests = inbox && inbox->HasRequests();
  SetShown(_lockedBecauseFBPanel, !loggedIn);
  // Logged out, the inbox content doesn't matter. Old rows stay in the hidden panel until the next
  // logged-in redraw that has requests.
  if (!loggedIn) {
    SetShown(_noRequestPanel, false);
    SetShown(_requestAvailablePanel, false);
    return;
  }
  SetShown(_noRequestPanel, !hasRequests);
  SetShown(_requestAvailablePanel, hasRequests);
  if (hasRequests) {
    const auto& requests = inbox->LifeRequestList();
    const int count = static_cast<int>(requests.size());
    // The key depends on the count: 1 takes the singular title, 3 the plural one. Zero never gets
    // here.
    if (_requestAvailableHeaderText)
      _requestAvailableHeaderText->text =
          L::Format(count > 1 ? "app_requests_title_label" : "app_requests_singular_title_label", {L::FormatNumber(count)});
    if (_cellContainer && _inboxRequestEntryBlueprint) {
      // Gone from the layout at once; destroyed at the frame's end (a row's own button may be
      // what started this redraw).
      const auto rows = _cellContainer->transform().children();
      for (auto* child : rows) {
        // The blueprint must survive as the source of later rows. The builder keeps it outside the
        // container, so this matters only for a layout that puts it inside.
        if (&child->gameObject() == _inboxRequestEntryBlueprint.Get()) continue;
        child->gameObject().SetActive(false);
        engine::Object::Destroy(&child->gameObject());
      }
      for (const LifeRequestPtr& request : requests) {
        auto row = engine::Instantiate(*_inboxRequestEntryBlueprint, &_cellContainer->transform());
        // The blueprint is kept inactive, so its copy has to be switched on.
        row->SetActive(true);
        auto cell = row->GetComponent<InboxEntryCellController>();
        if (!cell) continue;
        // A new row has no command factory until it is injected, and without one its buttons do
        // nothing.
        if (_injector) _injector->Inject(*cell);
        cell->BindButtons();
        cell->Configure(_facebookManager, _imageCacheService, request);
      }
    }
  }
  if (_askFriendsButton) _askFriendsButton->interactable = NetworkHelper::IsOnline();
}

void InboxRoot::OnAskFriendsPressed() {
  if (_commandFactory)
    _commandFactory->Get<ShowMultiFriendSelectorAsyncCommand>()->ExecuteAsync(MultiFriendSelectorType::Ask);
}

void InboxRoot::OnAcceptAndSendAllPressed() {
  const ILifeRequestsInboxDataReadonly* inbox = _lifeRequestsService ? _lifeRequestsService->InboxData() : nullptr;
  if (!inbox || !_coroutineRunner || !_commandFactory) return;
  // AcceptAll takes the list by value, so the coroutine owns a copy that a refresh of the inbox
  // can't change while it runs.
  _coroutineRunner->StartRoutine(AcceptAll(_commandFactory, inbox->LifeRequestList()).Share());
}

engine::Coroutine InboxRoot::AcceptAll(CommandFactory* factory, LifeRequestList requests) {
  auto consume = factory->Get<FacebookConsumeLivesCommand>()->ExecuteAsync(std::move(requests));
  co_yield consume;
}

void InboxRoot::OnLoginPressed() {
  if (!_commandFactory) return;
  // Checked before anything starts, so an offline press gives the popup and no login attempt.
  if (!NetworkHelper::IsOnline()) {
    _commandFactory->Get<ShowOfflinePopupAsyncCommand>()->ExecuteAsync();
    return;
  }
  if (_coroutineRunner) _coroutineRunner->StartRoutine(Login(engine::Ref<InboxRoot>(this), _commandFactory).Share());
}

engine::Coroutine InboxRoot::Login(engine::Ref<InboxRoot> self, CommandFactory* factory) {
  auto login = factory->Get<PerformFacebookLoginProcessAsyncCommand>();
  auto running = login->ExecuteAsync(TimeoutBehaviourType::DiscardFromQueue);
  co_yield running;
  // The command is kept in a local so that its outcome can be read after the wait. The screen may
  // have gone meanwhile, hence the test of self; a failed login leaves the inbox open.
  if (login->Successful && self) self->Dismiss();
}

engine::RoutinePtr SocialInboxScreen::Show() {
  if (!_commandFactory) return nullptr;
  // The factory is a parameter, not a capture: parameters are copied into the coroutine frame,
  // while captures would die with this temporary lambda.
  return [](CommandFactory* factory) -> engine::Coroutine {
    auto load = factory->Get<LoadModalSceneCommand<InboxRoot>>();
    auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
    co_yield loading;
    auto root = load->LoadedSceneRoot();
    if (!root) co_return;
    // Comes before ShowModal, so the right panel and rows are in place when the screen appears.
    root->Configure();
    engine::RoutinePtr show = load->ShowModal(true);
    // Waiting on the modal keeps this routine running until the modal's own routine ends.
    co_yield show;
  }(_commandFactory)
             .Share();
}
