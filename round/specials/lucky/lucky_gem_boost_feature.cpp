/*
 * Carries out the lucky gem's effect when its boost is dissolved. DissolveBoost draws a random
 * picture for the layout, turns it into queued gems through FillSpawnQueueWithShape and CreateGem,
 * and then clears the board's gems. The queues are filled before the removal, so the picture is
 * already waiting when the columns refill. The used gem is reported to the lucky boost system,
 * which keeps the count.
 */
#include "round/specials/lucky/lucky_gem_boost_feature.h"

#include <vector>

#include "puzzle_engine/events/diamond_features.h"
#include "puzzle_engine/kernel/board_types.h"
#include "round/specials/lucky/lucky_boost_system_feature.h"
#include "round/specials/lucky/lucky_constants.h"
#include "round/specials/lucky/lucky_pattern_model.h"
#include "round/support/board_accessor.h"
#include "shell/audio/audio_manager.h"

namespace {
[[maybe_unused]] const bool registered =
    (BoardTypes::Register<LuckyGemBoostFeature>(), BoardTypes::Register<LuckyBoostSystemFeature>(),
     BoardTypes::Register<LevelConfigModel>(), BoardTypes::Register<Events>(), BoardTypes::Register<Pool>(), true);
}

void LuckyGemBoostFeature::OnLevelInitialized() {
  if (luckyBoostSystem && luckyBoostSystem->IsAvailable() && boostSystem)
    boostSystem->RegisterBoost(shared_from_this());
  InitializeSubsystem();
}

void LuckyGemBoostFeature::DissolveBoost(const std::shared_ptr<Entity>& /*item*/,
                                         const std::shared_ptr<GemGroup>& /*group*/, EntitySet& additionalGems) {
  const LayoutSize layout = levelConfigModel ? levelConfigModel->Layout : LayoutSize::SevenByEight;
  const Matrix<EntityColor> picture = LuckyPatternModel::GetRandomLevelLayoutAsColors(layout);
  // Without a picture the spawner queues are left as they are.
  if (picture.isSet()) FillSpawnQueueWithShape(picture, false);
  // The list is taken before the removal and also gives the score its gem count.
  const EntityList gems = BoardAccessor::GetAllGems(*grid);
  gemGroupController->RemoveGemsFromBoard(gems, GemDestroyEffectType::BombExplosion);
  if (auto* lucky = dynamic_cast<LuckyBoostSystemFeature*>(luckyBoostSystem)) lucky->ConsumeLuckyGem();
  events->ShakeBoard(LuckyBoost::BorderShakeDuration);
  if (Calculator) Scoring->UpdateScore(static_cast<int>(gems.size()), *Calculator);
  if (AudioManager::Instance()) AudioManager::PlayOneShot(AudioManager::AvailableSounds::LuckyGemDissolved);
  // The board's gems are already removed, so the caller gets no further ones to dissolve.
  additionalGems = EntitySet();
}

// Rows count from the bottom. On a grid 10 high topRow is 8, so a column with two diamonds starts
// at row 2 and queues rows 2 to 8, seven gems; the picture's two lowest rows are dropped there.
void LuckyGemBoostFeature::FillSpawnQueueWithShape(const Matrix<EntityColor>& colorGrid, bool ignoreDiamonds) {
  const int width = grid->size.x;
  std::vector<int> diamondsInColumn(static_cast<std::size_t>(width), 0);
  if (!ignoreDiamonds)
    for (const auto& diamond : BoardAccessor::GetAvailableDiamondEntities(*grid)) {
      const int x = diamond->gridPosition().x;
      if (x >= 0 && x < width) ++diamondsInColumn[static_cast<std::size_t>(x)];
    }
  const EntityList spawners = BoardAccessor::GetSpawnEntityList(grid);
  const int topRow = grid->size.y - 2;
  // The spawner at index k is taken to feed column k, so the picture relies on the list's order.
  for (std::size_t k = 0; k < spawners.size(); ++k) {
    const auto& spawner = spawners[k];
    if (!spawner->spawning) continue;
    auto& queue = spawner->spawning->queue;
    // Cleared before the width check, so a spawner beyond the picture's last column ends up with
    // an empty queue.
    queue.clear();
    const int column = static_cast<int>(k);
    if (column >= colorGrid.size.x) continue;
    const int from = column < width ? diamondsInColumn[k] : 0;
    for (int y = from; y <= topRow && y < colorGrid.size.y; ++y)
      queue.push_back(CreateGem(*spawner, colorGrid(column, y), IntVector2(column, y)));
  }
}

std::shared_ptr<Entity> LuckyGemBoostFeature::CreateGem(const Entity& spawner, EntityColor color, IntVector2 cell) {
  auto gem = pool->CreateEntity(false);
  gem->move.target = cell;
  gem->position = engine::Vector2(static_cast<float>(cell.x), static_cast<float>(cell.y));
  gem->type = "Gem";
  gem->color = color;
  gem->layer = Layer::Item;
  gem->trickling = true;
  gem->definition = "o";
  // The colour's number serves both as the configuration text and as the sprite index, so the
  // three must change together.
  gem->configuration = std::to_string(static_cast<int>(color));
  gem->spriteIndex = static_cast<int>(color);
  gem->matchable = true;  // as a loaded gem, so that groups form with it
  gem->canBeReshuffled = true;
  gem->possibleSpawnPosition = true;
  gem->colorRemover.targetable = true;
  gem->move.active = false;
  // The 0 is for a spawner without a spawning part; FillSpawnQueueWithShape skips those.
  gem->spawnedBy = spawner.spawning ? spawner.spawning->id : 0;
  return gem;
}
