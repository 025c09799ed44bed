#pragma once
// Services bound by the start-up that the shell initialises and the economy reports to:
// the tournament spend counters and the payment funnel (telemetry), and the social
// network's login (social). Bound under these classes; those layers derive the real ones.
// On their own they do nothing.
#include <cstdint>

#include "engine/runtime/type_name.h"
#include "foundation/signals/signal.h"
#include "shell/types/boost_base_type.h"
#include "shell/types/resource_type.h"
#include "shell/types/tournament_mode.h"

// The spend counters per tournament mode.
class TournamentTracking {
 public:
  virtual ~TournamentTracking() = default;
  virtual void Initialize() {}
  virtual void AddSpentBoost(BoostBaseType /*boost*/, TournamentMode /*mode*/) {}
  // Coins and gold are counted; other types only save.
  virtual void AddSpentCurrency(ResourceType /*currency*/, TournamentMode /*mode*/, std::int32_t /*amount*/) {}
  virtual void IncrementRoundsPlayed(TournamentMode /*mode*/) {}
};

// The store payment funnel.
class PaymentTrackingCalls {
 public:
  virtual ~PaymentTrackingCalls() = default;
  virtual void Initialize() {}
  // The current flow's "cancelled" step; the flow is cleared.
  virtual void TrackCancelled() {}
};

// The social network's login and logout.
class IFacebookIntegrationService {
 public:
  virtual ~IFacebookIntegrationService() = default;
  virtual bool IsLoggedIn() const = 0;
  // Unless already logged in (then it only logs, and sends no signal), starts the login;
  // its outcome arrives as one of the three signals.
  virtual void Login() = 0;
  virtual void Logout() = 0;
  Signal<> LoginCompleteSignal;
  Signal<> LoginFailedSignal;
  Signal<> LoginCancelledSignal;
};

GAME_TYPE_NAME(TournamentTracking, "TournamentTracking")
GAME_TYPE_NAME(PaymentTrackingCalls, "PaymentTrackingCalls")
GAME_TYPE_NAME(IFacebookIntegrationService, "IFacebookIntegrationService")
