/*
 * Replaces the funnel and the HUD counters with recorders and adds helpers that open, inspect and
 * close pages and popups. The recorders are bound in the constructor, before a test calls
 * StartPages, which brings up the screens, popup scenes and country names. Tests then script the
 * server, open a page and read the recorders or the live scene. Statics that outlive a single test
 * are reset on the way.
 */
#pragma once
// The league and team battle pages on the screens' rig: a recording funnel and HUD
// counters, the popups' scenes, and helpers to set the player's level and open a page.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "economy/player/round_transactions.h"
#include "shell/localization/country_localization_service.h"
#include "shell/popups/popup_root.h"
#include "shell/prompts/prompt_commands.h"
#include "shell/popups/popup_screens.h"
#include "tournaments/league/global_tournament_root.h"
#include "tournaments/league/league_popups.h"
#include "tournaments/overview/tests/screens_fixture.h"
#include "tournaments/team_battle/charm_popups.h"
#include "tournaments/team_battle/tb_result_popups.h"
#include "tournaments/team_battle/team_battle_root.h"

namespace tournament_screens_testing {

// Keeps only opened feature names, in call order; the other steps are accepted and dropped.
struct FunnelSteps : IFunnelTracking {
  std::vector<std::string> steps;
  void Initialize() override {}
  void TrackIntroWelcomeScreen() override {}
  void TrackIntroLogin() override {}
  void TrackFeatureOpened(const std::string& name) override { steps.push_back(name); }
  void TrackIntroIngameTutorialTap(int) override {}
};

// Full updates are logged as "all" and single ones by resource name, so a test can tell them
// apart.
struct Counters : ViewModelController {
  std::vector<std::string> updates;  // "all", "Coins", "Gold"
  void UpdateAll(bool) override { updates.push_back("all"); }
  void Update(ResourceType type) override { updates.push_back(std::string(engine::EnumName(type))); }
};

class TournamentPagesTest : public TournamentScreensTest {
 protected:
  std::shared_ptr<FunnelSteps> funnelSteps = std::make_shared<FunnelSteps>();
  std::shared_ptr<Counters> counters = std::make_shared<Counters>();

  TournamentPagesTest() {
    injector.Bind<IFunnelTracking>(funnelSteps);
    injector.Bind<ViewModelController>(counters);
    // These values are static and would carry over from an earlier test in the same process.
    TeamBattleRoot::ResetRememberedValues();
    ShowTutorialAsyncCommand::IsTutorialRunning = false;
  }

  void StartPages() {
    StartScreens();
    RegisterPopupScreens();
    // The service is a singleton, so it is reset before being initialized again.
    CountryLocalizationService::ResetForTests();
    CountryLocalizationService::Instance().Initialize();
  }
  void SetLevel(int level) {
    // Only the level is set; the other fields go into the transaction with their defaults.
    UpdateFromGameStateTransaction::GameState state;
    state.Level = level;
    Apply<UpdateFromGameStateTransaction>(state, "test");
  }
  template <class Page>
  engine::Ref<Page> OpenPage(TournamentMode mode) {
    // Drops the handle that Open returns; a test that must wait for the page to finish calls Open
    // itself.
    Open(mode);
    return WaitFor<Page>();
  }
  // Runs a command's routine until its popup root is shown; answers the root.
  template <class Root>
  engine::Ref<Root> ShownPopup() {
    // Starts nothing: the caller must already have launched the command.
    return WaitFor<Root>();
  }
  // A null root gives false, so an assertion around this also catches a popup that never opened.
  // The wait is by type and ends when no instance of Root is left.
  template <class Root>
  bool Close(engine::Ref<Root> root) {
    if (!root) return false;
    root->OnCloseButtonPressed();
    return WaitGone([] { return !SceneRoot::HasInstance<Root>(); });
  }
  // Inactive parents count as inactive. A null reference also gives false, here and in the
  // component overload.
  static bool ActiveInWorld(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
  template <class C>
  static bool ActiveInWorld(const engine::Ref<C>& component) {
    return component && component->gameObject().activeInHierarchy();
  }
};

}  // namespace tournament_screens_testing
