// Arbitrary bytes as the stored daily-limits record and as the browser page's video
// answer: reading fails only with a JsonException (or no answer), and a record that reads
// is written and read back to the same counts.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/runtime/log.h"
#include "foundation/json/json.h"
#include "foundation/json_stream/json_exception.h"
#include "social/ads/daily_limits.h"
#include "social/ads/webgl_video_ads_service.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::LogStream::Instance().SetConsoleEnabled(false);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto answer = WebGLVideoAdResponse::Parse(std::string(text))) {
    const auto back = WebGLVideoAdResponse::Parse(JSON::Serialize(*answer));
    if (!back || back->success != answer->success || back->available != answer->available) std::abort();
  }
  DailyLimits limits;
  try {
    limits = JSON::Deserialize<DailyLimits>(text);
  } catch (const JsonException&) {
    return 0;
  }
  const int views = limits.Views();
  for (const auto& [type, when] : limits.ResetTimes) limits.IsLimitReached(type, when);
  limits.UpdateWatchCount(RewardType::Coins, engine::DateTime(2026, 1, 1, 12, 0, 0, 0, engine::DateTimeKind::Local));
  DailyLimits back = JSON::Deserialize<DailyLimits>(JSON::Serialize(limits));
  if (back.WatchCount.size() != limits.WatchCount.size() || back.Views() != limits.Views()) std::abort();
  (void)views;
  return 0;
}
