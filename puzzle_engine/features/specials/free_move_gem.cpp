/*
 * Makes a gem out of a block match and, when that gem is destroyed, lowers the round's count of
 * moves made after a fixed flight time. Create and OnInitItem work as a pair: the first writes
 * definition, colour and cell into a pooled entity, the second turns them into a configured gem.
 * In OnTrigger the particles and the refund are separate, so the refund is scheduled even without
 * a board view, blueprint or moves counter.
 */
#include "puzzle_engine/features/specials/free_move_gem.h"

#include "engine/core/quaternion.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/features/specials/bomb_gem.h"
#include "puzzle_engine/features/specials/special_gem_setup.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"
#include "puzzle_engine/level/objective.h"
#include "puzzle_engine/systems/trigger_type.h"
#include "puzzle_engine/util/obj.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<FreeMoveGem>(), true);
}  // namespace

// Keeps a proxy; the blueprint is asked for in OnTrigger, which skips the effect if it gets none.
FreeMoveGem::FreeMoveGem() { particles = AssetLoader::LoadLater<engine::GameObject>(kParticles, ".blueprint", true); }

bool FreeMoveGem::IsFreeMoveGem(const std::shared_ptr<Entity>& e) { return e && e->type == EntityType::FreeMoveGem; }

void FreeMoveGem::ConfigureEntity(const std::shared_ptr<Entity>& e, IntVector2 cell, std::int32_t color,
                                  std::int32_t amount) {
  SpecialGemSetup::PlaceSwappable(*e, cell);
  SpecialGemSetup::Colour(*e, color);
  e->type = EntityType::FreeMoveGem;
  // Pairs with the Destroyed test in OnTrigger; the bomb gem uses triggerByHitting and Hitpoint
  // instead.
  e->triggerByDestroying = true;
  e->freeMoves.amount = amount;
}

void FreeMoveGem::OnInitItem(const std::shared_ptr<Entity>& e) {
  if (!e || e->definition != EntityType::Definitions::FreeMoveGem) return;
  ConfigureEntity(e, e->move.target, e->ParseConfiguration(0), 1);
}

bool FreeMoveGem::OnProcessMatch(const std::shared_ptr<Match>& match) {
  // A block whose longest line is three passes, one with a line of four does not. A block with two
  // lines of three passes both this test and the one in BombGem, so the order in which the
  // features are asked matters.
  if (!match || match->blockCount <= 0 || match->longestLine > 3 || !match->activeEntity) return false;
  return Create(match->activeEntity);
}

bool FreeMoveGem::Create(const std::shared_ptr<Entity>& activeEntity) {
  auto e = pool->CreateEntity(false);
  // Set before InitItem is raised, because OnInitItem ignores an entity without this definition
  // and takes colour and cell from the next two fields.
  e->definition = EntityType::Definitions::FreeMoveGem;
  e->configuration = std::to_string(static_cast<std::int32_t>(activeEntity->color));
  e->move.target = activeEntity->move.target;
  activeEntity->replaceBy = e;
  events->InitItem(e);
  return true;
}

bool FreeMoveGem::OnTrigger(const std::shared_ptr<Entity>& e, TriggerType type, const std::shared_ptr<Match>& /*match*/) {
  if (type != TriggerType::Destroyed || !IsFreeMoveGem(e)) return false;
  if (boardView)
    if (const auto blueprint = AssetLoader::Load(particles, false)) {
      // Placed by the gem's position, where the bomb gem's effect goes by the target cell.
      auto node = Obj::CreateSceneNode(*blueprint, &boardView->transform(),
                                       engine::Vector3(e->position.x, e->position.y, 0.f), engine::Quaternion::identity());
      if (node && movesView) movesView->FlyToMovesValue(node, PARTICLES_FLY_TIME, true);
    }
  // Copied out so that the delayed action does not depend on the entity still holding its values a
  // second later. The round is captured as a plain pointer and must live until then.
  const std::int32_t amount = e->freeMoves.amount;
  Round* r = round;
  delayedActionSystem->After(PARTICLES_FLY_TIME, [r, amount] {
    // Moves are given back by lowering the count of those made: with 12 made and an amount of 1,
    // it falls to 11.
    if (r) r->movesMade -= amount;
  });
  return true;
}

void FreeMoveGem::AddColoredBrushes(const std::string& type, const std::string& definition,
                                    const engine::Ref<SpriteView>& sprites,
                                    std::vector<std::shared_ptr<ABrush>>& brushes) {
  // The type and definition come in as arguments, so the bomb gem's loop serves here unchanged.
  BombGem::AddColoredBrushes(type, definition, sprites, brushes);
}

void FreeMoveGem::OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups) {
  if (!levelEditorViewConfig) return;
  std::vector<std::shared_ptr<ABrush>> brushes;
  AddColoredBrushes(EntityType::FreeMoveGem, EntityType::Definitions::FreeMoveGem,
                    levelEditorViewConfig->freeMoveGemSpriteView, brushes);
  brushGroups.push_back(std::make_shared<BrushGroup>(engine::ShortTypeName<FreeMoveGem>() + " BrushGroup",
                                                     levelEditorViewConfig->freeMoveGemBrushGroupSprite, brushes));
}

void FreeMoveGem::OnLevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& possibleObjectives) {
  auto objective = std::make_shared<Objective>();
  objective->type = EntityType::FreeMoveGem;
  objective->color = static_cast<EntityColor>(0);
  possibleObjectives.push_back(std::move(objective));
}
