/*
 * Routes the events the seekers share: a qualifying match creates the piece, and a trigger on a
 * piece of the own type runs the subclass's Execute.
 */
#include "puzzle_engine/features/seekers/seeker_feature.h"

#include "puzzle_engine/features/seekers/seeker_rules.h"

bool SeekerFeature::OnProcessMatch(const std::shared_ptr<Match>& match) {
  // The null checks come first because IsBlockMatch takes the match by reference.
  if (!match || !match->activeEntity || !SeekerRules::IsBlockMatch(*match)) return false;
  Create(match->activeEntity->move.target);
  return true;
}

bool SeekerFeature::OnTrigger(const std::shared_ptr<Entity>& piece, TriggerType /*type*/,
                              const std::shared_ptr<Match>& /*match*/) {
  if (!piece || piece->type != pieceType) return false;
  Execute(piece);
  return true;
}

std::shared_ptr<Entity> SeekerFeature::Create(IntVector2 cell) {
  return SeekerRules::CreatePiece(*pool, viewFactory, cell, pieceType);
}
