/*
 * Binds a button to one brush group, so that a click hands that group to the callback.
 */
#include "puzzle_engine/editor/brush_group_button.h"

#include "engine/core/game_object.h"

void BrushGroupButton::Show(const std::shared_ptr<BrushGroup>& group,
                            std::function<void(std::shared_ptr<BrushGroup>)> onSelected) {
  gameObject().SetName(group->name + " Button");
  // The listener holds the group by shared pointer, keeping it alive for later clicks.
  if (button)
    click_ = button->onClick.AddListener([group, onSelected = std::move(onSelected)] {
      if (onSelected) onSelected(group);
    });
  if (image) image->sprite = group->sprite;
  gameObject().SetActive(true);
}
