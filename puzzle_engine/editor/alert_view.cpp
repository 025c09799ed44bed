/*
 * Shows and hides a message box by switching its node on and off.
 */
#include "puzzle_engine/editor/alert_view.h"

#include "engine/core/game_object.h"

void AlertView::Show(const std::string& text) {
  gameObject().SetActive(true);
  if (label) label->text = text;
}

void AlertView::Hide() { gameObject().SetActive(false); }
