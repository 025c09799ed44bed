#pragma once
// One button of the editor's brush group list.
#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/reference_visitor.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_event.h"
#include "puzzle_engine/editor/brushes.h"

// Copyable: the editor makes one per group from a template.
class BrushGroupButton : public engine::Copyable<BrushGroupButton> {
 public:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> image;

  // Names the node group + " Button", shows the group's picture, calls onSelected with
  // the group on a click and activates the node.
  void Show(const std::shared_ptr<BrushGroup>& group, std::function<void(std::shared_ptr<BrushGroup>)> onSelected);

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("button", button);
    visit("image", image);
  }

 private:
  engine::OwnedSubscription click_;
};

GAME_TYPE_NAME(BrushGroupButton, "BrushGroupButton")
