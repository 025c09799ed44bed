#pragma once
// The service platform without a network: initialised, never signed in; a sign-in fails at
// once, as the real one does when no host answers.
#include <string>

#include "shell/neighbours/vyx_platform.h"

class OfflineVyxPlatform : public IVyxPlatform {
 public:
  void Init(const std::string& gameId) override { gameId_ = gameId; }
  engine::RoutinePtr SignIn(float timeoutSeconds) override;
  bool IsSignedIn() const override { return false; }
  VyxUserContext Authentication() const override;
  const std::string& GameId() const { return gameId_; }

 private:
  std::string gameId_;
};
