/*
 * Blows up what is left on the board in one timed sequence. Steps leads it: it prepares scoring,
 * stops the refill, notes the groups and diamonds, starts the opening explosions and the
 * shockwave, then waits for the groups to go off and after them the diamonds. Both lists are taken
 * before anything explodes, so a diamond is checked against the board again when its turn comes.
 * The work happens in tween callbacks that hold a plain pointer to this controller, which
 * therefore has to outlive the sequences.
 */
#include "round/intro/last_hurray_board_effects_controller.h"

#include <cmath>

#include "engine/core/yield_instruction.h"
#include "engine/tween/tweens.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/kernel/board_types.h"
#include "puzzle_engine/level/entity_type.h"
#include "round/support/board_accessor.h"
#include "shell/audio/audio_manager.h"
#include "puzzle_engine/board/entity_view.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<LastHurrayBoardEffectsController>(), true);
}  // namespace

void LastHurrayBoardEffectsController::OnCreated() {
  _explosionEffects = AssetLoader::LoadLater<QMExplosionView>(ExplosionTemplate, ".blueprint");
}

// Two modes have a calculator of their own; every other mode, and a missing configuration, scores
// with the base one.
std::shared_ptr<IScoreCalculator> LastHurrayBoardEffectsController::CreateScoreCalculator() {
  const GameMode mode = _config && _config->MetagameConfiguration ? _config->MetagameConfiguration->Mode() : GameMode::Normal;
  if (mode == GameMode::GemsAsCoins) return _scoreSystem->CreateCalculator<FrenzyCoinGemGroupCalculator>();
  if (mode == GameMode::CollectGoldDust) return _scoreSystem->CreateCalculator<GoldDustGemGroupCalculator>();
  return _scoreSystem->CreateCalculator<BaseGemGroupCalculator>();
}

engine::RoutinePtr LastHurrayBoardEffectsController::StartSequence(engine::Vector3 boardCenter, float timeScaleFactor) {
  return Steps(boardCenter, timeScaleFactor).Share();
}

engine::Coroutine LastHurrayBoardEffectsController::Steps(engine::Vector3 boardCenter, float t) {
  // Kept in a member because the group callbacks score with it long after this line has run.
  _calculator = CreateScoreCalculator();
  if (_boostSystem) _boostSystem->RemoveAllSpawnedBoosts();
  // Has to come before the explosions, or new gems would drop into the gaps they leave.
  SwitchRefillOff();
  std::vector<std::shared_ptr<GemGroup>> groups;
  if (_gemSystem && _events) {
    Events* events = _events;
    // The boosts have just been removed, so the groups are worked out afresh before they are
    // copied. Listeners hear of removed and altered groups just as they do from the group watcher.
    _gemSystem->UpdateGemGroupList([events](const std::shared_ptr<GemGroup>& g) { events->RemovedGemGroup(g); },
                                   [events](const std::shared_ptr<GemGroup>& previous,
                                            const std::shared_ptr<GemGroup>& current) {
                                     events->AlteredGemGroup(previous, current);
                                   });
    // A snapshot: the group watcher keeps rewriting the live list while the groups go off.
    for (const auto& entry : _gemSystem->GemGroups) groups.push_back(entry.second);
  }
  std::vector<std::shared_ptr<Entity>> diamonds = AvailableDiamonds();
  // Four explosions at the corners of a rectangle 2 wide and 1 high around the centre. Each object
  // is destroyed after 0.8 s when t is 1.
  for (const engine::Vector3 offset : {engine::Vector3(1.f, 0.5f, 0.f), engine::Vector3(-1.f, 0.5f, 0.f),
                                       engine::Vector3(-1.f, -0.5f, 0.f), engine::Vector3(1.f, -0.5f, 0.f)})
    StartExplosion(boardCenter + offset, 0.8f * t);
  // Takes a fixed time scale of 1, so t does not stretch the shockwave. The diamond delays ignore
  // t as well; only the explosions, the pause below and the group delays follow it.
  ShowShockwaveGemsAtCenter(0.03f, 100.f, 1.f);
  co_yield std::make_shared<engine::WaitForSeconds>(0.5f * t);
  co_yield ExplodeValidGems(std::move(groups), 0.05f * t);
  co_yield ExplodeAllDiamondsAndMisc(std::move(diamonds));
}

void LastHurrayBoardEffectsController::SwitchRefillOff() {
  // Gems can come from the trickle and from the spawners, so both are switched off. This class
  // does not switch them on again.
  if (_trickle) _trickle->Active = false;
  BoardAccessor::SetSpawnerActive(_grid.get(), false);
}

std::vector<std::shared_ptr<Entity>> LastHurrayBoardEffectsController::AvailableDiamonds() const {
  if (!_grid) return {};
  auto diamonds = BoardAccessor::GetAvailableDiamondEntities(*_grid);
  return {diamonds.begin(), diamonds.end()};
}

bool LastHurrayBoardEffectsController::IsLiveOnBoard(const std::shared_ptr<Entity>& entity) const {
  if (!entity || !_grid) return false;
  const IntVector2 cell = entity->gridPosition();
  // The cell must hold this very object: an entity taken off the board may still carry its old
  // position. The range check comes first so that the lookup stays on the grid.
  return _grid->IsValidPosition(cell) && _grid->GetItem(cell) == entity;
}

void LastHurrayBoardEffectsController::StartExplosion(engine::Vector3 pos, float duration) {
  auto blueprint = _explosionEffects ? AssetLoader::Load(_explosionEffects) : nullptr;
  if (!blueprint || !_boardView) return;
  engine::GameObject* parent = _boardView->entitiesContainer ? &*_boardView->entitiesContainer : nullptr;
  auto explosion = BlueprintLoader::Create<QMExplosionView>(*blueprint, parent);
  if (!explosion) return;
  // Set after creation and relative to the parent, so with an entities container pos counts in
  // board cells.
  explosion->transform().localPosition = pos;
  explosion->Play();
  // The reference is tested in the callback because the object may be destroyed before the
  // interval is over.
  engine::Ref<engine::GameObject> object(&explosion->gameObject());
  engine::tweens::Sequence().AppendInterval(duration).AppendCallback([object] {
    if (object) engine::Object::Destroy(object.Get());
  });
}

void LastHurrayBoardEffectsController::ShowShockwaveGemsAtCenter(float duration, float distanceMultiplier,
                                                                 float timeScale) {
  if (!_grid) return;
  const float d = duration * timeScale;
  const float cx = static_cast<float>(_grid->size.x) * 0.5f - 0.5f, cy = static_cast<float>(_grid->size.y) * 0.5f - 0.5f;
  for (std::int32_t x = 0; x < _grid->size.x; ++x)
    for (std::int32_t y = 0; y < _grid->size.y; ++y) {
      const auto& item = _grid->GetItem(x, y);
      if (!item || !item->view) continue;
      // Measured from where the gem is drawn, not from its cell, so a falling gem is timed by its
      // actual place.
      const float r = std::hypot(item->position.x - cx, item->position.y - cy);
      auto& transform = item->view->transform();
      // The wait grows with the distance, which makes the ripple run outwards. With d = 0.03 and a
      // multiplier of 100, a gem 2 cells from the centre waits 0.03 * 2 * 100 * 0.05 = 0.3 s. It
      // then shrinks to 0.8, swells to 1.1 and returns to 1 in five steps of 0.03 s, 0.15 s in
      // all.
      engine::tweens::Sequence()
          .AppendInterval(d * r * distanceMultiplier * 0.05f)
          .Append(engine::tweens::Scale(transform, 0.8f, d))
          .AppendInterval(d)
          .Append(engine::tweens::Scale(transform, 1.1f, d))
          .AppendInterval(d)
          .Append(engine::tweens::Scale(transform, 1.f, d));
    }
}

engine::RoutinePtr LastHurrayBoardEffectsController::ExplodeValidGems(std::vector<std::shared_ptr<GemGroup>> gemGroups,
                                                                      float delayPerGroup) {
  return GroupSteps(std::move(gemGroups), delayPerGroup).Share();
}

engine::Coroutine LastHurrayBoardEffectsController::GroupSteps(std::vector<std::shared_ptr<GemGroup>> gemGroups,
                                                               float delayPerGroup) {
  if (gemGroups.empty()) co_return;
  auto sequence = engine::tweens::Sequence();
  for (const auto& group : gemGroups) {
    // The delay comes before each group, the first included: at 0.05 s a group, three groups go
    // off at 0.05, 0.10 and 0.15 s.
    sequence.AppendInterval(delayPerGroup);
    // The captured pointer keeps the group alive until its turn, even if the live list has dropped
    // it by then.
    sequence.AppendCallback([this, group] {
      if (!group) return;
      if (_gemGroupController) _gemGroupController->RemoveGemsFromBoard(group->Items, GemDestroyEffectType::BombExplosion);
      AudioManager::PlayOneShot(AudioManager::AvailableSounds::MysticBombDissolved);
      // Each group is scored on its own by its number of gems, not as one sum for the whole board.
      if (_scoreSystem && _calculator) _scoreSystem->UpdateScore(static_cast<int>(group->Items.size()), *_calculator);
    });
  }
  co_yield sequence.WaitForCompletion();
}

engine::RoutinePtr LastHurrayBoardEffectsController::ExplodeAllDiamondsAndMisc(std::vector<std::shared_ptr<Entity>> diamonds) {
  return DiamondSteps(std::move(diamonds)).Share();
}

engine::Coroutine LastHurrayBoardEffectsController::DiamondSteps(std::vector<std::shared_ptr<Entity>> diamonds) {
  if (diamonds.empty()) co_return;
  auto sequence = engine::tweens::Sequence();
  for (const auto& diamond : diamonds) {
    // The intervals add up along one sequence, so the diamonds go off one after another, and an
    // earlier one has time to take a later one off the board.
    sequence.AppendInterval(diamond->type == EntityType::PlasmaDiamond ? PlasmaDiamondDelay : DiamondDelay);
    std::weak_ptr<Entity> weak = diamond;
    // Cell and type are noted now because a reused entity can be the same object in another place
    // or of another kind, which the pointer alone would not show.
    const IntVector2 cell = diamond->gridPosition();
    const std::string type = diamond->type;
    sequence.AppendCallback([this, weak, cell, type] {
      // An earlier diamond may have taken this one off the board: a removed (or pooled
      // and reused) entity must not go off and score again. One whose own effect runs (it
      // takes no taps then) or that is already going is passed over too: it would run its
      // effect twice, or be counted as running with no effect to end.
      auto entity = weak.lock();
      // IsLiveOnBoard goes first because it also turns away an expired entity, which the tests
      // after it would dereference.
      if (!IsLiveOnBoard(entity) || !entity->canInteract() || entity->gridPosition() != cell || entity->type != type)
        return;
      if (_events) _events->ProcessDiamond(entity);
    });
  }
  co_yield sequence.WaitForCompletion();
  // The sequence is over once the last diamond has been triggered, not when its effect has ended,
  // so a second is added. A board without diamonds returned above and skips this wait too.
  co_yield std::make_shared<engine::WaitForSeconds>(1.f);
}
