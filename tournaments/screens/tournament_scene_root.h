/*
 * Declares the page base and the two cells that report presses to it. A derived page supplies the
 * model, the remaining time and the play action, while this base owns the shared cells, their
 * layout and the signal subscriptions. The container calls Configure once the scene is loaded, and
 * from then on model changes arrive through OnModelChanged and service changes through the
 * listeners. Both paths end in the same Update methods, which read the current state of the
 * services instead of keeping a copy.
 */
#pragma once
// The base of the tournament pages of the all-tournaments screen: the countdown to the
// end, the rewarded-video, sale and social-login cells, and a whole-view rebuild on
// every model change (deferred while the page is not active).
#include <memory>
#include <optional>

#include "engine/core/routine.h"
#include "engine/runtime/date_time.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_rect.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "foundation/injection/injector.h"
#include "foundation/network/network_state_change_manager.h"
#include "foundation/signals/callback.h"
#include "shell/neighbours/i_facebook_manager.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/i_promotion_manager.h"
#include "shell/neighbours/i_video_ads_manager.h"
#include "shell/neighbours/i_video_ads_service.h"
#include "shell/neighbours/social_services.h"
#include "shell/neighbours/tournament_models.h"
#include "shell/paging/paged_scene_root.h"
#include "shell/scenes/animated_scene_root.h"
#include "shell/settings/game_features.h"
#include "shell/types/reward_type.h"
#include "shell/welcome/first_screen_operations.h"
#include "shell/widgets/countdown_timers.h"
#include "tournaments/screens/tournament_cells.h"
#include "tournaments/screens/tournament_table.h"

// Declared ahead because the cells hold a Ref to the page, while the page in turn holds Refs to
// the cells.
class TournamentSceneRoot;

// The rewarded-video cell: 100 coins for a video watched to the end.
class AdCellController final : public engine::Copyable<AdCellController, NewBaseCellController> {
 public:
  static constexpr RewardType ResourceType = RewardType::Coins;
  // Used for both the button text and the reward, so changing it here changes the two together.
  static constexpr int RewardQuantity = 100;
  engine::Ref<engine::Label> _buttonTxt;
  engine::Ref<engine::Button> _button;
  // Set by Configure and not reported by VisitReferences, unlike the label and the button.
  engine::Ref<TournamentSceneRoot> _root;

  void Configure(TournamentSceneRoot& page);
  // Switches the whole game object; the animated flag is accepted but has no effect.
  void SetActive(bool active, bool animated);
  // Fills in the text and hooks up the button; a cell without a button still gets its text.
  void Start() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    NewBaseCellController::VisitReferences(visit);
    visit("_buttonTxt", _buttonTxt, false);
    visit("_button", _button, false);
  }
};

// Asks a logged-out player to log in to the social network.
class FacebookCellController final : public engine::Copyable<FacebookCellController, NewBaseCellController> {
 public:
  engine::Ref<engine::Button> _button;
  engine::Ref<TournamentSceneRoot> _root;

  // Has to be called for the button to work, as it both stores the page and adds the click
  // listener.
  void Configure(TournamentSceneRoot& page);
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    NewBaseCellController::VisitReferences(visit);
    visit("_button", _button, false);
  }
};

// To add a page, derive from this class and implement the pure virtual operations. Service
// pointers may be null, and the methods here test them before use, so a derived page should do the
// same.
class TournamentSceneRoot : public AnimatedSceneRoot {
 public:
  // Set in the scene.
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<AdCellController> BlueprintAdCell;
  engine::Ref<engine::GameObject> BlueprintSaleCell;  // the slot the promotion manager fills
  engine::Ref<FacebookCellController> BlueprintFacebookCell;
  engine::Ref<CountdownTimerNew> _countdownTimer;
  engine::Ref<engine::TableViewCell> _footerCell;
  engine::Ref<engine::ScrollRect> _scrollRect;  // the leaderboard's own scroll view; may be missing
  // The shared generated set unless a page puts another one here; it is const, so pages cannot
  // alter each other's rows.
  std::shared_ptr<const TournamentCellSprites> CellSprites = TournamentCellSprites::Generated();
  // Layout: the promotional cells stack from _cellsTop down in this order, the table
  // below the ones shown and above _tableBottom.
  std::vector<engine::Ref<engine::RectTransform>> _stackedCells;
  // Its top edge is moved by LayoutCells each time; without it the cells are still stacked.
  engine::Ref<engine::RectTransform> _tableArea;
  float _cellsTop = 0.f;
  // Distance kept free between the table and the bottom of its parent.
  float _tableBottom = 12.f;

  ~TournamentSceneRoot() override;

  // Virtual operations in slot order.
  virtual ::TournamentModel* TournamentModel() const = 0;
  // False while there is no model, otherwise the model's minimum requirements decide.
  virtual bool CanUserPlay() const;
  virtual void OnPlayPressed() = 0;
  // Called once at the end of Configure, after the first RebuildView.
  virtual void ConfigureTournamentSpecific() = 0;
  // Decides whether the timer is visible; GetRemainingTime decides whether it runs.
  virtual bool ShouldDisplayCountdownTimer() const = 0;
  // An empty result is treated like a tournament that has ended: the timer stands at zero.
  virtual std::optional<engine::TimeSpan> GetRemainingTime() const = 0;
  // Virtual, and called from Configure, so an override runs before ConfigureTournamentSpecific and
  // must not rely on what that sets up.
  virtual void RebuildView();
  virtual void OnNetworkStateChange(NetworkStateChangeManager::OnlineState state);
  virtual bool AreVideoAdsAvailable() const;

  ::TournamentMode TournamentMode() const;
  // Called by the container once the page's scene is loaded.
  void Configure(PagedSceneRoot& container);
  // Rebuilds at once on an active page and otherwise just marks it dirty.
  void OnModelChanged();
  void OnCloseButtonPressed();
  void OnWatchAdPressed();
  void OnFacebookLoginPressed();
  // Bundles the cells with a Ref to this page, for the table command to build from.
  RebuildTournamentTableConfiguration BuildTableConfiguration(engine::Ref<engine::TableViewCell> templateCell,
                                                              engine::Ref<engine::TableViewCell> footerCell,
                                                              bool autoscroll);
  void UpdateCountdownTimer();
  void UpdateAdsButton(bool animated);
  void UpdateOffersButton();
  void UpdateFacebookButton();
  // To be called after a cell is shown or hidden, since positions and the table's height follow
  // from the active cells.
  void LayoutCells();
  void OnVideoAdsInitialized() { UpdateAdsButton(true); }
  // Only a change to offers being available can show the cell; other states wait for it.
  void OnAdsServiceStateChanged(VideoAdsState state) {
    if (state == VideoAdsState::OffersAvailable) UpdateAdsButton(true);
  }
  void OnPromotionUpdated() {
    // The sale cell may have come or gone, so the layout follows; the rest of the view is left
    // alone.
    UpdateOffersButton();
    LayoutCells();
  }

  // True when a model change came while the page was inactive and no rebuild has followed yet.
  bool dirty() const { return _dirty; }
  engine::Ref<PagedSceneRoot> container() const { return _allTournamentRoot; }
  CommandFactory* commandFactory() const { return _commandFactory; }
  std::shared_ptr<IImageCacheService> ImageCacheService;
  std::shared_ptr<IFacebookManager> FacebookManager;

  void OnDestroy() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    AnimatedSceneRoot::VisitReferences(visit);
    visit("_closeButton", _closeButton, false);
    visit("BlueprintAdCell", BlueprintAdCell, false);
    visit("BlueprintSaleCell", BlueprintSaleCell, false);
    visit("BlueprintFacebookCell", BlueprintFacebookCell, false);
    visit("_countdownTimer", _countdownTimer, false);
    visit("_footerCell", _footerCell, false);
    visit("_scrollRect", _scrollRect, false);
  }

 protected:
  // A plain pointer that the page does not own; it is tested before each use in the page's
  // routines.
  CommandFactory* _commandFactory = nullptr;
  Injection::Injector* Injector = nullptr;
  std::shared_ptr<IMainPlayer> MainPlayer;
  std::shared_ptr<IVideoAdsService> VideoAdsService;
  std::shared_ptr<IVideoAdsManager> VideoAdsManager;
  std::shared_ptr<Foundation::CoroutineRunner> CoroutineRunner;
  std::shared_ptr<IPromotionManager> PromotionManager;
  // The type is written with :: because the field has the same name and hides it inside the class.
  std::shared_ptr<::GameFeatures> GameFeatures;
  // The trailing underscore keeps the type's name usable in this class, where OnlineState is
  // reached through it.
  std::shared_ptr<NetworkStateChangeManager> NetworkStateChangeManager_;
  std::shared_ptr<IFacebookLoginProcessOperation> FacebookLoginProcess;
  bool _dirty = false;

 private:
  // May be called more than once: a listener that has been reset is skipped.
  void RemoveListeners();
  static engine::Coroutine WatchVideoRoutine(engine::Ref<TournamentSceneRoot> self);
  static engine::Coroutine DoFacebookLogin(engine::Ref<TournamentSceneRoot> self);

  engine::Ref<PagedSceneRoot> _allTournamentRoot;
  // Each callback is owned here, and being non-null doubles as the sign that it is subscribed. The
  // ads service's two are created together, guarded by the first.
  std::unique_ptr<Callback<NetworkStateChangeManager::OnlineState>> _networkListener;
  std::unique_ptr<Callback<std::shared_ptr<PurchasableModel>>> _promotionListener;
  std::unique_ptr<Callback<>> _adsInitialisedListener;
  std::unique_ptr<Callback<VideoAdsState>> _adsStateListener;
  // A new service field has to be named in this list as well as declared above.
  GAME_INJECT(AnimatedSceneRoot, ImageCacheService, FacebookManager, _commandFactory, Injector, MainPlayer,
              VideoAdsService, VideoAdsManager, CoroutineRunner, PromotionManager, GameFeatures, NetworkStateChangeManager_, FacebookLoginProcess)
};

GAME_TYPE_NAME(AdCellController, "AdCellController")
GAME_TYPE_NAME(FacebookCellController, "FacebookCellController")
