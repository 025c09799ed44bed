/*
 * Shrinks an offline queue to one MergeCall plus the calls that cannot be merged, and later hands
 * the server's answer to the player. RunMergeCalls lets each mergeable call write itself into the
 * shared MergeCall; RunUpdateGameStateResponse turns the answer's game state into a transaction.
 * Without a player the first skips setting level and experience, and the second does nothing.
 */
#include "economy/backend/merge_backend_calls_command.h"

#include "economy/player/round_transactions.h"
#include "engine/runtime/log.h"
#include "foundation/logging/zyn_debug.h"

BackendCallContainers MergeBackendCallsCommand::RunMergeCalls(BackendCallContainers& queue) {
  engine::Log::Info("Merging backend calls");
  BackendCallContainers result;
  if (queue.empty()) return result;
  auto merge = std::make_shared<MergeCall>();
  result.push_back(std::make_shared<BackendCallContainer>(merge, TimeoutBehaviourType::KeepInQueue));
  BackendCallContainers old = std::move(queue);
  // A moved-from container is only guaranteed to be valid, not empty, so this clear is what
  // empties the caller's queue.
  queue.clear();
  for (auto& container : old) {
    BackendCall& call = *container->Call;
    if (call.IsMergeable()) {
      call.Merge(*merge);
      // Set before the container is marked as processed, so that code seeing it processed can
      // already tell that the call was merged.
      call.Response().WasMerged = true;
      container->MarkAsProcessed();
    } else {
      result.push_back(container);
    }
  }
  if (_mainPlayer) {
    merge->CurrentLevel = _mainPlayer->Level();
    merge->CurrentXp = _mainPlayer->Experience();
  }
  // The merge call was pushed first, so begin() is that call and no other.
  if (merge->IsEmpty()) result.erase(result.begin());
  return result;
}

void MergeBackendCallsCommand::RunUpdateGameStateResponse(const MergeCall& call) {
  if (!call.Response().Successful() || !_mainPlayer) return;
  MergeCall::GameState gs;
  try {
    gs = call.ParseResponse();
  } catch (const std::exception& error) {
    // A game state that does not fit the record changes nothing.
    ZynDebug::LogError("[BACKEND] Merge answer unreadable", error.what());
    return;
  }
  UpdateFromGameStateTransaction::GameState state;
  state.Level = gs.CurrentLevel;
  state.Experience = gs.CurrentXp;
  state.Lives = gs.CurrentLives;
  state.AllTimeHighscore = gs.AllTimeHighscore;
  state.WeekHighscore = gs.WeekHighscore;
  state.Gold = gs.CurrentGold;
  state.Coins = gs.CurrentCoins;
  state.Bombs = gs.BombBoosts;
  state.Time = gs.TimeBoosts;
  state.ColorSplash = gs.ColorBoosts;
  state.BlackHoles = gs.BlackHoleBoosts;
  state.SuperCubes = gs.SuperCubeBoosts;
  UpdateFromGameStateTransaction transaction(std::move(state), MergeReason);
  _mainPlayer->ExecuteTransaction(transaction);
}
