#pragma once
// The service platform client's one entry: the process-wide request sender and sign-in
// object. The first Init installs them; later ones change nothing, until Dispose. The
// shell never disposes it, so it outlives soft restarts.
#include <memory>
#include <string>

#include "platform_client/authentication/i_vyx_authentication.h"
#include "platform_client/request_cache/i_request_cache.h"
#include "platform_client/requests/ivyx_networking.h"
#include "platform_client/requests/vyx_networking_loom_web_request.h"

namespace engine {
class HttpClient;
}

class VYX {
 public:
  static bool IsInitialized() { return isInitialized_; }
  static IVyxNetworking* Networking() { return networking_.get(); }
  static IVyxAuthentication* Authentication() { return authentication_.get(); }

  // A sender on an HTTP client of its own (polled by the current world's frame loop) and
  // a sign-in object with the default storage.
  static void Init(const std::string& gameId);
  // The configuration version is not used.
  static void Init(const std::string& gameId, const std::string& configurationVersion);
  // The hosts given at run time in place of the build's.
  static void Init(const std::string& gameId, VyxHosts hosts);
  static void Init(std::shared_ptr<IVyxNetworking> networking, std::shared_ptr<IVyxAuthentication> authentication);
  static void Dispose();

  // A request cache over a SQLite database of that name in the persistent data folder.
  static std::shared_ptr<IRequestCache> CreateRequestCache(const std::string& databaseFileName);

 private:
  static inline bool isInitialized_ = false;
  static inline std::shared_ptr<IVyxNetworking> networking_;
  static inline std::shared_ptr<IVyxAuthentication> authentication_;
  static inline std::shared_ptr<engine::HttpClient> client_;
};
