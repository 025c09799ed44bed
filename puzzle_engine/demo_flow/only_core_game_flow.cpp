/*
 * Moves the player through the level list in answer to board events. Starting a level opens the
 * saved state if the user has none yet, picks the level and returns a routine for the caller to
 * run; a win moves the index on before the win panel's button asks for that routine again. Losing
 * leaves the index alone, so the same level is built anew.
 */
#include "puzzle_engine/demo_flow/only_core_game_flow.h"

#include "engine/runtime/log.h"
#include "puzzle_engine/demo_flow/user_state_helper.h"
#include "puzzle_engine/level_loading/init_level.h"
#include "puzzle_engine/util/coroutine_extensions.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<OnlyCoreGameFlow>(), true);
}  // namespace

engine::RoutinePtr OnlyCoreGameFlow::OnInitAndStartLevel() {
  if (user && !user->state) user->state = UserStateHelper::Open();
  if (!levelList || levelList->levels.empty()) {
    engine::Log::Error("The demo flow has no levels to play");
    return nullptr;
  }
  // A saved index past the list (a shorter list since) plays the last level.
  const auto count = static_cast<std::int32_t>(levelList->levels.size());
  std::int32_t index = user && user->state ? user->state->currentLevelIndex : 0;
  // With 3 levels, a saved 7 or -1 plays index 2; the state itself is not corrected here.
  if (index < 0 || index >= count) index = count - 1;
  return std::make_shared<engine::Coroutine>(InitAndStart(levelList->levels[static_cast<std::size_t>(index)]));
}

engine::Coroutine OnlyCoreGameFlow::InitAndStart(std::shared_ptr<Level> level) {
  // The board starts only after the initialisation routine has finished.
  co_yield initLevel->Initialize(std::move(level), -1, false);
  core->StartLevel();
}

bool OnlyCoreGameFlow::OnLevelWon() {
  if (user && user->state) {
    const auto count = levelList ? static_cast<std::int32_t>(levelList->levels.size()) : 0;
    // Stops at count - 1, which makes the last level repeat.
    if (user->state->currentLevelIndex < count - 1) ++user->state->currentLevelIndex;
    UserStateHelper::Save(*user->state);
  }
  if (winPanelView) winPanelView->Show();
  if (sounds) sounds->PlaySound(sounds->win);
  return true;
}

bool OnlyCoreGameFlow::OnOutOfMoves() {
  if (losePanelView) losePanelView->Show();
  if (sounds) sounds->PlaySound(sounds->outOfMoves);
  return true;
}

void OnlyCoreGameFlow::OnBuyExtraMoves() {
  if (round) round->availableMoves += kExtraMoves;
}

bool OnlyCoreGameFlow::OnLevelLost() {
  if (auto routine = OnInitAndStartLevel()) CoroutineExtensions::StartCoroutine(routine);
  return true;
}
