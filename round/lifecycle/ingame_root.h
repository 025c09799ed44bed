#pragma once
// The root of the round scene "Ingame": turns the round description into the board's level
// configuration, passes the application's services into the board and starts the flow.
// When the scene goes, the board injector is cleared: the next round starts afresh.
#include <array>
#include <memory>

#include "engine/core/reference_visitor.h"
#include "engine/render/sprite.h"

#include "engine/core/coroutine.h"
#include "foundation/injection/injector.h"
#include "round/fire_mode/magic_fire_border_view.h"
#include "round/model/game_configuration_model.h"
#include "shell/scenes/scene_root.h"

class IngameRoot : public SceneRoot {
  GAME_SCENE_ROOT(IngameRoot)
 public:
  const std::shared_ptr<GameConfigurationModel>& ConfigurationModel() const { return _configurationModel; }
  void SetConfigurationModel(std::shared_ptr<GameConfigurationModel> configuration) {
    _configurationModel = std::move(configuration);
  }
  Injection::Injector* UiInjector() const { return _uiInjector; }
  // The application's container as the board's objects reach it (none before a round).
  static std::shared_ptr<Injection::Injector> MetagameInjector();

  engine::RoutinePtr Initialize();
  engine::RoutinePtr Configure(std::shared_ptr<GameConfigurationModel> configuration) {
    SetConfigurationModel(std::move(configuration));
    return Initialize();
  }

  void OnDestroy() override;

  // The two alternating cell backgrounds under the board (set by the scene).
  std::array<std::shared_ptr<const engine::Sprite>, 2> _cellSprites;
  // The HUD with the board's views, inactive until the features are bound.
  engine::Ref<engine::GameObject> _boardViews;
  // Fire mode's border, fitted around the board once it is built.
  engine::Ref<MagicFireBorderView> _fireBorder;

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("_boardViews", _boardViews);
    visit("_fireBorder", _fireBorder);
  }

 private:
  engine::Coroutine InitializeSteps();
  // The cells under the board and the fire border around it, once the board is fitted.
  void PlaceBoardDecoration();

  std::shared_ptr<GameConfigurationModel> _configurationModel;
  Injection::Injector* _uiInjector = nullptr;
  GAME_INJECT(Injection::Injectable, _uiInjector)
};

// Binds the round's features in the board injector; before its dispatcher is first made.
void BindIngameFeatures();
// The scene "Ingame" and the round's templates, built in code.
void RegisterIngameScreen();

GAME_TYPE_NAME(IngameRoot, "IngameRoot")
