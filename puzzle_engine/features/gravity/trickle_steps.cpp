/*
 * A landing plays the bounce only on a view that is a BoardEntityView, and records the arrival
 * either way.
 */
#include "puzzle_engine/features/gravity/trickle_steps.h"

#include "puzzle_engine/presentation/animations.h"
#include "puzzle_engine/presentation/sprite_views.h"

void TrickleSteps::Land(const std::shared_ptr<Entity>& p, ArrivingSystem* arriving) {
  if (auto* view = dynamic_cast<BoardEntityView*>(p->view.Get())) view->PlayAnimation(Animations::Bounce, true);
  Arrive(p, arriving);
}
