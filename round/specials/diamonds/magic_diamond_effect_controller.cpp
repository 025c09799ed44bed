/*
 * Clears columns around a magic diamond and then the bottom row outwards from its column.
 * ExecuteAsync starts the side columns without waiting for them, awaits the diamond's own column,
 * then shakes the board, shows the explosion and awaits the row sweep. Both kinds of sweep collect
 * what they hit in one shared Activation, and its size is scored and reported after the game is
 * unfrozen. HitGem is the common step that chooses between a gem's boost and a plain hit.
 */
#include "round/specials/diamonds/magic_diamond_effect_controller.h"

#include "engine/core/quaternion.h"
#include "engine/core/yield_instruction.h"
#include "engine/render/camera.h"
#include "engine/runtime/exceptions.h"
#include "engine/tween/tweens.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/kernel/board_types.h"
#include "puzzle_engine/util/coroutine_extensions.h"
#include "round/effects/effect_views.h"
#include "round/specials/diamonds/diamond_constants.h"
#include "round/specials/diamonds/diamond_effect_support.h"
#include "round/specials/lucky/special_waits.h"
#include "round/support/board_accessor.h"

namespace {
[[maybe_unused]] const bool registered =
    (BoardTypes::RegisterInjected<MagicDiamondEffectController>(), true);

// A meteor node: down the column, then along the bottom row to the side, turning at the
// corner; it destroys itself at the end.
void LaunchMeteor(engine::GameObject& node, engine::Vector3 end, float side, float width, Events* events) {
  auto& t = node.transform();
  engine::Ref<engine::GameObject> self(&node);
  auto sequence = engine::tweens::Sequence();
  sequence.Append(engine::tweens::LocalMove(t, end, MagicDiamondEffectController::MeteorFallDuration));
  // Twice the board's width carries the node past the edge from any column: from x = 3 on a board
  // 7 wide, going right, it ends at 3 + 14 = 17.
  sequence.Append(engine::tweens::LocalMove(t, {end.x + side * 2.f * width, end.y, end.z},
                                            MagicDiamondEffectController::MeteorSweepDuration));
  // Insert places the turn at an absolute time, so it plays together with the start of the sweep
  // instead of after it.
  sequence.Insert(MagicDiamondEffectController::MeteorFallDuration,
                  engine::tweens::LocalRotate(t, {0.f, 0.f, side < 0 ? -90.f : 90.f},
                                              MagicDiamondEffectController::MeteorTurnDuration));
  if (events)
    sequence.InsertCallback(MagicDiamondEffectController::MeteorFallDuration,
                            [events] { events->EnableFadedOutBackgroundOverlay(false); });
  // The reference is tested first because the node may already have been destroyed by something
  // else.
  sequence.OnComplete([self] {
    if (self) engine::Object::Destroy(self.Get());
  });
}
}  // namespace

// Viewport height 1 is the top of the screen, so 1.5 lies half a screen above it. The point is
// turned into the board's local space because the meteor's path is given in cells. Without a
// camera or board view the start is one above the row count, for example 10 for 9 rows.
float MagicDiamondEffectController::MeteorTop() const {
  const auto camera = engine::Camera::main();
  if (!camera || !boardView) return static_cast<float>(grid ? grid->size.y + 1 : 1);
  const engine::Vector3 world = camera->ViewportToWorldPoint({1.f, 1.5f, 0.f});
  return boardView->transform().InverseTransformPoint(world).y;
}

engine::Coroutine MagicDiamondEffectController::ExecuteAsync(DiamondTypes /*diamondType*/,
                                                             std::shared_ptr<Entity> diamond,
                                                             std::shared_ptr<IScoreCalculator> calculator,
                                                             Proxy meteorVertical, Proxy explosion) {
  // Kept in the coroutine's frame so that it can be tested after each wait, even once the
  // controller is gone.
  const auto alive = _alive;
  auto activation = std::make_shared<Activation>();
  activation->calculator = std::move(calculator);
  activation->meteorVertical = std::move(meteorVertical);
  activation->explosion = std::move(explosion);
  _latest = activation;
  events->FreezeGame(true);

  const IntVector2 cell = diamond->gridPosition();
  const engine::Vector3 start{static_cast<float>(cell.x), MeteorTop(), 0.f};
  const engine::Vector3 end{static_cast<float>(cell.x), 0.f, 0.f};
  const auto items = BoardAccessor::GetItemsAtColumn(grid, cell.x, false);
  // The radius counts the diamond's own column, so 3 adds up to two columns on each side and 1
  // adds none. At x = 0 only the right-hand columns pass the bounds checks.
  for (int i = 1; i < diamond->magicDiamond.ImpactRadius; ++i) {
    if (cell.x - i >= 0)
      CoroutineExtensions::StartCoroutine(StartVerticalMeteor(diamond, BoardAccessor::GetItemsAtColumn(grid, cell.x - i, false),
                                                              start, end, QmConfiguration::InGame::MagicFireDiamondStepDuration, false, activation));
    if (cell.x + i < grid->size.x)
      CoroutineExtensions::StartCoroutine(StartVerticalMeteor(diamond, BoardAccessor::GetItemsAtColumn(grid, cell.x + i, false),
                                                              start, end, QmConfiguration::InGame::MagicFireDiamondStepDuration, false, activation));
  }
  {
    // Only the diamond's own column is awaited and shows the fire; its end is the moment of impact
    // that the shake and explosion follow.
    const engine::RoutinePtr step = StartVerticalMeteor(diamond, items, start, end, QmConfiguration::InGame::MagicFireDiamondStepDuration, true, activation).Share();  // named: no temporary lives across the suspension
    co_yield step;
  }
  if (!*alive) co_return;
  events->ShakeBoard(ShakeDuration);
  auto explosionNode = StartExplosionAtMeteorEnd(end, *activation);
  {
    const engine::RoutinePtr step = StartHorizontalMeteors(diamond, start, QmConfiguration::InGame::MagicFireDiamondStepDuration, activation).Share();  // named: no temporary lives across the suspension
    co_yield step;
  }
  if (!*alive) co_return;
  events->FreezeGame(false);
  if (explosionNode) engine::Object::Destroy(explosionNode.Get());
  // Read after the row sweep, so the count holds both the column items and the bottom-row items.
  const int count = static_cast<int>(activation->dissolvedEntities.size());
  if (activation->calculator) scoreSystem->UpdateScore(count, *activation->calculator);
  events->DiamondDissolvedGems(DiamondTypes::MagicDiamond, count);
}

engine::Coroutine MagicDiamondEffectController::StartVerticalMeteor(std::shared_ptr<Entity> diamond,
                                                                    std::vector<std::shared_ptr<Entity>> items,
                                                                    engine::Vector3 startPos, engine::Vector3 endPos,
                                                                    float /*durationPerStep*/, bool displayFire,
                                                                    std::shared_ptr<Activation> activation) {
  const auto alive = _alive;
  auto sounds = engine::tweens::Sequence();
  // Each column started runs its own copy of these sounds, at about 0.1 s and 0.2 s, whether or
  // not it shows fire.
  sounds.AppendInterval(0.1f)
      .AppendCallback([] { DiamondEffects::Play(AudioManager::AvailableSounds::SpecialEventActivated); })
      .AppendInterval(0.1f)
      .AppendCallback([] { DiamondEffects::Play(AudioManager::AvailableSounds::FireballSpawn); });
  if (displayFire) {
    events->EnableFadedOutBackgroundOverlay(true);
    const auto* blueprint = activation->meteorVertical ? activation->meteorVertical->Get().Get() : nullptr;
    if (blueprint && boardView) {
      const float width = static_cast<float>(grid->size.x);
      // Both nodes fall along the same path and part only at the bottom, one to each side.
      for (float side : {-1.f, 1.f}) {
        auto node = BlueprintLoader::CreateSceneNode(*blueprint, &boardView->gameObject(), startPos,
                                                     engine::Quaternion::identity());
        if (node) LaunchMeteor(*node, endPos, side, width, events);
      }
    } else {
      // No meteor to carry it: the overlay still goes off when the meteor would turn.
      Events* raise = events;
      engine::tweens::DelayedCall(MeteorFallDuration, [raise] { raise->EnableFadedOutBackgroundOverlay(false); });
    }
  }
  // A column holding one item waits nowhere (its only item is the last).
  const float delay = items.size() > 1 ? MeteorFallDuration / static_cast<float>(items.size() - 1) : 0.f;
  // The delay spreads the hits over the fall: five items have four gaps of a quarter of
  // MeteorFallDuration each, so the last is hit about when the meteor lands.
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto& item = items[i];
    // Other diamonds survive the column, and passing one over also skips its wait.
    if (SpawnDiamondsSystem::IsDiamondEntity(item) && item != diamond) continue;
    // An item already going (swept by this or another effect) is not counted twice.
    if (item == diamond || !item->willBeDestroyed()) {
      // The result is ignored, so a blocking boost does not stop a column, unlike the row sweep.
      // An item whose boost fired is still counted.
      HitGem(item);
      activation->dissolvedEntities.push_back(item);
    }
    if (i + 1 < items.size()) {
      co_yield std::make_shared<engine::WaitForSeconds>(delay);
      if (!*alive) co_return;
    }
  }
}

engine::Coroutine MagicDiamondEffectController::StartHorizontalMeteors(std::shared_ptr<Entity> diamond,
                                                                       engine::Vector3 /*startPos*/, float duration,
                                                                       std::shared_ptr<Activation> activation) {
  const auto alive = _alive;
  const int x = diamond->gridPosition().x;
  const int width = grid->size.x;
  // Starts at 1 because the column sweep has already dealt with the diamond's own column. On a
  // board 7 wide with x = 2, the steps reach 1 and 3, 0 and 4, then 5, then 6, and the fifth finds
  // both sides outside and ends.
  for (int s = 1;; ++s) {
    // The left cell goes first, so a blocking boost there ends the sweep before the right cell of
    // the same step is touched.
    if (x - s >= 0 && DissolveItem({x - s, 0}, *activation)) co_return;
    if (x + s < width && DissolveItem({x + s, 0}, *activation)) co_return;
    if (x - s < 0 && x + s >= width) co_return;
    co_yield std::make_shared<engine::WaitForSeconds>(duration);
    if (!*alive) co_return;
  }
}

engine::Ref<engine::GameObject> MagicDiamondEffectController::StartExplosionAtMeteorEnd(engine::Vector3 endPos,
                                                                                      const Activation& activation) {
  const auto* blueprint = activation.explosion ? activation.explosion->Get().Get() : nullptr;
  if (!blueprint || !boardView) return {};
  auto node = BlueprintLoader::CreateSceneNode(*blueprint, &boardView->gameObject());
  if (!node) return {};
  // The end point is in the board's local space, while SetPosition here is given the world point.
  node->transform().SetPosition(boardView->transform().TransformPoint(endPos));
  auto view = node->GetComponent<QMExplosionView>();
  if (!view) {
    // The node is destroyed before the throw, as the caller would get no reference with which to
    // remove it.
    engine::Object::Destroy(node.Get());
    throw engine::MissingComponentException(MissingExplosionViewMessage);
  }
  view->Play();
  return node;
}

// True means that a boost fired and blocks; a plain hit or a boost that does not block gives
// false, and the caller may go on.
bool MagicDiamondEffectController::HitGem(const std::shared_ptr<Entity>& gem) {
  bool blocker = false;
  const bool fired = boostController && boostController->TriggerBoostOfGem(gem, blocker);
  if (!fired) hitEntity->HitPosition(gem, 1);
  return fired && blocker;
}

bool MagicDiamondEffectController::DissolveItem(IntVector2 position, Activation& activation) {
  const auto item = grid->GetItemIfValid(position);
  // False here means carry on, so empty cells and diamonds leave gaps in the sweep without ending
  // it.
  if (!item || SpawnDiamondsSystem::IsDiamondEntity(item)) return false;
  // A cell whose item is already going (a side meteor's column foot, another effect) is
  // passed over, so that no removal is counted twice whatever the frame timing.
  if (item->willBeDestroyed()) return false;
  // Recorded before the hit, so an item whose boost ends the sweep is still part of the count.
  activation.dissolvedEntities.push_back(item);
  return HitGem(item);
}
