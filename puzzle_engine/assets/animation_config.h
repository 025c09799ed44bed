/*
 * Plain records of default timings, each with a Describe that ties its members to JSON keys, and
 * one outer record that holds the others through shared pointers.
 */
#pragma once
// The animation timings of the board settings ("animations" in "Settings/Core"). The
// values are those of a new record; the settings file replaces them.
#include <vector>
#include <memory>

#include "foundation/json/json_fields.h"

struct HiddenShapeAnimationConfig {
  float uncoverLength = 0.5f;
  float flyingLength = 1.f;
  float scaleTo = 0.f;
  // The keys are the names in the settings file: a member can be renamed freely, a key only
  // together with the file.
  static void Describe(JsonFields<HiddenShapeAnimationConfig>& f) {
    f.Field("uncoverLength", &HiddenShapeAnimationConfig::uncoverLength)
        .Field("flyingLength", &HiddenShapeAnimationConfig::flyingLength)
        .Field("scaleTo", &HiddenShapeAnimationConfig::scaleTo);
  }
};

struct MoveableCollectableAnimationConfig {
  float durationPerUnit = 0.25f;
  static void Describe(JsonFields<MoveableCollectableAnimationConfig>& f) {
    f.Field("durationPerUnit", &MoveableCollectableAnimationConfig::durationPerUnit);
  }
};

struct BombGemAnimationConfig {
  // Radius 1 reads index 0 and radius 2 index 1. A new record has these two entries, so a larger
  // radius needs a longer list from the settings.
  std::vector<float> propagationDuration{0.f, 0.f};  // by bomb radius - 1
  float hitDuration = 0.4f;
  static void Describe(JsonFields<BombGemAnimationConfig>& f) {
    f.Field("propagationDuration", &BombGemAnimationConfig::propagationDuration)
        .Field("hitDuration", &BombGemAnimationConfig::hitDuration);
  }
};

struct AnimationConfig {
  std::shared_ptr<HiddenShapeAnimationConfig> hiddenShape = std::make_shared<HiddenShapeAnimationConfig>();
  // Only when the settings give one.
  std::shared_ptr<MoveableCollectableAnimationConfig> moveableCollectable;
  std::shared_ptr<BombGemAnimationConfig> bombGem = std::make_shared<BombGemAnimationConfig>();
  static void Describe(JsonFields<AnimationConfig>& f) {
    f.Field("hiddenShape", &AnimationConfig::hiddenShape)
        .Field("moveableCollectable", &AnimationConfig::moveableCollectable)
        .Field("bombGem", &AnimationConfig::bombGem);
  }
};
