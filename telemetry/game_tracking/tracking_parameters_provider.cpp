/*
 * Adds the game's state to an event's parameters, reading the injected services afresh on each
 * call. A missing player, backend or events model leaves its keys out, whereas the sale, "fb" and
 * "gdpr_ad" flags are always written and read as off without their service. The browser variant
 * parses its session id once in the constructor and adds it after the shared parameters.
 */
#include "telemetry/game_tracking/tracking_parameters_provider.h"

#include <chrono>

#include "engine/core/clock.h"
#include "engine/runtime/enum_table.h"
#include "foundation/json/json.h"
#include "foundation/logging/zyn_debug.h"
#include "shell/utilities/screen_format_detection_helper.h"

using Zintu::Services::Tracking::ParameterMap;

void TrackingParametersProvider::AddParametersTo(ParameterMap& data) {
  if (_mainPlayer) {
    data.Set("level", _mainPlayer->Level());
    data.Set("gold_pit", _mainPlayer->Gold().Amount());
    data.Set("coins_pit", _mainPlayer->Coins().Amount());
    data.Set("lives_pit", _mainPlayer->Lives().Amount());
    data.Set("bomb_pit", _mainPlayer->GetBoost(BoostBaseType::MysticBomb).Amount());
    data.Set("time_pit", _mainPlayer->GetBoost(BoostBaseType::TimeBonus).Amount());
    data.Set("color_pit", _mainPlayer->GetBoost(BoostBaseType::ColorSplash).Amount());
    data.Set("hole_pit", _mainPlayer->GetBoost(BoostBaseType::BlackHole).Amount());
    data.Set("sort_pit", _mainPlayer->GetBoost(BoostBaseType::SuperCube).Amount());
  }
  if (_backend) data.Set("qmbeuserid", _backend->GetUserId());
  if (_mainPlayer && _mainPlayer->Lives().IsUnlimited()) {
    if (auto end = _mainPlayer->Lives().UnlimitedEndDate()) {
      // Floor rounds towards the past, unlike a plain duration cast: 90 minutes left gives 1, and
      // an end 30 minutes ago gives -1 rather than 0.
      auto hours = std::chrono::floor<std::chrono::hours>(*end - engine::Clock::UtcNow()).count();
      data.Set("u_lives_pit", static_cast<std::int32_t>(hours));
    }
  }
  if (_events && _events->IsInitialized()) {
    const auto active = _events->GetActiveEvents();
    if (!active.empty()) {
      // Only the first active event is reported, even when several run.
      data.Set("current_event_id", active.front().Id);
      data.Set("current_event_type", std::string(engine::EnumName(active.front().EventType)));
    }
  }
  const bool sale = _promotionManager && _promotionManager->IsPromotionAvailable();
  // The flag is sent as the number 1 or 0, and the sale id is read only when a promotion is
  // available.
  data.Set("current_sale_active", sale ? 1 : 0);
  if (sale) data.Set("current_sale_id", _promotionManager->CurrentPromotionId());
  data.Set("layout", std::string(ScreenFormatDetectionHelper::IsLandscape() ? "landscape" : "portrait"));
  data.Set("fb", _facebookManager && _facebookManager->IsLoggedIn());
  data.Set("gdpr_ad", _userSettings && _userSettings->TailoredAds());
}

WebGlTrackingParametersProvider::WebGlTrackingParametersProvider(const std::string* pageParametersJson) {
  // Without page parameters the session id stays empty, and AddParametersTo still writes "sid".
  if (!pageParametersJson) {
    ZynDebug::LogWarning("Tracking", "missing EXTRA_TRACKING_PARAMS");
    return;
  }
  if (auto node = JSON::Deserialize(*pageParametersJson)) parameters.SessionId = node->GetString("session", std::string());
}

void WebGlTrackingParametersProvider::AddParametersTo(ParameterMap& data) {
  TrackingParametersProvider::AddParametersTo(data);
  data.Set("sid", parameters.SessionId);
}
