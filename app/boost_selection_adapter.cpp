#include "app/boost_selection_adapter.h"

#include "economy/commands/purchase_commands.h"
#include "engine/runtime/enum_table.h"
#include "engine/runtime/log.h"

void BoostSelectionAdapter::BuyBoost(TournamentMode tournamentMode, BoostBaseType boost) {
  _commandFactory->Get<BuyBoostAsyncCommand>()->BuyBoost(tournamentMode, boost);
}

engine::RoutinePtr BoostSelectionAdapter::ShowShop(ResourceType currency) {
  engine::Log::Info(std::string("[UI] Shop") + std::string(engine::EnumName(currency)) + " is not part of this build");
  return nullptr;
}

engine::RoutinePtr BoostSelectionAdapter::ShowGetLives() {
  engine::Log::Info("[UI] GetLives is not part of this build");
  return nullptr;
}

engine::RoutinePtr BoostSelectionAdapter::TryShowAdOffer() { return nullptr; }

engine::RoutinePtr BoostSelectionAdapter::AnimateResourceFromHudTo(ResourceType, engine::Ref<engine::RectTransform>,
                                                                   int) {
  return nullptr;
}

void BoostSelectionAdapter::AnimatePunch(engine::RectTransform&) {}
