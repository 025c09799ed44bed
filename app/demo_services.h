#pragma once
// What the demo scenes run their screens with, without the application object: the modal
// services in a context of their own (coroutine runner and input blocker on the demo's
// object, command factory, HUD hub, modal scene manager) and an offline player.
//   services_.Attach(gameObject(), "RoundDemo");
//   BindOfflinePlayer(services_.injector(), player_, features_);
//   services_.injector().PostBindings();
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "foundation/injection/context.h"
#include "shell/input_block/block_input_engine.h"
#include "shell/modals/hud_controller_service.h"
#include "shell/modals/modal_scene_manager.h"

class GameFeatures;
class MainPlayer;

class DemoServices {
 public:
  // Initialises the texts, puts the runner and the input blocker on `host` and binds the
  // modal services; the demo binds its own before it calls PostBindings.
  void Attach(engine::GameObject& host, const std::string& name);

  Injection::Injector& injector() { return context.Injector; }

  Injection::Context context;
  CommandFactory factory{context.Injector};
  engine::Ref<Foundation::CoroutineRunner> runner;
  engine::Ref<BlockInputEngine> blocker;
  std::shared_ptr<HudControllerService> hud = std::make_shared<HudControllerService>();
  std::shared_ptr<ModalSceneManager> modals = std::make_shared<ModalSceneManager>();
};

// The player (under its interface too) and the feature table, with the offline social
// network, local notifications and no missions; the demo initialises them after PostBindings.
void BindOfflinePlayer(Injection::Injector& injector, const std::shared_ptr<MainPlayer>& player,
                       const std::shared_ptr<GameFeatures>& features);
