/*
 * Lets callers start a sign-in, by device or by Facebook account, and read the user context it
 * leaves, without naming the class behind it. The two sign-in calls hand back a routine that the
 * caller has to step until it yields its bool.
 */
#pragma once
// The sign-in to the service platform. The routines yield one bool; transport failures
// end them with their exception.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/routines/typed_routine.h"
#include "platform_client/requests/user_context.h"

using BoolRoutine = TypedRoutinePtr<bool>;

class IVyxAuthentication {
 public:
  // Virtual so that deleting through this interface runs the implementation's own destructor.
  virtual ~IVyxAuthentication() = default;
  virtual BoolRoutine Authenticate(std::int32_t timeoutSeconds) = 0;
  virtual BoolRoutine AuthenticateWithFacebook(const std::string& socialUserId, const std::string& accessToken,
                                               std::int32_t timeoutSeconds) = 0;
  virtual void Logout() = 0;
  virtual void UpdateUserId(const std::string& userId) = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual std::shared_ptr<UserContext> GetUserContext() const = 0;
  virtual std::shared_ptr<UserContext> GetUserContextForUserId(const std::string& userId) const = 0;
  virtual bool TryLoadCredentialsFromDisk() = 0;
};
