/*
 * Keeps a text overlay up until the board clock reaches a stored deadline; Hide zeroes that
 * deadline first, so Update cannot hide it twice.
 */
#include "puzzle_engine/features/specials/overlay_text_view.h"

#include "engine/core/game_object.h"
#include "puzzle_engine/clock/engine.h"

void OverlayTextView::Show(const std::string& text) {
  if (label) label->text = text;
  gameObject().SetActive(true);
  hideTime = Engine::time + kShowTime;
}

void OverlayTextView::Hide() {
  hideTime = 0;
  gameObject().SetActive(false);
  engine::Object::Destroy(&gameObject());
}

void OverlayTextView::Update() {
  if (hideTime > 0 && Engine::time >= hideTime) Hide();
}
