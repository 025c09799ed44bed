#pragma once
// Time-outs of every telemetry request, so that a hanging collector can never hold the
// sequential queue for the rest of the run: a request that runs out ends without an
// answer (status 0) and its item stays queued. Build settings, overridable at run time.
#ifndef GAME_TELEMETRY_CONNECT_TIMEOUT_SECONDS
#define GAME_TELEMETRY_CONNECT_TIMEOUT_SECONDS 10
#endif
#ifndef GAME_TELEMETRY_TOTAL_TIMEOUT_SECONDS
#define GAME_TELEMETRY_TOTAL_TIMEOUT_SECONDS 30
#endif

namespace Zintu::Services::TrackingCore::Networking {

struct RequestTimeouts {
  double connectSeconds = GAME_TELEMETRY_CONNECT_TIMEOUT_SECONDS;
  double totalSeconds = GAME_TELEMETRY_TOTAL_TIMEOUT_SECONDS;
};

}  // namespace Zintu::Services::TrackingCore::Networking
