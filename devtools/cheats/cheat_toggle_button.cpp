#include "devtools/cheats/cheat_toggle_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

void CheatToggleButton::Start() {
  const Cheating::Cheat cheat = Cheat;
  // The menu's switches are toggles; a plain button works as well.
  if (auto button = gameObject().GetComponent<engine::Button>())
    button->onClick.AddPersistentListener([cheat] { Cheating::Switch(cheat); });
  else if (auto toggle = gameObject().GetComponent<engine::Toggle>())
    toggle->onValueChanged.AddPersistentListener([cheat](bool) { Cheating::Switch(cheat); });
}
