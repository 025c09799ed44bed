/*
 * Plays a round by itself under the Robot cheat. Creation builds a repeating delay, a settled
 * board starts it, and the update before each game step advances it while the round is playing.
 * Whenever the delay runs out, a target on the board is chosen and a touch at its screen position
 * is added to the shared touch list. Without the cheat no delay exists, and the later handlers
 * return early.
 */
#include "round/cheats/ios_like_quillowmere_agent_feature.h"

#include "puzzle_engine/kernel/injector.h"
#include "round/cheats/cheating.h"

#if GAME_DEVELOPER_TOOLS
#include "engine/render/camera.h"
#include "engine/runtime/log.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/clock/touch_input.h"
#include "puzzle_engine/util/board_random.h"
#include "round/support/board_accessor.h"
#endif

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered =
    (BoardTypes::RegisterInjected<IOSLikeQuillowmereAgentFeature>(), true);

bool RobotOn() { return Cheating::IsEnabled(Cheating::Cheat::Robot); }
}  // namespace

void IOSLikeQuillowmereAgentFeature::OnCreated() {
  if (!RobotOn()) return;
#if GAME_DEVELOPER_TOOLS
  // The callback starts the delay again after its move, which keeps the moves coming every 0.15
  // seconds. Capturing this is fine because the object owns the delay.
  _delay = std::make_unique<DelayHandler>([this] {
    MakeAMove();
    _delay->StartDelay(DelayTillNextAction);
  });
#endif
}

void IOSLikeQuillowmereAgentFeature::OnEntitiesSettled() {
  if (!RobotOn()) return;
#if GAME_DEVELOPER_TOOLS
  InitAgent();
#endif
}

void IOSLikeQuillowmereAgentFeature::OnPreGameUpdate() {
  if (!RobotOn() || !_isRunning || !_round || !_round->playing || !_delay) return;
  _delay->Update();
}

#if GAME_DEVELOPER_TOOLS
void IOSLikeQuillowmereAgentFeature::InitAgent() {
  engine::Log::Info("Init agent!");
  _mrDot = engine::GameObject::FindWithTag("MrDot");
  if (!_mrDot) engine::Log::Warning("Didn't found the MrDot object within the scene! No click visualization possible!");
  // Play starts only when two far-apart cells are filled; on a 7 by 8 board these are (0, 0) and
  // (6, 6). If either is empty, the next settle tries again. A missing marker does not prevent the
  // start.
  if (_grid->GetItem(0, 0) && _grid->GetItem(_grid->size.x - 1, _grid->size.y - 2) && _delay) {
    _delay->StartDelay(DelayTillNextAction);
    _isRunning = true;
  }
}

void IOSLikeQuillowmereAgentFeature::MakeAMove() {
  engine::Log::Info("Agent makes a move!");
  const engine::Vector2 target = GetRandomGroupPosition();
  auto camera = engine::Camera::main();
  if (_mrDot && camera) _mrDot->transform().SetPosition(camera->ScreenToWorldPoint({target.x, target.y, 0.f}));
  TouchItem touch;
  touch.position = target;
  touch.phase = engine::TouchPhase::Began;
  TouchInput::touches.push_back(touch);
}

// Picks a target in order of preference: the first available diamond if it has a view, then the
// first spawned boost, then a random group. The result is in screen coordinates, and {0, 0} when
// there is no target, view or camera.
engine::Vector2 IOSLikeQuillowmereAgentFeature::GetRandomGroupPosition() {
  Events* events = _events;
  // Asking for the groups can change them, so both callbacks pass removals and alterations on to
  // the round's events.
  const auto& groups = _gemSystem->GetOrCreateGemGroups(
      [events](const std::shared_ptr<GemGroup>& g) { events->RemovedGemGroup(g); },
      [events](const std::shared_ptr<GemGroup>& a, const std::shared_ptr<GemGroup>& b) { events->AlteredGemGroup(a, b); });
  auto camera = engine::Camera::main();
  const auto screenOf = [&camera](const Entity& e) -> engine::Vector2 {
    if (!camera || !e.view) return {};
    const engine::Vector3 p = camera->WorldToScreenPoint(e.view->transform().position());
    return {p.x, p.y};
  };
  const auto diamonds = BoardAccessor::GetAvailableDiamondEntities(*_grid);
  if (!diamonds.empty() && diamonds.front()->view) return screenOf(*diamonds.front());
  if (groups.Empty()) return {};
  // The check for no groups above guarantees that the draw has at least one entry to choose from.
  std::string key = groups.entries()[static_cast<std::size_t>(BoardDraw(static_cast<int>(groups.Count())))].first;
  if (_boostSystem && !_boostSystem->SpawnedBoosts.Empty()) key = _boostSystem->SpawnedBoosts.entries().front().first;
  // The key may come from a spawned boost instead of the group list, so the lookup can fail.
  const auto* group = groups.Find(key);
  if (!group || !*group || !(*group)->Items.front()->view) return {};
  return screenOf(*(*group)->Items.front());
}
#endif
