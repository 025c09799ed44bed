/*
 * Turns a match of two lines into a gem of the matched colour, and runs the square blast that
 * follows when such a gem is hit. Create fills in a pooled entity and raises InitItem; OnInitItem
 * then gives such an entity its type, colour, radius and trigger flag. OnTrigger leads to Execute,
 * which schedules its hits through HitLater, and these delayed actions share one list of blocking
 * offsets. The pieces hit are handed one common removal time, fixed when the blast starts, however
 * long their own hit is delayed.
 */
#include "puzzle_engine/features/specials/bomb_gem.h"

#include <algorithm>

#include "engine/core/quaternion.h"
#include "engine/runtime/enum_table.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/features/specials/special_gem_setup.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"
#include "puzzle_engine/level/objective.h"
#include "puzzle_engine/level_loading/gem_feature.h"
#include "puzzle_engine/presentation/sprite_views.h"
#include "puzzle_engine/systems/trigger_type.h"
#include "puzzle_engine/util/obj.h"

namespace {
// Runs during static initialisation: the comma expression makes the registration and then yields
// true, so the call can sit in a variable's initialiser.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<BombGem>(), true);

// Gives -1, 0 or 1. Zero is a value of its own, so in IsBlocked a straight direction such as (0,
// 1) does not match a diagonal one such as (1, 1).
int Sign(std::int32_t v) { return (v > 0) - (v < 0); }
}  // namespace

BombGem::BombGem() {
  explosionEffects[0] = AssetLoader::LoadLater<engine::GameObject>(kSmallExplosion, ".blueprint", true);
  explosionEffects[1] = AssetLoader::LoadLater<engine::GameObject>(kBigExplosion, ".blueprint", true);
}

bool BombGem::IsBombGem(const std::shared_ptr<Entity>& e) { return e && e->type == EntityType::BombGem; }

void BombGem::ConfigureEntity(const std::shared_ptr<Entity>& e, IntVector2 cell, std::int32_t color,
                              std::int32_t radius) {
  SpecialGemSetup::PlaceSwappable(*e, cell);
  SpecialGemSetup::Colour(*e, color);
  e->type = EntityType::BombGem;
  e->triggerByHitting = true;
  e->bombGem.radius = radius;
}

void BombGem::OnInitItem(const std::shared_ptr<Entity>& e) {
  // Goes by the definition, because the type is not set until ConfigureEntity has run.
  if (!e || e->definition != EntityType::Definitions::BombGem) return;
  ConfigureEntity(e, e->move.target, e->ParseConfiguration(0), SMALL_RADIUS);
}

// Returns true only when it has made a new gem. The removal times are set first and stay set even
// if the result is false.
bool BombGem::OnProcessMatch(const std::shared_ptr<Match>& match) {
  if (!match) return false;
  // The pieces of the match near a bomb gem in it wait for its blast before they go.
  const auto gem = std::find_if(match->entities.begin(), match->entities.end(), IsBombGem);
  if (gem != match->entities.end()) {
    const std::int32_t r = (*gem)->bombGem.radius;
    // The same sum as in Execute: at time 10, with 0.2 of propagation and 0.3 of hit duration, the
    // pieces near the gem get 10.5.
    const float removal = Engine::time + GetPropagationDuration(r) + HitDuration();
    const IntVector2 centre = (*gem)->move.target;
    for (const auto& e : match->entities)
      if (e && e->move.target.CrudeDistance(centre) <= r) e->timeToRemove = removal;
  }
  // Two lines of three and four make a gem; a line of five or a third line rules it out here.
  // Create needs the active piece for its cell and colour.
  if (match->lineCount != 2 || match->longestLine >= 5 || !match->activeEntity) return false;
  return Create(match->activeEntity);
}

bool BombGem::Create(const std::shared_ptr<Entity>& activeEntity) {
  auto e = pool->CreateEntity(false);
  // OnInitItem reads the definition, configuration and target cell, so all three must be in place
  // before InitItem is raised. The colour is stored as its number in text: colour 3 becomes "3".
  e->definition = EntityType::Definitions::BombGem;
  e->configuration = std::to_string(static_cast<std::int32_t>(activeEntity->color));
  e->move.target = activeEntity->move.target;
  activeEntity->replaceBy = e;
  events->InitItem(e);
  return true;
}

bool BombGem::OnTrigger(const std::shared_ptr<Entity>& e, TriggerType type, const std::shared_ptr<Match>& match) {
  if (type != TriggerType::Hitpoint || !IsBombGem(e)) return false;
  Engine::Log(kLogLayer,
              std::string(engine::EnumName(type)) + " " + e->ToString() + " " + (match ? match->ToLogString() : ""),
              "");
  Execute(e, match);
  return true;
}

float BombGem::GetPropagationDuration(std::int32_t radius) const {
  // Without a configuration the blast has no spread, while HitDuration falls back to the struct's
  // default, so the hits still run, with a delay of 0.
  if (!configuration || radius < 1) return 0;
  const auto& durations = configuration->core.animations.bombGem->propagationDuration;
  const auto index = static_cast<std::size_t>(radius - 1);
  return index < durations.size() ? durations[index] : 0.f;
}

float BombGem::HitDuration() const {
  return configuration ? configuration->core.animations.bombGem->hitDuration : BombGemAnimationConfig{}.hitDuration;
}

void BombGem::Execute(const std::shared_ptr<Entity>& e, const std::shared_ptr<Match>& match) {
  // A new list for each blast, so the blockers of one do not shield cells from another. The
  // scheduled actions share ownership of it because they outlive this call.
  auto blocking = std::make_shared<std::vector<IntVector2>>();
  const std::int32_t r = e->bombGem.radius;
  const float removal = Engine::time + GetPropagationDuration(r) + HitDuration();
  // The loops below leave out the gem's own cell, so a gem that was not matched gets its hit here.
  if (!e->matched) Hit(e, removal, match);
  // Keeps the index inside the two effects: radius 1 takes entry 0, radius 2 entry 1. With another
  // radius or no board view, the hits still go out, without the effect.
  if (r >= 1 && r <= 2 && boardView && boardView->entitiesContainer)
    if (const auto blueprint = AssetLoader::Load(explosionEffects[static_cast<std::size_t>(r - 1)], false)) {
      const IntVector2 cell = e->move.target;
      Obj::CreateSceneNode(*blueprint, &boardView->entitiesContainer->transform(),
                           engine::Vector3(static_cast<float>(cell.x), static_cast<float>(cell.y), 0.f),
                           engine::Quaternion::identity());
    }
  // Walks one quadrant and mirrors it by sign. In each direction inner offsets are scheduled
  // before outer ones, (1, 1) before (2, 2), which matters for blocking when the delays are equal.
  for (std::int32_t i = 0; i <= r; ++i)
    for (std::int32_t j = 0; j <= r; ++j) {
      if (i == 0 && j == 0) continue;
      for (const IntVector2 offset : {IntVector2(i, j), IntVector2(i, -j), IntVector2(-i, -j), IntVector2(-i, j)})
        HitLater(e, offset, blocking, match);
    }
}

void BombGem::Hit(const std::shared_ptr<Entity>& target, float timeToRemove, const std::shared_ptr<Match>& match) {
  hitEntity->HitPosition(target, 1, match, timeToRemove);
}

// Compares directions by sign alone: a blocker at (1, 0) shields (2, 0), while one at (1, 1)
// shields (2, 2) and also (1, 2) and (2, 1). Distance is not looked at, so nearer cells have to be
// tried first.
bool BombGem::IsBlocked(IntVector2 offset, const std::vector<IntVector2>& blocking) {
  return std::any_of(blocking.begin(), blocking.end(), [offset](IntVector2 b) {
    return Sign(b.x) == Sign(offset.x) && Sign(b.y) == Sign(offset.y);
  });
}

void BombGem::HitLater(const std::shared_ptr<Entity>& e, IntVector2 offset,
                       const std::shared_ptr<std::vector<IntVector2>>& blocking, const std::shared_ptr<Match>& match) {
  const IntVector2 centre = e->move.target;
  const std::int32_t r = e->bombGem.radius;
  const float propagation = GetPropagationDuration(r);
  const float removal = Engine::time + propagation + HitDuration();
  // With radius 2, a cell at distance 1 waits half the propagation time and one at distance 2 all
  // of it. The test on r prevents a division by zero.
  const float delay = r > 0 ? propagation * static_cast<float>(IntVector2().CrudeDistance(offset)) / static_cast<float>(r) : 0.f;
  // Centre and removal time are copied now, so the blast keeps its place and timing if the gem
  // moves. The action holds a plain this, so the feature must outlive what it schedules.
  delayedActionSystem->After(delay, [this, centre, offset, blocking, match, removal] {
    const IntVector2 cell = centre + offset;
    if (!grid->IsValidPosition(cell)) return;
    const auto target = grid->GetItem(cell);
    if (!target) return;
    // Pieces of the triggering match are not hit again, and as this returns before the list is
    // touched, they do not block either.
    if (match && std::find(match->entities.begin(), match->entities.end(), target) != match->entities.end()) return;
    if (!IsBlocked(offset, *blocking)) Hit(target, removal, match);
    // Recorded after the test above; any earlier, the blocker's own offset would match itself and
    // the blocker would be spared.
    if (target->blockSupergemPropagation) blocking->push_back(offset);
  });
}

void BombGem::OnEntityViewCreated(const std::shared_ptr<Entity>& e) {
  if (e && e->view)
    if (auto* view = dynamic_cast<BoardEntityView*>(&*e->view)) view->SetIdleAnimation(kIdleAnimation);
}

void BombGem::OnRegisterAssetProxiesToPreload() { AssetLoader::RegisterEntityViewAssetProxy(EntityType::BombGem); }

void BombGem::AddColoredBrushes(const std::string& type, const std::string& definition,
                                const engine::Ref<SpriteView>& sprites, std::vector<std::shared_ptr<ABrush>>& brushes) {
  if (!sprites) return;
  // A sprite's index is the colour number of its brush, so the list must be in colour order:
  // sprites[2] gives the brush for colour 2.
  for (std::size_t c = 0; c < sprites->sprites.size(); ++c)
    brushes.push_back(GemFeature::CreateBrush(type, definition, static_cast<std::int32_t>(c), sprites->sprites[c]));
}

void BombGem::OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups) {
  if (!levelEditorViewConfig) return;
  std::vector<std::shared_ptr<ABrush>> brushes;
  AddColoredBrushes(EntityType::BombGem, EntityType::Definitions::BombGem, levelEditorViewConfig->bombGemSpriteView,
                    brushes);
  brushGroups.push_back(std::make_shared<BrushGroup>(engine::ShortTypeName<BombGem>() + " BrushGroup",
                                                     levelEditorViewConfig->bombGemBrushGroupSprite, brushes));
}

void BombGem::OnLevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& possibleObjectives) {
  auto objective = std::make_shared<Objective>();
  objective->type = EntityType::BombGem;
  objective->color = static_cast<EntityColor>(0);
  possibleObjectives.push_back(std::move(objective));
}
