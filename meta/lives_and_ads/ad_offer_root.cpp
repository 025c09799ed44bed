/*
 * Runs the video offer from check to reward. TryShowAdOfferAsyncCommand decides whether the offer
 * is due, pauses, loads the modal screen, configures it and waits for it to close. Meanwhile
 * AdOfferRoot plays the video when its button is pressed and, if it ends normally, grants the
 * boost, sets the shared watchedVideo flag and dismisses itself. The command reads that flag after
 * the screen has closed and shows the reward only when it is set. RegisterAdOfferScreen builds the
 * node tree whose labels and button Configure fills and wires.
 */
#include "meta/lives_and_ads/ad_offer_root.h"

#include "economy/player/lives_and_wheel_transactions.h"
#include "engine/core/coroutine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/render/texture_generators.h"
#include "engine/ui/ui_builder.h"
#include "economy/player/main_player.h"
#include "foundation/logging/zyn_debug.h"
#include "shell/input_block/block_input_engine.h"
#include "shell/localization/localization_service.h"
#include "shell/modals/load_modal_scene_command.h"
#include "economy/commands/show_video_ad_reward_command.h"
#include "shell/screen_art/screen_art.h"

// Has to run before the screen is shown, because the scene builds its three bound labels without
// text. A repeated call resets the flag and the texts, but configured_ keeps the click listener
// single: with two, one press would start two videos.
void AdOfferRoot::Configure() {
  *watchedVideo = false;
  if (_headerTxt) _headerTxt->text = L::Format("label_EventBanner_Halloween_DoubleXP_Info");
  if (_subHeaderTxt) _subHeaderTxt->text = L::Format("video_ads_xp_boost_watch_and_get_x_hours", {2.0f});
  if (_buttonTxt) _buttonTxt->text = L::Format("buttonAdColonyAskPopup");
  if (_watchAdBtn && !configured_) {
    configured_ = true;
    auto self = engine::Ref<AdOfferRoot>(this);
    BlockInputEngineExtensions::AddClickListener(*_watchAdBtn, [self] {
      if (self) self->OnWatchAdButtonPressed();
    });
  }
}

void AdOfferRoot::OnWatchAdButtonPressed() {
  // Disabled before the routine starts, so a second press can't start another video. Only a result
  // other than End enables it again.
  if (_watchAdBtn) _watchAdBtn->interactable = false;
  StartCoroutine(WatchVideoRoutine());
}

engine::RoutinePtr AdOfferRoot::WatchVideoRoutine() {
  // Screen and factory are passed as parameters because those are copied into the coroutine frame.
  // Captures would stay in the temporary lambda and dangle once this statement ends.
  return [](engine::Ref<AdOfferRoot> self, CommandFactory* factory) -> engine::Coroutine {
    auto video = factory->Get<ShowVideoAdCommand>();
    engine::RoutinePtr playing = video->Run(DoubleXpTrackingSTring);
    co_yield playing;
    if (!self) co_return;
    if (video->Result != ShowVideoAdCommand::ShowResult::End) {
      if (self->_watchAdBtn) self->_watchAdBtn->interactable = true;
      ZynDebug::Log("Ads callback: Aborted");
      co_return;
    }
    ZynDebug::Log("Ads callback: Finished ads movie");
    // The transaction is executed through MainPlayer, so the interface pointer is cast down first;
    // for another IMainPlayer this step is skipped.
    if (auto* player = dynamic_cast<MainPlayer*>(self->_mainPlayer.get())) {
      SetDoubleXpDateTransaction doubleXp;
      player->ExecuteTransaction(doubleXp);
    }
    if (self->_videoManager) self->_videoManager->PersistRewardConsumption(RewardType::DoubleXp);
    *self->watchedVideo = true;
    // Comes after the flag is set, since the command waiting on the modal reads the flag once the
    // screen has closed.
    self->Dismiss();
  }(engine::Ref<AdOfferRoot>(this), _commandFactory)
             .Share();
}

bool TryShowAdOfferAsyncCommand::IsDue() const {
  // A missing service counts as not due. Run relies on this when it uses _videoManager unchecked;
  // _modalSceneManager isn't tested here, so Run checks it at each use.
  if (!_gameFeatures || !_mainPlayer || !_videoManager || !_videoAdsService) return false;
  return _gameFeatures->IsUnlocked(GameFeature::DoubleXpVideoAd) && !_mainPlayer->DoubleXpEndDateTime() &&
         _videoManager->IsRewardButtonAvailable(RewardType::DoubleXp) && !_videoManager->XpBoostPopupSeen();
}

engine::RoutinePtr TryShowAdOfferAsyncCommand::Run() {
  if (!IsDue()) return nullptr;
  // The coroutine holds a shared pointer to the command, which keeps it alive across the waits.
  // The command must therefore be owned by a shared_ptr when Run is called.
  return [](std::shared_ptr<TryShowAdOfferAsyncCommand> self) -> engine::Coroutine {
    // The screen under it stays paused while the offer shows.
    if (self->_modalSceneManager) self->_modalSceneManager->PauseResume(true);
    // Marked as seen before loading, so an offer whose scene fails to load isn't due again either.
    self->_videoManager->SetXpBoostPopupSeen(true);
    auto load = self->commandFactory()->Get<LoadModalSceneCommand<AdOfferRoot>>();
    auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
    co_yield loading;
    engine::Ref<AdOfferRoot> offer = load->LoadedSceneRoot();
    if (!offer) {
      // Every exit after the pause has to undo it, including this one for a failed load.
      if (self->_modalSceneManager) self->_modalSceneManager->PauseResume(false);
      co_return;
    }
    offer->Configure();
    // Copied before showing: the screen may be gone when ShowModal returns, while the flag lives
    // on through this pointer.
    std::shared_ptr<bool> watched = offer->watchedVideo;
    engine::RoutinePtr show = load->ShowModal(true);
    co_yield show;
    if (self->_modalSceneManager) self->_modalSceneManager->PauseResume(false);
    if (!*watched) co_return;
    // 7200 is 2 x 3600 seconds, the same two hours that Configure puts in the subheader as 2.0f.
    engine::RoutinePtr reward =
        self->commandFactory()->Get<ShowVideoAdRewardCommand>()->Run(ShowVideoAdCommand::ShowResult::End, RewardType::DoubleXp, 7200,
                                                                 false);
    if (reward) co_yield reward;
  }(std::static_pointer_cast<TryShowAdOfferAsyncCommand>(shared_from_this()))
             .Share();
}

void RegisterAdOfferScreen() {
  engine::RegisterScreen("AdOffer", [](engine::UiScreen& screen) {
    using engine::UiNode;
    UiNode& canvas = ScreenArt::ScreenCanvas(screen, "AdOfferCanvas");
    UiNode group = canvas.Child("Group").Stretch().Group();
    auto& root = canvas.Add<AdOfferRoot>();
    root._canvas = canvas.Get<engine::Canvas>();
    root._canvasGroup = group.Get<engine::CanvasGroup>();
    root._hudTransition = SceneTransition::Hide;
    root._navBarTransition = SceneTransition::Hide;
    UiNode rim = group.Child("Panel").Center(620, 620).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                              engine::Color::FromRgb(0x1B7F5A));
    UiNode card = rim.Child("Inside").Stretch(8, 8, 8, 8).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                                 ScreenArt::kPanel);
    UiNode header = card.Child("Header").Top(110, 0).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                            ScreenArt::kConfirm);
    header.Child("Title").Stretch(100, 10, 100, 10).Text("", 44, engine::Color::white())
        .Align(engine::TextAnchor::MiddleCenter).BestFit(22, 44).Bind(root._headerTxt);
    UiNode close = header.Child("CloseButton").Right(84, 14).Height(84)
                       .Image(ScreenArt::DiscSprite(), ScreenArt::kDecline).Button();
    close.Child("Cross").Stretch().Text("X", 44, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter);
    close.Bind(root._closeButton);
    card.Child("Picture").Top(170, 130).Width(170)
        .Image(engine::Sprite::Create(engine::TextureGenerators::Gem(160, engine::GemShape::Triangle,
                                                                     engine::Color::FromRgb(0x4CAF50))))
        .PreserveAspect();
    // The insets clear the neighbours: 150 at the bottom is more than the button's 110 + 36 = 146,
    // and 320 at the top is more than the picture's 130 + 170 = 300.
    card.Child("Subheader").Stretch(40, 150, 40, 320).Text("", 34, ScreenArt::kText)
        .Align(engine::TextAnchor::MiddleCenter).BestFit(18, 34).Bind(root._subHeaderTxt);
    UiNode watch = card.Child("WatchButton").Bottom(110, 36).Width(380)
                       .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kConfirm).Button();
    watch.Child("Caption").Stretch(10, 6, 10, 6).Text("", 38, engine::Color::white())
        .Align(engine::TextAnchor::MiddleCenter).BestFit(18, 38).Bind(root._buttonTxt);
    watch.Bind(root._watchAdBtn);
  });
}
