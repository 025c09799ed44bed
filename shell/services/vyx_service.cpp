/*
 * Keeps the platform client, the analytics client and the terms object in process-wide statics,
 * and signs the user in through a coroutine. That coroutine steps the platform's own routine,
 * reads the user context, then passes the ids to error reporting and tracking. The clients must be
 * set before Authenticate, which hands over the pointers held at that moment.
 */
#include "shell/services/vyx_service.h"

#include "engine/core/coroutine.h"
#include "engine/runtime/exceptions.h"
#include "foundation/logging/error_service.h"
#include "foundation/logging/zyn_debug.h"

std::shared_ptr<IVyxPlatform> VyxService::platform_;
std::shared_ptr<ITracking> VyxService::tracking_;
VyxService::TermsFactory VyxService::termsFactory_;
std::unique_ptr<ITerms> VyxService::_terms;

void VyxService::SetPlatform(std::shared_ptr<IVyxPlatform> platform) { platform_ = std::move(platform); }

IVyxPlatform* VyxService::Platform() { return platform_.get(); }

void VyxService::SetTracking(std::shared_ptr<ITracking> tracking) { tracking_ = std::move(tracking); }

namespace {
// Taken by value: the coroutine frame then shares ownership of both clients, so replacing them
// through a setter cannot free them in the middle of a sign-in.
engine::Coroutine SignIn(std::shared_ptr<IVyxPlatform> platform, std::shared_ptr<ITracking> tracking) {
  ZynDebug::Log("authenticating with VYX");
  if (!platform) {
    ZynDebug::Log("VYX authentication failed: no service platform client");
    co_return;
  }
  auto routine = platform->SignIn(VyxService::SignInTimeoutSeconds);
  try {
    // Step the sign-in here, so that its failure is caught here.
    while (routine && routine->MoveNext()) co_yield routine->Current();
  } catch (...) {
    ZynDebug::Log("VYX authentication failed: " + engine::ExceptionTypeName(std::current_exception()) + ": " +
                  engine::ExceptionMessage(std::current_exception()));
    co_return;
  }
  VyxUserContext context;
  try {
    context = platform->Authentication();
  } catch (...) {
    ZynDebug::Log("VYX authentication failed: " + engine::ExceptionMessage(std::current_exception()));
    co_return;
  }
  ZynDebug::Log("VYX authentication succeeded with user id: " + context.user_id);
  ErrorService::Instance()->UpdateVyxInfo(context.device_id, context.user_id);
  if (tracking) tracking->SetVyxUserId(context.user_id);
}
}  // namespace

engine::RoutinePtr VyxService::Authenticate() { return SignIn(platform_, tracking_).Share(); }

void VyxService::SetTermsFactory(TermsFactory factory) {
  termsFactory_ = std::move(factory);
  // Terms made by the earlier factory go, and references from GetTerms end with them.
  _terms.reset();
}

ITerms& VyxService::GetTerms() {
  if (!_terms && termsFactory_) _terms = termsFactory_();
  if (!_terms) _terms = std::make_unique<NeutralTerms>();
  return *_terms;
}

void VyxService::Cleanup() { _terms.reset(); }
