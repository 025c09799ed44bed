/*
 * Runs the first-start lesson as a coroutine. It loads the spawners' queues with a fixed pattern,
 * waits for the board to settle, then plays three lessons in turn. Each one shows a text,
 * highlights a few cells, waits for a touch on them and sends the gem group through the board's
 * events. The order matters: every lesson's cells describe the board as the lesson before it left
 * it, so the board must settle in between.
 */
#include "round/tutorial/tutorial_sequencer.h"

#include <algorithm>

#include "engine/core/quaternion.h"
#include "engine/core/yield_instruction.h"
#include "engine/render/sprite_renderer.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/clock/touch_input.h"
#include "puzzle_engine/kernel/board_types.h"
#include "puzzle_engine/level/entity_type.h"
#include "round/support/board_accessor.h"
#include "round/tutorial/tutorial_pattern_model.h"
#include "shell/localization/localization_service.h"

namespace {
// The comma expression registers both types during static initialisation and ends in true only to
// give the constant a value.
[[maybe_unused]] const bool registered =
    (BoardTypes::RegisterInjected<TutorialSequencer>(), BoardTypes::Register<TutorialZevedView>(), true);

// The lessons' cells (kept out of the routine's body: GCC 12 cannot build braced lists
// inside a coroutine).
std::vector<IntVector2> Lesson1Cells() { return {IntVector2(0, 2), IntVector2(1, 2), IntVector2(2, 2)}; }
// These cells count on lesson 1's gems being gone. Column 1 starts as 5, 5, 3, 2, 2 from the
// bottom; without the 3, its two 2s drop to rows 2 and 3.
std::vector<IntVector2> Lesson2Cells() { return {IntVector2(0, 2), IntVector2(1, 2), IntVector2(1, 3), IntVector2(2, 2)}; }
// Column 0 starts as 4, 1, 3, 2, 1, 1 from the bottom. With the 3 and the 2 gone, its 1s fill rows
// 1 to 3, and column 1's 1 has dropped to row 2.
std::vector<IntVector2> Lesson3Cells() { return {IntVector2(0, 1), IntVector2(0, 2), IntVector2(1, 2), IntVector2(0, 3)}; }

}  // namespace

void TutorialSequencer::OnCreated() {
  _firstTutorialZeved = AssetLoader::LoadLater<TutorialZevedView>(ZevedTemplate, ".blueprint");
  _gemAsset = AssetLoader::LoadLater<engine::GameObject>(GemTemplate, ".blueprint", false);
}

engine::RoutinePtr TutorialSequencer::Run() {
  const auto& configuration = _config ? _config->MetagameConfiguration : nullptr;
  if (!configuration || !configuration->IsTutorialEnabled()) return nullptr;
  return RunFirstAppStartTutorial().Share();
}

// The condition captures the two system pointers instead of the sequencer, so the systems must
// outlive the wait. A system that is null counts as settled.
engine::RoutinePtr TutorialSequencer::WaitUntilSettled() {
  MoveSystem* moves = _moveSystem;
  RemoveEntitySystem* removals = _removeEntitySystem;
  return std::make_shared<engine::WaitUntil>([moves, removals] {
    return !(moves && moves->HasMovingEntities()) && !(removals && removals->didOrWillRemoveEntities);
  });
}

void TutorialSequencer::Lesson(int number, const char* textKey) {
  if (_funnelTracking) _funnelTracking->TrackIntroIngameTutorialTap(number);
  if (_zeved) _zeved->SetText(L::Format(textKey));
}

engine::Coroutine TutorialSequencer::RunFirstAppStartTutorial() {
  _events->EnableFadedOutBackgroundOverlay(true);
  FillSpawnQueueWithStartupGems();
  co_yield nullptr;
  // The settle check alone could pass before the queued gems have begun to move, so a fixed second
  // comes first.
  co_yield std::make_shared<engine::WaitForSeconds>(1.f);
  co_yield WaitUntilSettled();

  if (auto blueprint = AssetLoader::Load(_firstTutorialZeved); blueprint && _boardView) {
    // Over the board's upper right, but never past the board's right edge: a narrow
    // portrait board would push the bubble's text off the screen.
    const float cols = static_cast<float>(_grid->size.x);
    const float halfWidth = BubbleWidthInCells * 0.5f;
    // On 7 columns the limits are 2.1 and 3.9, and 6 * 0.85 = 5.1 is cut to 3.9, which puts the
    // bubble's right edge at 6.5, the edge of the last cell. On a board narrower than the bubble
    // the lower limit wins and keeps the left edge at -0.5.
    const engine::Vector3 at(std::max(halfWidth - 0.5f, std::min((cols - 1.f) * 0.85f, cols - 0.5f - halfWidth)),
                             (static_cast<float>(_grid->size.y) - 2.f) * 0.5f, 0.f);
    _zeved = BlueprintLoader::Create<TutorialZevedView>(*blueprint, &_boardView->gameObject(), at, engine::Quaternion(0, 0, 0, 0));
    if (_zeved)
      if (auto rect = _zeved->GetComponent<engine::RectTransform>()) rect->anchoredPosition = {at.x, at.y};
  }
  Lesson(1, "textHowToPlay1");
  co_yield ConfigureGemGroupTutorial(Lesson1Cells());
  co_yield WaitUntilSettled();
  Lesson(2, "textHowToPlay2");
  co_yield ConfigureGemGroupTutorial(Lesson2Cells());
  co_yield WaitUntilSettled();
  Lesson(3, "textHowToPlay3");
  co_yield ConfigureGemGroupTutorial(Lesson3Cells());

  _events->EnableFadedOutBackgroundOverlay(false);
  if (_zeved) engine::Object::Destroy(&_zeved->gameObject());
  co_yield WaitUntilSettled();
}

void TutorialSequencer::FillSpawnQueueWithStartupGems() {
  const Matrix<EntityColor>& colours =
      TutorialPatternModel::GetLevelLayoutForShape(TutorialPatternModel::ShapeName::Tutorial_Phase1, _config->Layout);
  const auto spawners = BoardAccessor::GetSpawnEntityList(_grid.get());
  // The index doubles as the column, so the spawner list has to run from left to right. A skipped
  // entry still uses up its column.
  for (std::size_t i = 0; i < spawners.size(); ++i) {
    const auto& spawner = spawners[i];
    if (!spawner || !spawner->spawning) continue;
    spawner->spawning->queue.clear();
    // Gems are queued from the bottom row up, so the front of the queue is the lowest one.
    // Stopping at size.y - 2 leaves out the spawner row.
    for (std::int32_t y = 0; y <= _grid->size.y - 2; ++y) {
      auto gem = _pool->CreateEntity(false);
      const IntVector2 cell(static_cast<std::int32_t>(i), y);
      gem->position = {static_cast<float>(cell.x), static_cast<float>(cell.y)};
      gem->move.target = cell;
      gem->type = EntityType::Gem;
      gem->color = colours(cell.x, cell.y);
      // Sprite and configuration both follow the colour's number: purple is 5 and "5".
      gem->spriteIndex = static_cast<std::int32_t>(gem->color);
      gem->configuration = std::to_string(static_cast<int>(gem->color));
      gem->layer = Layer::Item;
      gem->definition = EntityType::Definitions::Gem;
      gem->matchable = true;
      gem->trickling = true;
      gem->spawnedBy = spawner->spawning->id;
      spawner->spawning->queue.push_back(gem);
    }
  }
}

bool TutorialSequencer::HasTouchedTutorialGems(const std::vector<IntVector2>& cells) const {
  if (!_boardView) return false;
  for (const TouchItem& touch : TouchInput::touches) {
    // A finger that was already down does not count, even if it slides onto a cell.
    if (touch.phase != engine::TouchPhase::Began) continue;
    const IntVector2 cell = _boardView->GridPositionForScreenPoint(touch.position);
    if (std::find(cells.begin(), cells.end(), cell) != cells.end()) return true;
  }
  return false;
}

engine::RoutinePtr TutorialSequencer::ConfigureGemGroupTutorial(std::vector<IntVector2> cells) {
  return GemGroupLesson(std::move(cells)).Share();
}

// The cells are taken by value because the coroutine still reads them after it has been suspended,
// when a caller's temporary list would be gone.
engine::Coroutine TutorialSequencer::GemGroupLesson(std::vector<IntVector2> cells) {
  std::vector<engine::Ref<engine::GameObject>> highlights;
  auto blueprint = AssetLoader::Load(_gemAsset);
  for (const IntVector2& cell : cells) {
    const auto& gem = _grid->GetItem(cell);
    // A cell without a highlight can still be touched to finish the lesson.
    if (!gem || !blueprint || !_boardView) continue;
    auto highlight = BlueprintLoader::CreateSceneNode(*blueprint, &_boardView->gameObject(),
                                                      {gem->position.x, gem->position.y, 0.f}, engine::Quaternion(0, 0, 0, 0));
    if (!highlight) continue;
    // The template has no sprite of its own, so the highlight borrows the one the board's gem
    // shows.
    if (auto renderer = highlight->GetComponent<engine::SpriteRenderer>(); renderer && gem->view)
      if (auto source = gem->view->GetComponentInChildren<engine::SpriteRenderer>(true)) renderer->sprite = source->sprite;
    highlights.push_back(highlight);
  }
  while (!HasTouchedTutorialGems(cells)) co_yield nullptr;
  // Whichever cell was touched, the group is built from the first one, looked up again after the
  // wait.
  if (const auto& first = _grid->GetItem(cells.front()); first && _gemSystem) {
    auto group = _gemSystem->AssembleGemGroup(first, 0);
    EntitySet additional;
    // The group goes on only if the input step accepts it. Either way the highlights are removed
    // and the lesson ends, with no second try.
    if (group && _events->ProcessGemGroupInput(first, group, additional))
      _events->ProcessValidGemGroup(first, group, additional);
  }
  for (auto& highlight : highlights)
    if (highlight) engine::Object::Destroy(highlight.Get());
  // Gives the board a frame before the caller's settle check runs.
  co_yield nullptr;
}
