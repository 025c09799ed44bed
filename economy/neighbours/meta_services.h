#pragma once
// What the economy's reward commands use of the meta features: the reward popups (declared
// beside their shell commands) and the sellers of packages (declared in the shell, whose
// start-up initialises them). Meta implements them.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "shell/neighbours/rewards_delta.h"
#include "engine/core/routine_handle.h"
#include "engine/runtime/date_time.h"
#include "engine/runtime/type_name.h"
#include "shell/menu_modals/reward_popups.h"
#include "shell/neighbours/i_offer_manager.h"
#include "shell/neighbours/i_promotion_manager.h"
#include "shell/neighbours/i_regular_events_model.h"
#include "shell/types/regular_event_type.h"
#include "shell/types/reward_type.h"

