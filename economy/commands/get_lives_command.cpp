/*
 * Sends a life request, waits for the answer and sets the player's lives to the server's count,
 * while an error or an answer without that count leaves the player untouched.
 */
#include "economy/commands/get_lives_command.h"

#include "economy/backend/round_calls.h"
#include "economy/player/round_transactions.h"
#include "engine/core/coroutine.h"
#include "foundation/logging/zyn_debug.h"

engine::RoutinePtr GetLivesCommand::Run(std::int32_t amount) {
  return [](std::shared_ptr<GetLivesCommand> self, std::int32_t amount) -> engine::Coroutine {
    auto call = std::make_shared<GetLifeCall>(amount);
    co_yield self->_backend->Request(call, TimeoutBehaviourType::Wait);
    if (call->IsError()) co_return;
    JSONNode* state = call->Response().JsonObject->GetNode("gamestate");
    JSONNode* lifes = state ? state->GetNode("lifes") : nullptr;
    if (!lifes) co_return;
    std::int32_t server = JSONNode::ToInt32(lifes);
    std::int32_t local = self->_mainPlayer->Lives().Amount();
    // A lower count is logged but still taken: 5 lives here against 3 on the server end as 3.
    if (server < local) {
      ZynDebug::Log("[MainPlayer] Lives: " + std::to_string(local) + " Backend: " + std::to_string(server));
      ZynDebug::LogWarning("", "Downgrade Lives (from GetLife)");
    }
    UpdateLivesTransaction update(server);
    self->_mainPlayer->ExecuteTransaction(update);
  }(std::static_pointer_cast<GetLivesCommand>(shared_from_this()), amount)
                                                                          .Share();
}
