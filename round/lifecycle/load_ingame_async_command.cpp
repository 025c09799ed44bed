/*
 * Loads a round scene and sees it through to a started round. LoadIngameAsyncCommand does the work
 * in a coroutine that awaits the loading screen, the scene and the root's Initialize in turn. The
 * other two commands only prepare a description, by trimming the boosts or creating the
 * tutorial's, and then go through the same Run.
 */
#include "round/lifecycle/load_ingame_async_command.h"

#include "engine/core/application.h"
#include "engine/ui_events/event_system.h"
#include "engine/ui_events/standalone_input_module.h"
#include "foundation/commands/command_factory.h"
#include "foundation/logging/zyn_debug.h"
#include "round/handover/round_settlement.h"
#include "round/lifecycle/ingame_root.h"
#include "round/model/game_scenario.h"
#include "shell/loading/loading_root.h"
#include "shell/scenes/load_scene_command.h"

namespace {
// Does nothing when there is no current event system or its input module is of another type.
void SwitchMultiTouchOn() {
  if (engine::EventSystem* system = engine::EventSystem::current())
    if (auto* module = dynamic_cast<engine::StandaloneInputModule*>(system->currentInputModule()))
      module->multiTouchEnabled = true;
}
}  // namespace

engine::RoutinePtr LoadIngameAsyncCommand::Run(std::shared_ptr<GameConfigurationModel> configuration) {
  // Body is static and owns a shared pointer to the command, so the command outlives its
  // suspensions even if the caller lets go of it.
  return Body(std::static_pointer_cast<LoadIngameAsyncCommand>(shared_from_this()), std::move(configuration)).Share();
}

engine::Coroutine LoadIngameAsyncCommand::Body(std::shared_ptr<LoadIngameAsyncCommand> self,
                                               std::shared_ptr<GameConfigurationModel> configuration) {
  if (configuration) configuration->EnsureConsistency();
  engine::Application::SetTargetFrameRate(TargetFrameRate);
  auto loading = self->commandFactory()->Get<LoadLoadingAsyncCommand>();
  co_yield loading->Run(false);

  // Several fingers may tap the board at once; the main menu's loader switches it off again.
  SwitchMultiTouchOn();
  // The life and the boosts come off and the start is reported; the round does not wait.
  if (configuration && configuration->Mode() == GameMode::Normal)
    self->commandFactory()->Get<StartOfRoundUpdateCommand>()->ExecuteAsync(configuration->GetTournamentMode(),
                                                                           configuration->EnabledBoosts().get());
  auto load = self->commandFactory()->Get<LoadSceneCommand<IngameRoot>>();
  co_yield load->Run(engine::LoadSceneMode::Single);
  engine::Ref<IngameRoot> root = load->LoadedSceneRoot();
  if (!root) co_return;
  // Has to precede Initialize, which reads the description; a null one makes the root create its
  // basic configuration.
  root->SetConfigurationModel(configuration);
  co_yield root->Initialize();
  if (self->_modalBackground) self->_modalBackground->Reset();
}

engine::RoutinePtr RestartIngameAsyncCommand::Run(std::shared_ptr<GameConfigurationModel> configuration) {
  if (configuration) {
    // A reference to the configuration's own list, so the erasing below is what the reloaded round
    // sees. The count comes first: three boosts, one of them depleted, still count as a full set.
    const BoostList& boosts = configuration->EnabledBoosts();
    if (boosts && boosts->size() > 2 && _missionsManager)
      _missionsManager->ProgressTracker().TrackProgress(MissionType::MissionBoostUseFull, 1);
    if (boosts && _mainPlayer) {
      for (auto it = boosts->begin(); it != boosts->end();) {
        if (_mainPlayer->GetBoost(it->Base()).Amount() == 0) {
          ZynDebug::Log("Removing depleted boost: " + it->ToString());
          // erase returns the element after the removed one, so only the other branch advances;
          // advancing here too would skip a boost.
          it = boosts->erase(it);
        } else {
          ++it;
        }
      }
    }
  }
  auto load = commandFactory()->Get<LoadIngameAsyncCommand>();
  return load->Run(std::move(configuration));
}

engine::RoutinePtr LoadIngameWithWelcomeTutorialAsyncCommand::Run() {
  auto load = commandFactory()->Get<LoadIngameAsyncCommand>();
  return load->Run(GameScenario::CreateTutorialGameConfiguration());
}
