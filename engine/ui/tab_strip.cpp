/*
 * Builds the tab buttons once at start and from then on only switches pages and buttons. Start
 * fills two parallel lists, so button i belongs to page i, and each click comes back to
 * ActivateTab with its own index.
 */
#include "engine/ui/tab_strip.h"

#include <cstddef>

#include "engine/core/reference_visitor.h"
#include "engine/ui/label.h"

namespace engine {

void TabStrip::VisitReferences(ReferenceVisitor& visit) {
  visit("tabButtonTemplate", tabButtonTemplate);
  visit("tabContainer", tabContainer);
  visit("tabButtons", tabButtons);
  visit("tabs", tabs);
}

void TabStrip::Start() {
  tabs.clear();
  tabButtons.clear();
  if (GameObject* container = tabContainer.Get())
    for (Transform* child : container->transform().children()) tabs.emplace_back(&child->gameObject());
  if (Button* tmpl = tabButtonTemplate.Get()) {
    const Ref<TabStrip> self(this);
    for (std::size_t i = 0; i < tabs.size(); ++i) {
      Ref<Button> button = Instantiate(*tmpl, &transform());
      // The template may be kept switched off in its blueprint; its copies are shown.
      button->gameObject().SetActive(true);
      if (auto label = button->GetComponentInChildren<Label>(true)) label->text = tabs[i]->name();
      // A fresh constant per pass, captured by value, so each listener keeps its own page number.
      const int index = static_cast<int>(i);
      button->onClick.AddPersistentListener([self, index] {
        if (TabStrip* strip = self.Get()) strip->ActivateTab(index);
      });
      tabButtons.push_back(button);
    }
    // Destroyed only after the loop, since every button is copied from it.
    Object::Destroy(&tmpl->gameObject());
  }
  ActivateTab(0);
}

// Pages and buttons get opposite states: with index 1 of three, only page 1 is active and only
// button 1 is disabled.
void TabStrip::ActivateTab(int index) {
  for (std::size_t i = 0; i < tabs.size(); ++i)
    if (GameObject* page = tabs[i].Get()) page->SetActive(static_cast<int>(i) == index);
  for (std::size_t i = 0; i < tabButtons.size(); ++i)
    if (Button* button = tabButtons[i].Get()) button->SetEnabled(static_cast<int>(i) != index);
}

}  // namespace engine
