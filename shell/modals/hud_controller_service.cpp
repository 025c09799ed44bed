/*
 * Passes requests on to the HUD and navigation bar roots: transitions go as routines to the
 * injected runner, the rest are direct calls.
 */
#include "shell/modals/hud_controller_service.h"

engine::Ref<engine::RectTransform> HudControllerService::GetResourcePosition(ResourceType type) {
  // Answered before hudRoot is looked at, so the star is found even without a HUD.
  if (type == ResourceType::Xp) return experienceStar ? experienceStar : engine::Ref<engine::RectTransform>();
  if (!hudRoot) return {};
  return hudRoot->GetResourcePosition(type);
}

void HudControllerService::TransitionHud(SceneTransition transition) {
  // With no runner the transition is not played.
  if (hudRoot && _coroutineRunner) _coroutineRunner->StartRoutine(hudRoot->TransitionPlay(transition));
}

void HudControllerService::TransitionNavBar(SceneTransition transition) {
  if (navBarRoot && _coroutineRunner) _coroutineRunner->StartRoutine(navBarRoot->TransitionPlay(transition));
}

void HudControllerService::SetPage(int page, bool animated) {
  if (navBarRoot) navBarRoot->SetPage(page, animated);
}

void HudControllerService::UpdateView() {
  if (hudRoot) hudRoot->UpdateView();
}
