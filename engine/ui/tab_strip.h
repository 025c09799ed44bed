#pragma once
// A row of tab buttons over a container of pages. When it starts it makes one button per
// child of tabContainer (a copy of tabButtonTemplate under the strip's own object, its
// label showing the page's object name, a click activating that page), destroys the
// template and activates page 0. The current page's button is switched off, so it
// cannot be pressed.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace engine {

class TabStrip final : public Copyable<TabStrip> {
 public:
  Ref<Button> tabButtonTemplate;
  Ref<GameObject> tabContainer;
  std::vector<Ref<Button>> tabButtons;
  std::vector<Ref<GameObject>> tabs;

  void VisitReferences(ReferenceVisitor& visit) override;
  void Start() override;
  // Shows exactly page `index` and enables every button but its own.
  void ActivateTab(int index);
};

}  // namespace engine
