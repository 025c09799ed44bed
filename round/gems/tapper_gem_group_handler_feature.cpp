/*
 * Turns new touches into board taps while the round plays and input is active. OnProcessInput maps
 * each touch to a cell and hands a resting, interactable entity to Tap, which raises the diamond
 * event or asks the takers about the entity's group.
 */
#include "round/gems/tapper_gem_group_handler_feature.h"

#include <vector>

#include "puzzle_engine/clock/touch_input.h"
#include "puzzle_engine/events/diamond_features.h"
#include "puzzle_engine/kernel/injector.h"
#include "round/countdown/round_flow.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<TapperGemGroupHandlerFeature>(), true);
}

bool TapperGemGroupHandlerFeature::BoardPointOf(engine::Vector2 screen, engine::Vector2& board) const {
  if (!boardView || !boardView->boardCamera) return false;
  const engine::Vector3 world = boardView->boardCamera->ScreenToWorldPoint({screen.x, screen.y, 0.f});
  const engine::Vector3 local = boardView->transform().InverseTransformPoint(world);
  board = {local.x, local.y};
  return true;
}

void TapperGemGroupHandlerFeature::OnProcessInput() {
  if (!round || !round->playing || !Active) return;
  // A copy: a handler may start a tap of its own (the robot adds touches).
  const std::vector<TouchItem> touches = TouchInput::touches;
  // The entity is looked up at its touch's turn, so a later touch sees what an earlier tap did to
  // the board.
  for (const TouchItem& touch : touches) {
    engine::Vector2 point;
    if (!BoardPointOf(touch.position, point)) continue;
    if (touch.phase != engine::TouchPhase::Began) continue;
    const auto entity = grid->GetItem(point);
    if (!entity || !entity->interactable || entity->move.active) continue;
    Tap(entity);
  }
}

void TapperGemGroupHandlerFeature::Tap(const std::shared_ptr<Entity>& entity) {
  if (SpawnDiamondsSystem::IsDiamondEntity(entity)) {
    events->ProcessDiamond(entity);
    return;
  }
  // 0 leaves the group uncapped; a piece that is no gem comes back as a group of one.
  const auto group = gemSystem->AssembleGemGroup(entity, 0);
  EntitySet additionalGems;
  // The same additionalGems set goes to the takers and then on to the valid-group event.
  if (events->ProcessGemGroupInput(entity, group, additionalGems))
    events->ProcessValidGemGroup(entity, group, additionalGems);
  else
    events->ProcessInvalidGemGroup(entity, group);
}

void TapperGemGroupHandlerFeature::OnFreezeInput(bool freezeInput) {
  // Without a RoundFlow the cast gives null and the freeze still applies. After the finish Active
  // keeps its last value, so a late unfreeze cannot reopen input.
  const auto* flow = dynamic_cast<const RoundFlow*>(quillowmereFlow);
  if (flow && flow->GameHasFinished()) return;
  Active = !freezeInput;
}
