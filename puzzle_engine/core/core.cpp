#include "puzzle_engine/core/core.h"

#include <exception>

#include "engine/runtime/log.h"
#include "puzzle_engine/kernel/injector.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered =
    (BoardTypes::RegisterInjected<Core>(), true);
}  // namespace

void Core::OnCreated() { Injector::AssertFeaturesRequirements(); }

engine::RoutinePtr Core::InitLevel(std::shared_ptr<Level> level, std::int32_t moveCount) {
  return std::make_shared<engine::Coroutine>(InitLevelSteps(std::move(level), moveCount));
}

engine::Coroutine Core::InitLevelSteps(std::shared_ptr<Level> level, std::int32_t moveCount) {
  co_yield initLevel->Initialize(std::move(level), moveCount, false);
  events->PostInit();
  // This game's board never reshuffles nor matches arriving pieces; a library game keeps both.
  reshuffleSystem->enabled = events->KeepsBoardRules();
  arrivingSystem->enabled = events->KeepsBoardRules();
}

void Core::StartLevel() {
  round->StartRound();
  events->StartLevel();
  events->EntitiesSettled();
  initLevel->InitUI();
}

void Core::Update() {
  if (!round || !round->started) return;
  try {
    CoreLoop();
  } catch (...) {
    const std::exception_ptr thrown = std::current_exception();
    try {
      events->Exception(thrown);
    } catch (...) {
      // Reporting must not end the frame loop either: a dispatcher without its logger.
      engine::Log::Exception(thrown);
    }
  }
}

void Core::CoreLoop() {
  events->PreGameUpdate();
  if (!reshuffleSystem->active) {
    events->ProcessInput();
    moveSystem->ProcessMovingEntities();
    events->Trickle(false, false, false);
    const auto& matches = arrivingSystem->FindMatches();
    if (!matches.empty())
      processMatchesSystem->ProcessMatches(matches);
    else
      reshuffleSystem->ReshuffleIfNeccessary();
    arrivingSystem->CleanupArrivingEntities();
    removeEntitySystem->RemoveDestroyedEntities();
  }
  delayedActionSystem->Update();
  events->PostGameUpdate();
}
