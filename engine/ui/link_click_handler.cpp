/*
 * Turns a click into the id of the link under the pointer and passes it to the object's own
 * listeners, then to the world's; without a label or a link there, nothing happens.
 */
#include "engine/ui/link_click_handler.h"

#include "engine/core/runtime.h"
#include "engine/ui/label.h"

namespace engine {

namespace {
struct WorldLinkClicks {
  explicit WorldLinkClicks(Runtime&) {}
  UiEvent<const std::string&> clicked;
};
}  // namespace

UiEvent<const std::string&>& LinkClickHandler::OnAnyLinkClicked() {
  return Runtime::Require().Service<WorldLinkClicks>().clicked;
}

void LinkClickHandler::OnPointerClick(PointerEventData& data) {
  auto label = GetComponent<Label>();
  if (!label) return;
  const TextLink* link = label->LinkAtScreen(data.position);
  if (!link) return;
  const std::string id = link->id;  // listeners may change the label
  onLinkClicked.Invoke(id);
  OnAnyLinkClicked().Invoke(id);
}

}  // namespace engine
