/*
 * Once the board has first settled, refreshes the gem system's groups after each game update,
 * passing removals and changes on as events, and then broadcasts the resulting list.
 */
#include "round/hints/gem_group_seeker_feature.h"

#include "puzzle_engine/kernel/injector.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered =
    (BoardTypes::RegisterInjected<GemGroupSeekerFeature>(),
     true);
}

void GemGroupSeekerFeature::OnPostGameUpdate() {
  if (!_startWatching) return;
  Events* dispatcher = events;
  gemSystem->UpdateGemGroupList(
      [dispatcher](const std::shared_ptr<GemGroup>& group) { dispatcher->RemovedGemGroup(group); },
      [dispatcher](const std::shared_ptr<GemGroup>& previous, const std::shared_ptr<GemGroup>& current) {
        dispatcher->AlteredGemGroup(previous, current);
      });
  // Refilled only after the update, so listeners see this frame's groups.
  _list.clear();
  for (const auto& [id, group] : gemSystem->GemGroups) _list.push_back(group);
  events->ProcessGemGroupList(_list);
}
