/*
 * Builds the popup kinds as one list, from the tournament results down to the wheel offer. The
 * providers come out bare: their injected fields are still null and Initialize has not run, so the
 * caller must inject and then initialize them before asking anything.
 */
#include "meta/popup_providers/notification_providers.h"

#include <memory>

#include "meta/popup_providers/end_of_tournament_notification.h"
#include "meta/popup_providers/give_free_boosts_notification.h"
#include "meta/popup_providers/interstitial_notification.h"
#include "meta/popup_providers/level_up_offer_notification.h"
#include "meta/popup_providers/mfs_notification.h"
#include "meta/popup_providers/redirection_notifications.h"
#include "meta/popup_providers/regular_events_notification.h"
#include "meta/popup_providers/sale_notification.h"
#include "meta/popup_providers/spinning_wheel_available_notification.h"
#include "tournaments/league/league_popups.h"
#include "tournaments/team_battle/tb_result_popups.h"
#include "tournaments/weekly/wt_end_of_tournament.h"

// Each call makes new instances, with level-up flags down, while the session numbers of the friend
// selector and wheel kinds are static and carry over.
PendingNotifications::Providers MakeNotificationProviders() {
  using std::make_shared;
  // With sale, interstitial and friend selector all ready, the wheel offer is the fourth optional
  // kind and drops out.
  return {
      make_shared<EndOfTournamentNotification<WeeklyTournamentModel, ShowWtEndOfTournamentAsyncCommand>>(),
      make_shared<EndOfTournamentNotification<GlobalTournamentModel, ShowGtEndOfTournamentAsyncCommand>>(),
      make_shared<EndOfTournamentNotification<TeamBattleModel, ShowTbEndOfTournamentAsyncCommand>>(),
      make_shared<GiveFreeBoostsNotification>(),
      make_shared<LevelUpOfferNotification>(),
      make_shared<SaleNotification>(),
      make_shared<RegularEventsNotification>(),
      make_shared<InterstitialNotification>(),
      make_shared<MFSNotification>(),
      make_shared<TournamentUnlockedRedirectionNotification>(),
      make_shared<MissionsUnlockedRedirectionNotification>(),
      make_shared<SpinningWheelUnlockedRedirectionNotification>(),
      make_shared<SpinningWheelAvailableNotification>(),
  };
}
