#pragma once
// What the feature-unlocked screen shows of each announced feature: its picture, drawn in
// code, and the keys of its title and description.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/runtime/type_name.h"
#include "shell/types/game_feature.h"

class LevelUpUnlockedFeatures {
 public:
  struct Entry {
    GameFeature Feature = GameFeature::WithUnlockScreen;
    std::shared_ptr<const engine::Sprite> Sprite;
    std::string TitleKey;
    std::string DescriptionKey;
  };

  std::vector<Entry> Entries;

  // The first entry of that feature, or none.
  const Entry* GetEntry(GameFeature feature) const;

  // An entry for every feature with an unlock screen (1 to 99), "feature_title_<name>" and
  // "feature_description_<name>"; made once.
  static std::shared_ptr<const LevelUpUnlockedFeatures> Generated();
};

GAME_TYPE_NAME(LevelUpUnlockedFeatures, "LevelUpUnlockedFeatures")
