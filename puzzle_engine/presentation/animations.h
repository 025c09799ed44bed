#pragma once
// Names of the clips entity views play, and the animation timings of the board settings
// ("animations" in "Settings/Core"). The values are those of a new record; the settings
// file replaces them.
#include <array>
#include <memory>

struct Animations {
  static constexpr const char* UncoverHiddenShape = "uncover_hidden_shape";
  static constexpr const char* Hint = "hint";
  static constexpr const char* SwapBlocked = "swap_blocked";
  static constexpr const char* Bounce = "bounce";  // gems falling into place
};

struct HiddenShapeAnimationConfig {
  float uncoverLength = 0.5f;
  float flyingLength = 1.f;
  float scaleTo = 0.f;
};

struct MoveableCollectableAnimationConfig {
  float durationPerUnit = 0.25f;
};

struct BombGemAnimationConfig {
  std::array<float, 2> propagationDuration{0.f, 0.f};  // by bomb radius - 1
  float hitDuration = 0.4f;
};

struct AnimationConfig {
  std::shared_ptr<HiddenShapeAnimationConfig> hiddenShape = std::make_shared<HiddenShapeAnimationConfig>();
  // Only when the settings give one.
  std::shared_ptr<MoveableCollectableAnimationConfig> moveableCollectable;
  std::shared_ptr<BombGemAnimationConfig> bombGem = std::make_shared<BombGemAnimationConfig>();
};
