#pragma once
// Misclicks: a tapped group too small to take turns grey for one second; a further
// misclick on a grey group keeps it grey one second from the latest tap.
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/events/events.h"
#include "round/gems/gem_group_controller.h"
#include "round/support/delay_handler.h"

// One greyed group and the delay that gives it its colours back.
class InvalidGroupStackItem {
 public:
  InvalidGroupStackItem(std::shared_ptr<GemGroup> group, GemGroupController& controller);
  void ResetGroup();

  std::shared_ptr<GemGroup> Group;
  DelayHandler Handler;

 private:
  GemGroupController* gemGroupController;
};

class InvalidGemGroupHandlerFeature : public InvalidGemGroupHandler {
 public:
  static constexpr float DelayTillReset = 1.0f;

  void OnProcessInvalidGemGroup(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group) override;
  void OnPostGameUpdate() override;

  const std::vector<std::unique_ptr<InvalidGroupStackItem>>& DelayStack() const { return _delayStack; }

 private:
  std::vector<std::unique_ptr<InvalidGroupStackItem>> _delayStack;  // in the order of the misclicks

  GemGroupController* gemGroupController = nullptr;
  GAME_INJECT(InvalidGemGroupHandler, gemGroupController)
};

GAME_TYPE_NAME(InvalidGemGroupHandlerFeature, "InvalidGemGroupHandlerFeature")
