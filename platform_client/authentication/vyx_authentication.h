#pragma once
// The device's identity on the service platform: stored credentials first, else the
// unsigned device sign-in (the bootstrap: its answer carries the credentials, so it
// cannot be signed). A valid answer (status 200, a body of credentials, no error) has
// its user id, device id and password copied into the held record, which keeps its
// game id and social id, and both stored copies are written. Anything else yields false
// and stores nothing. The routines must not outlive this object (VYX holds it for the
// process).
#include <memory>
#include <string>

#include "platform_client/authentication/i_vyx_authentication.h"
#include "platform_client/authentication/vyx_credentials.h"
#include "platform_client/authentication/vyx_credentials_storage.h"
#include "platform_client/requests/ivyx_networking.h"

class VyxAuthentication : public IVyxAuthentication {
 public:
  static constexpr std::int32_t DEFAULT_TIMEOUT = 22;

  // A missing storage means Util::Storage(); it is signed with the game id and paired
  // with the preference copy.
  VyxAuthentication(std::shared_ptr<IVyxNetworking> networking, const std::string& gameId,
                    std::shared_ptr<IVyxStorage> storage);
  VyxAuthentication(std::shared_ptr<IVyxNetworking> networking, const std::string& gameId,
                    std::shared_ptr<VyxCredentialsStorage> credentialsStorage);

  BoolRoutine Authenticate(std::int32_t timeoutSeconds) override;
  BoolRoutine AuthenticateWithFacebook(const std::string& socialUserId, const std::string& accessToken,
                                       std::int32_t timeoutSeconds) override;
  // Deletes both copies; the held record starts empty (without the game id, too).
  void Logout() override;
  void UpdateUserId(const std::string& userId) override;
  // An empty user id counts; only a missing one is false.
  bool IsAuthenticated() const override { return _credentials.user_id.has_value(); }
  std::shared_ptr<UserContext> GetUserContext() const override;
  std::shared_ptr<UserContext> GetUserContextForUserId(const std::string& userId) const override;
  bool TryLoadCredentialsFromDisk() override;

  const VyxCredentials& Credentials() const { return _credentials; }
  // Imports a sign-in answer; whether it was valid.
  bool ImportSignInAnswer(const VyxResponse* response);

 private:
  BoolRoutine SendSignIn(std::shared_ptr<VyxRequest> request);

  VyxCredentials _credentials;
  std::shared_ptr<IVyxNetworking> _networking;
  std::shared_ptr<VyxCredentialsStorage> _storage;
};
