#include "devtools/cheats/cheat_toggle_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"

void CheatToggleButton::Start() {
  auto button = gameObject().GetComponent<engine::Button>();
  if (!button) return;
  const Cheating::Cheat cheat = Cheat;
  button->onClick.AddPersistentListener([cheat] { Cheating::Switch(cheat); });
}
