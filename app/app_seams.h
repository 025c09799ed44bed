#pragma once
// Where the application meets the parts of other layers: the implementations bound for
// the interfaces the shell and the round declare (first screens, meta screens, the
// offline merge's target), and the components the "Application" scene carries besides
// the shell's own. Parts that have not been built yet get their offline stand-ins here.
#include <memory>

#include "economy/backend/merged_game_state_target.h"
#include "economy/player/main_player.h"
#include "engine/core/game_object.h"
#include "foundation/injection/injector.h"

class Application;
class DontEverDestroyServices;

// The offline merge's answer applied to the player: only the members present, through
// the player's game-state transaction.
class PlayerMergedGameStateTarget : public IMergedGameStateTarget {
 public:
  explicit PlayerMergedGameStateTarget(std::shared_ptr<MainPlayer> player) : player_(std::move(player)) {}
  std::int32_t Level() const override { return player_->Level(); }
  std::int64_t Experience() const override { return player_->Experience(); }
  void ApplyMergedGameState(const MergeCall::GameState& state, const std::string& reason) override;

 private:
  std::shared_ptr<MainPlayer> player_;
};

// Row 7 of the binding table.
void BindEffectManager(Application& app, Injection::Injector& injector, DontEverDestroyServices* holder);
// Components of the application object that other layers provide.
void AddApplicationSceneComponents(engine::GameObject& root);
// Screens of this build's start-up that the app registers (first scene, update, welcome,
// overlay, consent, boost selection).
void RegisterStartUpScreens();
