/*
 * Turns random gems to a grower's colour once hits have used up its hit points. OnHit starts a
 * growth or queues it, GrowGemsForEntity refills the grower, picks the gems and schedules a
 * recolouring for each arrival, and FinishGrowth starts the next queued growth or resumes gameplay
 * and passes items of the colour to the arriving system. isGrowing and sequencedGemGrowing let one
 * growth run at a time under a single pause. The entity's configuration text stays the source of
 * colour and hit points for the set-up, the refill and the editor's output.
 */
#include "puzzle_engine/features/goals/gem_grower.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "engine/core/quaternion.h"
#include "engine/platform/random.h"
#include "engine/runtime/format.h"
#include "engine/runtime/log.h"
#include "engine/tween/tweens.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/features/goals/entity_gem_grower_extensions.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"
#include "puzzle_engine/level_loading/init_level.h"
#include "puzzle_engine/presentation/hitpoints_view.h"
#include "puzzle_engine/presentation/sprite_views.h"
#include "puzzle_engine/util/obj.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<GemGrower>(), true);

// Bounds the colour numbers that may index gemGrowerFX: 0 to 6.
constexpr std::size_t kEffectColours = 7;

// A view that is not a BoardEntityView is left unchanged.
void RefreshSprite(EntityView& view) {
  if (auto* board = dynamic_cast<BoardEntityView*>(&view)) board->UpdateSprite();
}
}  // namespace

void GemGrower::OnCreated() {
  Feature::OnCreated();
  targets = Construct<EntityList>();
}

std::optional<std::int32_t> GemGrower::ParsePart(const std::shared_ptr<Entity>& e, std::int32_t index, bool log) {
  const auto parts = InitLevel::SplitConfiguration(e);
  const std::string part =
      parts && index < static_cast<std::int32_t>(parts->size()) ? (*parts)[static_cast<std::size_t>(index)] : "";
  std::int32_t value = 0;
  const auto parsed = std::from_chars(part.data(), part.data() + part.size(), value);
  // The whole part has to be one number that fits 32 bits: "12" gives 12, while "3x", an empty
  // part or a missing one gives no value.
  if (part.empty() || parsed.ec != std::errc() || parsed.ptr != part.data() + part.size()) {
    if (log) engine::Log::Error(kParseError + part);
    return std::nullopt;
  }
  return value;
}

// An unreadable colour counts as 0, whereas unreadable hit points stay empty so that callers can
// keep what they have.
std::int32_t GemGrower::ParseColor(const std::shared_ptr<Entity>& e, bool log) { return ParsePart(e, COLOR, log).value_or(0); }

std::optional<std::int32_t> GemGrower::ParseHitPoints(const std::shared_ptr<Entity>& e, bool log) { return ParsePart(e, HIT_POINTS, log); }

void GemGrower::OnInitItem(const std::shared_ptr<Entity>& e) {
  if (!e || e->definition != EntityType::Definitions::GemGrower) return;
  const std::int32_t color = ParseColor(e, true);
  if (const auto hitpoints = ParseHitPoints(e, true)) e->hitpoints = *hitpoints;
  e->gemGrower.color = static_cast<EntityColor>(color);
  e->type = FormatEntityType(color);
  e->blocking = true;
  e->hittableByNeighbors = true;
  // The grower has to outlive its last hit point, because reaching zero triggers the growth and
  // GrowGemsForEntity then refills it.
  e->destroyOnZeroHitpoints = false;
}

void GemGrower::OnHit(const std::shared_ptr<Entity>& e, const std::shared_ptr<Match>& /*match*/) {
  if (!EntityGemGrowerExtensions::IsGemGrower(e)) return;
  // A hit that takes a hit point releases the piece's view, gone by the end of the next
  // frame; a grower stays on the board, so then it gets a new one showing its hit points.
  if (viewFactory) {
    ViewFactory* factory = viewFactory;
    e->After(0.f, [factory](const std::shared_ptr<Entity>& grower) {
      grower->After(0.f, [factory](const std::shared_ptr<Entity>& g) {
        if (!g->view) factory->Create(g);
      });
    });
  }
  if (e->hitpoints != 0) return;
  if (isGrowing) {
    // Its hit points stay at 0 while it waits; the refill comes when its own growth starts.
    sequencedGemGrowing.push_back(e);
    return;
  }
  // Paused once for the whole chain: queued growths start from FinishGrowth without pausing again,
  // and the last one resumes the gameplay.
  if (events) events->PauseGameplay(this, true);
  GrowGemsForEntity(e);
}

// Delayed actions hold shared pointers, so an entity that has left the board still exists as an
// object; being in the pool is what counts. Without a pool, a non-null entity passes as live.
bool GemGrower::IsLive(const std::shared_ptr<Entity>& e) const {
  if (!e) return false;
  if (!pool) return true;
  return std::find(pool->entities.begin(), pool->entities.end(), e) != pool->entities.end();
}

void GemGrower::GrowGemsForEntity(const std::shared_ptr<Entity>& grower) {
  isGrowing = true;
  if (const auto hitpoints = ParseHitPoints(grower)) grower->hitpoints = *hitpoints;
  const EntityColor color = grower->gemGrower.color;
  std::vector<std::shared_ptr<Entity>> picked;
  if (targets)
    picked = targets->SetRandom(
        [color](const std::shared_ptr<Entity>& e) {
          // Gems that already have the grower's colour are left out, since recolouring them would
          // change nothing.
          return e && e->type == EntityType::Gem && e->color != color && e->canInteract();
        },
        SPAWN_AMOUNT);
  if (picked.empty()) {
    engine::Log::Warning(engine::Format(kNoTargets, sequencedGemGrowing.size()));
    // The end is scheduled even with nothing to recolour, so that isGrowing and the pause are
    // lifted. Calling FinishGrowth directly would nest one call in another for each queued grower
    // without targets.
    if (delayedActionSystem) delayedActionSystem->After(0.f, [this, grower] { FinishGrowth(grower); });
    return;
  }
  // The flights one after another; each gem turns when its effect arrives.
  std::vector<float> arrivals;
  float delay = 0;
  for (std::size_t i = 0; i < picked.size(); ++i) {
    // Flight times add up: flights of 0.3 and 0.5 arrive at 0.3 and 0.8, and the growth ends at
    // 0.8 too.
    delay += engine::Random::Shared().Range(kMinFlight, kMaxFlight);
    arrivals.push_back(delay);
  }
  // Due actions run newest first: the end of the growth is scheduled before the
  // recolourings so that the last one still runs ahead of it.
  if (delayedActionSystem) delayedActionSystem->After(delay, [this, grower] { FinishGrowth(grower); });
  const auto colorIndex = static_cast<std::size_t>(static_cast<std::int32_t>(color));
  // The range is tested before the array is indexed. A colour out of range, or one with no effect
  // loaded, still recolours its gems, just without a flying effect.
  const bool hasEffect = static_cast<std::int32_t>(color) >= 0 && colorIndex < kEffectColours && gemGrowerFX[colorIndex];
  float start = 0;
  for (std::size_t i = 0; i < picked.size(); ++i) {
    const auto target = picked[i];
    target->interactable = false;  // nothing else uses it while it waits
    // Each flight begins when the one before it lands: with arrivals 0.3 and 0.8 the second waits
    // 0.3 and flies 0.5.
    const float duration = arrivals[i] - start;
    if (hasEffect && boardView) {
      if (const auto blueprint = AssetLoader::Load(gemGrowerFX[colorIndex], false)) {
        const IntVector2 from = grower->gridPosition(), to = target->gridPosition();
        auto effect = Obj::CreateSceneNode(*blueprint, &boardView->transform(),
                                           engine::Vector3(static_cast<float>(from.x), static_cast<float>(from.y), 0.f),
                                           engine::Quaternion::identity());
        if (effect) {
          auto sequence = engine::tweens::Sequence();
          // The effect node is created at once at the grower's cell, so it has to wait there until
          // its turn.
          sequence.AppendInterval(start);
          auto flight = engine::tweens::LocalMove(
              effect->transform(), engine::Vector3(static_cast<float>(to.x), static_cast<float>(to.y), 0.f), duration);
          flight.SetEase(engine::Ease::InOutSine);
          sequence.Append(*flight.Get());
          // The callback keeps its own reference and tests it, as the node may be gone before the
          // flight ends.
          engine::Ref<engine::GameObject> node = effect;
          sequence.AppendCallback([node] {
            if (node) engine::Object::Destroy(&*node);
          });
        }
      }
    }
    start = arrivals[i];
    if (delayedActionSystem)
      delayedActionSystem->After(arrivals[i], [this, grower, target] { ReplaceEntityColor(grower, target); });
  }
}

void GemGrower::FinishGrowth(const std::shared_ptr<Entity>& grower) {
  // The grower may have lost its view to the hit; a new one is made while it is still in the pool,
  // then redrawn with the refilled hit points.
  if (!grower->view && viewFactory && IsLive(grower)) viewFactory->Create(grower);
  if (grower->view) RefreshSprite(*grower->view);
  // Cleared before the queue is looked at; GrowGemsForEntity sets it again if another grower is
  // waiting.
  isGrowing = false;
  if (!sequencedGemGrowing.empty()) {
    const auto next = sequencedGemGrowing.front();
    sequencedGemGrowing.pop_front();
    GrowGemsForEntity(next);  // the gameplay stays paused
    return;
  }
  if (events) events->PauseGameplay(this, false);
  DetectMatches(grower->gemGrower.color);
}

void GemGrower::ReplaceEntityColor(const std::shared_ptr<Entity>& grower, const std::shared_ptr<Entity>& target) {
  // The gem may have left the board between being picked and the effect's arrival.
  if (!IsLive(target)) {
    engine::Log::Warning(kTargetDestroyed);
    return;
  }
  // The data changes before the view is checked, so a gem without a view still gets its colour and
  // can be used again.
  target->color = grower->gemGrower.color;
  target->spriteIndex = static_cast<std::int32_t>(grower->gemGrower.color);
  target->interactable = true;
  if (!target->view) {
    engine::Log::Warning(kTargetViewDestroyed);
    return;
  }
  target->view->UpdateView();
  RefreshSprite(*target->view);
}

// Goes through the whole item layer, so items that had this colour before the growth are handed
// over along with the recoloured ones.
void GemGrower::DetectMatches(EntityColor color) {
  if (!arrivingSystem || !pool) return;
  for (const auto& e : *pool)
    if (e && e->layer == Layer::Item && e->color == color) arrivingSystem->Add(e);
}

void GemGrower::OnRegisterAssetProxiesToPreload() {
  if (!pool) return;
  // The set drops repeats: three growers of colour 2 load one effect. The colours come from
  // OnInitItem, so the entities must have been set up before this runs.
  std::set<std::int32_t> colours;
  for (const auto& e : *pool)
    if (e && e->layer == Layer::Item && EntityGemGrowerExtensions::IsGemGrower(e))
      colours.insert(static_cast<std::int32_t>(e->gemGrower.color));
  for (const std::int32_t c : colours)
    if (c >= 0 && static_cast<std::size_t>(c) < kEffectColours)  // any other colour grows without an effect
      gemGrowerFX[static_cast<std::size_t>(c)] =
          AssetLoader::LoadLater<engine::GameObject>(kEffectPrefix + std::to_string(c), ".blueprint", true);
}

void GemGrower::OnLevelEditorInitItem(const std::shared_ptr<Entity>& e) {
  // This 0 does not reach the saved level, because OnLevelEditorSerializeEntity works out the hit
  // points anew.
  if (e && e->definition == EntityType::Definitions::GemGrower) e->hitpoints = 0;
}

void GemGrower::OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups) {
  std::vector<std::shared_ptr<ABrush>> brushes;
  for (const EntityColor color : EntityColorExtensions::GetActualColors()) {
    const auto c = static_cast<std::int32_t>(color);
    if (auto brush = SimpleBrush::CreateSimpleItem(FormatEntityType(c), FormatConfiguration(c, 0)))
      brushes.push_back(std::move(brush));
  }
  // Read before the call below, which moves the brushes away.
  auto sprite = brushes.empty() ? nullptr : brushes.front()->sprite;
  brushGroups.push_back(std::make_shared<BrushGroup>("Gem grower brushes", std::move(sprite), std::move(brushes)));
}

// Returns false and leaves the text untouched for anything but a grower. For a grower the hit
// points follow from the blueprint's pictures: 4 sprites give 3.
bool GemGrower::OnLevelEditorSerializeEntity(const std::shared_ptr<Entity>& e, std::string& serialized) {
  if (!EntityGemGrowerExtensions::IsGemGrower(e)) return false;
  const std::int32_t color = ParseColor(e);
  AssetHandle<EntityView> blueprint;
  std::int32_t hitpoints = -1;
  // The size is cast before 1 is taken off, so an empty sprite list gives -1 and leads to the
  // fallback below instead of wrapping round.
  if (AssetLoader::TryLoad<EntityView>("Entities/" + FormatEntityType(color), ".blueprint", blueprint))
    if (auto view = blueprint->template GetComponentInChildren<HitpointsView>(true))
      hitpoints = static_cast<std::int32_t>(view->sprites.size()) - 1;
  if (hitpoints < 0) {
    // No blueprint to count from: the level keeps the hit points it was read with.
    engine::Log::Error("Could not load Entities/" + FormatEntityType(color));
    hitpoints = ParseHitPoints(e).value_or(0);
  }
  serialized = FormatConfiguration(color, hitpoints);
  return true;
}

void GemGrower::Dispose() {
  if (targets) targets->Dispose();
  // Growers still waiting are dropped without growing, and the queue's hold on them ends.
  sequencedGemGrowing.clear();
}
