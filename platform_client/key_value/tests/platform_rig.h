#pragma once
// Test rig for the platform clients: a loopback platform server, a fresh data root and
// world, a sender pointed at the server, a device signed in against it, and Drive, which
// steps a typed routine frame by frame to its end.
#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <thread>

#include "engine/core/test_world.h"
#include "engine/net/http_client.h"
#include "engine/net_testing/test_servers.h"
#include "engine/platform/temp_data_root.h"
#include "engine/testing/run_routine.h"
#include "foundation/routines/typed_routine.h"
#include "foundation/threading/loom3d.h"
#include "platform_client/authentication/vyx_authentication.h"
#include "platform_client/requests/vyx_networking_loom_web_request.h"
#include "tools/platform_server/platform_server.h"

template <class T>
struct RoutineOutcome {
  std::optional<T> result;
  std::exception_ptr error;
  int frames = 0;
};

class PlatformRig {
 public:
  PlatformRig() {
    Loom3D::ResetForTests();
    sender = std::make_shared<VyxNetworkingLoomWebRequest>(server.options().gameId, client,
                                                           VyxHosts{server.Host(), server.Host(), "http"});
    authentication = std::make_shared<VyxAuthentication>(sender, server.options().gameId,
                                                         std::shared_ptr<IVyxStorage>());
  }
  ~PlatformRig() { Loom3D::ResetForTests(); }

  void SignIn() {
    auto outcome = Drive(authentication->Authenticate(VyxAuthentication::DEFAULT_TIMEOUT));
    ASSERT_EQ(outcome.result, true);
  }
  const std::string& UserId() const { return server.options().credentials.userId; }

  // Drive steps until the routine ends; its result is its last value when that is a T.
  template <class T>
  RoutineOutcome<T> Drive(const TypedRoutinePtr<T>& routine, double wallLimit = 20) {
    RoutineOutcome<T> out;
    const auto run = engine::testing::RunRoutine(
        *routine,
        [&] {
          std::this_thread::sleep_for(std::chrono::microseconds(200));
          world.Step(0.01);
        },
        {.seconds = wallLimit});
    out.error = run.error;
    out.frames = run.frames;
    if (run.error) return out;
    if (run.outOfTime) {
      ADD_FAILURE() << "the routine did not end";
      return out;
    }
    if (const T* value = routine->Current().template As<T>()) out.result = *value;
    return out;
  }

  engine::TempDataRoot root;
  engine::TestWorld world;
  engine::HttpClient client;
  platform_testing::PlatformServer server;
  std::shared_ptr<VyxNetworkingLoomWebRequest> sender;
  std::shared_ptr<VyxAuthentication> authentication;
};
