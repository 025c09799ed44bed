/*
 * Climbs from an object through its ancestors and refuses interaction at the first active group
 * that is not interactable.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  for (const GameObject* go = &object; go; go = go->parent()) {
    for (const auto& c : go->components()) {
      const UiPart* part = c->uiPart();
      if (!part || part->uiPartKind() != UiPartKind::CanvasGroup || !c->isActiveAndEnabled()) continue;
      const auto* group = static_cast<const CanvasGroup*>(part);
      // Tested before ignoreParentGroups, so a group that ignores its parents can still refuse by
      // itself.
      if (!group->interactable) return false;
      if (group->ignoreParentGroups) return true;
    }
  }
  return true;
}

}  // namespace engine
