/*
 * Credits rewards that the server has to confirm. Each command runs one coroutine that sends a
 * backend call, sorts out refusals and errors, and then changes the player through a transaction;
 * an event claim also goes on after a timeout. Gift and event rewards finish with popups, which
 * come after the grant so that the credit never depends on them. Arguments are taken by value
 * because the caller's own may be gone when the response arrives. The wheel import is held to one
 * run by a key in the player preferences.
 */
#include "economy/commands/reward_commands.h"

#include <algorithm>
#include <cctype>

#include "economy/backend/reward_calls.h"
#include "economy/player/main_player.h"
#include "economy/player/reward_transactions.h"
#include "economy/resources/utc_clock.h"
#include "engine/core/coroutine.h"
#include "engine/platform/player_prefs.h"
#include "engine/runtime/log.h"
#include "foundation/logging/zyn_debug.h"
#include "shell/localization/localization_service.h"
#include "shell/popups/popup_commands.h"

namespace {
// Works byte by byte for building localization keys. The unsigned char parameter matters, since
// std::tolower is undefined for negative char values.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

// Chooses the singular or plural text and puts the amount into it. With pluralFrom 2, an amount of
// 1 uses the key as given and 2 uses the key with "_pl" appended.
std::string Subheader(const std::string& key, std::int32_t amount, std::int32_t pluralFrom) {
  return L::Format(amount >= pluralFrom ? key + "_pl" : key, {amount});
}

// The wheels' state from the server, applied as one change of the player.
class WheelImportTransaction final : public MainPlayerModelTransaction {
 public:
  // Each flag says whether the answer held a jackpot for that wheel. When it is false both jackpot
  // counters stay as they are, while the tickets are still added.
  explicit WheelImportTransaction(DailySpinSetupResponse answer, bool woodJackpot, bool diamondJackpot)
      : answer_(answer), woodJackpot_(woodJackpot), diamondJackpot_(diamondJackpot) {}
  void Execute(MainPlayer& player) override {
    Apply(*player.GetSpinningWheelInventory(WheelType::WoodenWheel), answer_.Wood, woodJackpot_);
    Apply(*player.GetSpinningWheelInventory(WheelType::DiamondWheel), answer_.Diamond, diamondJackpot_);
  }

 private:
  static void Apply(ISpinningWheelInventory& inventory, const DailySpinSetupResponse::Wheel& wheel, bool jackpot) {
    if (jackpot) {
      // The higher value wins for each counter separately, so local progress is not lost: 3
      // jackpots won locally against 2 on the server stay 3.
      inventory.SetJackpotsWonCounter(std::max(wheel.Jackpot.Won, inventory.GetJackpotsWonCounter()));
      inventory.SetJackpotBarCounter(std::max(wheel.Jackpot.Level, inventory.GetJackpotBarCounter()));
    }
    // Tickets are added, not replaced: 2 local and 3 from the server make 5. The sum is taken in
    // 64 bits and then clamped, so it cannot overflow the 32-bit counter.
    std::int64_t tickets = std::int64_t{inventory.GetSpinTickets()} + wheel.FreeSpins;
    inventory.SetSpinTickets(static_cast<std::int32_t>(std::clamp<std::int64_t>(tickets, INT32_MIN, INT32_MAX)));
  }
  DailySpinSetupResponse answer_;
  bool woodJackpot_, diamondJackpot_;
};
}  // namespace

std::shared_ptr<engine::RoutineHandle> RewardViaFyberAsyncCommand::RewardViaFyber(
    const std::string& transactionId, const std::map<std::string, std::int32_t>& rewards) {
  return StartCoroutine(RewardViaFyberEnumerator(transactionId, rewards));
}

// The id and the rewards are moved into the coroutine's frame, because they are read again after
// the wait.
engine::RoutinePtr RewardViaFyberAsyncCommand::RewardViaFyberEnumerator(std::string transactionId,
                                                                        std::map<std::string, std::int32_t> rewards) {
  return [](std::shared_ptr<RewardViaFyberAsyncCommand> self, std::string id,
            std::map<std::string, std::int32_t> rewards) -> engine::Coroutine {
    auto call = std::make_shared<Fyber2Call>(id, rewards);
    co_yield self->_backend->Request(call, TimeoutBehaviourType::Wait);
    // Tested before the general error check so that a repeated transaction id gets its own
    // warning. It grants nothing, and Settled stays false.
    if (call->Response().ResponseCode == ResponseCodeAlreadySettled) {
      ZynDebug::LogWarning("", "The given transaction id '" + id + "' is aready settled.");
      co_return;
    }
    if (call->IsError()) co_return;
    auto answer = call->ParseResponse();
    // A call without an error is not enough: any message other than exactly "ok" also ends here
    // without a grant.
    if (answer.ResponseMessage != "ok") {
      ZynDebug::LogWarning("", "Unexpected api response: " + answer.ResponseMessage);
      co_return;
    }
    struct Kind {
      const char* name;
      RewardType reward;
      ResourceType currency;
    };
    // Ties each reward name to the kind the transaction needs and the currency the tracking needs.
    // Names are compared exactly, including case.
    static constexpr Kind kinds[] = {{"gold", RewardType::Gold, ResourceType::Gold},
                                     {"coins", RewardType::Coins, ResourceType::Coins},
                                     {"lives", RewardType::Lives, ResourceType::Live}};
    // Each reward is credited by its own transaction, so an unknown name is skipped without
    // stopping the rest: 50 "coins" beside an unlisted name still credits the 50 coins.
    for (const auto& [name, amount] : rewards) {
      const Kind* kind = nullptr;
      for (const Kind& k : kinds)
        if (name == k.name) kind = &k;
      if (!kind) {
        ZynDebug::LogWarning("", "Undefined outcome for given ads reward: " + name);
        continue;
      }
      UpdateResourcesTransaction grant(kind->reward, amount);
      self->_mainPlayer->ExecuteTransaction(grant);
      self->_videoAdsManager->PersistRewardConsumption(kind->reward);
      self->_trackingCalls->TrackResourceIncrease("mainmenu", "video_ads", kind->currency, amount, id);
    }
    // Also reached when a name above was skipped.
    self->Settled = true;
  }(std::static_pointer_cast<RewardViaFyberAsyncCommand>(shared_from_this()), std::move(transactionId),
    std::move(rewards))
             .Share();
}

std::shared_ptr<engine::RoutineHandle> ClaimFacebookGiftLinkAsyncCommand::ClaimFacebookGiftLink(
    const FbGiftLink* giftLink, TimeoutBehaviourType timeoutBehaviour) {
  // The pointer is only read here, before the coroutine starts; a null link becomes an empty
  // optional.
  std::optional<FbGiftLink> link;
  if (giftLink) link = *giftLink;
  return StartCoroutine(ClaimFacebookGiftLinkEnumerator(std::move(link), timeoutBehaviour));
}

engine::RoutinePtr ClaimFacebookGiftLinkAsyncCommand::ClaimFacebookGiftLinkEnumerator(
    std::optional<FbGiftLink> giftLink, TimeoutBehaviourType timeoutBehaviour) {
  return [](std::shared_ptr<ClaimFacebookGiftLinkAsyncCommand> self, std::optional<FbGiftLink> link,
            TimeoutBehaviourType behaviour) -> engine::Coroutine {
    // Without a link the call is still sent, with no hash.
    auto call = std::make_shared<ClaimFacebookGiftCall>(link ? link->GiftHash : std::nullopt);
    ZynDebug::Log("[FB] GiftLink: claiming 1");
    co_yield self->_backend->Request(call, behaviour);
    CommandFactory& factory = *self->commandFactory();
    if (call->IsError()) {
      co_yield factory.Get<ShowOfflinePopupAsyncCommand>()->ExecuteAsync();
      co_return;
    }
    ZynDebug::Log("[FB] GiftLink: claiming 2");
    // Declared outside the try block so that the steps after it can use the parsed answer.
    ClaimFacebookGiftCall::ClaimFacebookGiftCallResponse answer;
    try {
      answer = call->ParseResponse();
    } catch (const std::exception& error) {
      // An unknown status or gift kind from the server grants nothing.
      ZynDebug::LogWarning("", std::string("[FB] GiftLink: unreadable answer: ") + error.what());
      co_return;
    }
    const std::string status(engine::EnumWireName(answer.ClaimStatus));
    // Both refusals show their popup and end the claim; Accepted is the case that leaves the
    // switch for the grant.
    switch (answer.ClaimStatus) {
      case ClaimFacebookGiftCall::Status::AlreadyAccepted:
        ZynDebug::Log("[FB] GiftLink: claimed " + status);
        co_yield factory.Get<ShowPopupAsyncCommand>()->ExecuteAsync(L::Format("gift_already_received_label"),
                                                                     PopupType::ErrorCrying);
        co_return;
      case ClaimFacebookGiftCall::Status::NotAvailable:
        ZynDebug::Log("[FB] GiftLink: claimed " + status);
        co_yield factory.Get<ShowPopupAsyncCommand>()->ExecuteAsync(L::Format("gift_expired_text_label"),
                                                                     PopupType::ErrorCrying);
        co_return;
      case ClaimFacebookGiftCall::Status::Accepted:
        break;
    }
    // Indexed by the numeric value of the gift type, so the order must follow that enum: value 0
    // shows Lives, value 3 shows Bomb. A new gift type needs its entry here.
    static constexpr RewardType shown[] = {RewardType::Lives, RewardType::Coins, RewardType::Gold, RewardType::Bomb,
                                           RewardType::Time,  RewardType::Color, RewardType::Sort};
    const auto index = static_cast<std::size_t>(answer.Type);
    // Checked before the grant, so a type that has no popup kind is not credited either. A
    // negative value turns into a huge index through the cast and is caught too.
    if (index >= std::size(shown)) {
      ZynDebug::LogWarning("", "[FB] GiftLink: unknown gift type " + std::to_string(index));
      co_return;
    }
    const std::int32_t amount = answer.Amount();
    RecieptGiftLinkTransaction grant(answer.Type, amount);
    self->_mainPlayer->ExecuteTransaction(grant);
    ZynDebug::Log("[FB] GiftLink: claimed " + status);
    // A type named Coins gives "income_coins", and an amount of 2 then selects "income_coins_pl".
    const std::string key = "income_" + Lower(engine::EnumName(answer.Type));
    // When no popup is returned there is nothing to wait for, and the grant stands.
    if (auto popup = self->_rewardPopups->ShowRewardPopup(L::Format("income_gift"), Subheader(key, amount, 2),
                                                          {{shown[index], amount}}, true, true))
      co_yield popup;
  }(std::static_pointer_cast<ClaimFacebookGiftLinkAsyncCommand>(shared_from_this()), std::move(giftLink),
    timeoutBehaviour)
             .Share();
}

engine::RoutinePtr ClaimEventCommand::Run(RegularEventModel regularEvent) {
  return [](std::shared_ptr<ClaimEventCommand> self, RegularEventModel event) -> engine::Coroutine {
    // The claimed flag comes from the event copy passed in, while level and time are read now.
    // Leaving here neither marks the event nor sends a call.
    if (event.Reward.Claimed || !event.IsActive(self->_mainPlayer->Level(), UtcClock::Now())) co_return;
    // Claimed before the call: a second claim is refused even when this one fails.
    self->_regularEventsModel->ClaimRewardLocal(event.Id);
    auto call = std::make_shared<ClaimEventCall>(event.Id);
    co_yield self->_backend->Request(call, TimeoutBehaviourType::KeepInQueue);
    // A timeout is let through, as the claim was sent with KeepInQueue. Other errors end here
    // without a grant, and the local claim mark stays.
    if (!call->Response().IsTimeout && call->IsError()) co_return;
    const auto& rewards = event.Reward.Rewards;
    if (rewards.empty()) co_return;

    struct Shown {
      const char* key;
      RewardType kind;
    };
    std::optional<Shown> shown;
    // The text and picture follow the event's type, not the names in its reward map, so all
    // rewards of one event share them and differ only in amount.
    switch (event.EventType) {
      case RegularEventType::EmpoweredColor: shown = Shown{"income_color", RewardType::EnhancedColor}; break;
      case RegularEventType::EmpoweredHoleBinary:
      case RegularEventType::EmpoweredHoleSuperNova: shown = Shown{"income_hole", RewardType::EnhancedHole}; break;
      case RegularEventType::EmpoweredCube: shown = Shown{"income_sort", RewardType::EnhancedSort}; break;
      case RegularEventType::MoreLuckyGems: shown = Shown{"income_bomb", RewardType::Bomb}; break;
      default: break;
    }
    // An event kind without a reward popup is refused before anything is granted.
    if (!shown) {
      ZynDebug::LogWarning("", "Event reward of an unknown kind: " + std::string(engine::EnumName(event.EventType)));
      co_return;
    }
    // The whole reward map is granted in one transaction, before the first popup.
    UpdateBoostAfterEventsTransaction grant(rewards);
    self->_mainPlayer->ExecuteTransaction(grant);
    // Popups are requested one after another, each yielded before the next is asked for.
    for (const auto& [name, amount] : rewards) {
      if (auto popup = self->_rewardPopups->ShowRewardPopup(L::Format("income_gift"), Subheader(shown->key, amount, 2),
                                                            {{shown->kind, amount}}, true, true))
        co_yield popup;
    }
  }(std::static_pointer_cast<ClaimEventCommand>(shared_from_this()), std::move(regularEvent))
             .Share();
}

engine::RoutinePtr DailySpinSetupCommand::Run(TimeoutBehaviourType timeoutBehaviour) {
  return [](std::shared_ptr<DailySpinSetupCommand> self, TimeoutBehaviourType behaviour) -> engine::Coroutine {
    auto& prefs = engine::PlayerPrefs::Instance();
    // Only the key's presence counts. Successful stays false on this path, although the import was
    // done earlier.
    if (prefs.HasKey(SyncedKey)) co_return;
    auto call = std::make_shared<DailySpinSetupCall>();
    co_yield self->_backend->Request(call, behaviour);
    if (call->IsError()) {
      ZynDebug::LogWarning("", "Error calling /daily_spin/setup: " + call->Response().ErrorDescription.value_or(""));
      co_return;
    }
    auto answer = call->ParseResponse();
    JSONNode* json = call->Response().JsonObject.get();
    // Looks into the raw JSON to learn whether a jackpot was sent at all, which counters of zero
    // could not tell. The wheel, its jackpot and the jackpot's dictionary must all be there.
    auto hasJackpot = [json](const char* wheel) {
      JSONNode* node = json->GetNode(wheel);
      return node && node->GetNode("jackpot") && node->GetNode("jackpot")->AsDictionary();
    };
    // One of the two wheels is enough to import and write the key. With neither, the key stays
    // unset and a later run asks again.
    if (json->GetNode("wood") || json->GetNode("diamond")) {
      WheelImportTransaction import(answer, hasJackpot("wood"), hasJackpot("diamond"));
      self->_mainPlayer->ExecuteTransaction(import);
      // Written after the import to stop a second one: since tickets are added, 2 local and 3 from
      // the server would grow from 5 to 8. Save stores the key at once instead of leaving it for
      // later.
      prefs.SetInt(SyncedKey, 0);
      prefs.Save();
    }
    self->Successful = true;
  }(std::static_pointer_cast<DailySpinSetupCommand>(shared_from_this()), timeoutBehaviour)
             .Share();
}
