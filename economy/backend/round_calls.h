/*
 * Defines the requests for setting up the game, starting a round and getting lives. The two round
 * starts share BaseStartOfRoundCall, which holds the tutorial flag and the boost words, declares
 * itself mergeable and does the folding, while each final class adds its path, name and
 * serialization. The flag and the words are what is sent, and the words decide which boosts a
 * merge takes off, so a call read back from storage folds like a fresh one.
 */
#pragma once
// The calls around a round: set-up, round starts, lives.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "economy/backend/backend_call.h"
#include "round/model/boost_type.h"

class GameSetupCall final : public BackendCallOf<GameSetupCall> {
 public:
  std::string BasePath() const override { return "/game/setup"; }
  std::string ClassName() const override { return "GameSetupCall"; }
  static void Describe(JsonFields<GameSetupCall>& f) { f.Base<BackendCall>(); }
};

// Made but never queued by this game: a call that pretends never to be answered.
class TestTimeoutCall final : public BackendCallOf<TestTimeoutCall> {
 public:
  TestTimeoutCall() = default;
  explicit TestTimeoutCall(bool fakeTimeout) : fakeTimeout_(fakeTimeout) {}
  // The same path as GameSetupCall; the class name and ShouldFakeTimeout set the two apart.
  std::string BasePath() const override { return "/game/setup"; }
  std::string ClassName() const override { return "TestTimeoutCall"; }
  bool ShouldFakeTimeout() const override { return fakeTimeout_; }
  static void Describe(JsonFields<TestTimeoutCall>& f) { f.Base<BackendCall>(); }

 private:
  // Not listed in Describe, so a call rebuilt from its JSON is back to false.
  bool fakeTimeout_ = false;
};

class BaseStartOfRoundCall : public BackendCall {
 public:
  struct GameStateResponse {
    std::int32_t Lives = 0;
    std::int32_t BombBoosts = 0;
    std::int32_t TimeBoosts = 0;
    std::int32_t ColorBoosts = 0;
    std::int32_t BlackHoleBoosts = 0;
    std::int32_t SuperCubeBoosts = 0;
    static void Describe(JsonFields<GameStateResponse>& f);
  };

  // Wire words of the base kinds in sending order.
  static std::optional<std::string> WireWord(BoostBaseType base);
  // The reverse of WireWord: "hole" gives BlackHole and BlackHole gives "hole". Both give none for
  // what the table does not hold.
  static std::optional<BoostBaseType> BaseOfWireWord(const std::string& word);

  // Goes together with Merge. A merged call is not sent itself, so whatever it would have changed
  // has to end up in the MergeCall.
  bool IsMergeable() const override { return true; }
  void Merge(MergeCall& merge) const override;
  // None when the answer has no "gamestate" object.
  std::optional<GameStateResponse> ParseResponse() const;

  bool IsTutorialRound() const { return _isTutorialRound; }
  // A reference into the call, valid while the call lives.
  const std::vector<std::string>& UsedBoosts() const { return _usedBoosts; }

  static void Describe(JsonFields<BaseStartOfRoundCall>& f);

 protected:
  // Protected because a bare round start defines no path or class name to be sent with; the final
  // classes do.
  BaseStartOfRoundCall() = default;
  BaseStartOfRoundCall(const std::vector<BoostType>* enabledBoosts, bool livesFlag);

  bool _isTutorialRound = false;
  // Words and not kinds, so a word the table does not know survives loading and is skipped by
  // Merge.
  std::vector<std::string> _usedBoosts;
  // Not sent; a call read back from the store merges by its "used_boosts".
  std::vector<BoostType> _originalBoosts;
};

class WeeklyTournamentStartOfRoundCall final : public BaseStartOfRoundCall {
 public:
  WeeklyTournamentStartOfRoundCall() = default;
  WeeklyTournamentStartOfRoundCall(const std::vector<BoostType>* enabledBoosts, bool livesFlag)
      : BaseStartOfRoundCall(enabledBoosts, livesFlag) {}
  std::string BasePath() const override { return "/game/start_round"; }
  std::string ClassName() const override { return "WeeklyTournamentStartOfRoundCall"; }
  // Needed in each final class: here *this has the final type, while the same line in the base
  // would hand Serialize a BaseStartOfRoundCall.
  std::string ConvertToJson() const override { return JSON::Serialize(*this); }
  static void Describe(JsonFields<WeeklyTournamentStartOfRoundCall>& f) { f.Base<BaseStartOfRoundCall>(); }
};

class GlobalTournamentStartOfRoundCall final : public BaseStartOfRoundCall {
 public:
  GlobalTournamentStartOfRoundCall() = default;
  // Passes true for the lives flag, so a start made this way is not marked as a tutorial round.
  explicit GlobalTournamentStartOfRoundCall(const std::vector<BoostType>* enabledBoosts)
      : BaseStartOfRoundCall(enabledBoosts, true) {}
  std::string BasePath() const override { return "/gt/start_round"; }
  std::string ClassName() const override { return "GlobalTournamentStartOfRoundCall"; }
  std::string ConvertToJson() const override { return JSON::Serialize(*this); }
  static void Describe(JsonFields<GlobalTournamentStartOfRoundCall>& f) { f.Base<BaseStartOfRoundCall>(); }
};

class GetLifeCall final : public BackendCallOf<GetLifeCall> {
 public:
  GetLifeCall() = default;
  explicit GetLifeCall(std::int32_t lives) : Lives(lives) {}
  std::int32_t Lives = 0;
  std::string BasePath() const override { return "/game/get_life"; }
  std::string ClassName() const override { return "GetLifeCall"; }
  static void Describe(JsonFields<GetLifeCall>& f) { f.Base<BackendCall>().Field("lives", &GetLifeCall::Lives); }
};
