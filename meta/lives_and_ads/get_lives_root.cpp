/*
 * Drives the lives screen: a countdown refreshed each second, a gold purchase of lives and a
 * request to friends. Configure wires the buttons, subscribes to network changes and starts the
 * loop that calls MainLoop. A purchase runs as one routine whose handle, read through BuyRunning,
 * blocks a second purchase, asking and closing until its last popup is done. OnDisable takes back
 * the network subscription. RegisterGetLivesScreen builds the nodes and binds them to the fields
 * these methods use.
 */
#include "meta/lives_and_ads/get_lives_root.h"

#include "economy/commands/purchase_commands.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/yield_instruction.h"
#include "shell/input_block/block_input_engine.h"
#include "shell/localization/localization_service.h"
#include "shell/menu_modals/menu_modal_commands.h"
#include "shell/menu_modals/multi_friend_selector_command.h"
#include "shell/popups/popup_commands.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_builder.h"
#include "shell/helpers/sprite_database.h"
#include "shell/screen_art/screen_art.h"

void GetLivesRoot::Configure() {
  // Without a Facebook manager the player counts as logged out, and the whole ask-friends area is
  // hidden. The state is read once here, so a later login doesn't change an open screen.
  const bool loggedIn = _facebookManager && _facebookManager->IsLoggedIn();
  if (_askFriendsContainer) _askFriendsContainer->SetActive(loggedIn);
  // The callbacks below hold this reference and test it before use, because they may be called
  // after the screen has been destroyed.
  auto self = engine::Ref<GetLivesRoot>(this);
  if (_askFriendsButton)
    BlockInputEngineExtensions::AddClickListener(*_askFriendsButton, [self] {
      if (self) self->OnAskFriendsButtonPressed();
    });
  if (_livePurchaseGoldCostText) _livePurchaseGoldCostText->text = L::FormatNumber(RefillGoldCost);
  if (_livePurchaseGoldAmountText) _livePurchaseGoldAmountText->text = "x" + std::to_string(RefillLives);
  if (_buyButton)
    BlockInputEngineExtensions::AddClickListener(*_buyButton, [self] {
      if (self) self->OnBuyButtonPressed();
    });
  if (_networkStateChangeManager && !_subscribed) {
    // Keeps a repeated Configure from adding a second listener and tells OnDisable that there is
    // one to remove.
    _subscribed = true;
    // The object and method given to Bound identify the listener, and OnDisable builds the same
    // pair to remove it. The lambda makes the guarded call.
    _networkStateChangeManager->OnNetworkReachabilityChange().AddListener(
        Callback<NetworkStateChangeManager::OnlineState>::Bound(
            this, &GetLivesRoot::OnNetworkStateChanged,
            [self](NetworkStateChangeManager::OnlineState state) {
              if (self) self->OnNetworkStateChanged(state);
            }));
  }
  // Called once directly, so that the timer or the full text is right at once instead of after the
  // first second.
  MainLoop();
  _mainLoop = StartCoroutine([](engine::Ref<GetLivesRoot> self) -> engine::Coroutine {
    while (self) {
      // The screen can disappear during this wait, so self is tested again before the call; the
      // loop condition then ends the routine.
      co_yield std::make_shared<engine::WaitForSeconds>(1.f);
      if (self) self->MainLoop();
    }
  }(self));
}

// Shows either the countdown or the full text, never both. With MaxLives at 5, a player with 4
// lives sees the timer and one with 5 or more sees the text.
void GetLivesRoot::MainLoop() {
  if (!_mainPlayer) return;
  const bool waiting = _mainPlayer->Lives().Amount() < MaxLives;
  if (_waitTimerContainer) _waitTimerContainer->SetActive(waiting);
  if (_livesFullText) _livesFullText->gameObject().SetActive(!waiting);
  auto next = _mainPlayer->DateTimeOfNewLife();
  // Runs every second, so the countdown is started only when the target time differs from the one
  // already counted to. When a life arrives and the next one is due later, next changes and the
  // count starts anew.
  if (waiting && next && _countdownTimer && _countingTo != next) {
    _countingTo = next;
    _countdownTimer->StartCounting(*next, nullptr);
  }
  // Forgets the target when lives are full, so the next wait starts the countdown even if its time
  // equals the old one.
  if (!waiting) _countingTo.reset();
}

void GetLivesRoot::OnNetworkStateChanged(NetworkStateChangeManager::OnlineState state) {
  // Any state other than Online disables asking; buying isn't touched.
  if (_askFriendsButton) _askFriendsButton->interactable = state == NetworkStateChangeManager::OnlineState::Online;
}

void GetLivesRoot::OnBuyButtonPressed() {
  if (BuyRunning() || !_mainPlayer || !_commandFactory) return;
  // Exactly 3 gold is enough to go on to the purchase; with 2 the gold shop opens and no purchase
  // routine starts.
  if (!_mainPlayer->Gold().HasEnough(RefillGoldCost)) {
    _commandFactory->Get<ShowShopGoldAsyncCommand>()->ExecuteAsync();
    return;
  }
  // On the command runner: a routine of the screen's own did not resume under the popup it
  // waits for, which then never closed.
  _buyCoroutine = _coroutineRunner ? _coroutineRunner->StartRoutine(BuyEnumerator()) : StartCoroutine(BuyEnumerator());
}

// Buys, animates and confirms in sequence. The handle stays unfinished while either popup is
// awaited, so BuyRunning holds until the player has closed it. Since the routine can run on the
// command runner, it may outlast the screen and must test self after each wait before using it.
engine::RoutinePtr GetLivesRoot::BuyEnumerator() {
  return [](engine::Ref<GetLivesRoot> self, CommandFactory* factory, EffectManager* effects) -> engine::Coroutine {
    auto buy = factory->Get<BuyLifeAsyncCommand>();
    engine::RoutinePtr buying = buy->Run();
    co_yield buying;
    if (!self) co_return;
    // Only a refill the game server took is confirmed.
    if (!buy->Successful) {
      const std::string text = L::Format("label_refill_failed");
      engine::RoutinePtr popup = factory->Get<ShowPopupAsyncCommand>()->Run(text, PopupType::ErrorCrying);
      co_yield popup;
      co_return;
    }
    // Without an effect manager the animations are skipped and the confirmation follows directly.
    if (effects) {
      // Gold moves from the HUD to the button's gold image, while the hearts move from the refill
      // image to the HUD. A missing image is passed as a null reference instead of being
      // dereferenced.
      auto gold = effects->AnimateResourceFromHudTo(
          ResourceType::Gold, engine::Ref<engine::RectTransform>(self->_goldBarImage ? &self->_goldBarImage->rectTransform() : nullptr),
          RefillGoldCost);
      auto hearts = effects->AnimateResourceToHudFrom(
          ResourceType::Live, engine::Ref<engine::RectTransform>(self->_buyHeartImage ? &self->_buyHeartImage->rectTransform() : nullptr),
          RefillLives);
      // Both animations are started before either is awaited, so they run together and the wait
      // lasts as long as the longer one. If the screen goes away, the waits end early.
      auto goldHandle = self->StartCoroutine(gold);
      auto heartsHandle = self->StartCoroutine(hearts);
      while (self && !goldHandle->IsDone()) co_yield nullptr;
      while (self && !heartsHandle->IsDone()) co_yield nullptr;
    }
    // From here on only the factory is used, not self, so a successful refill is confirmed even if
    // the screen vanished during the animations.
    RewardList refilled;
    refilled.emplace_back(RewardType::Lives, RefillLives);
    const std::string header = L::Format("headerRefillConfirmation");
    const std::string subheader = L::Format("textRefillConfirmation");
    engine::RoutinePtr popup = factory->Get<ShowSalesRewardPopupAsyncCommand>()->Run(header, subheader, refilled);
    co_yield popup;
  }(engine::Ref<GetLivesRoot>(this), _commandFactory, _effectManager)
             .Share();
}

void GetLivesRoot::OnAskFriendsButtonPressed() {
  if (BuyRunning() || !_commandFactory) return;
  _commandFactory->Get<ShowMultiFriendSelectorAsyncCommand>()->ExecuteAsync(MultiFriendSelectorType::Ask, std::nullopt);
}

void GetLivesRoot::Dismiss() {
  // The request is dropped, not postponed: after the purchase ends the player has to close the
  // screen again.
  if (BuyRunning()) return;
  ModalSceneRoot::Dismiss();
}

void GetLivesRoot::OnDisable() {
  ModalSceneRoot::OnDisable();
  // Clearing the flag makes a second OnDisable harmless and lets a later Configure subscribe
  // again.
  if (_subscribed && _networkStateChangeManager) {
    _subscribed = false;
    _networkStateChangeManager->OnNetworkReachabilityChange().RemoveListener(
        Callback<NetworkStateChangeManager::OnlineState>::Bound(this, &GetLivesRoot::OnNetworkStateChanged, nullptr));
  }
}

void RegisterGetLivesScreen() {
  engine::RegisterScreen("GetLives", [](engine::UiScreen& screen) {
    using engine::UiNode;
    UiNode& canvas = ScreenArt::ScreenCanvas(screen, "GetLivesCanvas");
    UiNode group = canvas.Child("Group").Stretch().Group();
    auto& root = canvas.Add<GetLivesRoot>();
    root._canvas = canvas.Get<engine::Canvas>();
    root._canvasGroup = group.Get<engine::CanvasGroup>();
    // The HUD stays visible here because the purchase animations start and end in it.
    root._hudTransition = SceneTransition::Show;
    root._navBarTransition = SceneTransition::Hide;
    // May be null; the heart and gold images are then built without a sprite.
    SpriteDatabase* sprites = SpriteDatabase::Instance();
    UiNode rim = group.Child("Panel").Center(620, 820, 0, -60)
                     .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kPanelEdge);
    UiNode card = rim.Child("Inside").Stretch(8, 8, 8, 8).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                                 ScreenArt::kPanel);
    UiNode header = card.Child("Header").Top(110, 0).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                            engine::Color::FromRgb(0xD81B60));
    ScreenArt::LocalizedText(header.Child("Title").Stretch(100, 10, 100, 10), "headerGetLives", 46, engine::Color::white())
        .Align(engine::TextAnchor::MiddleCenter).BestFit(24, 46);
    UiNode close = header.Child("CloseButton").Right(84, 14).Height(84)
                       .Image(ScreenArt::DiscSprite(), ScreenArt::kDecline).Button();
    close.Child("Cross").Stretch().Text("X", 44, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter);
    close.Bind(root._closeButton);
    // The time to the next life, or that the lives are full.
    UiNode wait = card.Child("WaitTimer").Top(130, 130);
    ScreenArt::LocalizedText(wait.Child("Caption").Top(50, 0), "label_next_life_in", 32, ScreenArt::kText)
        .Align(engine::TextAnchor::MiddleCenter);
    UiNode timer = wait.Child("Countdown").Top(70, 55);
    // The timer writes into the label bound just below, and it stays idle until MainLoop calls
    // StartCounting.
    auto& countdown = timer.Add<CountdownTimerJoined>();
    timer.Child("Time").Stretch().Text("", 56, ScreenArt::kPanelEdge).Align(engine::TextAnchor::MiddleCenter)
        .Bind(countdown._hoursMinutesSecondsText);
    root._countdownTimer = engine::Ref<CountdownTimerJoined>(&countdown);
    wait.Bind(root._waitTimerContainer);
    // Takes the same place as the wait area, which works because MainLoop activates only one of
    // them.
    ScreenArt::LocalizedText(card.Child("LivesFull").Top(130, 130), "label_lives_full", 36, ScreenArt::kText)
        .Align(engine::TextAnchor::MiddleCenter).Bind(root._livesFullText);
    // The refill: 5 hearts for 3 gold.
    UiNode refill = card.Child("Refill").Top(250, 280).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                              engine::Color::FromRgb(0xF3E6FF));
    refill.Child("Heart").Left(160, 30).Height(150).Image(sprites ? sprites->ResourceLive : nullptr).PreserveAspect()
        .Bind(root._buyHeartImage);
    // The insets leave room on both sides: 200 clears the heart's 160 + 30 = 190, and 260 clears
    // the button's 220 + 24 = 244.
    refill.Child("Amount").Stretch(200, 130, 260, 40).Text("", 52, ScreenArt::kText)
        .Align(engine::TextAnchor::MiddleLeft).Bind(root._livePurchaseGoldAmountText);
    UiNode buy = refill.Child("BuyButton").Right(220, 24).Height(110)
                     .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kConfirm).Button();
    buy.Child("GoldBar").Left(70, 16).Height(70).Image(sprites ? sprites->ResourceGold : nullptr).PreserveAspect()
        .Bind(root._goldBarImage);
    buy.Child("Cost").Stretch(90, 8, 16, 8).Text("", 48, engine::Color::white())
        .Align(engine::TextAnchor::MiddleCenter).Bind(root._livePurchaseGoldCostText);
    buy.Bind(root._buyButton);
    UiNode ask = card.Child("AskFriends").Bottom(130, 40);
    ScreenArt::Button(ask, "AskFriendsButton", "button_ask_friends", ScreenArt::kAccent).Center(360, 100)
        .Bind(root._askFriendsButton);
    // The container is bound as well as the button: Configure hides the whole area, while network
    // changes only disable the button.
    ask.Bind(root._askFriendsContainer);
  });
}
