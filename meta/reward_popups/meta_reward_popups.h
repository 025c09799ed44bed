#pragma once
// The real reward popups behind the shell's commands: loads the kind's scene additively,
// configures it, plays the intro sound, shows it until dismissed, plays the outro sound.
#include "foundation/commands/command_factory.h"
#include "foundation/injection/inject.h"
#include "meta/rewards/reward_type_localizer.h"
#include "shell/menu_modals/reward_popups.h"

class MetaRewardPopups final : public RewardPopups, public Injection::Injectable {
 public:
  engine::RoutinePtr Show(Kind kind, const std::string& header, const std::string& subheader, const RewardList& rewards,
                          bool playIntroSound, bool playOutroSound) override;
  std::string SubheaderText(RewardType type, std::int32_t amount) const override {
    return RewardTypeLocalizer::GetSubheaderText(type, amount);
  }

 private:
  CommandFactory* _commandFactory = nullptr;
  GAME_INJECT(Injection::Injectable, _commandFactory)
};

GAME_TYPE_NAME(MetaRewardPopups, "MetaRewardPopups")
