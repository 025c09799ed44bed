/*
 * Builds and holds the process-wide sender and sign-in object. The overloads that take a game id
 * lead to the one with hosts, which makes an HTTP client, a sender on it and a sign-in object, and
 * passes the last two on to be installed. Ready-made objects can be installed directly, and then
 * no client is kept.
 */
#include "platform_client/authentication/vyx.h"

#include "engine/net/http_client.h"
#include "foundation/threading/loom3d.h"
#include "platform_client/authentication/vyx_authentication.h"
#include "platform_client/request_cache/request_cache.h"
#include "platform_client/request_cache/sqlite_storage_strategy.h"

void VYX::Init(const std::string& gameId) { Init(gameId, VyxHosts{}); }

void VYX::Init(const std::string& gameId, const std::string&) { Init(gameId); }

void VYX::Init(const std::string& gameId, VyxHosts hosts) {
  // Checked here as well as in the installing overload: without it a later call would replace
  // client_ while the installed sender still refers to the old client.
  if (isInitialized_) return;
  auto client = std::make_shared<engine::HttpClient>();
  auto networking = std::make_shared<VyxNetworkingLoomWebRequest>(gameId, *client, std::move(hosts));
  auto authentication = std::make_shared<VyxAuthentication>(networking, gameId, std::shared_ptr<IVyxStorage>());
  client_ = std::move(client);
  Init(std::move(networking), std::move(authentication));
}

void VYX::Init(std::shared_ptr<IVyxNetworking> networking, std::shared_ptr<IVyxAuthentication> authentication) {
  if (isInitialized_) return;
  Loom3D::Init();
  networking_ = std::move(networking);
  authentication_ = std::move(authentication);
  isInitialized_ = true;
}

void VYX::Dispose() {
  authentication_.reset();
  networking_.reset();
  client_.reset();  // after the sender that refers to it
  isInitialized_ = false;
}

std::shared_ptr<IRequestCache> VYX::CreateRequestCache(const std::string& databaseFileName) {
  return std::make_shared<RequestCache>(std::make_shared<SQLiteStorageStrategy>(databaseFileName));
}
