#pragma once
// A click on a link of the label on the same object: every callback of LinkHandler gets
// the link's id; with none registered the id is opened as a web address, and only an http
// or https one (anything else is refused with a warning). Screens add their callback while
// they are shown and drop it when they close.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/reference_visitor.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_event.h"
#include "engine/ui_events/event_handlers.h"

class GlyphTextLinkHandler final : public engine::Copyable<GlyphTextLinkHandler>, public engine::IPointerClickHandler {
 public:
  static inline engine::UiEvent<const std::string&> LinkHandler;

  engine::Ref<engine::Label> label;

  void Start() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override { visit("label", label, false); }
  void OnPointerClick(engine::PointerEventData& data) override;
  // What a click on the link with this id does.
  static void HandleLink(const std::string& id);
};

GAME_TYPE_NAME(GlyphTextLinkHandler, "GlyphTextLinkHandler")
