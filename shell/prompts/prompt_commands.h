/*
 * Prepares consent texts, loads a modal scene on top of the current one and waits until the player
 * closes it; a separate command waits for a click on a copied element. The consent texts are
 * static state, so each prompt fills them before its scene loads. Screens that know only the
 * TailoredAdsPopups interface reach the ad prompts through an adapter, which makes a new command
 * for each call.
 */
#pragma once
// The first-launch prompts: the data-protection consent before the first screen (until the
// configured terms version is accepted), the ad-personalisation prompts and the one-click
// tutorial that highlights one element of a screen. Each command is made by the factory
// and used once.
#include <memory>

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/runtime/type_name.h"
#include "foundation/commands/async_command.h"
#include "shell/modals/load_modal_scene_command.h"
#include "shell/neighbours/i_funnel_tracking.h"
#include "shell/neighbours/tailored_ads_popups.h"
#include "shell/prompts/consent_popup_roots.h"
#include "shell/remote_config/terms_localisation.h"
#include "shell/remote_config/config_service.h"
#include "shell/services/ab_testing_service.h"
#include "shell/settings/game_features.h"

// Compares the configured terms version with the accepted one twice, before and after a short wait
// for newer configuration. Acceptance is recorded only once the popup has closed.
class ShowGDPRPopupAsyncCommand : public AsyncCommand {
 public:
  // A fixed pause and not a time limit: the two seconds pass in full even if the configuration
  // arrives sooner.
  static constexpr float ConfigWaitSeconds = 2.f;
  engine::RoutinePtr Run() override;

 private:
  // Static, with the command as a parameter, because a coroutine keeps its parameters: the shared
  // pointer then lives as long as the coroutine does.
  static engine::Coroutine Body(std::shared_ptr<ShowGDPRPopupAsyncCommand> self);

  std::shared_ptr<ConfigService> configService;
  std::shared_ptr<AbTestingService> _abTestingService;
  GAME_INJECT(AsyncCommand, configService, _abTestingService)
};

// The consent language's code: the current language's member name ("en").
std::string CurrentTermsLanguageCode();

// T is the root of the popup's scene and the only difference between the two uses. No earlier
// answer is looked up here, so the popup comes up whenever the command runs.
template <class T>
  requires std::is_base_of_v<ModalSceneRoot, T>
class ShowTailoredAdsAsyncCommand : public AsyncCommand {
 public:
  engine::RoutinePtr Run() override {
    return Body(std::static_pointer_cast<ShowTailoredAdsAsyncCommand>(shared_from_this())).Share();
  }

 private:
  static engine::Coroutine Body(std::shared_ptr<ShowTailoredAdsAsyncCommand> self) {
    // Read only before the first co_yield, so the reference is not used after a suspension.
    const TermsConfig& terms = self->configService->GetConfigs().zintu_legal_ads;
    TermsLocalisation::Initialize(CurrentTermsLanguageCode(), terms.termsLink, terms.policyLink,
                                  terms.localizationJsons);
    auto load = self->commandFactory()->template Get<LoadModalSceneCommand<T>>();
    co_yield load->ExecuteAsync(engine::LoadSceneMode::Additive);
    // Without a root there is nothing to show, and the routine ends without an error.
    if (!load->LoadedSceneRoot()) co_return;
    co_yield load->ShowModal(true);
  }

  std::shared_ptr<ConfigService> configService;
  GAME_INJECT(AsyncCommand, configService)
};

using ShowTailoredAdsPopupAsyncCommand = ShowTailoredAdsAsyncCommand<TailoredAdsPopupRoot>;
using ShowTailoredAdsInfoPopupAsyncCommand = ShowTailoredAdsAsyncCommand<TailoredAdsInfoPopupRoot>;

// The tailored-ads popups for the screens below this module (TailoredAdsPopups).
class ConsentTailoredAdsPopups final : public TailoredAdsPopups, public Injection::Injectable {
 public:
  // Gives null when no factory was injected, so callers have to allow for a missing routine.
  engine::RoutinePtr ShowTailoredAdsPopup() override {
    return _commandFactory ? _commandFactory->Get<ShowTailoredAdsPopupAsyncCommand>()->Run() : nullptr;
  }
  engine::RoutinePtr ShowTailoredAdsInfoPopup() override {
    return _commandFactory ? _commandFactory->Get<ShowTailoredAdsInfoPopupAsyncCommand>()->Run() : nullptr;
  }

 private:
  std::shared_ptr<CommandFactory> _commandFactory;
  GAME_INJECT(Injection::Injectable, _commandFactory)
};

// Puts a copy of the element into the tutorial layer with an invisible button over it, then
// removes the copy after the click. The element itself stays untouched.
class ShowTutorialAsyncCommand : public AsyncCommand {
 public:
  static constexpr const char* FunnelStep = "globaltournament_clickprofile";
  // Shared by all instances: set when the routine starts, cleared after the click or when the area
  // or layer is missing.
  static bool IsTutorialRunning;

  // There is nothing to highlight without arguments, so this gives null; use the overload below.
  engine::RoutinePtr Run() override { return nullptr; }
  engine::RoutinePtr Run(engine::Ref<engine::GameObject> areaToCopy, engine::Ref<engine::GameObject> tutorialLayer);

 private:
  static engine::Coroutine Body(std::shared_ptr<ShowTutorialAsyncCommand> self, engine::Ref<engine::GameObject> area,
                                engine::Ref<engine::GameObject> layer);

  std::shared_ptr<GameFeatures> _gameFeatures;
  std::shared_ptr<IFunnelTracking> _funnelTracking;
  GAME_INJECT(AsyncCommand, _gameFeatures, _funnelTracking)
};

GAME_TYPE_NAME(ShowGDPRPopupAsyncCommand, "ShowGDPRPopupAsyncCommand")
GAME_TYPE_NAME(ShowTailoredAdsPopupAsyncCommand, "ShowTailoredAdsPopupAsyncCommand")
GAME_TYPE_NAME(ShowTailoredAdsInfoPopupAsyncCommand, "ShowTailoredAdsInfoPopupAsyncCommand")
GAME_TYPE_NAME(ConsentTailoredAdsPopups, "ConsentTailoredAdsPopups")
GAME_TYPE_NAME(ShowTutorialAsyncCommand, "ShowTutorialAsyncCommand")
