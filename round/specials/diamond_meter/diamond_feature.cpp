/*
 * Implements the steps common to the diamond kinds as ordinary functions, to which the
 * DiamondFeature template forwards with its injected members. A kind enters the meter at level
 * start if the round enables it; a spawn builds the entity, puts it in the grid and then retires
 * the gem it replaces; a tap runs the kind's effect and may add time to the clock. What differs
 * between kinds is asked of the Diamond object through its own methods.
 */
#include "round/specials/diamond_meter/diamond_feature.h"

#include "engine/core/game_object.h"
#include "puzzle_engine/blueprints/blueprint_collection.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/kernel/board_types.h"
#include "puzzle_engine/board/entity_view.h"
#include "shell/audio/audio_manager.h"

namespace {
// These are the types of the members that DiamondFeature has injected.
[[maybe_unused]] const bool registered =
    (BoardTypes::Register<Pool>(), BoardTypes::Register<Grid>(), BoardTypes::Register<ViewFactory>(),
     BoardTypes::Register<RemoveEntitySystem>(), BoardTypes::Register<BoardView>(), BoardTypes::Register<Events>(),
     BoardTypes::Register<SpawnDiamondsSystem>(), BoardTypes::Register<LevelConfigModel>(),
     BoardTypes::Register<ScoreSystem>(), BoardTypes::Register<TimeBasedObjectiveSystem>(), true);

constexpr const char* kSpawnEffect = "SpawningDiamond";
}  // namespace

namespace DiamondRules {

void RegisterIfAvailable(Diamond& diamond, SpawnDiamondsSystem* diamondSystem) {
  if (!diamond.IsDiamondAvailable()) return;
  // The cast gives null for a missing system or one of another type, and the kind is then not
  // registered.
  if (auto* meter = dynamic_cast<SpawnDiamondsSystemFeature*>(diamondSystem))
    meter->RegisterDiamond(diamond.DiamondType(), diamond.GuaranteedSpawnDistanceFromBorder());
}

bool IsDiamondAvailable(const Diamond& diamond, const LevelConfigModel* config) {
  if (!config || !config->MetagameConfiguration) return false;
  const int kind = static_cast<int>(diamond.DiamondType());
  // Rejects kinds outside 0 to 6 before they are converted to a flag and looked up among the
  // enabled ones.
  if (kind < 0 || kind > 6) return false;
  return HasDiamondType(config->MetagameConfiguration->EnabledDiamondTypes(),
                        SpawnDiamondsSystemFeature::DiamondTypeToIngameDiamondTypes(diamond.DiamondType()));
}

void Init(const Diamond& diamond, Entity& entity) {
  entity.layer = Layer::Item;
  entity.definition = diamond.EntityDefinition();
  entity.type = diamond.EntityTypeId();
  entity.blueprint = diamond.EntityBlueprint();
  entity.swappable = false;
  entity.hittableByNeighbors = false;
  entity.trickling = true;
  entity.triggerByHitting = true;
  entity.hitable = true;
  entity.color = EntityColor::None;
}

std::shared_ptr<Entity> Create(Diamond& diamond, const Parts& parts, IntVector2 position) {
  auto entity = parts.pool->CreateEntity();
  entity->layer = Layer::Item;
  entity->move.target = position;
  // Position and move target get the same cell, so the diamond starts with no distance to travel.
  entity->position = engine::Vector2(static_cast<float>(position.x), static_cast<float>(position.y));
  parts.grid->SetItem(position, entity);
  // Goes through the kind's own Init, and before the view is created, so the entity already has
  // its definition, type and blueprint by then.
  diamond.Init(entity);
  if (parts.viewFactory) parts.viewFactory->Create(entity);
  return entity;
}

void SpawnDiamondInternal(Diamond& diamond, const Parts& parts, IntVector2 position) {
  // Must be read before Create, which puts the new diamond in the same cell; afterwards GetItem
  // would return the diamond instead of the gem to be replaced.
  const std::shared_ptr<Entity> old = parts.grid->GetItem(position);
  const auto created = Create(diamond, parts, position);
  if (parts.removeEntity) parts.removeEntity->ReplaceEntityImmediately(old, created);
  // The effect is optional: without a board view, a blueprint collection or the key, the diamond
  // still spawns, just without it.
  if (parts.board && BlueprintCollection::Instance() && BlueprintCollection::Instance()->HasKey(kSpawnEffect)) {
    auto effect = BlueprintLoader::Create<engine::GameObject>(kSpawnEffect, &parts.board->gameObject(),
                                                              engine::Vector3(), engine::Quaternion(0, 0, 0, 0));
    // Without a view factory the diamond may have no view, so there would be no position to copy.
    if (effect && created->view) effect->transform().SetPosition(created->view->transform().position());
  }
  if (AudioManager::Instance()) AudioManager::Play(AudioManager::AvailableSounds::DiamondSpawned);
}

void ProcessDiamond(Diamond& diamond, TimeBasedObjectiveSystem* clock, const std::shared_ptr<Entity>& entity) {
  // An entity of another kind is ignored here, so neither the effect nor the extra time of this
  // kind is triggered by it.
  if (!entity || entity->type != diamond.EntityTypeId()) return;
  diamond.ProcessDiamondInternal(entity);
  // Extra time comes after the effect, and a kind with zero or less leaves the clock alone.
  if (diamond.AdditionTimeOnActivation() > 0)
    if (auto* objective = dynamic_cast<TimeBasedObjectiveFeature*>(clock))
      objective->IncreaseTimeBonus(diamond.AdditionTimeOnActivation());
}

std::shared_ptr<IScoreCalculator> CreateScoreCalculator(ScoreSystem* scoring, const LevelConfigModel* config) {
  if (!scoring) return nullptr;
  // A missing configuration counts as Normal, which ends at DiamondCalculator like every mode
  // other than the two tested below. Without a score system the result is null, so callers need to
  // allow for that.
  const GameMode mode =
      config && config->MetagameConfiguration ? config->MetagameConfiguration->Mode() : GameMode::Normal;
  if (mode == GameMode::GemsAsCoins) return scoring->CreateCalculator<FrenzyCoinGemGroupCalculator>();
  if (mode == GameMode::CollectGoldDust) return scoring->CreateCalculator<GoldDustGemGroupCalculator>();
  return scoring->CreateCalculator<DiamondCalculator>();
}

}  // namespace DiamondRules
