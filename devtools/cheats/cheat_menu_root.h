#pragma once
// The developer cheat menu, a modal screen that nothing in the game opens (a developer
// build opens it by hand: gem_rush --scene CheatMenu). Grants through the game server,
// fills the inbox with samples, resets the consent and shows the end-of-tournament
// screens with sample data; its other buttons do nothing.
#include <memory>
#include <string>

#include "economy/backend/backend.h"
#include "engine/core/coroutine.h"
#include "engine/ui/toggle.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "shell/modals/modal_scene_root.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/i_regular_events_model.h"
#include "shell/neighbours/local_notifications.h"
#include "shell/neighbours/social_services.h"
#include "shell/settings/user_settings.h"
#include "tournaments/models/global_tournament_model.h"

namespace engine {
class HttpClient;
}

class CheatMenuRoot final : public ModalSceneRoot {
  GAME_SCENE_ROOT(CheatMenuRoot)
 public:
  // The developer key under which a test secret for the consent reset may be stored.
  static constexpr const char* TermsSecretKey = "cheat_terms_secret";
  static constexpr std::int32_t CoinsGrant = 4000;
  static constexpr std::int32_t GoldGrant = 40;

  engine::Ref<engine::Toggle> FastFlow, DontConsumeLives;
  // The translation service's export address ("{0}" the language code); a developer
  // setting, empty when the refresh is not set up.
  std::string _translationExportAddress;

  ~CheatMenuRoot() override;
  void OnPostConstruct() override;

  bool CheatFastFlow() const { return false; }
  void SetCheatFastFlow(bool) {}
  bool CheatDontConsumeLives() const { return false; }
  void SetCheatDontConsumeLives(bool) {}

  void OnGiveCoinsPressed();
  void OnGiveGoldPressed();
  void OnEventInfoDebugPressed();
  void OnFillInboxPressed();
  void OnFetchLocaPressed();
  void OnResetGDPR();
  void OnResetTailoredAds();
  void OnAdsTestIntegration();
  void ShowWtEndOfTournament();
  void ShowTbEndOfTournamentWin();
  void ShowTbEndOfTournamentLose();
  void ShowGtEndOfTournamentPromoted();
  void ShowGtEndOfTournamentRelegated();
  void ShowGtEndOfTournamentRemain();
  void OnEventsCheatButtonPressed() {}
  void OnSalesCheatButtonPressed() {}
  void OnInterstitialButtonPressed() {}
  void OnVideoAdButtonPressed() {}
  void OnSimulateOfflineModePressed() {}
  void OnPrintQueuePressed() {}
  void ButtonImpersonate() {}
  void OnNotificationPressed() {}

  // Shows the impersonation panel over the menu until it is dismissed; nothing starts it.
  engine::Coroutine Impersonate();

  // The routine of the last sample screen or consent call started (tests wait on it).
  const std::shared_ptr<engine::RoutineHandle>& LastRoutine() const { return _last; }

  void VisitReferences(engine::ReferenceVisitor& visit) override;

 private:
  void RunTbEndOfTournament(bool won);
  void RunGtEndOfTournament(GameGlobalTournamentModel::Result result, GlobalTournamentLeague target);
  static engine::Coroutine SendTermsSecret(std::shared_ptr<Backend> backend, std::string secret);

  std::shared_ptr<engine::RoutineHandle> _last;
  std::shared_ptr<engine::HttpClient> _translationClient;

  std::shared_ptr<IRegularEventsModel> _regularEventsModel;
  std::shared_ptr<Backend> _backend;
  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<LocalNotifications> _localNotifications;
  std::shared_ptr<ILifeRequestsService> _lifeRequestService;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  Foundation::CoroutineRunner* _coroutineRunner = nullptr;
  std::shared_ptr<UserSettings> _userSettings;
  GAME_INJECT(ModalSceneRoot, _regularEventsModel, _backend, _commandFactory, _localNotifications, _lifeRequestService,
              _mainPlayer, _coroutineRunner, _userSettings)
};

GAME_TYPE_NAME(CheatMenuRoot, "CheatMenuRoot")
