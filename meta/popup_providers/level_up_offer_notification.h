#pragma once
// The personal offer after a level-up: asks the game server again (joining a request the
// level-up started) and shows the offer on the sales screen when there is one.
#include <memory>
#include <optional>
#include <string>

#include "foundation/commands/command_factory.h"
#include "meta/popup_providers/level_up_flag_notification.h"
#include "shell/neighbours/i_offer_manager.h"

class LevelUpOfferNotification final : public LevelUpFlagNotification {
 public:
  std::optional<Cooldowns::Type> CooldownType() const override { return Cooldowns::Type::LevelOffer; }
  bool IsMandatory() const override { return false; }
  std::string TrackingPopupName() const override { return "level_offer"; }
  bool HasNotification() override;
  std::string TypeName() const override { return "LevelUpOfferNotification"; }

 protected:
  engine::RoutinePtr RunNotificationInternal(PostActions& postActions) override;

 public:
  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<IOfferManager> _offerManager;
  GAME_INJECT(LevelUpFlagNotification, _commandFactory, _offerManager)
};

GAME_TYPE_NAME(LevelUpOfferNotification, "LevelUpOfferNotification")
