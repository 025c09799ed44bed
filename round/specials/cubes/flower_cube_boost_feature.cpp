/*
 * Runs a boost that advances by one stage with each dissolve. Stages below the last reset the
 * board, paint a picture and send the gems out and home again; the last stage clears the board and
 * the counter starts over. DissolveBoost only starts the ExecuteEffect coroutine, which freezes
 * game and input, waits for the flight and then books the score and the diamond bar before it
 * unfreezes. InitializeSubsystem has to run first, since the flight takes its delays from the
 * index list built there.
 */
#include "round/specials/cubes/flower_cube_boost_feature.h"

#include "engine/tween/tweens.h"
#include "puzzle_engine/kernel/board_types.h"
#include "puzzle_engine/util/board_random.h"
#include "puzzle_engine/util/coroutine_extensions.h"
#include "puzzle_engine/util/list_extensions.h"
#include "round/specials/diamond_meter/spawn_diamonds_system_feature.h"
#include "round/specials/lucky/special_waits.h"
#include "round/support/board_accessor.h"
#include "round/support/board_manager.h"
#include "shell/audio/audio_manager.h"

namespace {
[[maybe_unused]] const bool registered =
    (BoardTypes::Register<FlowerCubeBoostFeature>(), BoardTypes::Register<LevelConfigModel>(),
     BoardTypes::Register<InitLevel>(), BoardTypes::Register<MoveSystem>(), BoardTypes::Register<Events>(),
     BoardTypes::Register<ViewFactory>(), true);

constexpr int kLastStage = 3;
}  // namespace

// Once a stage has been played, a group the base class refuses can still trigger the next one,
// provided it carries no spawned boost and no diamond is active.
bool FlowerCubeBoostFeature::CanDissolveBoostedGemGroup(const std::shared_ptr<GemGroup>& group) {
  if (BoostFeature<FlowerCubeBoost>::CanDissolveBoostedGemGroup(group)) return true;
  if (_stateCounter <= 0 || !group || boostSystem->HasAnySpawnedBoost(group)) return false;
  // A missing diamond system, or one of another type, gives null here and counts as no active
  // diamond.
  const auto* diamonds = dynamic_cast<const ActiveDiamondSystemFeature*>(activeDiamondSystem);
  return !(diamonds && diamonds->IsAnyDiamondActive());
}

void FlowerCubeBoostFeature::DissolveBoost(const std::shared_ptr<Entity>& /*item*/,
                                           const std::shared_ptr<GemGroup>& /*group*/, EntitySet& additionalGems) {
  additionalGems = EntitySet();
  CoroutineExtensions::StartCoroutine(ExecuteEffect());
}

void FlowerCubeBoostFeature::InitializeSubsystem() {
  // The hidden top row is counted too: a 7 by 9 grid gives indices 0 to 62, of which a flight uses
  // the first 56 after shuffling.
  const int cells = grid->size.x * grid->size.y;
  _indices.resize(static_cast<std::size_t>(cells));
  for (int i = 0; i < cells; ++i) _indices[static_cast<std::size_t>(i)] = i;
}

engine::Coroutine FlowerCubeBoostFeature::ExecuteEffect() {
  // The coroutine holds its own copy of the flag, so the check after the wait does not have to
  // read a member.
  const auto alive = _alive;
  // Read once, so the picture, the score and the next stage all follow from the same value across
  // the wait.
  const int stage = _stateCounter;
  _running = true;
  const bool large = levelConfigModel && levelConfigModel->Layout == LayoutSize::NineByTen;
  events->FreezeGame(true);
  events->FreezeInput(true);
  if (AudioManager::Instance()) AudioManager::PlayOneShot(AudioManager::AvailableSounds::BoostSuperCubeDissolve);
  boostSystem->RemoveAllSpawnedBoosts();
  if (stage < kLastStage) {
    BoardManager::ResetBoard(*grid, *initLevel, *moveSystem, *viewFactory);
    PaintPicture(large ? GetNineByTenTemplate(stage) : GetSevenByEightTemplate(stage));
    {
      const engine::RoutinePtr step = LetGemsFly().Share();  // named: no temporary lives across the suspension
      co_yield step;
    }
    // Must come before any member is touched after the suspension. The other branch does not
    // suspend and needs no such check.
    if (!*alive) co_return;
  } else {
    gemGroupController->RemoveGemsFromBoard(BoardAccessor::GetAllGems(*grid), GemDestroyEffectType::BombExplosion);
  }
  Scoring->UpdateScore(GetScoreByState(stage));
  events->UpdateDiamondBarByPercentage(DiamondBarUpdatePercentage);
  // Starting from 0 the counter goes 1, 2, 3 and back to 0, so the fourth dissolve is the one that
  // clears the board.
  _stateCounter = stage < kLastStage ? stage + 1 : 0;
  events->FreezeGame(false);
  events->FreezeInput(false);
  _running = false;
}

void FlowerCubeBoostFeature::PaintPicture(const FlowerCubePictures::Picture& picture) {
  const int rows = grid->size.y - 1;
  const int columns = grid->size.x;
  // The picture is fitted to the visible board: parts beyond the board are cut off, and cells the
  // picture does not cover keep their present colour.
  FlowerCubePictures::Picture fitted(static_cast<std::size_t>(rows), std::vector<int>(static_cast<std::size_t>(columns)));
  for (int row = 0; row < rows; ++row)
    for (int x = 0; x < columns; ++x) {
      const auto r = static_cast<std::size_t>(row);
      const auto c = static_cast<std::size_t>(x);
      if (r < picture.size() && c < picture[r].size()) {
        fitted[r][c] = picture[r][c];
      } else {
        // Picture rows run from the top while grid rows run from the bottom: with 8 visible rows,
        // row 0 reads y 7 and row 7 reads y 0. An empty cell becomes 0.
        const auto& item = grid->GetItem(x, rows - 1 - row);
        fitted[r][c] = item ? static_cast<int>(item->color) : 0;
      }
    }
  BoardManager::AssignTemplateToBoard(fitted, *grid);
}

engine::Coroutine FlowerCubeBoostFeature::LetGemsFly() {
  // Shuffled anew for each flight, so the gems leave in a different random order.
  ListExtensions::Shuffle(_indices);
  // The cells' sequences run side by side; the stage goes on once the last has ended.
  auto sequences = std::make_shared<std::vector<engine::SequenceHandle>>();
  const int rows = grid->size.y - 1;
  for (int x = 0; x < grid->size.x; ++x)
    for (int y = 0; y < rows; ++y) {
      // Cells are numbered column by column: with 8 visible rows, cell (2, 3) is number 19.
      const int n = x * rows + y;
      const int c = n < static_cast<int>(_indices.size()) ? _indices[static_cast<std::size_t>(n)] : 0;
      // The delay grows with the shuffled index; index 50 waits half of AnimationSpeed.
      const float delay = static_cast<float>(c) * AnimationSpeed / 100.f;
      // Both draws come before the check for a view, so each visible cell uses the same number of
      // draws whether or not it has something to animate.
      const int r1 = BoardDraw(3);
      const int r2 = BoardDraw(2);
      const auto& item = grid->GetItem(x, y);
      if (!item || !item->view) continue;
      auto& t = item->view->transform();
      const engine::Vector3 out{2.f + static_cast<float>(r1), 3.f + static_cast<float>(r2), t.localPosition.z};
      const engine::Vector3 home{static_cast<float>(x), static_cast<float>(y), t.localPosition.z};
      auto sequence = engine::tweens::Sequence();
      // Join runs the scaling alongside the move before it. The delay is used twice, so a gem with
      // delay d and step time s sets off at d and turns home at 2d + s; late starters also return
      // late.
      sequence.AppendInterval(delay)
          .Append(engine::tweens::LocalMove(t, out, AnimationStepDuration).SetEase(engine::Ease::InBack, AnimationEaseValue))
          .Join(engine::tweens::Scale(t, AnimationScalingFactor, AnimationStepDuration)
                    .SetEase(engine::Ease::InBack, AnimationEaseValue))
          .AppendInterval(delay)
          .Append(engine::tweens::LocalMove(t, home, AnimationStepDuration).SetEase(engine::Ease::OutBack, AnimationEaseValue))
          .Join(engine::tweens::Scale(t, 1.f, AnimationStepDuration).SetEase(engine::Ease::OutBack, AnimationEaseValue));
      sequences->push_back(sequence);
    }
  // The condition shares ownership of the list, so it stays valid while the wait runs. A sequence
  // that is no longer active counts as ended, and an empty list ends the wait on the first check.
  const engine::RoutinePtr wait = SpecialWaits::UntilOrLimit([sequences] {
    for (const auto& sequence : *sequences)
      if (sequence.IsActive() && !sequence.IsComplete()) return false;
    return true;
  });
  co_yield wait;
}
