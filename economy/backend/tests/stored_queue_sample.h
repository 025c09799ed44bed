#pragma once
// A mixed stored queue with fixed timestamps (rounds and their ends, a purchase, accepted
// life requests, a league call, a user id on some), the one kept as a file written by the
// earlier, whole-queue save.
#include <memory>
#include <string>
#include <vector>

#include "economy/backend/backend.h"
#include "economy/backend/economy_calls.h"
#include "economy/backend/end_of_round_calls.h"
#include "economy/backend/round_calls.h"
#include "economy/backend/social_calls.h"
#include "economy/backend/tournament_calls.h"

// The call at position i of a mixed queue: rounds and their ends, a purchase, accepted
// life requests, a league call (the benchmarks' queue too).
inline std::shared_ptr<BackendCall> MixedQueueCall(int i, const std::string& battleId) {
  static const std::vector<BoostType> boosts{BoostType::MysticBomb(), BoostType::SuperCubeFlower()};
  IngameStatisticsModel round;
  round.BaseExperience = 1200;
  round.ScoreWithLevelBonus = 81'500;
  round.BombsDissolved = 2;
  switch (i % 6) {
    case 0: return std::make_shared<WeeklyTournamentStartOfRoundCall>(&boosts, true);
    case 1: return std::make_shared<TeamBattleEndOfRoundCall>(round, 12, 60'000, battleId, 90'000);
    case 2: return std::make_shared<BuyBoostCall>(BoostBaseType::BlackHole, 3, ResourceType::Gold);
    case 3:
      return std::make_shared<AcceptItemCall>(std::vector<AcceptItemCall::AcceptRequest>{
          {"request-1", "friend-1", "digest-1", true}, {"request-2", "friend-2", "digest-2", false}});
    case 4: return std::make_shared<GlobalTournamentUserCall>("DE", ProfileImage::Avatar2);
    default: return std::make_shared<GlobalTournamentEndOfRoundCall>(round, 12, 60'000);
  }
}

inline Backend::CachedData SampleStoredQueue() {
  Backend::CachedData data;
  for (int i = 0; i < 12; ++i) {
    std::shared_ptr<BackendCall> call = MixedQueueCall(i, "battle-\"1\"");
    if (i % 2) {
      call->UserId = "user-0123456789";
      call->DeviceId = "device-0123456789";
    }
    auto container = std::make_shared<BackendCallContainer>(
        call, i % 3 == 0 ? TimeoutBehaviourType::KeepInQueue : TimeoutBehaviourType::Wait);
    container->SendTimestamp = engine::DateTime(2026, 3, 14, 15, 9, 26, 535 + i, engine::DateTimeKind::Utc);
    container->RealtimeSinceRequest = 12.25f + static_cast<float>(i) * 0.1f;
    data.BackendCallContainers.push_back(container);
  }
  return data;
}
