#pragma once
// A loopback content network for the bundle tests: an origin and two content-network
// instances on 127.0.0.1, serving one published tree under their paths
//   origin   /cdn-service-production/<account>/<environment>/<tree path>
//   CDN      /<account>/<environment>/<tree path>
// with faults per host and path: an HTTP status, a stall (no byte at all until the
// network stops), a body cut short, or wrong bytes; and hosts that refuse connections.
// Every request is recorded with its query.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/net_testing/test_certificates.h"
#include "engine/net_testing/test_servers.h"

namespace tools {

class ContentNetwork {
 public:
  enum class Host : int { Origin = 0, Cdn = 1, FallbackCdn = 2 };

  struct Fault {
    enum class Kind { None, Status, Stall, Truncate, WrongBytes } kind = Kind::None;
    int status = 500;

    static Fault Status(int status) { return {Kind::Status, status}; }
    static Fault Stall() { return {Kind::Stall, 0}; }
    static Fault Truncate() { return {Kind::Truncate, 0}; }
    static Fault WrongBytes() { return {Kind::WrongBytes, 0}; }
  };

  // With https the instances present certificates of a test authority (CaPem).
  ContentNetwork(std::string account, std::string environment, bool https = false);
  ~ContentNetwork();
  ContentNetwork(const ContentNetwork&) = delete;
  ContentNetwork& operator=(const ContentNetwork&) = delete;

  // Served by every host; paths are relative to the tree ("Standalone/MainManifest.json").
  void Publish(const std::string& path, std::vector<std::uint8_t> bytes);
  void Publish(const std::string& path, const std::string& text);
  // Every file below the folder, under its relative path.
  void PublishTree(const std::filesystem::path& folder);
  void Unpublish(const std::string& path);

  // "*" as the path applies to every path of the host.
  void SetFault(Host host, const std::string& path, Fault fault);
  void ClearFaults();
  // The host's address then names a port nothing listens on.
  void SetRefusing(Host host, bool refusing);

  // Base addresses of the hosts (no trailing "/"), as deployment settings name them.
  std::string BaseUrl(Host host) const;
  const std::string& CaPem() const { return caPem_; }
  const std::string& account() const { return account_; }
  const std::string& environment() const { return environment_; }

  // Request targets (path and query) the host received, in order.
  std::vector<std::string> Requests(Host host) const;
  int RequestCount(Host host, const std::string& treePath) const;
  void ClearRequests();

 private:
  struct Instance;
  void Serve(Host host, const httplib::Request& req, httplib::Response& res);
  std::string TreePath(Host host, const std::string& path) const;

  std::string account_;
  std::string environment_;
  bool https_ = false;
  std::string caPem_;
  std::unique_ptr<engine::testing::TestCertificate> authority_;
  std::unique_ptr<engine::testing::TestCertificate> certificate_;

  mutable std::mutex mutex_;
  std::map<std::string, std::vector<std::uint8_t>> files_;
  std::map<std::pair<int, std::string>, Fault> faults_;
  std::vector<std::string> requests_[3];
  bool refusing_[3] = {false, false, false};
  int closedPort_ = 0;
  std::atomic<bool> stopping_{false};
  std::unique_ptr<engine::testing::TestServer> servers_[3];
};

}  // namespace tools
