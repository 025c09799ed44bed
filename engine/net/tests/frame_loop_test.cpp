/*
 * Checks how HttpClient ties into the engine's frame loop. A client created while a TestWorld
 * exists is attached and gets polled as the world steps, which also resumes coroutines waiting on
 * a request. A detached client makes progress only when it is pumped directly. The server answers
 * in real time, so frames are stepped against a wall-clock limit and not a fixed count.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/net/http_client.h"
#include "engine/net_testing/test_servers.h"

namespace engine {
namespace {

std::unique_ptr<testing::TestServer> HelloServer() {
  auto server = std::make_unique<httplib::Server>();
  server->Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
  return std::make_unique<testing::TestServer>(std::move(server));
}

// Steps frames until done or a wall-clock limit: the transfer itself runs in real time.
bool StepUntil(TestWorld& world, const std::function<bool()>& done) {
  auto start = std::chrono::steady_clock::now();
  while (!done()) {
    if (testing::SecondsSince(start) > 5) return false;
    world.Step();
  }
  return true;
}

// Stands for game code that waits on a request in a coroutine. Its body stays empty until the
// coroutine resumes, which is what the test waits for.
class Fetcher : public Component {
 public:
  std::shared_ptr<HttpRequest> request;
  std::string body;
  void Fetch(HttpClient& client, const std::string& url) {
    request = HttpRequest::Get(url);
    client.Send(request);
    // The component is passed as a parameter because parameters are copied into the coroutine
    // frame. A capture would live in the temporary lambda, which is gone once this statement ends,
    // while the coroutine runs on in later frames.
    StartCoroutine([](Fetcher* self) -> Coroutine {
      co_yield self->request;
      self->body = self->request->body();
    }(this));
  }
};

TEST(HttpClientFrameLoop, a_client_made_in_a_world_is_polled_by_its_frames) {
  auto server = HelloServer();
  TestWorld world;
  HttpClient client;
  EXPECT_TRUE(client.attached());
  auto fetcher = GameObject::Create("fetcher")->AddComponent<Fetcher>();
  fetcher->Fetch(client, server->Url("/hello"));
  ASSERT_TRUE(StepUntil(world, [&] { return !fetcher->body.empty(); }));
  EXPECT_EQ(fetcher->body, "hi");
  EXPECT_EQ(fetcher->request->result(), HttpResult::Success);
}

TEST(HttpClientFrameLoop, a_detached_client_is_left_alone_by_the_frames) {
  auto server = HelloServer();
  TestWorld world;
  HttpClient client;
  client.DetachFromFrameLoop();
  auto request = HttpRequest::Get(server->Url("/hello"));
  client.Send(request);
  world.StepFrames(5);
  // Five frames must not finish the request. Pumping afterwards shows that it was merely waiting
  // and had not been lost.
  EXPECT_FALSE(request->isDone());
  EXPECT_TRUE(testing::PumpUntilDone(client, {request.get()}));
  EXPECT_FALSE(HttpClient(nullptr).attached());
}

}  // namespace
}  // namespace engine
