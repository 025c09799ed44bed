/*
 * Runs small servers on the loopback for HTTP client tests, along with the helpers that drive a
 * client until its requests finish. The library-based server hands its work to httplib, while the
 * raw one is a poll loop over plain sockets that can stall, trickle or flood an answer. Both bind
 * in the constructor before their thread starts, so the port and URL are valid as soon as the
 * object exists. Their destructors signal the thread and join it before the members it uses go
 * away.
 */
#include "engine/net_testing/test_servers.h"

#include <algorithm>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

namespace engine::testing {

namespace {
constexpr double kRawServerLifetimeSeconds = 20;

sockaddr_in Loopback(int port) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return addr;
}

// Binds to port 0 so that the kernel picks a free port, then reads the choice back into port with
// getsockname. The caller owns the returned descriptor; on failure it is closed here and an
// exception is thrown.
int ListenOnLoopback(int backlog, int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("socket");
  sockaddr_in addr = Loopback(0);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, backlog) != 0) {
    ::close(fd);
    throw std::runtime_error("bind/listen");
  }
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

// Sends every byte unless the client goes away or the server is stopping.
void SendAll(int fd, std::string_view bytes, const std::atomic<bool>& stop) {
  while (!bytes.empty() && !stop) {
    // MSG_NOSIGNAL turns a write to a departed client into an error instead of a SIGPIPE that
    // would end the test process. MSG_DONTWAIT reports a full buffer as EAGAIN, so the loop gets
    // back to checking stop.
    ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd, POLLOUT, 0};
      ::poll(&p, 1, 10);
    } else {
      return;
    }
  }
}

void SetNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

std::string LoopbackUrl(const char* scheme, int port, std::string_view path) {
  return std::string(scheme) + "://127.0.0.1:" + std::to_string(port) + std::string(path);
}
}  // namespace

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TestServer::TestServer(std::unique_ptr<httplib::Server> server, bool https, std::size_t keepAliveRequests,
                       std::string host)
    : server_(std::move(server)), https_(https), host_(std::move(host)) {
  // One request per connection by default and short waits, so that stopping never waits
  // for an idle keep-alive connection of a client that is still alive.
  server_->set_keep_alive_max_count(std::max<std::size_t>(1, keepAliveRequests));
  server_->set_keep_alive_timeout(1);
  server_->set_read_timeout(1, 0);
  // Binding apart from listening makes the port known here, before the thread exists.
  port_ = server_->bind_to_any_port(host_);
  if (port_ <= 0) throw std::runtime_error("test server could not bind");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // Waits up to five seconds for the thread to be listening, so that a test's first request, or an
  // early stop(), meets a running server.
  auto start = std::chrono::steady_clock::now();
  while (!server_->is_running() && SecondsSince(start) < 5) std::this_thread::yield();
}

TestServer::~TestServer() {
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string TestServer::Url(std::string_view path) const {
  return std::string(https_ ? "https" : "http") + "://" + host_ + ":" + std::to_string(port_) + std::string(path);
}

RawServer::RawServer(Mode mode, std::string reply) : mode_(mode), reply_(std::move(reply)) {
  listener_ = ListenOnLoopback(16, port_);
  // The listener must not block: a client can vanish between poll and accept, and a blocked accept
  // would keep the loop from seeing stop_.
  SetNonBlocking(listener_);
  thread_ = std::thread([this] { Run(); });
}

RawServer::~RawServer() {
  // The thread uses the listener until Run returns, so the order is flag, join, close.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  ::close(listener_);
}

std::string RawServer::Url(std::string_view path) const { return LoopbackUrl("http", port_, path); }

std::string RawServer::FirstRequest() const {
  // Run writes this string on the server thread. It is empty until a request's headers have
  // arrived in full.
  std::lock_guard lock(mutex_);
  return firstRequest_;
}

// Serves the listener and all connections from one thread. Each round polls, accepts at most one
// client, then reads from every connection and advances its answer as the mode demands.
void RawServer::Run() {
  struct Connection {
    int fd;
    std::string request;
    bool answered = false;
    std::chrono::steady_clock::time_point lastDrip{};
  };
  std::vector<Connection> connections;
  bool recorded = false;
  const std::string chunk(64 * 1024, 'x');
  auto start = std::chrono::steady_clock::now();

  while (!stop_ && SecondsSince(start) < kRawServerLifetimeSeconds) {
    // Rebuilt each round because connections come and go; the listener stays at index 0. The 5 ms
    // limit on the poll bounds how long a stop goes unnoticed.
    std::vector<pollfd> fds{{listener_, POLLIN, 0}};
    // Writability is asked for only once an answer has begun. An idle socket is nearly always
    // writable, so asking earlier would make poll return at once, round after round.
    for (auto& c : connections) fds.push_back({c.fd, static_cast<short>(POLLIN | (c.answered ? POLLOUT : 0)), 0});
    ::poll(fds.data(), fds.size(), 5);

    if (fds[0].revents & POLLIN) {
      int fd = ::accept(listener_, nullptr, nullptr);
      if (fd >= 0) {
        SetNonBlocking(fd);
        connections.push_back({fd, {}});
      }
    }
    for (auto it = connections.begin(); it != connections.end();) {
      Connection& c = *it;
      bool closed = false;
      char buffer[4096];
      // Tried on every connection whatever poll said, including one accepted a moment ago. The
      // sockets are non-blocking, so having no data gives -1 and leaves the connection alone.
      ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
      if (n == 0) closed = true;
      // The size is checked before appending, so a request can pass 65536 by less than one buffer;
      // later bytes are read and dropped.
      if (n > 0 && c.request.size() < 65536) c.request.append(buffer, static_cast<std::size_t>(n));
      // The blank line ends the headers. A request body is not waited for.
      bool complete = c.request.find("\r\n\r\n") != std::string::npos;
      if (complete && !recorded) {
        std::lock_guard lock(mutex_);
        firstRequest_ = c.request;
        recorded = true;
      }
      if (complete && !closed) {
        auto send = [&](const std::string& bytes) {
          return ::send(c.fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        };
        switch (mode_) {
          case Mode::Silent:
            break;
          case Mode::Reply:
            // Stays here until the reply is out, the client leaves or the server stops; other
            // connections wait meanwhile.
            SendAll(c.fd, reply_, stop_);
            closed = true;
            break;
          case Mode::Drip:
            if (!c.answered) {
              send("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
              c.answered = true;
            }
            // lastDrip starts at the clock's epoch, so the first byte normally follows the headers
            // at once. At 20 ms a byte, the promised 100000 bytes would take 2000 seconds, far
            // beyond the server's 20, so the body never completes.
            if (SecondsSince(c.lastDrip) >= 0.02) {
              if (send("x") < 0 && errno != EAGAIN) closed = true;
              c.lastDrip = std::chrono::steady_clock::now();
            }
            break;
          case Mode::Endless:
            if (!c.answered) {
              // With no Content-Length and "Connection: close", the client can only take the body
              // as lasting until the connection closes.
              send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
              c.answered = true;
            }
            // A partial send needs no bookkeeping because every byte of the body is the same. A
            // full buffer is no error; the next round tries again.
            if (send(chunk) < 0 && errno != EAGAIN && errno != EWOULDBLOCK) closed = true;
            break;
        }
      }
      if (closed) {
        ::close(c.fd);
        it = connections.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& c : connections) ::close(c.fd);
}

FullBacklogListener::FullBacklogListener() {
  listener_ = ListenOnLoopback(0, port_);
  // With a backlog of 0 one unaccepted connection fills the queue; later SYNs are dropped.
  filler_ = ::socket(AF_INET, SOCK_STREAM, 0);
  // The kernel completes this handshake without any accept. The filler stays open as a member so
  // that its place in the queue remains taken.
  sockaddr_in addr = Loopback(port_);
  if (::connect(filler_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
    throw std::runtime_error("could not fill the accept queue");
}

FullBacklogListener::~FullBacklogListener() {
  ::close(filler_);
  ::close(listener_);
}

std::string FullBacklogListener::Url() const { return LoopbackUrl("http", port_, "/"); }

int ClosedPort() {
  int port = 0;
  int fd = ListenOnLoopback(1, port);
  ::close(fd);
  return port;
}

// Polls before testing the condition, and tests the condition before the clock, so even a limit of
// 0 gives one Poll and a success in the last round still counts.
bool PumpUntil(HttpClient& client, const std::function<bool()>& done, double limitSeconds) {
  auto start = std::chrono::steady_clock::now();
  for (;;) {
    client.Poll();
    if (done()) return true;
    if (SecondsSince(start) > limitSeconds) return false;
    client.Wait(0.01);
  }
}

bool PumpUntilDone(HttpClient& client, std::initializer_list<const HttpRequest*> requests, double limitSeconds) {
  std::vector<const HttpRequest*> list(requests);
  // One Poll more after the last one is done, so that its callbacks have run too.
  bool ok = PumpUntil(
      client, [&] { return std::all_of(list.begin(), list.end(), [](auto* r) { return r->isDone(); }); },
      limitSeconds);
  // Runs after a time-out as well; ok keeps the earlier outcome.
  client.Poll();
  return ok;
}

}  // namespace engine::testing
