#pragma once
// The score label of the score result screen: it shows a score running through the round's
// stage values (raw, with the level bonus, with the team battle's bonus) as the screen's
// timeline moves its progress.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reference_visitor.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/label.h"

class ScoreCueAnimation final : public engine::Copyable<ScoreCueAnimation> {
 public:
  engine::Ref<engine::Label> _label;
  float _scoreProgress = 0.f;
  std::vector<std::int32_t> _scoreValues{500000, 750000, 1000000, 1100000};
  float _prevProgress = -1.f;

  // Replaces the stage values; the label shows them from the next frame on.
  void Configure(std::vector<std::int32_t> scores) {
    _scoreValues = std::move(scores);
    _prevProgress = -1.f;
  }
  void SetScore(std::int32_t score);
  // The score at that progress: between the two stages around it, halves to even; clamped
  // to the first and last stages.
  static std::int32_t SampleList(const std::vector<std::int32_t>& values, float progress);

  void Update() override;
  bool updateWasIdle() const override { return _idle; }
  void VisitReferences(engine::ReferenceVisitor& visit) override { visit("_label", _label); }

 private:
  bool _idle = false;
};

GAME_TYPE_NAME(ScoreCueAnimation, "ScoreCueAnimation")
