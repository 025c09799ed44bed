/*
 * Listens for level-ups and turns the boost feature that a level announces into pending free
 * boosts, choosing the reward kind by the live events active at that moment. GrantFreeBoosts then
 * passes the pending map to a command and empties it.
 */
#include "shell/settings/free_boosts_granting_service.h"

#include <optional>

#include "shell/neighbours/grant_free_boosts_async_command.h"

void FreeBoostsGrantingService::Initialize() {
  _mainPlayer->LevelUpSignal().AddListener(MakeCallback(this, &FreeBoostsGrantingService::OnLevelUp));
}

void FreeBoostsGrantingService::OnLevelUp(std::int32_t level) {
  auto feature = _gameFeatures->GetNotificableUnlockedFeature(level);
  if (!feature) return;
  // Without an events model no event counts as active, so the plain kind is given.
  auto active = [this](RegularEventType type) { return _regularEventsModel && _regularEventsModel->IsEventActive(type); };
  std::optional<RewardType> reward;
  switch (*feature) {
    case GameFeature::BombBoost: reward = RewardType::Bomb; break;
    case GameFeature::TimeBoost: reward = RewardType::Time; break;
    case GameFeature::ColorBoost:
      reward = active(RegularEventType::EmpoweredColor) ? RewardType::EnhancedColor : RewardType::Color;
      break;
    case GameFeature::HoleBoost:
      reward = active(RegularEventType::EmpoweredHoleBinary) || active(RegularEventType::EmpoweredHoleSuperNova)
                   ? RewardType::EnhancedHole
                   : RewardType::Hole;
      break;
    case GameFeature::SuperCubeBoost:
      reward = active(RegularEventType::EmpoweredCube) ? RewardType::EnhancedSort : RewardType::Sort;
      break;
    default: return;
  }
  // A kind not yet pending starts at 0: one unlock gives 3, a second of the same kind 6.
  freeBoosts_[*reward] += BoostsPerUnlock;
}

engine::RoutinePtr FreeBoostsGrantingService::GrantFreeBoosts() {
  auto command = _commandFactory->Get<GrantFreeBoostsAsyncCommand>();
  // Copied and cleared before Run, so a level-up after this point starts a new batch.
  auto rewards = freeBoosts_;
  freeBoosts_.clear();
  return command->Run(rewards);
}
