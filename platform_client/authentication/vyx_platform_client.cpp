/*
 * Puts the shell's platform interface on top of the process-wide VYX object. Init has to come
 * first; SignIn then gives a routine that steps through VYX's own sign-in, and the user's ids can
 * be read once it has succeeded.
 */
#include "platform_client/authentication/vyx_platform_client.h"

#include "engine/core/coroutine.h"
#include "engine/runtime/exceptions.h"
#include "platform_client/authentication/vyx.h"

namespace {
engine::Coroutine SignInRoutine(std::int32_t timeout) {
  IVyxAuthentication* authentication = VYX::Authentication();
  if (!authentication) throw engine::InvalidOperationException("The service platform is not initialised");
  // Started here, inside the routine, so that every failure travels along it.
  BoolRoutine routine = authentication->Authenticate(timeout);
  while (routine->MoveNext()) {
    // A step that reads as true is not passed up; the loop moves straight on to the next one.
    if (routine->Current().As<bool>()) continue;
    co_yield routine->Current();
  }
  // The last value is the verdict: a false becomes an exception, so the caller has one kind of
  // failure to handle.
  if (!routine->TypedCurrent()) throw engine::InvalidOperationException("The service platform refused the sign-in");
}
}  // namespace

void VyxPlatformClient::Init(const std::string& gameId) { VYX::Init(gameId, hosts_); }

engine::RoutinePtr VyxPlatformClient::SignIn(float timeoutSeconds) {
  // The cast drops the fraction: 22.9 becomes 22.
  return SignInRoutine(static_cast<std::int32_t>(timeoutSeconds)).Share();
}

bool VyxPlatformClient::IsSignedIn() const {
  return VYX::Authentication() && VYX::Authentication()->IsAuthenticated();
}

VyxUserContext VyxPlatformClient::Authentication() const {
  if (!IsSignedIn()) throw engine::InvalidOperationException("No user is signed in");
  auto context = VYX::Authentication()->GetUserContext();
  return VyxUserContext{context->GetUserId(), context->GetDeviceId()};
}
