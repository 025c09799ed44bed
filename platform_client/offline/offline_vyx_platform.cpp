/*
 * Answers sign-in and user-context requests with the same exception type.
 */
#include "platform_client/offline/offline_vyx_platform.h"

#include "engine/core/coroutine.h"
#include "engine/runtime/exceptions.h"

namespace {
// The unreachable co_return makes this a coroutine, so the throw happens inside its body.
engine::Coroutine FailSignIn() {
  throw engine::InvalidOperationException("No network: the service platform cannot sign in");
  co_return;
}
}  // namespace

engine::RoutinePtr OfflineVyxPlatform::SignIn(float) { return FailSignIn().Share(); }

VyxUserContext OfflineVyxPlatform::Authentication() const {
  throw engine::InvalidOperationException("No user is signed in");
}
