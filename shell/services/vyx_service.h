#pragma once
// The sign-in to the service platform at launch, and the one legal-terms object.
// Process-wide, as the launcher and the soft restart reach it without a context.
#include <functional>
#include <memory>

#include "engine/core/routine.h"
#include "shell/neighbours/terms.h"
#include "shell/neighbours/tracking.h"
#include "shell/neighbours/vyx_platform.h"

class VyxService {
 public:
  static constexpr float SignInTimeoutSeconds = 22.f;

  // The launcher installs the platform client and the analytics client.
  static void SetPlatform(std::shared_ptr<IVyxPlatform> platform);
  static IVyxPlatform* Platform();
  static void SetTracking(std::shared_ptr<ITracking> tracking);

  // The sign-in routine; the launcher runs it. A failure only logs.
  static engine::RoutinePtr Authenticate();
  // The launcher installs the platform client's terms consent; until then (and for null)
  // NeutralTerms stands in.
  using TermsFactory = std::function<std::unique_ptr<ITerms>()>;
  static void SetTermsFactory(TermsFactory factory);
  // Made on first use by the factory (without a key-value store).
  static ITerms& GetTerms();
  // Forgets the terms object; the next use makes a new one.
  static void Cleanup();

 private:
  static std::shared_ptr<IVyxPlatform> platform_;
  static std::shared_ptr<ITracking> tracking_;
  static TermsFactory termsFactory_;
  static std::unique_ptr<ITerms> _terms;
};
