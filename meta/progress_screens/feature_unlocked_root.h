#pragma once
// The feature-unlocked screen: one feature the new level opened, with its title,
// description and picture. While the main menu is locked, its button starts the next
// round once the screen is gone; afterwards it only closes.
#include <memory>

#include "engine/core/reference_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "meta/progress_screens/level_up_unlocked_features.h"
#include "shell/modals/modal_scene_root.h"
#include "shell/settings/game_features.h"

class FeatureUnlockedRoot final : public ModalSceneRoot {
  GAME_SCENE_ROOT(FeatureUnlockedRoot)
 public:
  engine::Ref<engine::Label> FeatureUnlockedTitleText;
  engine::Ref<engine::Label> FeatureUnlockedDescriptionText;
  engine::Ref<engine::Image> FeatureUnlockedImage;
  std::shared_ptr<const LevelUpUnlockedFeatures> _featureUnlocked;
  engine::Ref<engine::Button> Button;
  engine::Ref<engine::Label> ButtonText;

  void Configure(GameFeature feature, bool mainMenuUnlocked);
  void OnPlayButtonPressed();
  engine::RoutinePtr PlayGameWithDelay();
  void Dismiss() override;

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    ModalSceneRoot::VisitReferences(visit);
    visit("FeatureUnlockedTitleText", FeatureUnlockedTitleText);
    visit("FeatureUnlockedDescriptionText", FeatureUnlockedDescriptionText);
    visit("FeatureUnlockedImage", FeatureUnlockedImage);
    visit("Button", Button);
    visit("ButtonText", ButtonText);
  }

 private:
  bool _playOnPress = false;
  bool _listening = false;

 public:
  CommandFactory* _commandFactory = nullptr;
  Foundation::CoroutineRunner* _coroutineRunner = nullptr;
  std::shared_ptr<GameFeatures> _gameFeatures;
  GAME_INJECT(ModalSceneRoot, _commandFactory, _coroutineRunner, _gameFeatures)
};

GAME_TYPE_NAME(FeatureUnlockedRoot, "FeatureUnlockedRoot")
