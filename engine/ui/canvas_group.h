#pragma once
// Fades and gates a UI subtree: alpha multiplies every graphic below; interactable off
// makes the selectables below inert; blocksRaycasts off lets pointers through to what is
// behind. Groups multiply down the hierarchy unless one ignores its parent groups.
#include "engine/core/component.h"
#include "engine/ui/ui_part.h"

namespace engine {

class CanvasGroup final : public Copyable<CanvasGroup>, public UiPart {
 public:
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  UiPartKind uiPartKind() const override { return UiPartKind::CanvasGroup; }
  UiPart* uiPart() override { return this; }

  // Whether the groups over object (itself included) let its selectables act.
  static bool AllowsInteraction(const GameObject& object);
};

}  // namespace engine
