/*
 * Serves one in-memory file tree from three loopback servers, each under its own URL prefix, with
 * faults set per host and path. Serve turns a request path into a tree path, records the request
 * and looks up fault and file under the mutex, then answers from copies, so a stall or slow body
 * never holds the lock. Files, faults and refusals can therefore change while the servers run. The
 * atomic stopping flag is read without the lock and ends waits on destruction.
 */
#include "tools/content_network/content_network.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace tools {

namespace {
constexpr auto kStallLimit = std::chrono::seconds(30);  // a test that forgets a stall still ends

// Slashed("acct", "test") gives "/acct/test/"; the closing slash keeps "/acct/test2/" from
// matching as a prefix.
std::string Slashed(const std::string& a, const std::string& b) { return "/" + a + "/" + b + "/"; }
}  // namespace

ContentNetwork::ContentNetwork(std::string account, std::string environment, bool https)
    : account_(std::move(account)), environment_(std::move(environment)), https_(https) {
  closedPort_ = engine::testing::ClosedPort();
  // One certificate serves all three hosts, since they differ only by port. It has to exist before
  // the loop below builds the servers.
  if (https_) {
    authority_ = std::make_unique<engine::testing::TestCertificate>(engine::testing::MakeAuthority("Content Test Authority"));
    certificate_ = std::make_unique<engine::testing::TestCertificate>(
        engine::testing::MakeServerCertificate(authority_.get(), "127.0.0.1", "IP:127.0.0.1,DNS:localhost"));
    caPem_ = authority_->Pem();
  }
  for (int i = 0; i < 3; ++i) {
    std::unique_ptr<httplib::Server> server =
        https_ ? std::make_unique<httplib::SSLServer>(certificate_->certificate.get(), certificate_->key.get())
               : std::make_unique<httplib::Server>();
    // The loop index doubles as the Host value, so servers_, requests_ and refusing_ are all
    // indexed by the enum's numbers.
    const Host host = static_cast<Host>(i);
    server->Get(".*", [this, host](const httplib::Request& req, httplib::Response& res) { Serve(host, req, res); });
    servers_[i] = std::make_unique<engine::testing::TestServer>(std::move(server), https_);
  }
}

ContentNetwork::~ContentNetwork() {
  stopping_ = true;  // stalled handlers return, so the servers can stop
  for (auto& server : servers_) server.reset();
}

void ContentNetwork::Publish(const std::string& path, std::vector<std::uint8_t> bytes) {
  std::lock_guard lock(mutex_);
  // Replaces an earlier file at the same path; a response already under way keeps the copy it
  // took.
  files_[path] = std::move(bytes);
}

void ContentNetwork::Publish(const std::string& path, const std::string& text) {
  Publish(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void ContentNetwork::PublishTree(const std::filesystem::path& folder) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // generic_string gives forward slashes on every platform, so the keys match URL paths. Files
    // are published one at a time, so a request during the walk may see part of the tree.
    Publish(std::filesystem::relative(entry.path(), folder).generic_string(), std::move(bytes));
  }
}

void ContentNetwork::Unpublish(const std::string& path) {
  std::lock_guard lock(mutex_);
  files_.erase(path);
}

void ContentNetwork::SetFault(Host host, const std::string& path, Fault fault) {
  std::lock_guard lock(mutex_);
  // One fault per host and path: a later one replaces the earlier, and it stays in force until
  // ClearFaults.
  faults_[{static_cast<int>(host), path}] = fault;
}

void ContentNetwork::ClearFaults() {
  std::lock_guard lock(mutex_);
  faults_.clear();
}

void ContentNetwork::SetRefusing(Host host, bool refusing) {
  std::lock_guard lock(mutex_);
  refusing_[static_cast<int>(host)] = refusing;
}

std::string ContentNetwork::BaseUrl(Host host) const {
  std::lock_guard lock(mutex_);
  const int i = static_cast<int>(host);
  // Refusing changes only the address handed out. The server keeps running, so a client that took
  // BaseUrl earlier still reaches it.
  const int port = refusing_[i] ? closedPort_ : servers_[i]->port();
  return std::string(https_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port);
}

std::vector<std::string> ContentNetwork::Requests(Host host) const {
  std::lock_guard lock(mutex_);
  return requests_[static_cast<int>(host)];
}

int ContentNetwork::RequestCount(Host host, const std::string& treePath) const {
  int count = 0;
  // Requests takes the mutex itself, so this method must not hold it. The query is ignored:
  // "/acct/test/a.bundle?v=1" on a CDN host counts for "a.bundle".
  for (const auto& target : Requests(host)) {
    auto path = target.substr(0, target.find('?'));
    if (TreePath(host, path) == treePath) ++count;
  }
  return count;
}

void ContentNetwork::ClearRequests() {
  std::lock_guard lock(mutex_);
  for (auto& list : requests_) list.clear();
}

// Empty means outside the published tree. For the origin,
// "/cdn-service-production/acct/test/Standalone/x" gives "Standalone/x"; the same path on a CDN
// host gives an empty string and ends as a 404. No lock is needed, because the account and
// environment do not change after construction.
std::string ContentNetwork::TreePath(Host host, const std::string& path) const {
  std::string prefix = Slashed(account_, environment_);
  if (host == Host::Origin) prefix = "/cdn-service-production" + prefix;
  if (path.compare(0, prefix.size(), prefix) != 0) return {};
  return path.substr(prefix.size());
}

void ContentNetwork::Serve(Host host, const httplib::Request& req, httplib::Response& res) {
  const int i = static_cast<int>(host);
  const std::string tree = TreePath(host, req.path);
  Fault fault;
  std::vector<std::uint8_t> bytes;
  bool found = false;
  {
    std::lock_guard lock(mutex_);
    // Recorded before any fault is applied, so failed and stalled requests count too.
    requests_[i].push_back(req.target.empty() ? req.path : req.target);
    auto f = faults_.find({i, tree});
    // A fault for the exact path wins over the host-wide "*", which also covers paths outside the
    // tree.
    if (f == faults_.end()) f = faults_.find({i, "*"});
    if (f != faults_.end()) fault = f->second;
    if (auto file = files_.find(tree); !tree.empty() && file != files_.end()) {
      bytes = file->second;
      found = true;
    }
  }
  // Status and Stall apply even to a path with no file. Truncate and WrongBytes need a body to
  // spoil, so they wait until after the 404 check.
  switch (fault.kind) {
    case Fault::Kind::Status:
      res.status = fault.status;
      res.set_content("fault " + std::to_string(fault.status), "text/plain");
      return;
    case Fault::Kind::Stall: {
      auto until = std::chrono::steady_clock::now() + kStallLimit;
      while (!stopping_ && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      res.status = 503;
      return;
    }
    default:
      break;
  }
  if (!found) {
    res.status = 404;
    res.set_content("not found", "text/plain");
    return;
  }
  // Flips one bit and keeps the length, so a size check still passes and only a look at the
  // content tells: a leading "{" (0x7B) becomes "[" (0x5B). The change is made to the copy, so the
  // published file stays intact.
  if (fault.kind == Fault::Kind::WrongBytes && !bytes.empty()) bytes.front() ^= 0x20;
  // Shared, because the content provider runs after Serve has returned.
  auto body = std::make_shared<std::string>(bytes.begin(), bytes.end());
  if (fault.kind == Fault::Kind::Truncate) {
    // The full length is announced, half is sent, then, after a pause in which the client
    // sees the partial progress, the connection drops.
    res.set_content_provider(body->size(), "application/octet-stream",
                             [this, body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                               // For 10 bytes, 5 are sent from offset 0; the next call comes with
                               // offset 5, waits and gives up. A one-byte body has half 0, so
                               // nothing of it is sent.
                               const std::size_t half = body->size() / 2;
                               if (offset < half) {
                                 sink.write(body->data() + offset, half - offset);
                                 return true;
                               }
                               // Up to 15 times 20 ms, about 300 ms, cut short when the network
                               // stops. Returning false then makes httplib break off the response.
                               for (int i = 0; i < 15 && !stopping_; ++i)
                                 std::this_thread::sleep_for(std::chrono::milliseconds(20));
                               return false;
                             });
    return;
  }
  res.set_content(*body, "application/octet-stream");
}

}  // namespace tools
