#pragma once
// The shell's sign-in at start-up: the service platform client installed as the shell's
// platform, VYX initialised with the game id, and the sign-in started on the shared
// routine runner with its 22-second time-out. Nothing waits on it: without a reachable
// host it ends by its time-out or transport error, which the shell logs, and the game
// plays offline.
#include <memory>
#include <string>

#include "engine/core/routine_handle.h"
#include "platform_client/requests/vyx_networking_loom_web_request.h"

// The build's hosts, or those named by GAME_VYX_API_HOST and GAME_VYX_FALLBACK_HOST in the
// environment (the fallback defaulting to the API host); plain http for loopback hosts.
VyxHosts VyxHostsFromEnvironment();

std::shared_ptr<engine::RoutineHandle> BeginVyxSignIn(const std::string& gameId, VyxHosts hosts);
