#pragma once
// The three views a mission row switches between: in progress (description, bar and count),
// the modify panel (complete for gold, replace for coins) and completed.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/reference_visitor.h"
#include "engine/runtime/type_name.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "shell/neighbours/mission_models.h"

class MissionContainerController;

class MissionStateController : public engine::Component {
 public:
  engine::Ref<engine::Image> _typeImage;    // optional
  engine::Ref<engine::Image> _rewardImage;  // optional
  // One picture per difficulty, indexed by MissionDifficulty.
  std::vector<std::shared_ptr<const engine::Sprite>> _rewardSprites;
  engine::Ref<engine::Label> _rewardAmount;  // optional

  // The icon, and the reward picture with the mission points (difficulty + 1).
  virtual void UpdateModel(MissionModel& mission);

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("_typeImage", _typeImage, false);
    visit("_rewardImage", _rewardImage, false);
    visit("_rewardAmount", _rewardAmount, false);
  }
};

class InProgressStateController final : public MissionStateController {
 public:
  static constexpr float CountAnimationSeconds = 1.f;

  engine::Ref<engine::Label> _missionText;
  engine::Ref<engine::Slider> _progressSlider;  // 0 to 1
  engine::Ref<engine::GameObject> _progressSliderFillArea;
  engine::Ref<engine::Label> _progressText;

  // The base, the description, then the count animated from PreviousCount to the count.
  void UpdateModel(MissionModel& mission) override;
  void OnDestroy() override;

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    MissionStateController::VisitReferences(visit);
    visit("_missionText", _missionText);
    visit("_progressSlider", _progressSlider);
    visit("_progressSliderFillArea", _progressSliderFillArea, false);
    visit("_progressText", _progressText);
  }

 private:
  void ShowValue(float value, int goal);

  engine::TweenHandle _countTween;
  int _shownInteger = -1;
};

class ModifyMissionStateController final : public MissionStateController {
 public:
  engine::Ref<engine::Button> _completeButton;
  engine::Ref<engine::Label> _completeButtonText;
  engine::Ref<engine::Button> _changeButton;
  engine::Ref<engine::Label> _changeButtonText;
  MissionContainerController* _missionContainerController = nullptr;  // its row
  MissionModel* _missionModel = nullptr;

  // Keeps its row and binds the two buttons.
  void Configure(MissionContainerController& row);
  // The base; keeps the mission; the buttons show the gold to complete and the coins to replace.
  void UpdateModel(MissionModel& mission) override;
  void SetInteraction(bool interactable);
  void CompleteMissionByPaying();
  void ReplaceMissionByPaying();

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    MissionStateController::VisitReferences(visit);
    visit("_completeButton", _completeButton);
    visit("_completeButtonText", _completeButtonText);
    visit("_changeButton", _changeButton);
    visit("_changeButtonText", _changeButtonText);
  }

 private:
  static engine::Coroutine Complete(engine::Ref<ModifyMissionStateController> self);
  static engine::Coroutine Replace(engine::Ref<ModifyMissionStateController> self);
  bool _bound = false;
};

GAME_TYPE_NAME(MissionStateController, "MissionStateController")
GAME_TYPE_NAME(InProgressStateController, "InProgressStateController")
GAME_TYPE_NAME(ModifyMissionStateController, "ModifyMissionStateController")
