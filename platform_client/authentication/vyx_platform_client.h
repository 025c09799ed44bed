#pragma once
// The shell's service platform (IVyxPlatform) on VYX: Init installs VYX for the game id,
// SignIn runs VYX's sign-in and fails when it yields false.
#include <string>

#include "platform_client/requests/vyx_networking_loom_web_request.h"
#include "shell/neighbours/vyx_platform.h"

class VyxPlatformClient : public IVyxPlatform {
 public:
  VyxPlatformClient() = default;
  explicit VyxPlatformClient(VyxHosts hosts) : hosts_(std::move(hosts)) {}

  void Init(const std::string& gameId) override;
  engine::RoutinePtr SignIn(float timeoutSeconds) override;
  bool IsSignedIn() const override;
  VyxUserContext Authentication() const override;

 private:
  VyxHosts hosts_;
};
