#pragma once
// What the tours of a player the loopback game server knows share: hosts that answer
// nothing but loopback, the network up, and a route played from launch to quit in one
// orientation (true: landscape).
#include <memory>
#include <string>
#include <vector>

#include "app/tests/player_tour.h"
#include "app/tests/start_up_fixture.h"
#include "engine/platform/network_reachability.h"
#include "engine/platform/temp_data_root.h"
#include "tools/game_server/game_server.h"

struct LoopbackTourHosts {
  engine::TempDataRoot dataRoot;
  game_testing::GameServer server;
  ScopedVariable url{"GAME_BACKEND_URL", server.BaseUrl()};
  ScopedVariable key{"GAME_BACKEND_KEY", game_testing::GameServer::DefaultKey};
  ScopedVariable analytics{"GAME_ANALYTICS_HOST", "127.0.0.1:9"};
  ScopedVariable errors{"GAME_ERROR_ANALYTICS_HOST", "127.0.0.1:9"};
  ScopedVariable api{"GAME_VYX_API_HOST", "127.0.0.1:9"};
  ScopedVariable fallback{"GAME_VYX_FALLBACK_HOST", "127.0.0.1:9"};
  engine::ScopedReachabilitySource online{
      std::make_shared<engine::FakeReachabilitySource>(engine::NetworkReachability::ReachableViaLocalAreaNetwork)};
};

// The game server's set-up answer for a player at this level.
void AnswerSetupAtLevel(game_testing::GameServer& server, int level);

void PlayTourInOrientation(bool landscape, const std::vector<TourStep>& route);

inline std::string OrientationName(bool landscape) { return landscape ? "landscape" : "portrait"; }
