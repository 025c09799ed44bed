#pragma once
// The base of the popups owed to a level-up: a flag, false at start, that every level-up
// sets (twice in a row sets it once) and that the popup clears when it runs.
#include <cstdint>
#include <memory>

#include "foundation/signals/callback.h"
#include "meta/popup_queue/notification_provider.h"
#include "shell/neighbours/i_main_player.h"

class LevelUpFlagNotification : public NotificationProvider {
 public:
  ~LevelUpFlagNotification() override;
  void Initialize() override;
  bool LevelUpFlag() const { return _levelUp; }

 protected:
  void ClearLevelUpFlag() { _levelUp = false; }

 private:
  void OnLevelUp(std::int32_t /*level*/) { _levelUp = true; }

  bool _levelUp = false;
  bool _listening = false;

 public:
  std::shared_ptr<IMainPlayer> _mainPlayer;
  GAME_INJECT(NotificationProvider, _mainPlayer)
};
