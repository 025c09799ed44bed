/*
 * Turns the server's "ios_force_update" text into an update mode: "1" gives FriendlyForce, "force"
 * gives Force, anything else Off.
 */
#include "shell/services/update_checker.h"

#include <string>

#include "foundation/logging/zyn_debug.h"

void UpdateChecker::UpdateFromGameSetupCall(const JSONNode& section) {
  // Reset first, so a set-up without a demand clears an earlier one.
  UpdateMode = Mode::Off;
  std::string demand = section.GetString("ios_force_update", "");
  if (demand == "1")
    UpdateMode = Mode::FriendlyForce;
  else if (demand == "force")
    UpdateMode = Mode::Force;
  else
    return;
  ZynDebug::Log("UpdateMode " + std::string(engine::EnumName(UpdateMode)));
}
