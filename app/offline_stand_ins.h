#pragma once
// Stand-ins for services whose subsystems have not been built: each behaves as its service
// does without a network or SDK (no missions, no attribution, no synchronisation answer).
#include "shell/neighbours/launcher_services.h"
#include "shell/neighbours/synchronize_backend_async_command.h"

// No game server to synchronise with: ends at once.
class OfflineSynchronizeBackend : public ISynchronizeBackendOperation {
 public:
  engine::RoutinePtr Run(bool, TimeoutBehaviourType) override { return nullptr; }
};

