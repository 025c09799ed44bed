/*
 * Runs a black hole as a coroutine: it collects the gems of the tapped gem's colour, swaps their
 * views for pooled copies, removes the gems, waits for the copies to land and then scores once.
 * OneHole holds that whole sequence, and both Execute methods go through it; the supernova adds
 * its own effect beside the hole and a burst after it. Each activation's gems and copies live in a
 * shared Hole, which its flights hold too, while the pools are shared by all activations. The
 * pools are built at the first hole that finds the board view and the blueprints; without them the
 * gems still leave and score, only unseen.
 */
#include "round/specials/black_holes/black_hole_dissolve_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/runtime/log.h"
#include "engine/tween/tweens.h"
#include "puzzle_engine/blueprints/blueprint_collection.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/kernel/board_types.h"
#include "round/countdown/round_flow.h"
#include "round/specials/boosts/boost_constants.h"
#include "round/support/board_accessor.h"

namespace {
[[maybe_unused]] const bool registered =
    (BoardTypes::RegisterInjected<BlackHoleBoostDissolveController>(), BoardTypes::Register<SuperNovaBlackHoleBoostDissolveController>(), true);

// A missing collection counts as a missing blueprint, so callers fall back to playing without the
// effect.
bool HasBlueprint(const char* key) {
  const auto collection = BlueprintCollection::Instance();
  return collection && collection->HasKey(key);
}

// Reads the view without a check: the caller must have made sure the entity has one.
engine::Vector3 WorldOfView(const Entity& entity) { return entity.view->transform().position(); }
}  // namespace

void BlackHoleBoostDissolveController::OnCreated() {}

// All or nothing: if one of the three blueprints is absent, none of the hole's effects is shown.
bool BlackHoleBoostDissolveController::HasViews() const {
  return boardView && HasBlueprint(EntityViewBlueprint) && HasBlueprint(HoleViewBlueprint) &&
         HasBlueprint(FlashViewBlueprint);
}

// _holePool stands for all three pools, as they are created together. When the views are missing
// nothing is stored, so the next hole tries again. The blueprint proxies are set before the pools,
// which lets the other methods dereference a proxy once they have seen its pool.
void BlackHoleBoostDissolveController::EnsurePools() {
  if (_holePool || !HasViews()) return;
  TriggerEffectEntityViewBlueprint = BlueprintLoader::LoadLater<BlackHoleBoostTriggerEffectGemView>(EntityViewBlueprint);
  TriggerEffectHoleViewBlueprint = BlueprintLoader::LoadLater(HoleViewBlueprint);
  TriggerEffectFlashViewBlueprint = BlueprintLoader::LoadLater<LineObjectConnector>(FlashViewBlueprint);
  const auto parent = boardView->gameObjectRef();
  _holePool = std::make_unique<DynamicAssetPool>(parent, 1);
  _flashPool = std::make_unique<DynamicAssetPool>(parent, 8);
  _gemEffectPool = std::make_unique<DynamicAssetPool>(parent, 8);
}

engine::Coroutine BlackHoleBoostDissolveController::Execute(std::shared_ptr<Entity> item,
                                                             std::shared_ptr<GemGroup> /*group*/,
                                                             std::shared_ptr<IScoreCalculator> calculator) {
  co_yield OneHole(std::move(item), std::move(calculator)).Share();
}

engine::Coroutine BlackHoleBoostDissolveController::OneHole(std::shared_ptr<Entity> item,
                                                             std::shared_ptr<IScoreCalculator> calculator) {
  // Leaves before the freeze, the overlay and the running count, so there is nothing to undo on
  // this path.
  if (!item || !item->view) co_return;
  EnsurePools();
  ++_running;
  events->FreezeGame(true);
  auto hole = std::make_shared<Hole>();
  // A later hole replaces only this pointer. The earlier one keeps its lists through the shared
  // pointers in its own coroutine and flights.
  _current = hole;
  BoardAccessor::CollectAllGemsOfSameColor(*grid, item->color, hole->AffectedGemsList);
  events->EnableFadedOutBackgroundOverlay(true);

  engine::Ref<engine::GameObject> holeView;
  if (_holePool) holeView = _holePool->CreateAssetFromPool(*TriggerEffectHoleViewBlueprint);
  if (holeView) {
    holeView->transform().SetPosition(WorldOfView(*item));
    holeView->transform().localScale = {0.01f, 0.01f, 0.01f};
    // With the factor the steps take about 0.067 s to grow, 0.133 s to hold and 0.2 s to shrink,
    // 0.4 s together. The sequence is not awaited; the hole's end depends on the flying copies.
    auto sequence = engine::tweens::Sequence();
    sequence.Append(engine::tweens::Scale(holeView->transform(), 8.f, 0.1f * DurationFactor))
        .AppendInterval(0.2f * DurationFactor)
        .Append(engine::tweens::Scale(holeView->transform(), 0.01f, 0.3f * DurationFactor));
  }
  item->view->Hide();
  GemGroupController::RemoveSubObjectsFromEntity(*item);
  // The tapped gem's copy stays in place as the target of the flights and the origin of the lines.
  // It is kept out of AnimatedGemEffectsViews, so the wait ignores it and it is released
  // separately below.
  const auto centre = CreateBlackHoleGemEffectItem(item);
  if (centre) centre->HasFinished = true;
  CreateAndRunAllEffectGems(*hole, item, centre);
  for (const auto& view : hole->AnimatedGemEffectsViews)
    _routines.Start(
        AnimateGemEffectAndLightningForGem(hole, view, centre ? centre->gameObjectRef() : engine::Ref<engine::GameObject>()));
  // Has to follow the making of the copies, which take their position and sprite from the gems and
  // their views.
  gemGroupController->RemoveGemsFromBoard(hole->AffectedGemsList, GemDestroyEffectType::BombExplosion);

  // The copies normally land in 0.2 s; one that never reports ends the wait at the limit.
  float waited = 0;
  // Time is added after each yield, so with no copies at all the loop ends without losing a frame.
  while (!AllGemAnimationsAreFinished(*hole) && waited < AnimationTimeLimit) {
    co_yield nullptr;
    waited += engine::Time::deltaTime();
  }
  if (!AllGemAnimationsAreFinished(*hole)) engine::Log::Warning("BlackHole: the flying gems did not land in time");
  // Scored in one call with the full count, including gems that had no view and so no copy: 12
  // collected gems give one update for 12.
  if (calculator) scoreSystem->UpdateScore(static_cast<int>(hole->AffectedGemsList.size()), *calculator);

  if (holeView && _holePool) _holePool->Release(*holeView);
  if (centre && _gemEffectPool) _gemEffectPool->Release(*centre);
  for (const auto& view : hole->AnimatedGemEffectsViews)
    if (view && _gemEffectPool) _gemEffectPool->Release(*view);
  // Emptying the list tells a flight that is still running that its copy has been handed back: its
  // erase then finds nothing and it skips the release.
  hole->AnimatedGemEffectsViews.clear();
  events->EnableFadedOutBackgroundOverlay(false);
  events->FreezeGame(false);
  --_running;
}

// Only makes the copies; OneHole starts their flights. The tapped gem is recognised by its cell
// and skipped, since it already has the centre copy. A gem without a view gets no copy but stays
// in the list, so it is still removed and scored.
void BlackHoleBoostDissolveController::CreateAndRunAllEffectGems(
    Hole& hole, const std::shared_ptr<Entity>& item, const engine::Ref<BlackHoleBoostTriggerEffectGemView>& /*centre*/) {
  for (const auto& gem : hole.AffectedGemsList) {
    if (gem->gridPosition() == item->gridPosition() || !gem->view) continue;
    gem->view->Hide();
    GemGroupController::RemoveSubObjectsFromEntity(*gem);
    if (auto view = CreateBlackHoleGemEffectItem(gem)) hole.AnimatedGemEffectsViews.push_back(view);
  }
}

// Gives an empty reference when there is no pool, no view to copy or no asset from the pool;
// callers treat that as a gem without an effect.
engine::Ref<BlackHoleBoostTriggerEffectGemView> BlackHoleBoostDissolveController::CreateBlackHoleGemEffectItem(
    const std::shared_ptr<Entity>& gem) {
  if (!_gemEffectPool || !gem || !gem->view) return {};
  auto view = _gemEffectPool->CreateAssetFromPool(*TriggerEffectEntityViewBlueprint);
  if (!view) return {};
  view->transform().SetPosition(WorldOfView(*gem));
  // A reused copy comes back shrunk, turned and marked as finished by its last flight. Scale,
  // rotation and flag are reset here, or the hole could take it for landed before it has flown.
  view->transform().localScale = {1.f, 1.f, 1.f};
  view->transform().localRotation = engine::Quaternion::Euler(0.f, 0.f, 0.f);
  view->HasFinished = false;
  view->SetSprite(*gem);
  return view;
}

// One copy's flight, from drawing its line to handing both back. Without a centre there is no
// line, and the copy's own position serves as the target.
engine::Coroutine BlackHoleBoostDissolveController::AnimateGemEffectAndLightningForGem(
    std::shared_ptr<Hole> hole, engine::Ref<BlackHoleBoostTriggerEffectGemView> view,
    engine::Ref<engine::GameObject> centre) {
  if (!view) co_return;
  const auto flash = centre ? AddLightningEffect(centre, view->gameObjectRef()) : engine::Ref<LineObjectConnector>();
  const engine::Vector3 target = centre ? centre->transform().position() : view->transform().position();
  // On the view itself: its flight ends with it.
  co_yield view->StartCoroutine(view->StartAnimation(view->transform().position(), target, 0.3f * DurationFactor));
  if (flash && _flashPool) _flashPool->Release(*flash);
  // A view the hole has already handed back may be another hole's by now: not released twice.
  if (std::erase(hole->AnimatedGemEffectsViews, view) > 0 && view && _gemEffectPool) _gemEffectPool->Release(*view);
}

// The line runs from the centre copy to the flying one. The result is empty without a pool or an
// asset, and the flight then goes on without a line.
engine::Ref<LineObjectConnector> BlackHoleBoostDissolveController::AddLightningEffect(
    const engine::Ref<engine::GameObject>& origin, const engine::Ref<engine::GameObject>& target) {
  if (!_flashPool) return {};
  auto flash = _flashPool->CreateAssetFromPool(*TriggerEffectFlashViewBlueprint);
  if (!flash) return {};
  flash->SetOrigin(origin);
  flash->SetTargetObject(target);
  return flash;
}

// An empty list counts as finished, and so does a view that no longer exists, so a lost copy
// cannot hold up the hole. Flights also take their own view out of the list when they end.
bool BlackHoleBoostDissolveController::AllGemAnimationsAreFinished(const Hole& hole) {
  for (const auto& view : hole.AnimatedGemEffectsViews)
    if (view && !view->HasFinished) return false;
  return true;
}

// ---- the supernova ---------------------------------------------------------------------

const IntVector2 SuperNovaBlackHoleBoostDissolveController::superNovaOffset[25] = {
    {0, -3},  {-1, -2}, {0, -2}, {1, -2}, {-2, -1}, {-1, -1}, {0, -1}, {1, -1}, {2, -1},
    {-3, 0},  {-2, 0},  {-1, 0}, {0, 0},  {1, 0},   {2, 0},   {3, 0},  {-2, 1}, {-1, 1},
    {0, 1},   {1, 1},   {2, 1},  {-1, 2}, {0, 2},   {1, 2},   {0, 3}};

void SuperNovaBlackHoleBoostDissolveController::OnCreated() { BlackHoleBoostDissolveController::OnCreated(); }

// The view is checked again after the wait because it may have been destroyed while playing.
engine::Coroutine SuperNovaBlackHoleBoostDissolveController::PlayView(
    engine::Ref<SuperNovaBlackHoleBoostTriggerEffectView> view) {
  co_yield view->StartCoroutine(view->Play());
  if (view && _superNovaPool) _superNovaPool->Release(*view);
}

engine::Coroutine SuperNovaBlackHoleBoostDissolveController::Execute(std::shared_ptr<Entity> item,
                                                                      std::shared_ptr<GemGroup> /*group*/,
                                                                      std::shared_ptr<IScoreCalculator> calculator) {
  if (!item || !item->view) co_return;
  if (boardView && HasBlueprint(SuperNovaBlueprint)) {
    // Created at the first supernova and kept apart from the hole's pools, so this effect can play
    // even when the hole's blueprints are missing.
    if (!_superNovaPool) {
      _superNovaBlueprint = BlueprintLoader::LoadLater<SuperNovaBlackHoleBoostTriggerEffectView>(SuperNovaBlueprint);
      _superNovaPool = std::make_unique<DynamicAssetPool>(boardView->gameObjectRef(), 1);
    }
    if (auto view = _superNovaPool->CreateAssetFromPool(*_superNovaBlueprint)) {
      view->transform().SetPosition(WorldOfView(*item));
      // Started without waiting, so the icon and explosion run alongside the hole.
      _routines.Start(PlayView(view));
    }
  }
  // The item is copied, not moved, as the burst below still needs it for its centre. Waiting here
  // means the burst collects what lies on the board once the hole has finished.
  co_yield OneHole(item, calculator).Share();

  // The round's pause frames the burst only while the round plays unpaused; otherwise the
  // burst goes off and scores without switching the pause.
  auto* flow = dynamic_cast<RoundFlow*>(quillowmereFlow);
  // Remembered so that only a pause set here is lifted at the end; one that was already on stays
  // on. There is no yield between the two switches, so the pause never spans a frame.
  const bool pauseStep = flow && flow->Playing() && !flow->Paused();
  if (pauseStep) flow->SetPauseMode(true);
  // The set is a member reused by each supernova. It is cleared, filled and copied without a yield
  // in between, so overlapping supernovas cannot mix their gems.
  _burst.Clear();
  // The offsets form a diamond with rows of 1, 3, 5, 7, 5, 3 and 1 cells, 25 in all.
  BoardAccessor::GetNeighbourGemsOfGem(*grid, item, std::span<const IntVector2>(superNovaOffset), &_burst);
  // The tapped cell itself: the item has left, whatever lies there now is in the burst.
  std::vector<std::shared_ptr<Entity>> burst(_burst.begin(), _burst.end());
  gemGroupController->RemoveGemsFromBoard(burst, GemDestroyEffectType::SuperNovaExplosion);
  // A second update on top of the hole's own: 12 gems in the hole and 18 in the burst are scored
  // as 12 and then 18. The flat bonus follows even without a calculator.
  if (calculator) scoreSystem->UpdateScore(static_cast<int>(burst.size()), *calculator);
  scoreSystem->UpdateScore(QmConfiguration::InGame::SuperNovaBlackHoleScoreBonus);
  if (pauseStep) flow->SetPauseMode(false);
}
