/*
 * Backs the developers' cheat menu, whose buttons grant resources, fake inbox entries, reset
 * stored consents and preview the end-of-tournament screens with invented results. The previews
 * fill in a result and pass it to RunModal, which loads the scene, configures its root and shows
 * it. Handlers that start a command or coroutine keep its handle in _last, a single slot that the
 * next such press overwrites. Some buttons change the player's real local balance, not just what
 * is on screen.
 */
#include "devtools/cheats/cheat_menu_root.h"

#include <vector>

#include "devtools/cheats/grand_resouces_command.h"
#include "devtools/cheats/menu_cheat_panels.h"
#include "economy/backend/economy_calls.h"
#include "economy/player/reward_transactions.h"
#include "engine/net/http_client.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/random.h"
#include "engine/runtime/log.h"
#include "sdk/ad_mediation/qov.h"
#include "shell/localization/localization_service.h"
#include "shell/menu_modals/menu_modal_commands.h"
#include "shell/modals/load_modal_scene_command.h"
#include "shell/neighbours/facebook_app_request_data.h"
#include "shell/services/vyx_service.h"
#include "tournaments/league/league_popups.h"
#include "tournaments/models/weekly_tournament_model.h"
#include "tournaments/team_battle/tb_result_popups.h"
#include "tournaments/weekly/wt_end_of_tournament.h"

namespace {

// Loads the modal additively, lets the caller configure it, shows it and waits for its dismissal.
template <class Root, class Configure>
engine::Coroutine RunModal(CommandFactory* factory, Configure configure) {
  // The command is held in the coroutine's frame, so it survives both waits. The configure
  // callable is taken by value for the same reason: the button handler that made it has returned
  // long before it is called. The factory is a plain pointer and is used only here, before the
  // first wait.
  auto load = factory->Get<LoadModalSceneCommand<Root>>();
  auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
  co_yield loading;
  // The root exists only once loading has finished, and a null one ends the routine without
  // showing anything. Configuring comes before ShowModal so that the modal opens with its data in
  // place.
  auto root = load->LoadedSceneRoot();
  if (!root) co_return;
  configure(*root);
  engine::RoutinePtr shown = load->ShowModal(true);
  // Without a routine there is nothing to wait for, and the coroutine simply ends.
  if (shown) co_yield shown;
}

// The three sample people of the weekly screen.
struct SamplePerson {
  const char* id;
  const char* first;
  const char* last;
  std::int32_t weekHighscore;
};
constexpr SamplePerson kSamplePeople[] = {
    {"1", "Ada", "Lindqvist", 30000}, {"2", "Tomas", "Okafor", 20000}, {"3", "Mira", "Castellane", 10000}};

}  // namespace

CheatMenuRoot::~CheatMenuRoot() = default;

void CheatMenuRoot::OnPostConstruct() {
  ModalSceneRoot::OnPostConstruct();
  // Shows the stored cheat states on the toggles without notifying their listeners, which would
  // otherwise treat the setup as a press by the user.
  if (FastFlow) FastFlow->SetIsOnWithoutNotify(CheatFastFlow());
  if (DontConsumeLives) DontConsumeLives->SetIsOnWithoutNotify(CheatDontConsumeLives());
}

void CheatMenuRoot::OnGiveCoinsPressed() {
  _last = _commandFactory->Get<GrandResoucesCommand>()->ExecuteAsync(RewardType::Coins, CoinsGrant);
}

void CheatMenuRoot::OnGiveGoldPressed() {
  _last = _commandFactory->Get<GrandResoucesCommand>()->ExecuteAsync(RewardType::Gold, GoldGrant);
}

// Shows the first active event, or failing that a random one from all known events, so the dialog
// can be tried out even when nothing is running. With no events at all it only logs.
void CheatMenuRoot::OnEventInfoDebugPressed() {
  if (!_regularEventsModel) return;
  const std::vector<RegularEventModel> active = _regularEventsModel->GetActiveEvents();
  if (!active.empty()) {
    _last = _commandFactory->Get<ShowEventInfoAsyncCommand>()->ExecuteAsync(active.front());
    return;
  }
  engine::Log::Warning("Did not find any active events!");
  const auto& all = _regularEventsModel->GetAllEvents();
  if (all.empty()) {
    engine::Log::Warning("Did not find any events at all!");
    return;
  }
  // The list must not be empty here, and the pick relies on Range leaving out its upper bound:
  // with three events it can give 0, 1 or 2, all valid indices.
  const auto pick = static_cast<std::size_t>(engine::Random::Shared().Range(0, static_cast<int>(all.size())));
  _last = _commandFactory->Get<ShowEventInfoAsyncCommand>()->ExecuteAsync(all[pick]);
}

// Builds an inbox with one request for a life and one life sent, then hands it to the service
// through the call that finishes a refresh, so no server is asked.
void CheatMenuRoot::OnFillInboxPressed() {
  if (!_lifeRequestService) return;
  auto inbox = std::make_shared<LifeRequestsInboxData>();
  using Data = FacebookAppRequestData;
  Data ask;
  ask.Action = Data::ActionType::AskFor;
  ask.Item = Data::Gift::Life;
  ask.Amount = 1;
  ask.Timestamp = 1;
  inbox->AddLifeRequest(std::make_shared<LifeRequest>(ask, "1", std::string("fake can't accept")));
  // Copied from the first entry, so item, amount and timestamp are the same and only the action
  // differs.
  Data send = ask;
  send.Action = Data::ActionType::Send;
  inbox->AddLifeRequest(std::make_shared<LifeRequest>(send, "2", std::string("fake cant accept")));
  _lifeRequestService->FinishRefreshInbox(inbox);
}

void CheatMenuRoot::OnFetchLocaPressed() {
  if (_translationExportAddress.empty()) {
    engine::Log::Warning("No translation export address is set; nothing fetched.");
    return;
  }
  // The client is made on the first fetch and reused by later ones. As a member it also outlives
  // this call, which passes it on by reference.
  if (!_translationClient) _translationClient = std::make_shared<engine::HttpClient>();
  LocalizationService::Instance().CI_FetchRecent(*_translationClient, _translationExportAddress);
}

// The local terms are reset in every case; the server is contacted only if a secret is stored.
void CheatMenuRoot::OnResetGDPR() {
  VyxService::GetTerms().DebugReset();
  auto& prefs = engine::PlayerPrefs::Instance();
  // Only a secret a developer stored on this machine is sent; the game never writes one.
  if (!prefs.HasKey(TermsSecretKey)) return;
  _last = _coroutineRunner->StartRoutine(SendTermsSecret(_backend, prefs.GetString(TermsSecretKey)).Share());
}

// Takes the backend and the secret by value, so the coroutine owns both while it waits and reads
// nothing from the menu. Without a backend it ends at once.
engine::Coroutine CheatMenuRoot::SendTermsSecret(std::shared_ptr<Backend> backend, std::string secret) {
  if (!backend) co_return;
  auto call = std::make_shared<TermsCall>(std::move(secret), 0);
  auto sent = backend->Request(call, TimeoutBehaviourType::DiscardFromQueue);
  co_yield sent;
}

void CheatMenuRoot::OnResetTailoredAds() {
  if (_userSettings) _userSettings->ResetTailoredAds();
}

void CheatMenuRoot::OnAdsTestIntegration() { Drumvale::Qov::Instance().TestIntegration(); }

// Players and results are separate lists tied together by the person's id, so both must be built
// from the same table. The scores are put only in the results; the players get empty backend data.
// The lambda copies both lists because they are locals of this handler and the modal is configured
// later.
void CheatMenuRoot::ShowWtEndOfTournament() {
  std::vector<std::shared_ptr<WeeklyTournamentPlayerModel>> players;
  std::vector<WtResponseData::Result> results;
  for (const auto& person : kSamplePeople) {
    const std::string full = std::string(person.first) + " " + person.last;
    players.push_back(std::make_shared<GameWeeklyTournamentPlayerModel>(
        FacebookUserData(person.id, full, person.first, person.last), WtResponseData::BackendPlayerData{}));
    results.push_back({person.id, person.weekHighscore, {}});
  }
  _last = StartCoroutine(RunModal<WTEndOfTournamentRoot>(_commandFactory, [players, results](WTEndOfTournamentRoot& root) {
                           root.Configure(players, results);
                         }).Share());
}

void CheatMenuRoot::ShowTbEndOfTournamentWin() {
  // Granted on this device only: the game server is not told.
  UpdateResourcesTransaction gold(RewardType::Gold, 20);
  // The amounts equal the UserJackpot of 20 and 10000 set in RunTbEndOfTournament. Change them
  // together, or the screen will announce something other than what was granted.
  _mainPlayer->ExecuteTransaction(gold);
  UpdateResourcesTransaction coins(RewardType::Coins, 10000);
  _mainPlayer->ExecuteTransaction(coins);
  RunTbEndOfTournament(true);
}

void CheatMenuRoot::ShowTbEndOfTournamentLose() { RunTbEndOfTournament(false); }

// Only HasMainPlayerWon depends on the argument. Blue wins by 3000000 to 2800000 and the jackpots
// are the same in both previews, but the losing one grants nothing.
void CheatMenuRoot::RunTbEndOfTournament(bool won) {
  TeamBattleTournamentResults results;
  results.HasMainPlayerWon = won;
  results.WinningTeamColor = TeamBattleTeam::Color::Blue;
  results.TeamScores = {{TeamBattleTeam::Color::Blue, 3000000}, {TeamBattleTeam::Color::Red, 2800000}};
  results.UserJackpot = TeamBattleJackpot{20, 10000};
  results.TotalJackpot = TeamBattleJackpot{100, 50000};
  _last = StartCoroutine(
      RunModal<TbEndOfTournamentRoot>(_commandFactory, [results](TbEndOfTournamentRoot& root) { root.Configure(results); })
          .Share());
}

// Grants 5 gold first, the same amount as the reward that RunGtEndOfTournament puts on the screen.
// The relegated and remain previews pass that reward too but leave the balance alone.
void CheatMenuRoot::ShowGtEndOfTournamentPromoted() {
  UpdateResourcesTransaction gold(RewardType::Gold, 5);
  _mainPlayer->ExecuteTransaction(gold);
  RunGtEndOfTournament(GameGlobalTournamentModel::Result::Promoted, GlobalTournamentLeague::Diamond);
}

void CheatMenuRoot::ShowGtEndOfTournamentRelegated() {
  RunGtEndOfTournament(GameGlobalTournamentModel::Result::Relegated, GlobalTournamentLeague::Platinum);
}

void CheatMenuRoot::ShowGtEndOfTournamentRemain() {
  RunGtEndOfTournament(GameGlobalTournamentModel::Result::Remain, GlobalTournamentLeague::Bronze);
}

// The previous league and rank are fixed at Gold and 20, so callers choose just the outcome and
// the league the player ends up in.
void CheatMenuRoot::RunGtEndOfTournament(GameGlobalTournamentModel::Result result, GlobalTournamentLeague target) {
  GlobalTournamentRewards::Reward reward;
  reward.Type = GlobalTournamentReward::Gold;
  reward.Amount = 5;
  GlobalTournamentResults results;
  results.PreviousLeague = GlobalTournamentLeague::Gold;
  results.PreviousRanking = 20;
  _last = StartCoroutine(RunModal<GTEndOfTournamentRoot>(_commandFactory, [result, target, results, reward](
                                                                             GTEndOfTournamentRoot& root) {
                           root.Configure(result, target, results, {reward});
                         }).Share());
}

// Follows the same load, show and wait steps as RunModal, but this modal needs no data, so its
// root is not fetched. The coroutine is returned to the caller instead of being started here.
engine::Coroutine CheatMenuRoot::Impersonate() {
  auto load = _commandFactory->Get<LoadModalSceneCommand<ImpersonateCheatingRoot>>();
  auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
  co_yield loading;
  engine::RoutinePtr shown = load->ShowModal(true);
  if (shown) co_yield shown;
}

// Passes on the base class's references first, then the two toggles. A toggle that stays unset is
// skipped by the checks in OnPostConstruct.
void CheatMenuRoot::VisitReferences(engine::ReferenceVisitor& visit) {
  ModalSceneRoot::VisitReferences(visit);
  visit("FastFlow", FastFlow, false);
  visit("DontConsumeLives", DontConsumeLives, false);
}
