/*
 * Drives the main menu's resource counters, their buttons and the anchors that give each resource
 * a place. On construction the root registers itself with the HUD controller service and hooks the
 * gold and coin buttons. Configure hands the injector to the two resource views and ends in
 * UpdateView, which picks counters or fillers from the feature unlocks. A press fetches a command
 * from the factory and does nothing without one; the lives press hands its routine to the
 * coroutine runner.
 */
#include "shell/hud/main_menu_hud_root.h"

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/runtime/exceptions.h"
#include "shell/menu_modals/menu_modal_commands.h"

void MainMenuHudRoot::VisitReferences(engine::ReferenceVisitor& visit) {
  HudSceneRoot::VisitReferences(visit);
  visit("_goldContainer", _goldContainer);
  visit("_coinsContainer", _coinsContainer);
  visit("_livesContainer", _livesContainer);
  visit("_goldFillers", _goldFillers);
  visit("_coinsFillers", _coinsFillers);
  visit("_livesFillers", _livesFillers);
  visit("_goldResourceView", _goldResourceView);
  visit("_coinsResourceView", _coinsResourceView);
  visit("_livesHudView", _livesHudView);
  visit("_goldButton", _goldButton);
  visit("_coinsButton", _coinsButton);
  visit("_livesPosition", _livesPosition);
  visit("_goldPosition", _goldPosition);
  visit("_coinsPosition", _coinsPosition);
}

void MainMenuHudRoot::OnPostConstruct() {
  if (_hudAnimations) _hudAnimations->hudRoot = engine::Ref<HudSceneRoot>(this);
  HudSceneRoot::OnPostConstruct();
  auto self = engine::Ref<MainMenuHudRoot>(this);
  // The handlers hold a Ref and test it on each click, so a click that comes when the root is gone
  // does nothing.
  if (_goldButton) _goldButton->onClick.AddPersistentListener([self] {
    if (self) self->OnGoldPressed();
  });
  if (_coinsButton) _coinsButton->onClick.AddPersistentListener([self] {
    if (self) self->OnCoinsPressed();
  });
}

void MainMenuHudRoot::Configure() {
  if (_injector) {
    if (_goldResourceView) _goldResourceView->Configure(*_injector);
    if (_coinsResourceView) _coinsResourceView->Configure(*_injector);
  }
  UpdateView();
}

void MainMenuHudRoot::UpdateView() {
  // Without _gameFeatures each feature counts as locked, so fillers stand in for the counters.
  auto unlocked = [this](GameFeature feature) { return _gameFeatures && _gameFeatures->IsUnlocked(feature); };
  auto show = [](const engine::Ref<engine::GameObject>& counter, const std::vector<engine::Ref<engine::GameObject>>& fillers,
                 bool shown) {
    if (counter) counter->SetActive(shown);
    for (const auto& filler : fillers)
      if (filler) filler->SetActive(!shown);
  };
  show(_coinsContainer, _coinsFillers, unlocked(GameFeature::Coins));
  show(_goldContainer, _goldFillers, unlocked(GameFeature::Gold));
  const bool lives = unlocked(GameFeature::LifeConsumption);
  show(_livesContainer, _livesFillers, lives);
  // Runs on each UpdateView while lives are unlocked, so Reconfigure has to bear repeated calls.
  if (lives && _livesHudView) _livesHudView->Reconfigure(engine::Ref<MainMenuHudRoot>(this), _mainPlayer);
}

engine::Ref<engine::RectTransform> MainMenuHudRoot::GetResourcePosition(ResourceType type) {
  switch (type) {
    case ResourceType::Gold: return _goldPosition;
    case ResourceType::Coins: return _coinsPosition;
    case ResourceType::Live: return _livesPosition;
    default: break;
  }
  // A type without an anchor throws, while a known type whose anchor is unset returns that empty
  // Ref.
  throw engine::NotImplementedException("The requested ResourceType " + std::string(engine::EnumName(type)) +
                                        " is not deffined.");
}

void MainMenuHudRoot::Run(engine::RoutinePtr routine) {
  if (routine && _coroutineRunner) _coroutineRunner->StartRoutine(std::move(routine));
}

void MainMenuHudRoot::OnGoldPressed() {
  if (_commandFactory) _commandFactory->Get<ShowShopGoldAsyncCommand>()->ExecuteAsync();
}

void MainMenuHudRoot::OnCoinsPressed() {
  if (_commandFactory) _commandFactory->Get<ShowShopCoinsAsyncCommand>()->ExecuteAsync();
}

void MainMenuHudRoot::OnLivesPressed() {
  if (_commandFactory) Run(_commandFactory->Get<ShowGetLivesAsyncCommand>()->Run());
}

void MainMenuHudRoot::BeforeTransition(SceneTransition from, SceneTransition to) {
  HudSceneRoot::BeforeTransition(from, to);
  // A move to HudMinimal turns input off; a move to another state, such as Show, turns it back on.
  if (_canvasGroup) _canvasGroup->interactable = to != SceneTransition::HudMinimal;
}

engine::RoutinePtr MainMenuHudRoot::CustomTransition(SceneTransition from, SceneTransition to) {
  const bool minimalSwap = (from == SceneTransition::HudMinimal && to == SceneTransition::Show) ||
                           (from == SceneTransition::Show && to == SceneTransition::HudMinimal);
  // Swaps between Show and HudMinimal, in either direction, return no routine and bypass the base
  // transition.
  if (minimalSwap) return nullptr;
  return HudSceneRoot::CustomTransition(from, to);
}
