// Arbitrary bytes as the game server's "/events" answer, merged into a model that holds a
// locally claimed event. The merge either takes the answer or changes nothing; it never
// throws, and what it keeps reads back from the store.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/log.h"
#include "foundation/json/json.h"
#include "meta/events/regular_events_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::TempDataRoot root;
  static bool quiet = [] {
    engine::LogStream::Instance().SetConsoleEnabled(false);
    engine::PlayerPrefs::ReopenInstance();
    return true;
  }();
  (void)quiet;
  auto answer = JSON::Deserialize(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!answer || !answer->AsDictionary()) return 0;  // the refresh merges parsed objects only

  RegularEventsModel model;
  model.Initialize();
  model.MergeAnswer(*JSON::Deserialize(R"({"events":[{"id":"claimed","type":"double_xp","min_level":1}]})"));
  model.ClaimRewardLocal("claimed");
  model.MergeAnswer(*answer);
  // A gift claimed here is never offered again by a stale answer.
  for (const auto& event : model.GetAllEvents())
    if (event.Id == "claimed" && !event.Reward.Claimed) std::abort();
  RegularEventsModel reread;
  reread.Initialize();
  if (reread.GetAllEvents().size() != model.GetAllEvents().size()) std::abort();
  (void)model.HasUnhandledEvents();
  (void)model.GetActiveEvents();
  return 0;
}
