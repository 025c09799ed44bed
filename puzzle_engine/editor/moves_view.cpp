/*
 * Shows the moves left and gives flying pieces a place to go; the editor variant also writes typed
 * numbers back. Init must run before FlyToMovesValue, since it stores the target position once,
 * and again if the label or the camera moves. FixedUpdate polls the round rather than listening
 * for changes.
 */
#include "puzzle_engine/editor/moves_view.h"

#include "engine/render/camera.h"
#include "engine/runtime/int_parse.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_point.h"
#include "puzzle_engine/editor/inject_self.h"
#include "puzzle_engine/editor/input_mode.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/level.h"

void MovesView::Awake() { InjectSelf(*this); }

void MovesView::Init() {
  if (!movesValue || !boardView || !boardView->boardCamera) return;
  auto rect = movesValue->gameObject().GetComponent<engine::RectTransform>();
  if (!rect) return;
  // Goes by way of the screen because the label and the board may be seen by different cameras.
  const engine::Vector2 screen = engine::WorldToScreenPoint(*rect, rect->transform().position());
  movesValuePosition = boardView->boardCamera->ScreenToWorldPoint({screen.x, screen.y, 0.f});
}

void MovesView::FlyToMovesValue(const engine::Ref<engine::GameObject>& target, float duration, bool destroyAfter) {
  if (!target) return;
  auto tween = engine::tweens::Move(target->transform(), movesValuePosition, duration);
  if (destroyAfter) {
    engine::Ref<engine::GameObject> node = target;
    // The node is captured by value and tested again, as it may be destroyed during the flight.
    tween.OnComplete([node] {
      if (node) engine::Object::Destroy(node.Get());
    });
  }
}

void MovesView::FixedUpdate() {
  if (!round || !movesValue) return;
  const std::int32_t left = round->movesLeft();
  if (left == moves) return;
  moves = left;
  movesValue->text = std::to_string(left);
}

void LevelEditorMovesView::Init() {
  // Must come before the base Init, which needs boardView to compute the position.
  if (!round) InjectSelf(*this);
  MovesView::Init();
  if (!input) return;
  if (round && round->currentLevel) input->SetTextWithoutNotify(std::to_string(round->currentLevel->moves));
  endEdit_ = input->onEndEdit.AddListener([this](const std::string& text) { UpdateMoves(text); });
  InputMode::RegisterInputField(*input);
}

void LevelEditorMovesView::UpdateMoves(const std::string& text) {
  const auto value = engine::ParseInt32OrNone(text);
  if (!value || !round || !round->currentLevel) return;
  // Both are written: the level keeps the number for saving, the round uses it at once.
  round->currentLevel->moves = *value;
  round->availableMoves = *value;
}

void LevelEditorMovesView::FixedUpdate() {
  if (!round) return;
  MovesView::FixedUpdate();
  if (movesMade) movesMade->text = std::to_string(round->movesMade);
}
