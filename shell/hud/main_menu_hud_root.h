#pragma once
// The main menu's HUD (scene "MainMenuHud"): the gold, coins and lives counters shown by
// feature unlock (fillers in place of locked ones), the shop and lives buttons, and the
// anchors that resource icons fly to and from.
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "foundation/commands/command_factory.h"
#include "foundation/injection/injector.h"
#include "shell/hud/lives_hud_view.h"
#include "shell/hud/resource_view.h"
#include "shell/modals/hud_controller_service.h"
#include "shell/modals/hud_roots.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/settings/game_features.h"

class MainMenuHudRoot final : public HudSceneRoot {
  GAME_SCENE_ROOT(MainMenuHudRoot)
 public:
  engine::Ref<engine::GameObject> _goldContainer, _coinsContainer, _livesContainer;
  std::vector<engine::Ref<engine::GameObject>> _goldFillers, _coinsFillers, _livesFillers;
  engine::Ref<ResourceView> _goldResourceView, _coinsResourceView;
  engine::Ref<LivesHudView> _livesHudView;
  engine::Ref<engine::Button> _goldButton, _coinsButton;
  // FlyUp anchors.
  engine::Ref<engine::RectTransform> _livesPosition, _goldPosition, _coinsPosition;

  void OnPostConstruct() override;
  void Configure();
  void UpdateView() override;
  // Live, Coins or Gold; any other type fails as not implemented.
  engine::Ref<engine::RectTransform> GetResourcePosition(ResourceType type) override;
  void OnGoldPressed();
  void OnCoinsPressed();
  void OnLivesPressed();

  void BeforeTransition(SceneTransition from, SceneTransition to) override;
  engine::RoutinePtr CustomTransition(SceneTransition from, SceneTransition to) override;

  void VisitReferences(engine::ReferenceVisitor& visit) override;

 private:
  void Run(engine::RoutinePtr routine);

  CommandFactory* _commandFactory = nullptr;
  Injection::Injector* _injector = nullptr;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<GameFeatures> _gameFeatures;
  HudControllerService* _hudAnimations = nullptr;
  Foundation::CoroutineRunner* _coroutineRunner = nullptr;
  GAME_INJECT(HudSceneRoot, _commandFactory, _injector, _mainPlayer, _gameFeatures, _hudAnimations, _coroutineRunner)
};

GAME_TYPE_NAME(MainMenuHudRoot, "MainMenuHudRoot")
