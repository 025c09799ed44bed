/*
 * Keeps the lives counter in step with the player by polling. A coroutine that runs while the
 * component is enabled calls UpdateView, which picks the state, switches the nodes to match and
 * starts the countdown or the counting text. Until Reconfigure supplies a player, the updates do
 * nothing.
 */
#include "shell/hud/lives_hud_view.h"

#include "engine/core/game_object.h"
#include "engine/core/yield_instruction.h"
#include "shell/helpers/text_utils.h"
#include "shell/hud/main_menu_hud_root.h"
#include "shell/localization/localization_service.h"

void LivesHudView::Start() {
  if (_button) {
    auto self = engine::Ref<LivesHudView>(this);
    _button->onClick.AddPersistentListener([self] {
      if (self) self->OnButtonPressed();
    });
  }
  SetCurrentState(State::Normal);
}

void LivesHudView::OnEnable() {
  // Ends an earlier loop first, so that two never run side by side.
  StopUpdate();
  _refresh = StartCoroutine(Refresh(engine::Ref<LivesHudView>(this)));
}

void LivesHudView::StopUpdate() {
  if (_refresh) StopCoroutine(_refresh);
  _refresh.reset();
}

engine::Coroutine LivesHudView::Refresh(engine::Ref<LivesHudView> self) {
  // The reference is tested again after each wait, so the loop ends once the view is gone.
  while (self) {
    if (self->_mainPlayer) self->UpdateView();
    co_yield std::make_shared<engine::WaitForSeconds>(RefreshSeconds);
  }
}

void LivesHudView::Reconfigure(engine::Ref<MainMenuHudRoot> root, std::shared_ptr<IMainPlayer> player) {
  _root = std::move(root);
  _mainPlayer = std::move(player);
  UpdateView();
}

void LivesHudView::SetCurrentState(State state) {
  _state = state;
  if (_unlimitedImage) _unlimitedImage->SetActive(state == State::Unlimited);
  if (_buyImage) _buyImage->SetActive(state != State::Unlimited);
  // The count and the countdown share the counter's place.
  if (_livesAmount) _livesAmount->gameObject().SetActive(state == State::Normal);
  if (_countdownTimer) _countdownTimer->gameObject().SetActive(state != State::Normal);
}

void LivesHudView::UpdateView() {
  if (!_mainPlayer) return;
  IResource& lives = _mainPlayer->Lives();
  const bool unlimited = lives.IsUnlimited();
  const auto nextLife = _mainPlayer->DateTimeOfNewLife();
  // No lives and no known time for the next one counts as Normal and shows 0.
  const bool waiting = lives.Amount() <= 0 && nextLife.has_value();
  if (_button) _button->interactable = !unlimited;
  if (unlimited) {
    if (_state != State::Unlimited) SetCurrentState(State::Unlimited);
    if (_countdownTimer && lives.UnlimitedEndDate()) _countdownTimer->StartCounting(*lives.UnlimitedEndDate(), nullptr);
    return;
  }
  if (waiting) {
    if (_state != State::NewLiveIn) SetCurrentState(State::NewLiveIn);
    if (_countdownTimer) _countdownTimer->StartCounting(*nextLife, nullptr);
    return;
  }
  const int amount = lives.Amount();
  if (_state != State::Normal) {
    SetCurrentState(State::Normal);
    if (_countdownTimer) _countdownTimer->StopCounting();
    // Written directly because the animation below is skipped when the amount equals the last one
    // shown. Going from 1 life to 0 and back leaves _lastAmount at 1, since the waiting branch
    // returns before changing it.
    if (_livesAmount) _livesAmount->text = L::FormatNumber(amount);
  }
  if (amount != _lastAmount) {
    StartCoroutine(TextUtils::AnimateAmountChange(_livesAmount, _lastAmount, amount, CountSeconds));
    _lastAmount = amount;
  }
}

void LivesHudView::OnButtonPressed() {
  // Asked again here because the button's interactable flag can be up to a refresh old.
  if (!_mainPlayer || _mainPlayer->Lives().IsUnlimited()) return;
  if (_root) _root->OnLivesPressed();
}
