#pragma once
// Servers the HTTP tests start on 127.0.0.1 with ephemeral ports. Each runs on its own
// thread and stops in its destructor; raw servers also stop by themselves after a
// lifetime limit, so a failing test can never leave one hanging.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "engine/net/http_client.h"

namespace engine::testing {

// A cpp-httplib server (plain or TLS) whose routes are set before it is handed over.
class TestServer {
 public:
  // keepAliveRequests above 1 lets a client send that many requests on one connection, as a
  // real server would; an idle kept connection then holds up stopping by up to a second.
  // host: the loopback address to listen on (another one, such as 127.0.0.2, is another host).
  explicit TestServer(std::unique_ptr<httplib::Server> server, bool https = false, std::size_t keepAliveRequests = 1,
                      std::string host = "127.0.0.1");
  ~TestServer();
  int port() const { return port_; }
  std::string Url(std::string_view path) const;

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  bool https_ = false;
  std::string host_;
};

// Socket-level misbehaviour that a library server will not produce.
class RawServer {
 public:
  enum class Mode {
    Silent,   // accepts and reads, never answers
    Drip,     // answers a long body one byte every 20 ms
    Endless,  // answers a body without length, as fast as the client takes it
    Reply,    // sends a fixed answer once the request is in, then closes
  };
  explicit RawServer(Mode mode, std::string reply = {});
  ~RawServer();
  int port() const { return port_; }
  std::string Url(std::string_view path = "/") const;
  // The raw bytes of the first request received.
  std::string FirstRequest() const;

 private:
  void Run();

  Mode mode_;
  std::string reply_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::string firstRequest_;
  std::thread thread_;
};

// A listener whose accept queue is kept full, so that further connection attempts get
// no answer at all: the way to make a connect time-out happen on the loopback.
class FullBacklogListener {
 public:
  FullBacklogListener();
  ~FullBacklogListener();
  int port() const { return port_; }
  std::string Url() const;

 private:
  int listener_ = -1;
  int filler_ = -1;
  int port_ = 0;
};

// A port on 127.0.0.1 that nothing listens on.
int ClosedPort();

// Polls the client until the condition holds or the wall-clock limit passes.
bool PumpUntil(HttpClient& client, const std::function<bool()>& done, double limitSeconds = 5);
bool PumpUntilDone(HttpClient& client, std::initializer_list<const HttpRequest*> requests, double limitSeconds = 5);

double SecondsSince(std::chrono::steady_clock::time_point start);

}  // namespace engine::testing
