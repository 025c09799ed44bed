#pragma once
// Which parts of the game are open to the player: the ordered table "Settings/GameFeatures"
// (player level as text -> features, by number or name) against the player's level. The
// first level in file order that lists a feature is its unlock level; a feature listed
// nowhere never opens.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/runtime/type_name.h"
#include "foundation/injection/inject.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/types/game_feature.h"

class GameFeatures : public Injection::Injectable {
 public:
  static constexpr const char* SettingsPath = "Settings/GameFeatures";

  // Reads the shipped table; a missing or malformed one fails with the reason.
  void Initialize();
  // The same from a text (tests and tools).
  void InitializeFromText(std::string_view json);

  bool IsUnlocked(GameFeature feature) const;
  bool IsUnlockedThisLevel(GameFeature feature) const;
  std::optional<std::int32_t> GetUnlockLevel(GameFeature feature) const;
  // The level's own list, or a new empty one.
  const std::vector<GameFeature>& GetUnlockedFeatures(std::int32_t level) const;
  std::optional<GameFeature> GetNotificableUnlockedFeature(std::int32_t level) const;
  std::optional<GameFeature> GetCurrentNotificableUnlockedFeature() const;
  static bool FeatureRequiresUnlockScreen(GameFeature feature);

  const std::vector<std::pair<std::int32_t, std::vector<GameFeature>>>& UnlockEntries() const;

 private:
  std::int32_t PlayerLevel() const;

  std::optional<std::vector<std::pair<std::int32_t, std::vector<GameFeature>>>> _unlockEntries;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  GAME_INJECT(Injection::Injectable, _mainPlayer)
};

GAME_TYPE_NAME(GameFeatures, "GameFeatures")
