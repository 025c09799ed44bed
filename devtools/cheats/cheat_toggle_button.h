#pragma once
// A cheat switch button: a click asks Cheating to switch its cheat (which changes nothing,
// every cheat stays off).
#include "engine/core/component.h"
#include "engine/runtime/type_name.h"
#include "round/cheats/cheating.h"
#include "shell/types/reward_type.h"

class CheatToggleButton : public engine::Copyable<CheatToggleButton> {
 public:
  Cheating::Cheat Cheat = Cheating::Cheat::FastFlow;
  void Start() override;
};

// A resource grant button of the menu's layout; its handlers do nothing.
class AddResourceTransactionCheatingButton : public engine::Copyable<AddResourceTransactionCheatingButton> {
 public:
  RewardType _rewardType = RewardType::Coins;
  void Start() override {}
  void OnPressed() {}
};

GAME_TYPE_NAME(CheatToggleButton, "CheatToggleButton")
GAME_TYPE_NAME(AddResourceTransactionCheatingButton, "AddResourceTransactionCheatingButton")
