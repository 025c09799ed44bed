/*
 * Hooks OnLevelUp to the player's signal at most once per instance and unhooks it on destruction,
 * so no callback outlives its object.
 */
#include "meta/popup_providers/level_up_flag_notification.h"

LevelUpFlagNotification::~LevelUpFlagNotification() {
  if (_listening && _mainPlayer)
    _mainPlayer->LevelUpSignal().RemoveListener(MakeCallback(this, &LevelUpFlagNotification::OnLevelUp));
}

void LevelUpFlagNotification::Initialize() {
  if (_listening || !_mainPlayer) return;
  _mainPlayer->LevelUpSignal().AddListener(MakeCallback(this, &LevelUpFlagNotification::OnLevelUp));
  _listening = true;
}
