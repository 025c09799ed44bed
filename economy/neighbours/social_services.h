#pragma once
// What the economy's commands use of the social layer: the social network's login, gift
// links and achievements. Social implements them.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/routine_handle.h"
#include "engine/runtime/enum_table.h"
#include "engine/runtime/type_name.h"
#include "foundation/commands/base_async_command.h"
#include "foundation/signals/signal.h"
#include "shell/neighbours/achievement_commands.h"
#include "shell/neighbours/device_services.h"
#include "shell/neighbours/i_facebook_integration_service.h"
#include "shell/neighbours/tracking_and_social_services.h"

// A gift link found by the social layer.
struct FbGiftLink {
  std::optional<std::string> GiftHash;
};


