/*
 * Plays the intro as nested coroutines, so whoever waits on Run goes on when the chosen intro has
 * ended. OnCreated prepares the ready-go blueprint, RunSteps picks an intro by tournament mode,
 * and ReadyGoSteps builds the texts on the board, waits for them and destroys them. When something
 * the intro needs is absent, the steps end early instead of failing, and the waiting caller
 * continues.
 */
#include "round/intro/intro_sequencer.h"

#include "engine/core/quaternion.h"
#include "engine/ui/rect_transform.h"
#include "puzzle_engine/level/level.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/kernel/board_types.h"

namespace {
[[maybe_unused]] const bool registered =
    (BoardTypes::RegisterInjected<IntroSequencer>(), BoardTypes::Register<ReadyGoIntroView>(), true);
}  // namespace

void IntroSequencer::OnCreated() {
  _readyGoSequence = AssetLoader::LoadLater<ReadyGoIntroView>(ReadyGoTemplate, ".blueprint");
}

engine::RoutinePtr IntroSequencer::Run() { return RunSteps().Share(); }

engine::Coroutine IntroSequencer::RunSteps() {
  // Hidden whatever the mode, so it cannot show during the ready-go texts.
  if (_teamBattleIntro) _teamBattleIntro->SetActive(false);
  const auto& configuration = _config ? _config->MetagameConfiguration : nullptr;
  // Without a configuration the round counts as Weekly and gets the ready-go texts.
  const TournamentMode mode = configuration ? configuration->GetTournamentMode() : TournamentMode::Weekly;
  if (mode != TournamentMode::Weekly && mode != TournamentMode::GlobalTournament) {
    if (_teamBattleIntro) {
      _teamBattleIntro->SetActive(true);
      co_yield RunTeamBattleIntro();
      if (_teamBattleIntro) _teamBattleIntro->SetActive(false);
    }
    co_return;
  }
  co_yield RunReadyGo();
}

engine::RoutinePtr IntroSequencer::RunTeamBattleIntro() {
  // Needs the config and the team-battle intro to be set. RunSteps comes here only with both,
  // because a mode other than the Weekly default can only come from a configuration. Without a
  // configuration both scores are 0.
  const auto& configuration = _config->MetagameConfiguration;
  return _teamBattleIntro->Run(configuration ? configuration->TeamBattleBlueTeamScore() : 0,
                               configuration ? configuration->TeamBattleRedTeamScore() : 0);
}

engine::RoutinePtr IntroSequencer::RunReadyGo() { return ReadyGoSteps().Share(); }

engine::Coroutine IntroSequencer::ReadyGoSteps() {
  auto blueprint = AssetLoader::Load(_readyGoSequence);
  if (!blueprint || !_boardView || !_round || !_round->currentLevel) co_return;
  // Cells have their centres on whole numbers, so the middle of n cells is n / 2 - 0.5: a board 4
  // wide has it at 1.5, between columns 1 and 2.
  const auto size = _round->currentLevel->size();
  // The container's unit is one cell already: scaling the centre by the board view's own
  // scale again would push the texts off centre on any board not drawn at one unit a cell.
  const engine::Vector3 centre{static_cast<float>(size.x) * 0.5f - 0.5f, static_cast<float>(size.y) * 0.5f - 0.5f,
                               0.f};
  engine::GameObject* parent = _boardView->entitiesContainer ? &*_boardView->entitiesContainer : nullptr;
  auto view = BlueprintLoader::Create<ReadyGoIntroView>(*blueprint, parent, centre, engine::Quaternion(0, 0, 0, 0));
  if (!view) co_return;
  // A world-space canvas keeps its place in its rect transform.
  if (auto rect = view->GetComponent<engine::RectTransform>()) rect->anchoredPosition = {centre.x, centre.y};
  co_yield view->StartSequence();
  // The view can be gone by the time its sequence ends, so it is tested again after the wait.
  if (view) engine::Object::Destroy(&view->gameObject());
}
