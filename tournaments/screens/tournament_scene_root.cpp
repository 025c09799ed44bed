/*
 * Runs the life of a tournament page: it subscribes to the network, video ad and promotion
 * signals, refreshes the cells when they fire and unsubscribes on destruction. Configure does the
 * wiring and then builds the view for the first time. RebuildView brings the timer and each
 * promotional cell up to date before LayoutCells stacks the ones shown and gives the table the
 * rest. Presses on the cells come back to the page, which starts a coroutine for the video or the
 * login. Callbacks and coroutines hold the page by Ref and test it before use, because they can
 * run after it has gone.
 */
#include "tournaments/screens/tournament_scene_root.h"

#include <algorithm>
#include <cctype>

#include "engine/core/game_object.h"
#include "engine/runtime/enum_table.h"
#include "foundation/logging/zyn_debug.h"
#include "foundation/network/network_helper.h"
#include "shell/audio/audio_manager.h"
#include "shell/input_block/block_input_engine.h"
#include "shell/localization/localization_service.h"
#include "economy/commands/show_video_ad_reward_command.h"
#include "shell/popups/popup_commands.h"

void AdCellController::Configure(TournamentSceneRoot& page) { _root = engine::Ref<TournamentSceneRoot>(&page); }

void AdCellController::SetActive(bool active, bool /*animated*/) { gameObject().SetActive(active); }

void AdCellController::Start() {
  // The amount shown is the constant that the reward command is given, so text and payout agree.
  if (_buttonTxt) _buttonTxt->text = L::Format("buttonAdColonyText", {RewardQuantity});
  if (!_button) return;
  auto self = engine::Ref<AdCellController>(this);
  BlockInputEngineExtensions::AddClickListener(*_button, [self] {
    AudioManager::PlayOneShot(AudioManager::AvailableSounds::Click);
    // The page is looked up at the time of the click, so Configure may come before or after Start.
    if (self && self->_root) self->_root->OnWatchAdPressed();
  });
}

// The click listener is added here and not in Start, so a cell that has not been configured does
// not react to a press.
void FacebookCellController::Configure(TournamentSceneRoot& page) {
  _root = engine::Ref<TournamentSceneRoot>(&page);
  if (!_button) return;
  auto self = engine::Ref<FacebookCellController>(this);
  BlockInputEngineExtensions::AddClickListener(*_button, [self] {
    AudioManager::PlayOneShot(AudioManager::AvailableSounds::Click);
    if (self && self->_root) self->_root->OnFacebookLoginPressed();
  });
}

TournamentSceneRoot::~TournamentSceneRoot() = default;

bool TournamentSceneRoot::CanUserPlay() const {
  // Without a model the answer is no, so a page whose data has not arrived does not let the player
  // in.
  auto* model = TournamentModel();
  return model && model->MeetsMinimumRequirements();
}

::TournamentMode TournamentSceneRoot::TournamentMode() const {
  auto* model = TournamentModel();
  // Weekly is the fallback while there is no model; a caller cannot tell it from a real weekly
  // tournament.
  return model ? model->TournamentMode() : ::TournamentMode::Weekly;
}

void TournamentSceneRoot::Configure(PagedSceneRoot& container) {
  auto self = engine::Ref<TournamentSceneRoot>(this);
  // Horizontal drags on the leaderboard go on to the pager the page sits in.
  if (_scrollRect && _canvas)
    for (auto* t = _canvas->transform().parent(); t; t = t->parent())
      if (auto pager = t->gameObject().GetComponent<engine::ScrollRect>()) {
        _scrollRect->parentScrollRect = pager;
        break;
      }
  // An existing listener object means the page is already subscribed, so a second Configure does
  // not subscribe it twice. The same guard is used for the ads and promotion signals below.
  if (NetworkStateChangeManager_ && !_networkListener) {
    _networkListener = std::make_unique<Callback<NetworkStateChangeManager::OnlineState>>(
        [self](NetworkStateChangeManager::OnlineState state) {
          if (self) self->OnNetworkStateChange(state);
        });
    NetworkStateChangeManager_->OnNetworkReachabilityChange().AddListener(*_networkListener);
  }
  if (VideoAdsService && !_adsInitialisedListener) {
    _adsInitialisedListener = std::make_unique<Callback<>>([self] {
      if (self) self->OnVideoAdsInitialized();
    });
    VideoAdsService->VideoAdsInitialisedSignal().AddListener(*_adsInitialisedListener);
    _adsStateListener = std::make_unique<Callback<VideoAdsState>>([self](VideoAdsState state) {
      if (self) self->OnAdsServiceStateChanged(state);
    });
    VideoAdsService->VideoAdsStatusUpdatedSignal().AddListener(*_adsStateListener);
  }
  if (PromotionManager && !_promotionListener) {
    _promotionListener = std::make_unique<Callback<std::shared_ptr<PurchasableModel>>>(
        [self](std::shared_ptr<PurchasableModel>) {
          if (self) self->OnPromotionUpdated();
        });
    PromotionManager->PromotionUpdated.AddListener(*_promotionListener);
  }
  if (_closeButton)
    BlockInputEngineExtensions::AddClickListener(*_closeButton, [self] {
      if (self) self->OnCloseButtonPressed();
    });
  if (BlueprintAdCell) BlueprintAdCell->Configure(*this);
  _allTournamentRoot = engine::Ref<PagedSceneRoot>(&container);
  if (BlueprintFacebookCell) {
    // Injected before Configure, so that the cell has its services by the time it is wired to the
    // page.
    if (Injector) Injector->Inject(*BlueprintFacebookCell);
    BlueprintFacebookCell->Configure(*this);
  }
  // The shared cells are set up and laid out before the derived page adds its own parts, so
  // ConfigureTournamentSpecific can count on a finished layout.
  RebuildView();
  ConfigureTournamentSpecific();
}

void TournamentSceneRoot::OnModelChanged() {
  // Set before the test: an inactive page keeps the flag, readable through dirty(), while an
  // active one clears it at once in RebuildView.
  _dirty = true;
  if (gameObject().activeInHierarchy()) RebuildView();
}

void TournamentSceneRoot::OnCloseButtonPressed() {
  if (_allTournamentRoot) _allTournamentRoot->OnCloseButtonPressed();
}

void TournamentSceneRoot::OnWatchAdPressed() {
  // The routine runs on the shared runner and not on the page, unlike the login below, so it is
  // not tied to the page's own coroutines.
  if (CoroutineRunner) CoroutineRunner->StartRoutine(WatchVideoRoutine(engine::Ref<TournamentSceneRoot>(this)).Share());
}

void TournamentSceneRoot::OnFacebookLoginPressed() {
  StartCoroutine(DoFacebookLogin(engine::Ref<TournamentSceneRoot>(this)).Share());
}

RebuildTournamentTableConfiguration TournamentSceneRoot::BuildTableConfiguration(
    engine::Ref<engine::TableViewCell> templateCell, engine::Ref<engine::TableViewCell> footerCell, bool autoscroll) {
  return {std::move(templateCell), engine::Ref<TournamentSceneRoot>(this), autoscroll, std::move(footerCell)};
}

// LayoutCells comes last because it reads which cells the updates before it have switched on. An
// override that does not call this version has to clear _dirty itself.
void TournamentSceneRoot::RebuildView() {
  _dirty = false;
  UpdateCountdownTimer();
  UpdateAdsButton(false);
  UpdateOffersButton();
  UpdateFacebookButton();
  LayoutCells();
}

void TournamentSceneRoot::LayoutCells() {
  // With _cellsTop 0 and two active cells of heights 100 and 60, the first goes to 0 and the
  // second to 104. That leaves y at 168, and the table's top edge lands 172 below the parent's.
  float y = _cellsTop;
  for (auto& cell : _stackedCells) {
    // Hidden cells take no space, so the ones after them move up.
    if (!cell || !cell->gameObject().activeSelf()) continue;
    const float height = cell->rect().height;
    cell->SetInsetAndSizeFromParentEdge(engine::RectTransform::Edge::Top, y, height);
    y += height + 4.f;
  }
  if (!_tableArea) return;
  _tableArea->SetOffsetMax({_tableArea->offsetMax().x, -(y + 4.f)});
  _tableArea->SetOffsetMin({_tableArea->offsetMin().x, _tableBottom});
}

// The state itself does not matter: everything shown is read afresh from the services.
void TournamentSceneRoot::OnNetworkStateChange(NetworkStateChangeManager::OnlineState /*state*/) { RebuildView(); }

bool TournamentSceneRoot::AreVideoAdsAvailable() const {
  // Needs the feature unlocked as well as a coin reward on offer; a missing service counts as no
  // video.
  return GameFeatures && GameFeatures->IsUnlocked(GameFeature::VideoAds) && VideoAdsManager &&
         VideoAdsManager->IsRewardButtonAvailable(RewardType::Coins);
}

void TournamentSceneRoot::UpdateCountdownTimer() {
  if (!_countdownTimer) return;
  const bool shown = ShouldDisplayCountdownTimer();
  _countdownTimer->gameObject().SetActive(shown);
  const auto remaining = GetRemainingTime();
  // With no time known, or less than a second left, the timer is stopped and set to zero instead
  // of being started on a span that is about to end.
  if (shown && remaining && *remaining >= engine::TimeSpan::FromSeconds(1)) {
    _countdownTimer->StartCounting(*remaining, nullptr);
  } else {
    _countdownTimer->StopCounting();
    _countdownTimer->SetRemainingTime(engine::TimeSpan{});
  }
}

void TournamentSceneRoot::UpdateAdsButton(bool animated) {
  if (BlueprintAdCell) BlueprintAdCell->SetActive(AreVideoAdsAvailable(), animated);
}

void TournamentSceneRoot::UpdateOffersButton() {
  if (!BlueprintSaleCell) return;
  const bool shown = PromotionManager && PromotionManager->IsPromotionAvailable();
  BlueprintSaleCell->SetActive(shown);
  // Filled only when shown; that a promotion is available also proves the manager is not null.
  if (shown) PromotionManager->ConfigureSaleCell(*BlueprintSaleCell);
}

void TournamentSceneRoot::UpdateFacebookButton() {
  // Without a manager the player counts as logged out and the cell is shown.
  if (BlueprintFacebookCell)
    BlueprintFacebookCell->gameObject().SetActive(!(FacebookManager && FacebookManager->IsLoggedIn()));
}

engine::Coroutine TournamentSceneRoot::WatchVideoRoutine(engine::Ref<TournamentSceneRoot> self) {
  if (!self || !self->_commandFactory) co_return;
  // Copied out of the page while it is known to exist; after the first yield the routine no longer
  // touches self.
  CommandFactory* factory = self->_commandFactory;
  std::string origin(engine::EnumName(self->TournamentMode()));
  // The ad is reported under the mode's name in lower case. The lambda takes unsigned char because
  // tolower is undefined for negative values.
  std::transform(origin.begin(), origin.end(), origin.begin(), [](unsigned char c) { return std::tolower(c); });
  auto video = factory->Get<ShowVideoAdCommand>();
  if (auto showing = video->ExecuteAsync(origin)) co_yield showing;
  // Run after the video has finished, as it passes on the result that the video command has stored
  // by then.
  if (auto reward = factory->Get<ShowVideoAdRewardCommand>()->Run(video->Result, AdCellController::ResourceType,
                                                                  AdCellController::RewardQuantity, true))
    co_yield reward;
}

engine::Coroutine TournamentSceneRoot::DoFacebookLogin(engine::Ref<TournamentSceneRoot> self) {
  // Checked first, so an offline player gets the popup and the login process is not started.
  if (!NetworkHelper::IsOnline()) {
    ZynDebug::LogWarning("Tournaments", "No internet connection for logging in!");
    if (self && self->_commandFactory) co_yield self->_commandFactory->Get<ShowOfflinePopupAsyncCommand>()->ExecuteAsync();
    co_return;
  }
  if (!self || !self->FacebookLoginProcess) co_return;
  // Shared, so the flag outlives whichever of the two routines ends first.
  auto successful = std::make_shared<bool>(false);
  if (auto login = self->FacebookLoginProcess->Run(TimeoutBehaviourType::DiscardFromQueue, successful)) co_yield login;
}

void TournamentSceneRoot::RemoveListeners() {
  // Removal needs the same callback object that was added, so each reset comes after its
  // RemoveListener.
  if (NetworkStateChangeManager_ && _networkListener)
    NetworkStateChangeManager_->OnNetworkReachabilityChange().RemoveListener(*_networkListener);
  _networkListener.reset();
  if (VideoAdsService && _adsInitialisedListener)
    VideoAdsService->VideoAdsInitialisedSignal().RemoveListener(*_adsInitialisedListener);
  if (VideoAdsService && _adsStateListener) VideoAdsService->VideoAdsStatusUpdatedSignal().RemoveListener(*_adsStateListener);
  _adsInitialisedListener.reset();
  _adsStateListener.reset();
  if (PromotionManager && _promotionListener) PromotionManager->PromotionUpdated.RemoveListener(*_promotionListener);
  _promotionListener.reset();
}

void TournamentSceneRoot::OnDestroy() {
  AnimatedSceneRoot::OnDestroy();
  RemoveListeners();
}
