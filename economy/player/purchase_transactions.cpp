/*
 * Charges the player for boosts, lives and mission actions, and writes back the results of
 * purchases. The two buying transactions subtract the price, add the goods, then report spent
 * coins to the missions manager. Purchase answers overwrite stocks with absolute amounts. The
 * paying-user stamp is converted to UTC on construction, so its Execute merely stores it.
 */
#include "economy/player/purchase_transactions.h"

#include <chrono>
#include <string>

#include "economy/player/main_player.h"
#include "engine/core/clock.h"
#include "engine/runtime/log.h"

namespace {
std::string Name(auto value) { return std::string(engine::EnumName(value)); }

// Counts only coins as mission progress: a gold price, a zero or negative amount, or an absent
// manager returns before the tracker is reached. SaveIfDirty comes after the tracking so that the
// new progress is there to be saved.
void TrackCoinsSpent(IMissionsManager* missions, ResourceType resource, std::int32_t amount) {
  if (!missions || resource != ResourceType::Coins || amount <= 0) return;
  missions->ProgressTracker().TrackProgress(MissionType::MissionCoinsSpend, amount);
  missions->SaveIfDirty();
}
}  // namespace

void BuyBoostTransaction::Execute(MainPlayer& player) {
  const BoostConfiguration& c = (*_boostConfigurations)[boost_];
  engine::Log::Info("Buy +1 boost " + Name(boost_) + " transaction for " + std::to_string(c.Price) + " " +
                    Name(c.ResourceType));
  player.GetResourceData(c.ResourceType).Subtract(c.Price);
  player.GetBoostData(boost_).Add(1);
  TrackCoinsSpent(_missionsManager.get(), c.ResourceType, c.Price);
}

void BuyLifeTransaction::Execute(MainPlayer& player) {
  engine::Log::Info("Buy +" + std::to_string(amountBought_) + " live transaction for " + std::to_string(cashSpent_) +
                    " " + Name(resource_));
  player.GetResourceData(resource_).Subtract(cashSpent_);
  player.LivesData().Add(amountBought_);
  TrackCoinsSpent(_missionsManager.get(), resource_, cashSpent_);
}

void CompleteMissionByPayingTransaction::Execute(MainPlayer& player) {
  engine::Log::Info("Complete mission transaction for " + std::to_string(gold_) + " gold");
  player.GoldData().Subtract(gold_);
}

void ReplaceMissionPayingTransaction::Execute(MainPlayer& player) {
  engine::Log::Info("Replace mission transaction for " + std::to_string(coins_) + " coins");
  player.CoinsData().Subtract(coins_);
  if (_missionsManager) _missionsManager->ProgressTracker().TrackProgress(MissionType::MissionCoinsSpend, coins_);
}

// Set replaces each stock: with 4 bombs owned and Bombs at 3, MysticBomb ends at 3, not 7.
void UpdateBoostsAfterPurchaseTransaction::Execute(MainPlayer& player) {
  player.GetBoostData(BoostBaseType::MysticBomb).Set(state_.Bombs);
  player.GetBoostData(BoostBaseType::TimeBonus).Set(state_.Time);
  player.GetBoostData(BoostBaseType::ColorSplash).Set(state_.ColorSplash);
  player.GetBoostData(BoostBaseType::BlackHole).Set(state_.BlackHoles);
  player.GetBoostData(BoostBaseType::SuperCube).Set(state_.SuperCubes);
}

void UpdateLivesAfterPurchaseTransaction::Execute(MainPlayer& player) {
  player.LivesData().Set(state_.Lifes);
  player.GoldData().Set(state_.Gold);
}

void RemoveBoostTransaction::Execute(MainPlayer& player) {
  Resource& stock = player.GetBoostData(boost_);
  // An empty stock is left alone, so taking a unit back cannot push the count below zero.
  if (stock.Amount() <= 0) return;
  engine::Log::Info("Removing 1 boost " + Name(boost_) + " transaction");
  stock.Add(-1);
}

UpdatePayingUserTransaction::UpdatePayingUserTransaction(bool paying, std::optional<std::int64_t> localTicks)
    : paying_(paying) {
  // Without a stamp lastPayment_ stays empty, and Execute then clears the player's stored payment
  // time.
  if (!localTicks) return;
  auto offset = std::chrono::duration_cast<std::chrono::seconds>(engine::Clock::UtcOffset()).count();
  // Local time is UTC plus the offset, so the offset is taken off: at +2 hours, 7200 seconds
  // remove 72,000,000,000 ticks.
  lastPayment_ = engine::DateTime(*localTicks, engine::DateTimeKind::Local)
                     .AddTicks(-offset * engine::TimeSpan::TicksPerSecond)
                     .WithKind(engine::DateTimeKind::Utc);
}

void UpdatePayingUserTransaction::Execute(MainPlayer& player) { player.SetPayingUser(paying_, lastPayment_); }
