/*
 * Revives a board that is short of groups by recolouring a single gem. Each broadcast group list
 * arrives in OnProcessGemGroupList, which decides whether to step in; ResolveGroupIssue then looks
 * for a pair, and ConvertToGroupItem gives one neighbour its looks. The result is not checked
 * here: the next broadcast list shows whether another gem is needed.
 */
#include "round/hints/no_group_resolver_feature.h"

#include <string>

#include "engine/runtime/log.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/presentation/sprite_views.h"
#include "puzzle_engine/util/board_random.h"
#include "round/countdown/round_flow.h"
#include "round/support/board_accessor.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered =
    (BoardTypes::RegisterInjected<NoGroupResolverFeature>(), true);
}

bool NoGroupResolverFeature::IsPlaying() const {
  // A RoundFlow answers for itself; with another flow, or none, the round's playing flag and the
  // flow's pause state decide.
  if (const auto* flow = dynamic_cast<const RoundFlow*>(_flow)) return flow->IsPlaying();
  return round && round->playing && !(_flow && _flow->Paused());
}

void NoGroupResolverFeature::OnProcessGemGroupList(const std::vector<std::shared_ptr<GemGroup>>& listGroups) {
  if (static_cast<int>(listGroups.size()) >= MIN_NUM_GROUPS) {
    _warned = false;
    return;
  }
  // Leaves _warned alone, so a pause or a moving gem does not bring a second warning.
  if ((moveSystem && moveSystem->HasMovingEntities()) || !IsPlaying()) return;
  if (ResolveGroupIssue()) _warned = false;
}

bool NoGroupResolverFeature::ResolveGroupIssue() {
  // Goes from the bottom row up and from left to right; the first pair with a candidate wins.
  for (int y = 0; y < grid->size.y - 1; ++y)
    for (int x = 0; x < grid->size.x; ++x) {
      const auto& entity = grid->GetItem(x, y);
      if (!entity) continue;
      const auto pair = gemSystem->AssembleGemGroupWithSize(entity, 2);
      if (!pair) continue;
      const EntitySet candidates = BoardAccessor::GetNeighbourGemsOfGemGroup(*grid, *pair, false);
      if (candidates.Empty()) continue;
      // The draw indexes the candidates, so the empty check has to come first.
      const auto& chosen = candidates.items()[static_cast<std::size_t>(BoardDraw(static_cast<int>(candidates.Count())))];
      ConvertToGroupItem(*pair->Items.front(), chosen);
      return true;
    }
  // A dead board stays dead until a gem moves: one warning for the whole spell.
  if (!_warned) engine::Log::Warning(">>> NO-GROUP-RESOLVER: Impossible to solve the group issue!");
  _warned = true;
  return false;
}

void NoGroupResolverFeature::ConvertToGroupItem(const Entity& pairGem, const std::shared_ptr<Entity>& chosen) {
  engine::Log::Info(">>> NO-GROUP-RESOLVER: Entity " + std::to_string(chosen->id) + " converted to group item!");
  // Sprite and colour change together, and before the view is told to read them.
  chosen->spriteIndex = pairGem.spriteIndex;
  chosen->color = pairGem.color;
  // Its view picks the sprite again and snaps to its place.
  if (auto* view = dynamic_cast<BoardEntityView*>(chosen->view.Get())) view->UpdateSprite();
  if (chosen->view) chosen->view->UpdateView();
}
