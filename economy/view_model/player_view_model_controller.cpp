/*
 * Builds counters over the main player's level, experience, gold and coins, and moves them on
 * request. Initialize needs the injected player and must run before updates have an effect.
 */
#include "economy/view_model/player_view_model_controller.h"

#include "engine/runtime/exceptions.h"

void PlayerViewModelController::Initialize() {
  if (!_mainPlayer) throw engine::InvalidOperationException("PlayerViewModelController has no main player");
  IMainPlayer& p = *_mainPlayer;
  level_ = std::make_unique<ViewModelDelta<std::int32_t>>(p.Level(), p.LevelChangedSignal());
  experience_ = std::make_unique<ViewModelDelta<std::int64_t>>(p.Experience(), p.ExperienceChangedSignal());
  gold_ = std::make_unique<ViewModelDelta<std::int32_t>>(p.Gold().Amount(), p.Gold().AmountChanged());
  coins_ = std::make_unique<ViewModelDelta<std::int32_t>>(p.Coins().Amount(), p.Coins().AmountChanged());
  p.LevelUpSignal().AddListener(MakeCallback(this, &PlayerViewModelController::OnLevelUp));
}

void PlayerViewModelController::OnLevelUp(std::int32_t) { LevelUpAvailable = true; }

void PlayerViewModelController::UpdateAll(bool animated) {
  // Initialize creates the four counters together, so checking one stands for the rest.
  if (!level_) return;
  level_->Update(animated);
  experience_->Update(animated);
  gold_->Update(animated);
  coins_->Update(animated);
}

void PlayerViewModelController::Update(ResourceType type) {
  if (!level_) return;
  switch (type) {
    case ResourceType::Coins: coins_->Update(true); break;
    case ResourceType::Gold: gold_->Update(true); break;
    case ResourceType::Xp: experience_->Update(true); break;
    // Types without a case are ignored; the level counter moves through UpdateAll alone.
    default: break;
  }
}

ViewModelDelta<std::int32_t>* PlayerViewModelController::GetViewModelDelta(ResourceType type) {
  // Types other than Gold get the coins counter, Xp included, as experience is 64-bit and doesn't
  // fit this return type.
  return type == ResourceType::Gold ? gold_.get() : coins_.get();
}
