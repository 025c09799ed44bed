#include "economy/backend/merge_backend_calls_command.h"

#include "engine/runtime/log.h"
#include "foundation/logging/zyn_debug.h"

BackendCallContainers MergeBackendCallsCommand::RunMergeCalls(BackendCallContainers& queue) {
  engine::Log::Info("Merging backend calls");
  BackendCallContainers result;
  if (queue.empty()) return result;
  auto merge = std::make_shared<MergeCall>();
  result.push_back(std::make_shared<BackendCallContainer>(merge, TimeoutBehaviourType::KeepInQueue));
  BackendCallContainers old = std::move(queue);
  queue.clear();
  for (auto& container : old) {
    BackendCall& call = *container->Call;
    if (call.IsMergeable()) {
      call.Merge(*merge);
      call.Response().WasMerged = true;
      container->MarkAsProcessed();
    } else {
      result.push_back(container);
    }
  }
  if (_player) {
    merge->CurrentLevel = _player->Level();
    merge->CurrentXp = _player->Experience();
  }
  if (merge->IsEmpty()) result.erase(result.begin());
  return result;
}

void MergeBackendCallsCommand::RunUpdateGameStateResponse(const MergeCall& call) {
  if (!call.Response().Successful() || !_player) return;
  try {
    _player->ApplyMergedGameState(call.ParseResponse(), MergeReason);
  } catch (const std::exception& error) {
    // A game state that does not fit the record changes nothing.
    ZynDebug::LogError("[BACKEND] Merge answer unreadable", error.what());
  }
}
