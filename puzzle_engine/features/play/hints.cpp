/*
 * Schedules and plays the move hint through a single time, showHintTime. Settling sets it to now
 * plus the delay, a move sets it to infinity, and the frame update shows a hint once it has
 * passed. Showing one searches the board for the best swap, plays the clip on the swiped piece and
 * sets the time again for the repeat.
 */
#include "puzzle_engine/features/play/hints.h"

#include <string>
#include <utility>

#include "engine/runtime/format.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/editor/level_editor_levels.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/level.h"
#include "puzzle_engine/presentation/animations.h"
#include "puzzle_engine/presentation/sprite_views.h"

namespace {
// The initialiser is run for its side effect, the registration; the comma operator supplies the
// stored true.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<Hints>(), true);

// Infinity is not less than any game time, so the comparison in Update needs no separate flag for
// "no hint due".
constexpr float kNever = std::numeric_limits<float>::infinity();
// A level's own defaults, for a round without a level.
constexpr float kDefaultDelay = 5.f;
constexpr float kDefaultInterval = 4.f;
}  // namespace

void Hints::OnEntitiesSettled() {
  const float delay = round && round->currentLevel ? round->currentLevel->hintsDelay : kDefaultDelay;
  showHintTime = Engine::time + delay;
}

void Hints::OnMoveMade() { showHintTime = kNever; }

void Hints::Update() {
  if (showHintTime < Engine::time) ShowHint();
}

void Hints::ShowHint() {
  const auto best = FindBestMove();
  // Cleared before the clip is played, since PlayHintAnimation sets the next time itself. Without
  // a move or a view the time stays infinite, and hints wait for the next settling.
  showHintTime = kNever;
  if (best) PlayHintAnimation(best->patternIndex, best->position);
}

std::optional<FindMoves::Move> Hints::FindBestMove() {
  if (!findMoves || !findMatches || !grid || !round || !round->currentLevel) return std::nullopt;
  // The search works on the grid's own item array, put back after each swap.
  auto& items = const_cast<EntityMatrix&>(grid->items());
  const auto& census = findMoves->Find(items, round->currentLevel->spawningSets);
  std::optional<FindMoves::Move> best;
  std::size_t bestCount = 0;
  bool any = false;
  for (const auto& set : census) {
    for (const auto& move : set.existingMoves) {
      const auto& pattern = findMoves->GetPattern(move.patternIndex);
      const IntVector2 target = move.position + pattern.swipeTarget;
      const IntVector2 source = move.position + pattern.swipeSource;
      // The pattern's offsets are relative to the move's position and may lead off the board.
      if (!grid->IsValidPosition(target) || !grid->IsValidPosition(source)) continue;
      std::swap(items[target], items[source]);
      const auto match = findMatches->FindMatchAtPosition(target, items, false, true);
      // Put back before anything else reads the items: the log below must show the real board, and
      // the next move must be tried on it.
      std::swap(items[target], items[source]);
      if (match) {
        // The strict comparison keeps the first of equals: for matches of 3, 5 and 5 pieces the
        // second move wins.
        if (!any || match->entities.size() > bestCount) {
          best = move;
          bestCount = match->entities.size();
          any = true;
        }
      } else if (events) {
        std::string layer;
        for (const auto& row : LevelEditorLevels::SerializeLayer(items, grid->size.x, grid->size.y, events)) {
          if (!layer.empty()) layer += '\n';
          layer += row;
        }
        // The census listed a move whose swap makes no match here; it is reported with the board
        // and passed over.
        events->LogError(kMatchMissing, engine::Format("{0}\n\nGrid:\n{1}", move.ToString(), layer));
      }
    }
  }
  return best;
}

void Hints::PlayHintAnimation(std::int32_t patternIndex, IntVector2 position) {
  if (!findMoves || !grid) return;
  const auto& pattern = findMoves->GetPattern(patternIndex);
  const IntVector2 source = position + pattern.swipeSource;
  const IntVector2 target = position + pattern.swipeTarget;
  // The target needs no check, since it serves just to give the direction.
  if (!grid->IsValidPosition(source)) return;
  const auto& piece = grid->GetItem(source);
  auto* view = piece ? dynamic_cast<BoardEntityView*>(piece->view.Get()) : nullptr;
  if (!view) return;
  const IntVector2 d = target - source;
  // A swipe from (2,1) to (3,1) gives a clip name ending in "_1,0".
  view->PlayAnimation(engine::Format("{0}_{1},{2}", Animations::Hint, d.x, d.y), false);
  const float interval = round && round->currentLevel ? round->currentLevel->hintsInterval : kDefaultInterval;
  showHintTime = Engine::time + interval;
}
