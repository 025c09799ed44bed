#include "app/boost_selection_adapter.h"

#include "economy/commands/purchase_commands.h"
#include "economy/player/lives_and_wheel_transactions.h"
#include "shell/modals/load_modal_scene_command.h"
#include "engine/runtime/enum_table.h"
#include "engine/runtime/log.h"
#include "round/boost_selection/boost_selection_root.h"
#include "shell/menu_modals/menu_modal_commands.h"

void BoostSelectionAdapter::BuyBoost(TournamentMode tournamentMode, BoostBaseType boost) {
  _commandFactory->Get<BuyBoostAsyncCommand>()->BuyBoost(tournamentMode, boost);
}

engine::RoutinePtr BoostSelectionAdapter::ShowShop(ResourceType currency) {
  if (currency == ResourceType::Coins) return _commandFactory->Get<ShowShopCoinsAsyncCommand>()->Run();
  return _commandFactory->Get<ShowShopGoldAsyncCommand>()->Run();
}

engine::RoutinePtr BoostSelectionAdapter::ShowGetLives() { return _commandFactory->Get<ShowGetLivesAsyncCommand>()->Run(); }

bool TryShowAdOfferAsyncCommand::IsDue() const {
  if (!_gameFeatures || !_mainPlayer || !_videoAdsManager || !_videoAdsService) return false;
  return _gameFeatures->IsUnlocked(GameFeature::DoubleXpVideoAd) && !_mainPlayer->DoubleXpEndDateTime() &&
         !_videoAdsManager->XpBoostPopupSeen() && _videoAdsService->IsVideoAvailable();
}

engine::RoutinePtr TryShowAdOfferAsyncCommand::Run() {
  if (!IsDue()) return nullptr;
  _videoAdsManager->SetXpBoostPopupSeen(true);
  return Show(std::static_pointer_cast<TryShowAdOfferAsyncCommand>(shared_from_this())).Share();
}

engine::Coroutine TryShowAdOfferAsyncCommand::Show(std::shared_ptr<TryShowAdOfferAsyncCommand> self) {
  auto load = self->commandFactory()->Get<LoadModalSceneCommand<AdOfferRoot>>();
  co_yield load->ExecuteAsync(engine::LoadSceneMode::Additive);
  engine::Ref<AdOfferRoot> offer = load->LoadedSceneRoot();
  if (!offer) co_return;
  std::shared_ptr<bool> accepted = offer->accepted;
  co_yield load->ShowModal(true);
  if (!*accepted) co_return;  // declined
  auto watched = std::make_shared<bool>(false);
  if (auto video = self->_videoAdsService->ShowRewardedVideo(watched)) co_yield video;
  if (!*watched) co_return;
  SetDoubleXpDateTransaction doubleXp;
  self->_mainPlayer->ExecuteTransaction(doubleXp);
}

bool BoostSelectionAdapter::AdOfferDue() const { return _commandFactory->Get<TryShowAdOfferAsyncCommand>()->IsDue(); }

engine::RoutinePtr BoostSelectionAdapter::TryShowAdOffer() { return _commandFactory->Get<TryShowAdOfferAsyncCommand>()->Run(); }

engine::RoutinePtr BoostSelectionAdapter::AnimateResourceFromHudTo(ResourceType type,
                                                                   engine::Ref<engine::RectTransform> target, int loops) {
  return _effectManager && target ? _effectManager->AnimateResourceFromHudTo(type, target, loops) : nullptr;
}

void BoostSelectionAdapter::AnimatePunch(engine::RectTransform& rect) { EffectManager::AnimatePunch(rect); }
