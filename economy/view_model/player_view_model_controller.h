#pragma once
// The menus' counters over the player model: level, experience, gold and coins each lag
// behind the model until a screen updates them; a level-up raises LevelUpAvailable at once.
// Bound as ViewModelController.
#include <cstdint>
#include <memory>

#include "foundation/injection/inject.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/view_model_controller.h"

class PlayerViewModelController : public ViewModelController, public Injection::Injectable {
 public:
  void Initialize() override;
  void UpdateAll(bool animated) override;
  void Update(ResourceType type) override;
  ViewModelDelta<std::int32_t>* GetViewModelDelta(ResourceType type) override;
  ViewModelDelta<std::int32_t>* GetLevelDelta() override { return level_.get(); }
  ViewModelDelta<std::int64_t>* GetExperienceDelta() override { return experience_.get(); }

  // None until Initialize.
  ViewModelDelta<std::int32_t>* Level() { return level_.get(); }
  ViewModelDelta<std::int64_t>* Experience() { return experience_.get(); }
  ViewModelDelta<std::int32_t>* Gold() { return gold_.get(); }
  ViewModelDelta<std::int32_t>* Coins() { return coins_.get(); }

 private:
  void OnLevelUp(std::int32_t level);

  std::unique_ptr<ViewModelDelta<std::int32_t>> level_;
  std::unique_ptr<ViewModelDelta<std::int64_t>> experience_;
  std::unique_ptr<ViewModelDelta<std::int32_t>> gold_;
  std::unique_ptr<ViewModelDelta<std::int32_t>> coins_;

  std::shared_ptr<IMainPlayer> _mainPlayer;
  GAME_INJECT(Injection::Injectable, _mainPlayer)
};

GAME_TYPE_NAME(PlayerViewModelController, "PlayerViewModelController")
