#pragma once
// Makes the links of a label clickable: a click on a <link="id"> part of the label on the
// same object calls onLinkClicked with the link's id, then every listener of the world's
// link callback (LinkClickHandler::OnAnyLinkClicked), which screens add while shown.
#include <string>

#include "engine/core/component.h"
#include "engine/core/subscription.h"
#include "engine/ui/ui_event.h"
#include "engine/ui_events/event_handlers.h"

namespace engine {

class LinkClickHandler final : public Copyable<LinkClickHandler>, public IPointerClickHandler {
 public:
  UiEvent<const std::string&> onLinkClicked;

  // The current world's callback for clicks on any label's link.
  static UiEvent<const std::string&>& OnAnyLinkClicked();

  void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine
