/*
 * Recolours the pieces of a board in two timed halves. A request is only a flag until the polled
 * entry finds the board idle; the views then fly to the centre, and a delayed action recolours the
 * pieces, creates new views and sends them back out. A second delayed action ends the run, so the
 * active flag spans both halves.
 */
#include "puzzle_engine/reshuffle/reshuffle_system.h"

#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/level.h"
#include "puzzle_engine/smart_assignment/smart_assignment.h"
#include "puzzle_engine/systems/delayed_action_system.h"
#include "puzzle_engine/util/obj.h"
#include "puzzle_engine/views/view_factory.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered =
    (BoardTypes::Register<ReshuffleSystem>(), BoardTypes::Register<Pool>(), BoardTypes::Register<Grid>(),
     BoardTypes::Register<FindMatches>(), BoardTypes::Register<DelayedActionSystem>(),
     BoardTypes::Register<SmartAssignment>(), BoardTypes::Register<Round>(), BoardTypes::Register<ViewFactory>(),
     BoardTypes::Register<TrackingData>(), true);

engine::Vector2 ToVector(IntVector2 p) { return engine::Vector2(static_cast<float>(p.x), static_cast<float>(p.y)); }
}  // namespace

void ReshuffleSystem::InjectFields(::Injection::FieldFiller& filler) {
  filler.FillAll(pool, grid, findMatches, delayedAction, smartAssignment, round, viewFactory, trackingData);
  auto base = filler.ForBase();
  Controller::InjectFields(base);
}

bool ReshuffleSystem::AreEntitiesStillMoving() const {
  if (!pool) return false;
  for (const auto& e : pool->entities)
    if (e->move.active) return true;
  return false;
}

void ReshuffleSystem::RequestReshuffle() { reshuffleRequested = true; }

// Each early return leaves the request set, so a blocked request is tried again on the next call.
// One made while the animation runs also waits, because active turns this call away before the
// flag is cleared.
void ReshuffleSystem::ReshuffleIfNeccessary() {
  if (active || !enabled || !round || !round->playing || AreEntitiesStillMoving()) return;
  if (delayedAction && delayedAction->HasScheduledAction()) return;
  if (!reshuffleRequested) return;
  DoReshuffleWithAnimation();
  reshuffleRequested = false;
}

void ReshuffleSystem::DoReshuffleWithAnimation() {
  active = true;
  IntVector2 centreCell;
  if (round && round->currentLevel) {
    const IntVector2 size = round->currentLevel->size();
    // Integer division picks a whole cell: a 7 x 8 board gives (3, 4).
    centreCell = IntVector2(size.x / 2, size.y / 2);
  }
  const engine::Vector2 centre = ToVector(centreCell);
  for (const auto& piece : pool->entities)
    if (TakesPart(*piece))
      if (EntityView* view = piece->view.Get()) view->MoveView(piece->position, centre, duration);

  // The halves run as delayed actions, which the core loop keeps running meanwhile; a
  // system released before then leaves them nothing to do.
  std::weak_ptr<ReshuffleSystem> weak = weak_from_this();
  delayedAction->After(duration, [weak, centre] {
    auto self = weak.lock();
    if (!self) return;
    self->DoReshuffle();
    for (const auto& piece : self->entitiesThatNeedViews) self->viewFactory->Create(piece);
    self->entitiesThatNeedViews.clear();
    for (const auto& piece : self->pool->entities)
      if (TakesPart(*piece))
        if (EntityView* view = piece->view.Get()) view->MoveView(centre, piece->position, duration);
    // Scheduled from inside the first action, so the second half starts counting only after the
    // recolouring, and active stays true until it ends.
    self->delayedAction->After(duration, [weak] {
      if (auto again = weak.lock()) again->active = false;
    });
  });
}

void ReshuffleSystem::DoReshuffle() {
  entitiesThatNeedViews.clear();
  for (std::int32_t attempt = 0; attempt < maxAttempts; ++attempt) {
    for (const auto& piece : *pool) {
      if (!TakesPart(*piece)) continue;
      // Type, view and blueprint are dropped so that the assignment below starts from nothing,
      // also on a repeated attempt.
      piece->type.clear();
      // Boards without views have nothing to destroy here, and neither does a later attempt, since
      // the first one has already emptied the reference.
      if (EntityView* view = piece->view.Get()) Obj::Destroy(engine::Ref<engine::Component>(view));
      piece->view = {};
      piece->blueprint.clear();
      piece->needsSmartAssignment = true;
      entitiesThatNeedViews.push_back(piece);
    }
    smartAssignment->Assign(grid->items(), true);
    // The first colouring with a possible move ends the loop. If none has one, the colours of the
    // last attempt stay.
    if (findMatches->HasPossibleMove(grid->items(), true)) break;
  }
  ++trackingData->reshuffles;
}
