/*
 * Keeps the list of timed events in a local store and answers which of them are active for the
 * player's level and the current UTC time. A refresh requests the list from the backend in a
 * coroutine and hands a usable answer to MergeAnswer, which builds the new list aside, swaps it in
 * and saves it. Queries, claims and merges share the one cached list, so Initialize has to load it
 * before stored events can be seen.
 */
#include "meta/events/regular_events_model.h"

#include <algorithm>

#include "economy/backend/economy_calls.h"
#include "economy/resources/utc_clock.h"
#include "engine/core/coroutine.h"
#include "engine/runtime/exceptions.h"
#include "foundation/json/json.h"
#include "foundation/logging/zyn_debug.h"
#include "foundation/routines/coroutine_runner.h"

namespace {

struct WireName {
  const char* name;
  RegularEventType type;
};
// Names are compared exactly, including case. A type that is not listed here is dropped from an
// answer with a warning.
constexpr WireName WireNames[] = {
    {"double_xp", RegularEventType::DoubleXp},
    {"double_coins", RegularEventType::DoubleCoins},
    {"triple_xp", RegularEventType::TripleXp},
    {"empowered_color", RegularEventType::EmpoweredColor},
    {"empowered_hole1", RegularEventType::EmpoweredHoleBinary},
    {"empowered_hole2", RegularEventType::EmpoweredHoleSuperNova},
    {"empowered_cube", RegularEventType::EmpoweredCube},
    {"empowered_fire", RegularEventType::EmpoweredFire},
    {"empowered_plasma", RegularEventType::EmpoweredPlasma},
    {"more_lucky_gems", RegularEventType::MoreLuckyGems},
    {"laser_diamond", RegularEventType::LaserDiamond},
};

// A missing or null key gives the minimum date, marked as UTC. Other values go back through JSON
// text to reach the typed reader, and an offset is converted: 13:00+01:00 becomes 12:00 UTC. An
// unreadable date throws, which makes MergeAnswer reject the whole answer.
engine::DateTime UtcOf(JSONNode* node, const char* key) {
  JSONNode* value = node->GetNode(key);
  if (!value || value->IsNull()) return engine::DateTime::MinValue().WithKind(engine::DateTimeKind::Utc);
  return JSON::Deserialize<engine::DateTime>(JSON::Serialize(*value)).ToUniversalTime();
}

// Without a "tutorial" object the record stays at its defaults, unclaimed and with no rewards. A
// value of the wrong type throws, as in UtcOf.
RegularEventModel::TutorialRewards RewardOf(JSONNode* node) {
  RegularEventModel::TutorialRewards reward;
  JSONNode* tutorial = node->GetNode("tutorial");
  if (!tutorial || !tutorial->AsDictionary()) return reward;
  if (JSONNode* claimed = tutorial->GetNode("claimed"); claimed && !claimed->IsNull())
    reward.Claimed = JSON::Deserialize<bool>(JSON::Serialize(*claimed));
  if (JSONNode* rewards = tutorial->GetNode("rewards"); rewards && !rewards->IsNull())
    reward.Rewards = JSON::Deserialize<std::map<std::string, std::int32_t>>(JSON::Serialize(*rewards));
  return reward;
}

}  // namespace

std::optional<RegularEventType> RegularEventsModel::EventTypeOfWireName(const std::string& name) {
  for (const auto& wire : WireNames)
    if (name == wire.name) return wire.type;
  return std::nullopt;
}

// A stored list of another format version is not read; the model then starts empty but counts as
// initialized.
void RegularEventsModel::Initialize() {
  _cachedData = CachedData::LoadOrCreate(StoreName, StoreFormatVersion, nullptr);
}

bool RegularEventsModel::IsActive(const RegularEventModel& event) const {
  // Without an injected player the level counts as 1, so events with a higher minimum stay
  // inactive.
  return event.IsActive(_mainPlayer ? _mainPlayer->Level() : 1, UtcClock::Now());
}

std::vector<RegularEventModel> RegularEventsModel::GetActiveEvents() const {
  std::vector<RegularEventModel> active;
  for (const auto& event : GetAllEvents())
    if (IsActive(event)) active.push_back(event);
  return active;
}

bool RegularEventsModel::IsEventActive(RegularEventType type) const {
  const auto& events = GetAllEvents();
  return std::any_of(events.begin(), events.end(),
                     [&](const RegularEventModel& e) { return e.EventType == type && IsActive(e); });
}

bool RegularEventsModel::HasUnhandledEvents() const {
  if (!IsInitialized()) return false;
  const auto& events = GetAllEvents();
  return std::any_of(events.begin(), events.end(),
                     [&](const RegularEventModel& e) { return IsActive(e) && !e.Reward.Claimed; });
}

// The reference points into the cached data, so do not hold it across a merge or another
// Initialize, which replace the list.
const std::vector<RegularEventModel>& RegularEventsModel::GetAllEvents() const {
  if (!_cachedData) return IRegularEventsModel::GetAllEvents();
  return _cachedData->AllEvents;
}

void RegularEventsModel::ClaimRewardLocal(const std::string& eventId) {
  if (!_cachedData) return;
  // The first event with the id is marked and the search ends; an unknown id changes nothing and
  // saves nothing.
  for (auto& event : _cachedData->AllEvents) {
    if (event.Id != eventId) continue;
    event.Reward.Claimed = true;
    Save();
    return;
  }
}

void RegularEventsModel::Save() {
  if (_cachedData) _cachedData->Save(StoreName, nullptr);
}

std::shared_ptr<engine::RoutineHandle> RegularEventsModel::RefreshFromBackend() {
  // Callers share a running refresh instead of sending a second request. IsDone is tested as well,
  // so a finished handle left in the field does not block the next refresh.
  if (_refreshRoutine && !_refreshRoutine->IsDone()) return _refreshRoutine;
  if (!_backend) return nullptr;  // a build without the game server client
  _refreshRoutine = _coroutineRunner ? _coroutineRunner->StartRoutine(Refresh()) : CoroutineRunner::StartRoutine(Refresh());
  return _refreshRoutine;
}

engine::RoutinePtr RegularEventsModel::Refresh() {
  // The coroutine holds a shared_ptr to the model, which keeps it alive while the request is
  // pending. The model must therefore be owned by a shared_ptr, or shared_from_this throws.
  return [](std::shared_ptr<RegularEventsModel> self) -> engine::Coroutine {
    auto call = std::make_shared<EventsCall>();
    engine::RoutinePtr request = self->_backend->Request(call, TimeoutBehaviourType::Wait);
    co_yield request;
    JSONNode* answer = call->Response().JsonObject.get();
    // An error or an answer that is no object leaves the stored list as it is.
    if (!call->IsError() && answer && answer->AsDictionary()) self->MergeAnswer(*answer);
    self->_refreshRoutine.reset();
  }(shared_from_this())
             .Share();
}

void RegularEventsModel::MergeAnswer(JSONNode& answer) {
  if (!_cachedData) _cachedData = std::make_unique<CachedData>();
  const std::vector<RegularEventModel> before = _cachedData->AllEvents;
  std::vector<RegularEventModel> merged;
  try {
    JSONArray* events = answer.GetCollection("events");
    if (events) {
      for (JSONNode* element : *events) {
        // One malformed element rejects the whole answer, while an unknown type costs just that
        // event. The type is checked before the other fields are read, so bad dates in an unknown
        // event do no harm.
        if (!element || !element->AsDictionary()) throw engine::FormatException("an event is no object");
        const std::string typeName = element->GetString("type", "");
        const auto type = EventTypeOfWireName(typeName);
        if (!type) {
          ZynDebug::LogWarning("", "Event not implemented: " + typeName);
          continue;
        }
        RegularEventModel event(*type, element->GetString("id", ""), UtcOf(element, "starts_at"),
                                UtcOf(element, "ends_at"), element->GetInt("min_level", 0), RewardOf(element));
        auto old = std::find_if(before.begin(), before.end(),
                                [&](const RegularEventModel& e) { return e.Id == event.Id; });
        // The old copy is kept whole, with its type, dates and level: a claimed DoubleXp "a" stays
        // DoubleXp even if the answer calls "a" an unclaimed empowered_hole2. Once the server also
        // says claimed, its record is taken.
        if (old != before.end() && old->Reward.Claimed && !event.Reward.Claimed) {
          ZynDebug::LogWarning("", "Found local claimed event '" + typeName + "'. Skip BE data!");
          merged.push_back(*old);
        } else {
          merged.push_back(std::move(event));
        }
      }
    }
  } catch (const std::exception& e) {
    // A malformed answer changes nothing, as an answer that never came.
    ZynDebug::LogError("Events", std::string("Unreadable events answer: ") + e.what());
    return;
  }
  // Reached after every element has been read, so the list is replaced in one step and never left
  // half merged.
  _cachedData->AllEvents = std::move(merged);
  Save();
}
