/*
 * Turns moments of a new player's game into numbered funnel events. The public methods build a
 * description, often with a level in it, and pass it to Track, which applies the level gate, looks
 * the number up and sends the pair. Initialize has to run first: it fills the table and adds the
 * level-up listener, and with an empty table a description below the gate yields just a warning.
 * The player, the feature list and the attribution service may each be null, and the code then
 * skips what depends on them.
 */
#include "telemetry/funnel/funnel_tracking.h"

#include <cctype>

#include "engine/core/resources.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"
#include "foundation/json/json.h"
#include "telemetry/attribution/adjust_service.h"
#include "telemetry/tracking/funnel.h"
#include "telemetry/tracking/tracking.h"

namespace {

std::string Lower(std::string text) {
  // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values,
  // which is undefined behaviour.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool IsBoostFeature(GameFeature feature) {
  return feature == GameFeature::BombBoost || feature == GameFeature::TimeBoost || feature == GameFeature::ColorBoost ||
         feature == GameFeature::HoleBoost || feature == GameFeature::SuperCubeBoost;
}

// Drops whitespace anywhere in the value, so " 1 2 " reads as 12. At most ten digits are let
// through, so the 64-bit sum cannot wrap before the 32-bit range check: "4294967296" has ten
// digits and is refused for its size. An empty text, a sign or a letter is refused too.
std::uint32_t StepNumber(const std::string& key, const std::string& value) {
  std::string digits;
  for (char c : value)
    if (!std::isspace(static_cast<unsigned char>(c))) digits += c;
  std::uint64_t number = 0;
  bool valid = !digits.empty() && digits.size() <= 10;
  for (char c : digits) {
    if (c < '0' || c > '9') {
      valid = false;
      break;
    }
    number = number * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (!valid || number > 0xFFFFFFFFull)
    throw engine::FormatException("FunnelTracking: the step of \"" + key + "\" is no unsigned number: \"" + value + "\"");
  return static_cast<std::uint32_t>(number);
}

}  // namespace

FunnelTracking::~FunnelTracking() {
  // The callback points at this object, so it has to leave the signal before the object is gone.
  if (listening_ && _mainPlayer) _mainPlayer->LevelUpSignal().RemoveListener(MakeCallback(this, &FunnelTracking::OnLevelUp));
}

void FunnelTracking::Initialize() {
  auto text = engine::Resources::LoadText(JsonPath);
  if (!text) throw engine::FileNotFoundException(std::string("FunnelTracking: no resource ") + JsonPath);
  LoadSteps(*text);
  // A repeated Initialize reloads the table but must not listen twice, or one level-up would be
  // tracked twice.
  if (_mainPlayer && !listening_) {
    _mainPlayer->LevelUpSignal().AddListener(MakeCallback(this, &FunnelTracking::OnLevelUp));
    listening_ = true;
  }
}

void FunnelTracking::LoadSteps(std::string_view json) {
  std::map<std::string, std::string> table;
  try {
    table = JSON::Deserialize<std::map<std::string, std::string>>(std::string(json));
  } catch (const std::exception& error) {
    throw engine::FormatException(std::string("FunnelTracking: the table is no object of texts: ") + error.what());
  }
  // Filled apart from the member, so a bad value that throws halfway leaves the previous table
  // whole.
  std::map<std::string, std::uint32_t> steps;
  for (const auto& [key, value] : table) steps[key] = StepNumber(key, value);
  _funnelSteps = std::move(steps);
}

// Without a player the level counts as 1, which is below the gate, so steps still go out.
std::int32_t FunnelTracking::PlayerLevel() const { return _mainPlayer ? _mainPlayer->Level() : 1; }

void FunnelTracking::Track(const std::string& description) {
  // The gate comes before the lookup, so from level 16 on an unknown description is not logged
  // either.
  if (PlayerLevel() >= GateLevel) return;
  auto step = _funnelSteps.find(description);
  if (step == _funnelSteps.end()) {
    engine::Log::Warning("Funnel tracking description not found: " + description);
    return;
  }
  using Zintu::Services::Tracking::Tracking;
  if (!Tracking::IsInitialized()) return;
  Zintu::Services::Tracking::Funnel::Step(step->second, description);
}

void FunnelTracking::TrackIntroWelcomeScreen() { Track("intro_welcomescreen"); }

void FunnelTracking::TrackIntroLogin() { Track("intro_loginfacebook"); }

void FunnelTracking::TrackFeatureOpened(const std::string& featureName) {
  Track("feature_level" + std::to_string(PlayerLevel()) + "_" + featureName);
}

// "freegift_level{0}_{1}": the level and the newly unlocked boost feature.
void FunnelTracking::TrackFreeGiftBoost() {
  if (!_gameFeatures) return;
  auto feature = _gameFeatures->GetCurrentNotificableUnlockedFeature();
  if (!feature || !IsBoostFeature(*feature)) return;
  Track("freegift_level" + std::to_string(PlayerLevel()) + "_" + Lower(engine::EnumToString(*feature)));
}

void FunnelTracking::TrackIntroIngameTutorialTap(int step) { Track("intro_ingametutorial_tap" + std::to_string(step)); }

// The callers pass the level the round is played at (read before the round's end changes it).
void FunnelTracking::TrackStartRound(int level) { Track("round_level" + std::to_string(level) + "_startofround"); }

// The argument only names the round; the gate looks at the player's present level. A round played
// at 15 that lifts the player to 16 before this call sends no end.
void FunnelTracking::TrackEndRound(int level) { Track("round_level" + std::to_string(level) + "_endofround"); }

// "levelup_level{0}_unlock_{1}": the level and the announced feature it unlocks.
void FunnelTracking::OnLevelUp(std::int32_t newLevel) {
  // The description takes its level from the player, while newLevel decides just the attribution
  // event below, which needs no feature list.
  if (_gameFeatures)
    if (auto feature = _gameFeatures->GetCurrentNotificableUnlockedFeature())
      Track("levelup_level" + std::to_string(PlayerLevel()) + "_unlock_" + Lower(engine::EnumToString(*feature)));
  if (newLevel == AttributionLevel && _adjustService) _adjustService->Track(AdjustTokens::LevelUp5);
}
