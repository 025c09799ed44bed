/*
 * Sorts the board by colour in one coroutine that lives as long as the feature. DissolveBoost just
 * stores the tapped group; ProcessBoostLoop sees it, freezes the game, collects the gems by
 * colour, reserves the diamond cells and sends each colour towards its corner. The stored group is
 * both the wake-up signal and the group that is scored, and clearing it at the end of a pass makes
 * the loop wait again.
 */
#include "round/specials/cubes/super_cube_boost_feature.h"

#include <memory>

#include "engine/core/yield_instruction.h"
#include "puzzle_engine/kernel/board_types.h"
#include "puzzle_engine/util/coroutine_extensions.h"
#include "puzzle_engine/util/list_extensions.h"
#include "round/specials/lucky/special_boosts_run_state.h"
#include "round/support/board_manager.h"
#include "shell/audio/audio_manager.h"

namespace {
// The comma expression runs the registrations while the program's statics are set up; the closing
// true merely gives the constant a value.
[[maybe_unused]] const bool registered =
    (BoardTypes::Register<SuperCubeBoostFeature>(), BoardTypes::Register<Events>(), BoardTypes::Register<InitLevel>(),
     BoardTypes::Register<MoveSystem>(), BoardTypes::Register<ViewFactory>(), true);
}

void SuperCubeBoostFeature::DissolveBoost(const std::shared_ptr<Entity>& /*item*/, const std::shared_ptr<GemGroup>& group,
                                          EntitySet& additionalGems) {
  _recordedGroup = group;
  additionalGems = EntitySet();
}

void SuperCubeBoostFeature::InitializeSubsystem() {
  // One row less than the grid, as the spawner row is left out: a 7 x 9 grid gives 56. Each list
  // gets room for a board of a single colour.
  const auto capacity = static_cast<std::size_t>(grid->size.x * (grid->size.y - 1));
  _cache = GemsByColor();
  for (EntityColor color : SpecialBoostsRunState::Instance().affectedColors) {
    EntityList list;
    list.reserve(capacity);
    _cache.Set(color, std::move(list));
  }
  CoroutineExtensions::StartCoroutine(ProcessBoostLoop());
}

engine::Coroutine SuperCubeBoostFeature::ProcessBoostLoop() {
  // The coroutine keeps its own share of the flag, so it can still read it after the feature is
  // destroyed. After each yield the flag must be tested before any member is touched.
  const auto alive = _alive;
  for (;;) {
    // Waited on as a condition, so that a still screen stays idle until a group is recorded.
    if (!_recordedGroup) {
      // The flag comes first in the condition, since _recordedGroup must not be read once the
      // feature is gone.
      auto recorded = std::make_shared<engine::WaitUntil>([this, alive] { return !*alive || _recordedGroup; });
      co_yield recorded;
      if (!*alive) co_return;
    }
    _sorting = true;
    events->FreezeGame(true);
    events->FreezeInput(true);
    // Has to come before the gems are grouped, so that the gems filling the holes are sorted too.
    BoardManager::ResetBoard(*grid, *initLevel, *moveSystem, *viewFactory);
    GemGroupController::RemoveSubObjectsFromGemGroup(*_recordedGroup);
    if (Calculator) Scoring->UpdateScore(_recordedGroup->Size(), *Calculator);
    if (AudioManager::Instance()) AudioManager::PlayOneShot(AudioManager::AvailableSounds::BoostSuperCubeDissolve);

    // A reference, so the shuffle reorders the run's shared list itself.
    auto& colors = SpecialBoostsRunState::Instance().affectedColors;
    ListExtensions::Shuffle(colors);
    for (EntityColor color : colors) {
      // Emptying a list in place keeps its storage for the next sort.
      if (EntityList* list = _cache.Find(color)) list->clear();
      else _cache.Set(color, EntityList{});
    }
    BoardAccessor::GroupGemsByColor(*grid, _cache, false);
    // One set serves all colours: it starts with the diamond cells and gains each gem's cell, so a
    // later colour cannot land on an earlier one.
    SuperCubeSort::UsedCells used = LockDiamondsGemPositions();
    for (EntityColor color : colors) {
      if (const EntityList* gems = _cache.Find(color)) SetGemPositions(*gems, used);
      // Carries over to the next sort: five colours from corner 0 use 0, 1, 2, 3, 0 and leave 1.
      _cornerMode = (_cornerMode + 1) % 4;
    }

    while (moveSystem->HasMovingEntities()) {
      co_yield nullptr;
      if (!*alive) co_return;
    }
    events->FreezeGame(false);
    events->FreezeInput(false);
    // If the group stayed set, the loop would sort and score it again without waiting.
    _recordedGroup.reset();
    _sorting = false;
    ++_sortsDone;
  }
}

void SuperCubeBoostFeature::SetGemPositions(const EntityList& gems, SuperCubeSort::UsedCells& used) {
  SuperCubeSort::SetGemPositions(gems, used, _cornerMode, grid->size,
                                 [](const std::shared_ptr<Entity>& gem, IntVector2 cell) {
                                   gem->Move(cell, SuperCubeSort::SortMovementDurationInSeconds);
                                 });
}

SuperCubeSort::UsedCells SuperCubeBoostFeature::LockDiamondsGemPositions() const {
  SuperCubeSort::UsedCells used(grid->size);
  for (const auto& diamond : BoardAccessor::GetAvailableDiamondEntities(*grid)) {
    // The target, not the current position, so a diamond still on its way reserves the cell it is
    // heading for.
    const IntVector2 cell = diamond->move.target;
    // Add does not check bounds, so a cell outside the grid must be dropped here.
    if (grid->IsValidPosition(cell)) used.Add(cell);
  }
  return used;
}
