/*
 * Runs the consent prompt and the one-click tutorial as coroutines that suspend until the player
 * has acted. The consent path reads the configuration, prepares the static texts, loads the popup
 * and records the accepted version last. The tutorial path works on live scene objects, so it
 * tests them again after its waits.
 */
#include "shell/prompts/prompt_commands.h"

#include "engine/core/yield_instruction.h"
#include "engine/runtime/enum_table.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "foundation/utilities/button_extensions.h"
#include "shell/localization/localization_service.h"
#include "shell/services/vyx_service.h"

std::string CurrentTermsLanguageCode() {
  return std::string(engine::EnumName(LocalizationService::GetCurrentLanguage()));
}

engine::RoutinePtr ShowGDPRPopupAsyncCommand::Run() {
  return Body(std::static_pointer_cast<ShowGDPRPopupAsyncCommand>(shared_from_this())).Share();
}

engine::Coroutine ShowGDPRPopupAsyncCommand::Body(std::shared_ptr<ShowGDPRPopupAsyncCommand> self) {
  TermsConfig terms = self->configService->GetConfigs().zintu_legal_gdpr;
  // Tested before the wait, so a player who has accepted this version is not held up for two
  // seconds.
  if (VyxService::GetTerms().HasAccepted(terms.version)) co_return;
  co_yield std::make_shared<engine::WaitForSeconds>(ConfigWaitSeconds);
  // The fetch started at initialisation may have come in meanwhile.
  self->configService->SetVyxConfig();
  terms = self->configService->GetConfigs().zintu_legal_gdpr;
  // The refreshed configuration may name another version than the first one read, so the question
  // is asked anew.
  if (VyxService::GetTerms().HasAccepted(terms.version)) co_return;
  // The texts have to be in place before the scene loads, because TermsAndConditionsLocalizer
  // reads its text once, when it starts.
  TermsLocalisation::Initialize(CurrentTermsLanguageCode(), terms.termsLink, terms.policyLink, terms.localizationJsons);
  auto load = self->commandFactory()->Get<LoadModalSceneCommand<GDPRPopupRoot>>();
  co_yield load->ExecuteAsync(engine::LoadSceneMode::Additive);
  engine::Ref<GDPRPopupRoot> root = load->LoadedSceneRoot();
  if (!root) co_return;  // not accepted: asked again at the next start
  root->Configure();
  co_yield load->ShowModal(true);
  VyxService::GetTerms().OnAccepted(terms.version);
  TermsLocalisation::Unload();
}

bool ShowTutorialAsyncCommand::IsTutorialRunning = false;

engine::RoutinePtr ShowTutorialAsyncCommand::Run(engine::Ref<engine::GameObject> areaToCopy,
                                                 engine::Ref<engine::GameObject> tutorialLayer) {
  return Body(std::static_pointer_cast<ShowTutorialAsyncCommand>(shared_from_this()), std::move(areaToCopy),
              std::move(tutorialLayer))
      .Share();
}

engine::Coroutine ShowTutorialAsyncCommand::Body(std::shared_ptr<ShowTutorialAsyncCommand> self,
                                                 engine::Ref<engine::GameObject> area,
                                                 engine::Ref<engine::GameObject> layer) {
  IsTutorialRunning = true;
  if (self->_funnelTracking) self->_funnelTracking->TrackFeatureOpened(FunnelStep);
  co_yield nullptr;
  // Tested after the yielded frame, in which the screen and its objects may have gone.
  if (!area || !layer) {
    IsTutorialRunning = false;
    co_return;
  }
  layer->SetActive(true);
  // The copy keeps the element's place and size on the screen, whatever its anchors were.
  auto original = area->GetComponent<engine::RectTransform>();
  engine::Ref<engine::GameObject> clone = engine::Instantiate(*area, &layer->transform());
  if (auto rect = clone->GetComponent<engine::RectTransform>(); rect && original) {
    const engine::Vector2 size = original->size();
    const engine::Vector3 center = original->worldCenter();
    // With both anchors on one point, sizeDelta is the size itself: a 400 by 120 element gives a
    // 400 by 120 copy however large the layer is. The middle pivot makes the position set below
    // the copy's centre.
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = size;
    rect->Apply();
    clone->transform().SetPosition(center);
  } else {
    clone->transform().SetPosition(area->transform().position());
  }
  auto catcher = engine::GameObject::Create("TutorialClickArea");
  catcher->transform().SetParent(&clone->transform(), false);
  auto catcherRect = catcher->AddComponent<engine::RectTransform>();
  catcherRect->anchoredPosition = {0.f, 0.f};
  catcherRect->anchorMin = {0.f, 0.f};
  catcherRect->anchorMax = {1.f, 1.f};
  catcherRect->pivot = {0.5f, 0.5f};
  // Zero here, with the anchors in opposite corners, stretches the catcher over the whole copy.
  catcherRect->sizeDelta = {0.f, 0.f};
  // Invisible, but still a graphic that the pointer can hit.
  catcher->AddComponent<engine::Image>()->color = engine::Color(0.f, 0.f, 0.f, 0.f);
  auto button = catcher->AddComponent<engine::Button>();
  co_yield ButtonExtensions::WaitTillClicked(button).Share();
  // The layer and the copy may have been destroyed with their screen while the click was awaited.
  if (layer) layer->SetActive(false);
  if (clone) engine::Object::Destroy(clone.Get());
  IsTutorialRunning = false;
}
