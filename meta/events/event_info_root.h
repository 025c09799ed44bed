#pragma once
// The event-info screen: one event's picture, title, description and remaining time.
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "shell/menu_modals/menu_modal_commands.h"
#include "shell/modals/modal_scene_root.h"
#include "shell/neighbours/i_regular_events_model.h"
#include "shell/widgets/countdown_timers.h"

class EventInfoRoot final : public ModalSceneRoot {
  GAME_SCENE_ROOT(EventInfoRoot)
 public:
  std::vector<EventTypeDataMapping> _eventTypeDataMappings;
  engine::Ref<CountdownTimerNew> _countdownTimer;
  engine::Ref<engine::Image> _image;
  engine::Ref<engine::Label> _title;
  engine::Ref<engine::Label> _description;
  engine::Ref<engine::Button> _button;

  // Fails with "Did not find data mapping for <type>!" for a kind without a mapping.
  void Configure(const RegularEventModel& event);
  void OnButtonPressed();

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    ModalSceneRoot::VisitReferences(visit);
    visit("_countdownTimer", _countdownTimer);
    visit("_image", _image);
    visit("_title", _title);
    visit("_description", _description);
    visit("_button", _button);
  }
};

// The real screen behind the shell's ShowEventInfoAsyncCommand.
class MetaEventInfoScreen final : public EventInfoScreen, public Injection::Injectable {
 public:
  engine::RoutinePtr Show(const RegularEventModel& event) override;

 private:
  CommandFactory* _commandFactory = nullptr;
  GAME_INJECT(Injection::Injectable, _commandFactory)
};

// Registers the "EventInfo" scene, with a mapping and a drawn picture for every kind.
void RegisterEventInfoScreen();
// The mapping of every kind, pictures drawn in code.
std::vector<EventTypeDataMapping> EventTypeDataMappings();

GAME_TYPE_NAME(EventInfoRoot, "EventInfoRoot")
GAME_TYPE_NAME(MetaEventInfoScreen, "MetaEventInfoScreen")
