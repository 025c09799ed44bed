/*
 * Joins the widgets of the level-up scene with the state its button needs. The scene's builder
 * binds the widgets and the services are injected, so Configure has to run after both; it sets the
 * play flag and the gold amount that OnButtonPressed reads. Widgets are tested for null before
 * use, so an unbound one only leaves its part of the screen out.
 */
#pragma once
// The level-up screen: the new level, the player's picture, the level's score bonus and
// gold bonus; collecting flies the gold to the HUD. While the main menu is locked and the
// level announces no feature, its button starts the next round once the screen is gone.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/reference_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "shell/effects/effect_manager.h"
#include "shell/image_cache/image_cache_sprite_behaviour.h"
#include "shell/modals/modal_scene_root.h"
#include "shell/neighbours/i_backend.h"
#include "shell/neighbours/social_services.h"
#include "shell/settings/game_features.h"
#include "shell/types/game_feature.h"

class LevelUpRoot final : public ModalSceneRoot {
  GAME_SCENE_ROOT(LevelUpRoot)
 public:
  engine::Ref<engine::Label> LevelNumberText;
  engine::Ref<ImageCacheSpriteBehaviour> UserImageCache;
  // The whole strip, hidden when the rounded bonus is 0, so a bonus below half a percent hides it
  // too.
  engine::Ref<engine::GameObject> XpBonusContainer;
  engine::Ref<engine::Label> XpBonusText;
  engine::Ref<engine::GameObject> GoldBonusContainer;
  engine::Ref<engine::Label> GoldBonusText;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Label> ButtonText;

  bool _showPlayButton = false;
  // Empty until Configure meets a positive amount; a press starts the gold flight only when this
  // holds a value.
  std::optional<std::int32_t> GoldBonus;

  void Configure(std::int32_t newLevel, std::optional<GameFeature> unlockedFeature, bool mainMenuUnlocked);
  void OnButtonPressed();
  engine::RoutinePtr PlayGoldBonusAnimation(std::int32_t gold);
  // The routine carries the factory pointer and the shared features but not this object, so it can
  // go on after the screen is destroyed; the factory must outlive it.
  engine::RoutinePtr PlayGameWithDelay();

  // Passes on the bound widgets under their field names, after the base class's own; injected
  // services and plain values are not visited.
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    ModalSceneRoot::VisitReferences(visit);
    visit("LevelNumberText", LevelNumberText);
    visit("UserImageCache", UserImageCache);
    visit("XpBonusContainer", XpBonusContainer);
    visit("XpBonusText", XpBonusText);
    visit("GoldBonusContainer", GoldBonusContainer);
    visit("GoldBonusText", GoldBonusText);
    visit("_button", _button);
    visit("ButtonText", ButtonText);
  }

 private:
  bool _listening = false;

 public:
  CommandFactory* _commandFactory = nullptr;
  Foundation::CoroutineRunner* _coroutineRunner = nullptr;
  std::shared_ptr<GameFeatures> _gameFeatures;
  std::shared_ptr<IBackend> _backend;
  std::shared_ptr<IImageCacheService> _imageCacheService;
  EffectManager* _effectManager = nullptr;
  GAME_INJECT(ModalSceneRoot, _commandFactory, _coroutineRunner, _gameFeatures, _backend, _imageCacheService,
              _effectManager)
};


GAME_TYPE_NAME(LevelUpRoot, "LevelUpRoot")
