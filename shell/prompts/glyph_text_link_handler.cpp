/*
 * Finds the link under a click on the label and passes its id to the registered callbacks, or to
 * the browser when there are none.
 */
#include "shell/prompts/glyph_text_link_handler.h"

#include "engine/core/game_object.h"
#include "engine/platform/platform_actions.h"
#include "engine/platform/url_opener.h"
#include "engine/runtime/log.h"

void GlyphTextLinkHandler::Start() {
  if (!label) label = GetComponent<engine::Label>();
  if (label) label->raycastTarget = true;
}

void GlyphTextLinkHandler::OnPointerClick(engine::PointerEventData& data) {
  // Looked up again in case Start found no label.
  if (!label) label = GetComponent<engine::Label>();
  if (!label) return;
  const engine::TextLink* link = label->LinkAtScreen(data.position);
  if (!link) return;
  const std::string id = link->id;  // the callbacks may change the label
  HandleLink(id);
}

void GlyphTextLinkHandler::HandleLink(const std::string& id) {
  // One callback is enough to take the link over: even if it ignores the id, nothing is opened
  // here.
  if (LinkHandler.listenerCount() > 0) {
    LinkHandler.Invoke(id);
    return;
  }
  if (!engine::IsOpenableUrl(id)) {
    engine::Log::Warning("Not opening the link '" + id + "': only http and https addresses are opened");
    return;
  }
  engine::Platform::OpenURL(id);
}
