/*
 * Requests the set-up and, when the answer is good, merges it into the player in one transaction
 * before handing the tournament end and the application settings to their models. The terms step
 * then starts as a coroutine of its own, on its own copy of the settings, so the command ends
 * without waiting for it. An error answer is logged and changes nothing, and Successful stays
 * false on a fresh command.
 */
#include "economy/commands/game_setup_update_command.h"

#include <algorithm>
#include <climits>

#include "economy/backend/round_calls.h"
#include "economy/backend/economy_calls.h"
#include "economy/player/round_transactions.h"
#include "economy/resources/utc_clock.h"
#include "engine/core/coroutine.h"
#include "foundation/json/json.h"
#include "foundation/logging/zyn_debug.h"
#include "foundation/utilities/date_time_utils.h"
#include "shell/migration/native_client_migration.h"
#include "shell/services/vyx_service.h"

namespace {
// A number given as a number or as decimal text; none otherwise.
std::optional<std::int64_t> Int64Member(JSONNode* node, const char* key) {
  // A null node gives none as well, so callers can pass a missing section straight in.
  JSONNode* value = node ? node->GetNode(key) : nullptr;
  if (!value || value->IsNull()) return std::nullopt;
  std::string text = value->AsString();
  if (text.empty()) return std::nullopt;
  try {
    std::size_t used = 0;
    long long parsed = std::stoll(text, &used);
    // stoll stops at the first character it can't use, so the whole text must have been read: "12"
    // gives 12, but "12abc" gives none rather than 12.
    if (used != text.size()) return std::nullopt;
    return parsed;
  } catch (const std::exception&) {
    // Text that doesn't start with a number and values beyond 64 bits both end here and count as
    // not given.
    return std::nullopt;
  }
}
}  // namespace

engine::RoutinePtr GameSetupUpdateCommand::Run(TimeoutBehaviourType timeoutBehaviour) {
  auto self = std::static_pointer_cast<GameSetupUpdateCommand>(shared_from_this());
  return Body(std::move(self), timeoutBehaviour).Share();
}

engine::Coroutine GameSetupUpdateCommand::Body(std::shared_ptr<GameSetupUpdateCommand> self,
                                               TimeoutBehaviourType behaviour) {
  auto call = std::make_shared<GameSetupCall>();
  co_yield self->_backend->Request(call, behaviour);
  // Apply and the lines after it use JsonObject unchecked, so an error answer has to leave before
  // them.
  if (call->IsError()) {
    ZynDebug::LogWarning("", "Error calling /game/setup: " + call->Response().ErrorDescription.value_or(""));
    co_return;
  }
  self->Apply(call->Response());
  JSONNode* setup = call->Response().JsonObject->GetNode("application_setup");
  // The terms step can outlive this coroutine and its call, so it gets a clone it owns instead of
  // a pointer into the answer.
  std::shared_ptr<JSONNode> copy = setup ? std::shared_ptr<JSONNode>(JSON::Clone(setup)) : nullptr;
  self->StartCoroutine(self->UpdateTerms(std::move(copy)));
}

void GameSetupUpdateCommand::Apply(const BackendResponseData& response) {
  JSONNode* answer = response.JsonObject.get();
  // A malformed player record throws here, before anything else changes.
  JSONNode* boostData = answer->GetNode("boost_data");
  MergeFromBackendTransaction merge(response.TimestampReceivedSecondsSince1970, answer->GetNode("user_data"),
                                    boostData ? boostData->GetNode("boosts") : nullptr,
                                    answer->GetNode("unlimited_resources"));
  _mainPlayer->ExecuteTransaction(merge);

  JSONNode* setup = answer->GetNode("application_setup");
  // Read as text and converted to 32 bits; a missing key counts as 0.
  std::int64_t remaining = 0;
  // Clamped before the cast so that a large value can't wrap round: 3000000000 becomes 2147483647,
  // not a negative number.
  if (auto seconds = Int64Member(setup, "remaining_challenge_time"))
    remaining = static_cast<std::int32_t>(std::clamp<std::int64_t>(*seconds, INT32_MIN, INT32_MAX));
  engine::DateTime end = DateTimeUtils::FromRemainingSeconds(response.TimestampReceivedSecondsSince1970, remaining);
  if (_weeklyTournamentModel) _weeklyTournamentModel->UpdateEndOfTournamentTime(end);
  if (setup) {
    if (_updateChecker) _updateChecker->UpdateFromGameSetupCall(*setup);
    if (_abTestingService) _abTestingService->UpdateFromGameSetupCall(*setup);
  }
  NativeClientMigration::DidSyncWithBE();
  // Set last, so an exception on the way leaves it unset.
  Successful = true;
}

engine::RoutinePtr GameSetupUpdateCommand::UpdateTerms(std::shared_ptr<JSONNode> applicationSetup) {
  // The lambda captures nothing: parameters are kept in the coroutine's frame, while captures
  // would vanish with the temporary lambda at the first suspension.
  return [](std::shared_ptr<GameSetupUpdateCommand> self, std::shared_ptr<JSONNode> setup) -> engine::Coroutine {
    // Neither value is ever logged: the secret authorises a terms report.
    std::int64_t serverVersion = Int64Member(setup.get(), "terms_accepted_version").value_or(0);
    std::string secret = setup ? setup->GetString("terms_secret", "") : std::string();
    ITerms& terms = VyxService::GetTerms();
    bool acceptedHere = terms.HasAccepted(1);
    // The side that knows of an acceptance informs the other. Server 2 with none here saves 2
    // locally; server 0 or missing with an acceptance here sends a report, provided there is a
    // secret. If both agree, nothing happens.
    if (serverVersion >= 1 && !acceptedHere) {
      terms.SaveVersion(serverVersion);
    } else if (serverVersion <= 0 && acceptedHere && !secret.empty()) {
      auto call = std::make_shared<TermsCall>(secret, 1);
      co_yield self->_backend->Request(call, TimeoutBehaviourType::DiscardFromQueue);
    }
  }(std::static_pointer_cast<GameSetupUpdateCommand>(shared_from_this()), std::move(applicationSetup))
                                                                                 .Share();
}
