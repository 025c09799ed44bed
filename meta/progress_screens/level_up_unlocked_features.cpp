/*
 * Builds one shared table of pictures and text keys from the GameFeature enum and finds entries in
 * it by a linear search.
 */
#include "meta/progress_screens/level_up_unlocked_features.h"

#include <string>

#include "engine/runtime/enum_table.h"
#include "meta/progress_screens/feature_pictures.h"

const LevelUpUnlockedFeatures::Entry* LevelUpUnlockedFeatures::GetEntry(GameFeature feature) const {
  for (const Entry& entry : Entries)
    if (entry.Feature == feature) return &entry;
  return nullptr;
}

std::shared_ptr<const LevelUpUnlockedFeatures> LevelUpUnlockedFeatures::Generated() {
  static const std::shared_ptr<const LevelUpUnlockedFeatures> made = [] {
    auto features = std::make_shared<LevelUpUnlockedFeatures>();
    for (const auto& entry : engine::EnumTable<GameFeature>::entries) {
      const int value = static_cast<int>(entry.value);
      // Values outside 1 to 99 get no entry, so GetEntry returns null for them and the feature
      // screen leaves its texts and picture as they were.
      if (value < 1 || value > 99) continue;
      const std::string name(entry.name);
      features->Entries.push_back({entry.value, engine::Sprite::Create(FeaturePicture(entry.value, 256)),
                                   "feature_title_" + name, "feature_description_" + name});
    }
    return features;
  }();
  return made;
}
