/*
 * Measures two corner cells in screen space and puts random touches from the rectangle between
 * them into the shared touch list. Settling sets the corners and starts the delay, the pre-game
 * update advances it, and its callback taps and starts it again.
 */
#include "devtools/cheats/simple_quillowmere_agent.h"

#include <algorithm>

#include "engine/core/find_objects.h"
#include "engine/platform/random.h"
#include "engine/render/camera.h"
#include "engine/runtime/log.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/clock/touch_input.h"
#include "puzzle_engine/kernel/injector.h"

namespace {
// The comma expression runs the registration during static initialisation; the bool only gives it
// a place to happen.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<SimpleQuillowmereAgent>(), true);
// Uniform between two values, whichever is the larger.
float Between(float a, float b) { return engine::Random::Shared().Range(std::min(a, b), std::max(a, b)); }
}  // namespace

// The callback reads _delay through this when it fires, by which time the member is set.
// Restarting the delay is what makes the taps repeat.
SimpleQuillowmereAgent::SimpleQuillowmereAgent()
    : _delay(std::make_unique<DelayHandler>([this] {
        MakeAMove();
        _delay->StartDelay(DelayTillNextAction);
      })) {}

void SimpleQuillowmereAgent::OnPreGameUpdate() {
  if (_isRunning && _round && _round->playing) _delay->Update();
}

engine::Vector3 SimpleQuillowmereAgent::ScreenPointOf(int x, int y) const {
  const auto item = _grid->GetItem(x, y);
  auto camera = engine::Camera::main();
  // Needs the item, its view and a main camera; if one is missing, the board's own camera is
  // tried.
  if (item && item->view && camera) return camera->WorldToScreenPoint(item->view->transform().position());
  // A board without views (headless): the cell as the board camera shows it.
  engine::Ref<BoardView> board = engine::FindObjectOfType<BoardView>();
  if (board && board->boardCamera) {
    const engine::Vector3 world = board->transform().TransformPoint(
        {static_cast<float>(x), static_cast<float>(y), 0.f});
    return board->boardCamera->WorldToScreenPoint(world);
  }
  return {};
}

// Runs on each settle, so the corners are measured afresh and the wait starts over.
void SimpleQuillowmereAgent::InitAgent() {
  engine::Log::Info("Init agent!");
  _mrDot = engine::GameObject::FindWithTag("MrDot");
  if (!_mrDot) engine::Log::Warning("Didn't found the MrDot object within the scene! No click visualization possible!");
  if (!_grid->GetItem(0, 0)) {
    engine::Log::Error(LowerLeftMissing);
    return;
  }
  _movingAreaStart = ScreenPointOf(0, 0);
  // The topmost row is left out: a grid of 7 by 8 gives the cell (6, 6).
  const int right = _grid->size.x - 1, top = _grid->size.y - 2;
  if (!_grid->GetItem(right, top)) {
    engine::Log::Error(UpperRightMissing);
    return;
  }
  _movingAreaEnd = ScreenPointOf(right, top);
  _delay->StartDelay(DelayTillNextAction);
  _isRunning = true;
}

void SimpleQuillowmereAgent::MakeAMove() {
  engine::Log::Info("Agent makes a move!");
  // Between sorts its bounds, so corners at x 300 and 100 still give a value from 100 to 300.
  const engine::Vector2 target{Between(_movingAreaStart.x, _movingAreaEnd.x),
                               Between(_movingAreaStart.y, _movingAreaEnd.y)};
  auto camera = engine::Camera::main();
  if (_mrDot && camera) _mrDot->transform().SetPosition(camera->ScreenToWorldPoint({target.x, target.y, 0.f}));
  TouchItem touch;
  touch.position = target;
  touch.phase = engine::TouchPhase::Began;
  // Appended, so touches already in the list stay there.
  TouchInput::touches.push_back(touch);
}
