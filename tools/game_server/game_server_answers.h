#pragma once
// The loopback game server's answers from its player state, path by path, in the shapes
// the client reads. Called with the server's lock held.
#include "tools/game_server/game_server.h"

namespace game_testing {

GameAnswer AnswerFromState(ServerPlayer& player, const GameRequest& request);

}  // namespace game_testing
