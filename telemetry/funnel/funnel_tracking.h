#pragma once
// The funnel of a new player's first levels: each moment has a description, the shipped
// table "Settings/FunnelSteps" maps it to a step number, and the pair goes out as the
// "funnel" event while the player is below level 16. A description missing from the
// table is logged and not sent. The same service sends the attribution level-5 event,
// whatever the level gate says.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/injection/inject.h"
#include "shell/neighbours/i_funnel_tracking.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/launcher_services.h"
#include "shell/settings/game_features.h"

class FunnelTracking final : public IFunnelTracking, public Injection::Injectable {
 public:
  static constexpr const char* JsonPath = "Settings/FunnelSteps";
  // Steps go out below this level.
  static constexpr std::int32_t GateLevel = 16;
  static constexpr std::int32_t AttributionLevel = 5;

  ~FunnelTracking() override;

  // Reads the table (a missing or broken one fails with the reason), then listens to
  // the player's level-ups.
  void Initialize() override;
  // The same from a table's text (tests and tools); does not listen.
  void LoadSteps(std::string_view json);

  void TrackIntroWelcomeScreen() override;
  void TrackIntroLogin() override;
  void TrackFeatureOpened(const std::string& featureName) override;
  void TrackFreeGiftBoost() override;
  void TrackIntroIngameTutorialTap(int step) override;
  void TrackStartRound(int level) override;
  void TrackEndRound(int level) override;

  void Track(const std::string& description);
  const std::map<std::string, std::uint32_t>& Steps() const { return _funnelSteps; }

 private:
  void OnLevelUp(std::int32_t newLevel);
  std::int32_t PlayerLevel() const;

  std::map<std::string, std::uint32_t> _funnelSteps;
  bool listening_ = false;
  std::shared_ptr<IAdjustService> _adjustService;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<GameFeatures> _gameFeatures;
  GAME_INJECT(Injection::Injectable, _adjustService, _mainPlayer, _gameFeatures)
};

// Does nothing; for set-ups without funnel tracking.
class DummyFunnelTracking final : public IFunnelTracking {
 public:
  void Initialize() override {}
  void TrackIntroWelcomeScreen() override {}
  void TrackIntroLogin() override {}
  void TrackFeatureOpened(const std::string&) override {}
  void TrackFreeGiftBoost() override {}
  void TrackIntroIngameTutorialTap(int) override {}
  void TrackStartRound(int) override {}
  void TrackEndRound(int) override {}
};

GAME_TYPE_NAME(FunnelTracking, "FunnelTracking")
GAME_TYPE_NAME(DummyFunnelTracking, "DummyFunnelTracking")
