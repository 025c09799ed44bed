/*
 * Ties the tournament calls and their answers to their JSON field names and makes the server's
 * relative times usable. The Describe functions are the field tables that parsing and sending rely
 * on. League and team battle setup answers get an absolute end time once parsed, while weekly rows
 * keep the seconds as sent and subtract the time passed since the row was constructed. The quoted
 * names are the contract with the server: members can be renamed, those strings cannot.
 */
#include "economy/backend/tournament_calls.h"

#include "economy/backend/utc_date_time.h"
#include "economy/backend/wire_enum_converter.h"
#include "economy/player/main_player.h"

namespace {

// Makes an enum field travel under its wire name, such as "av2" for ProfileImage::Avatar2, rather
// than as a number.
template <class E>
JsonConverterAttribute ByWireName() {
  return UseConverter<WireEnumConverter<E>>();
}

// Turns negative when the clock is set back behind the moment, which lengthens a cooldown computed
// from it.
std::int64_t SecondsSince(const engine::DateTime& moment) {
  return UnixSecondsOf(UtcDateTimeNow()) - UnixSecondsOf(moment);
}
}  // namespace

// --- Weekly tournament -------------------------------------------------------------

WtResponseData::BackendPlayerData::BackendPlayerData() : _lastBackendRefreshTime(UtcDateTimeNow()) {}

// Not clamped at zero: with 300 seconds sent, this gives 180 after 120 seconds and -100 after 400.
std::int64_t WtResponseData::BackendPlayerData::SendLifeCapRemainingSeconds() const {
  return std::int64_t{_sendLifeCapRemainingSeconds} - SecondsSince(_lastBackendRefreshTime);
}

std::int64_t WtResponseData::BackendPlayerData::AskLifeCapRemainingSeconds() const {
  return std::int64_t{_askLifeCapRemainingSeconds} - SecondsSince(_lastBackendRefreshTime);
}

WtResponseData::BackendPlayerData WtResponseData::BackendPlayerData::CreateFromMainPlayer(const IMainPlayer& player,
                                                                                           std::string socialId) {
  BackendPlayerData row;
  row.FacebookId = std::move(socialId);
  row.AllTimeHighscore = player.AllTimeHighscore();
  row.Level = player.Level();
  row.WeekHighscore = player.WeekHighscore();
  // The weekly awards are read through the concrete MainPlayer; another IMainPlayer gives a null
  // cast and a row with no awards.
  if (const auto* model = dynamic_cast<const MainPlayer*>(&player))
    row.Awards = UserAwards::ToBackendAwardList(model->UserWeeklyAwards());
  return row;
}

void WtResponseData::BackendPlayerData::Describe(JsonFields<BackendPlayerData>& f) {
  // _lastBackendRefreshTime has no field here, so a row read back from JSON keeps the
  // constructor's fresh stamp and its cooldowns count from that moment.
  f.Field("user_id", &BackendPlayerData::FacebookId)
      .Field("week_highscore", &BackendPlayerData::WeekHighscore)
      .Field("all_time_highscore", &BackendPlayerData::AllTimeHighscore)
      .Field("current_level", &BackendPlayerData::Level)
      .Field("awards", &BackendPlayerData::Awards)
      .Field("send_life_ttl", &BackendPlayerData::_sendLifeCapRemainingSeconds)
      .Field("ask_life_ttl", &BackendPlayerData::_askLifeCapRemainingSeconds);
}

void WtResponseData::Result::Describe(JsonFields<Result>& f) {
  f.Field("user_id", &Result::FacebookUserId)
      .Field("week_highscore", &Result::WeekHighscore)
      .Field("awards", &Result::Awards);
}

void WtResponseData::Describe(JsonFields<WtResponseData>& f) {
  f.Field("friends_scores", &WtResponseData::FriendScores).Field("tournament_results", &WtResponseData::TournamentResults);
}

void WeeklyTournamentScoresCall::Describe(JsonFields<WeeklyTournamentScoresCall>& f) {
  f.Base<BackendCall>()
      .Field("user_friends_playing", &WeeklyTournamentScoresCall::UserFriendsPlaying)
      .Field("user_total_friends", &WeeklyTournamentScoresCall::UserTotalFriends);
}

// --- League tournament -------------------------------------------------------------

void GlobalTournamentBackendPlayerModel::Describe(JsonFields<GlobalTournamentBackendPlayerModel>& f) {
  using M = GlobalTournamentBackendPlayerModel;
  // The leading :: is needed because the member ProfileImage hides the enum of the same name
  // inside this struct.
  f.Field("country", &M::Country)
      .Field("profile_image", &M::ProfileImage, ByWireName<::ProfileImage>())
      .Field("current_league", &M::CurrentLeagueId)
      .Field("highest_league", &M::HighestLeague, ByWireName<GlobalTournamentLeague>())
      .Field("league", &M::League, ByWireName<GlobalTournamentLeague>())
      .Field("score", &M::Score);
}

void GlobalTournamentResults::Describe(JsonFields<GlobalTournamentResults>& f) {
  f.Field("previous_league_id", &GlobalTournamentResults::PreviousLeagueId)
      .Field("previous_league", &GlobalTournamentResults::PreviousLeague, ByWireName<GlobalTournamentLeague>())
      .Field("previous_ranking", &GlobalTournamentResults::PreviousRanking, LeftOutWhenNone());
}

void GlobalTournamentSetupResponse::Reward::Describe(JsonFields<Reward>& f) {
  f.Field("type", &Reward::Type, ByWireName<GlobalTournamentReward>()).Field("amount", &Reward::Amount);
}

void GlobalTournamentSetupResponse::Opponent::Describe(JsonFields<Opponent>& f) {
  // An opponent's league id therefore comes as "current_league", while the setup answer around it
  // uses "league_id".
  f.Base<GlobalTournamentBackendPlayerModel>().Field("fbuserid", &Opponent::FacebookUserId);
}

void GlobalTournamentSetupResponse::Describe(JsonFields<GlobalTournamentSetupResponse>& f) {
  using R = GlobalTournamentSetupResponse;
  f.Field("country", &R::Country)
      .Field("profile_image", &R::ProfileImage, ByWireName<::ProfileImage>())
      .Field("score", &R::Score)
      .Field("league_id", &R::CurrentLeagueId)
      .Field("league", &R::League, ByWireName<GlobalTournamentLeague>())
      .Field("highest_league", &R::HighestLeague, ByWireName<GlobalTournamentLeague>())
      .Field("tournament_ended", &R::TournamentEnded)
      .Field("expired", &R::TournamentExpired)
      .Field("seconds_to_gt_end", &R::RemainingSeconds);
  // The keys of this map are league enum values, so it goes through a helper that keys by wire
  // name; opponents has plain string keys and needs no such step.
  WireKeyedMapField(f, "reward_config", &R::RewardsConfig);
  f.Field("tournament_results", &R::TournamentResults).Field("opponents", &R::Opponents);
}

GlobalTournamentSetupResponse GlobalTournamentSetupCall::ParseResponse() const {
  // EndOfTournamentDateTime is not a described field, so it must be filled here. Counting from the
  // receive time gives the same end however late this is called: received at 1'700'000'000 with
  // 600 seconds left, it is 1'700'000'600.
  auto response = ParseWhole<BackendResponse>();
  response.EndOfTournamentDateTime =
      EndTimeFromAnswer(Response().TimestampReceivedSecondsSince1970, response.RemainingSeconds);
  return response;
}

void GlobalTournamentSetupCall::Describe(JsonFields<GlobalTournamentSetupCall>& f) {
  f.Base<BackendCall>()
      .Field("place_me", &GlobalTournamentSetupCall::PlaceMe)
      .Field("qualification_score", &GlobalTournamentSetupCall::QualificationScore, LeftOutWhenNone());
}

void GlobalTournamentUserCall::Describe(JsonFields<GlobalTournamentUserCall>& f) {
  f.Base<BackendCall>()
      .Field("country", &GlobalTournamentUserCall::Country)
      .Field("profile_image", &GlobalTournamentUserCall::ProfileImage, ByWireName<::ProfileImage>());
}

// --- Team battle -------------------------------------------------------------------

void TeamBattleSetupResponse::Describe(JsonFields<TeamBattleSetupResponse>& f) {
  // "reward" is a flag here, unlike in the claim answer, where the same name holds the prize
  // object.
  f.Base<TeamBattleResponse>()
      .Field("reward", &TeamBattleSetupResponse::IsEndOfTournament)
      .Field("played_today", &TeamBattleSetupResponse::PlayedToday);
}

TeamBattleSetupResponse TeamBattleSetupCall::ParseResponse() const {
  auto response = ParseWhole<BackendResponse>();
  response.EndOfTournamentDateTime =
      EndTimeFromAnswer(Response().TimestampReceivedSecondsSince1970, response.RemainingTime);
  return response;
}

void TeamBattleJackpot::Describe(JsonFields<TeamBattleJackpot>& f) {
  f.Field("gold", &TeamBattleJackpot::Gold).Field("coins", &TeamBattleJackpot::Coins);
}

TeamBattleJackpot TeamBattleClaimCall::ParseResponse() const {
  const auto& json = Response().JsonObject;
  JSONNode* reward = json ? json->GetNode("reward") : nullptr;
  // A reward that is not an object also ends here, with 0 gold and 0 coins, so Won is false and
  // nothing is thrown.
  if (!reward || !reward->AsDictionary()) return {};
  // The node is written back to text so that the typed Deserialize can read just this part of the
  // answer; {"gold":5} would give Gold 5 and leave Coins at 0.
  return JSON::Deserialize<TeamBattleJackpot>(JSON::Serialize(*reward));
}
