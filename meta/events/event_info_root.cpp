/*
 * Loads the event-info modal and fills its widgets from one event. Show runs as a coroutine: it
 * loads the scene additively, configures the root it finds, then waits for the modal to be shown.
 * Configure chooses texts and picture by event type and wires the button that dismisses the modal.
 */
#include "meta/events/event_info_root.h"

#include "engine/core/coroutine.h"
#include "engine/runtime/enum_table.h"
#include "engine/runtime/exceptions.h"
#include "shell/audio/audio_manager.h"
#include "shell/input_block/block_input_engine.h"
#include "shell/localization/localization_service.h"
#include "shell/modals/load_modal_scene_command.h"

void EventInfoRoot::Configure(const RegularEventModel& event) {
  const EventTypeDataMapping* mapping = nullptr;
  for (const auto& candidate : _eventTypeDataMappings)
    if (candidate.EventType == event.EventType) {
      mapping = &candidate;
      break;
    }
  // Thrown before any widget is touched, so a refused event leaves the screen as it was.
  if (!mapping)
    throw engine::InvalidOperationException("Did not find data mapping for " + std::string(engine::EnumName(event.EventType)) + "!");
  if (_countdownTimer) _countdownTimer->StartCounting(event.TimeLeft(), nullptr);
  if (_image) _image->sprite = mapping->Sprite;
  if (_title) _title->text = L::Format(mapping->TitleLocaKey);
  if (_description) _description->text = L::Format(mapping->DescriptionLocaKey);
  if (_button) {
    auto self = engine::Ref<EventInfoRoot>(this);
    BlockInputEngineExtensions::AddClickListener(*_button, [self] {
      if (self) self->OnButtonPressed();
    });
  }
}

void EventInfoRoot::OnButtonPressed() {
  AudioManager::PlayOneShot(AudioManager::AvailableSounds::Click);
  if (_canvasGroup) _canvasGroup->interactable = false;
  Dismiss();
}

engine::RoutinePtr MetaEventInfoScreen::Show(const RegularEventModel& event) {
  if (!_commandFactory) return nullptr;
  // The event is a by-value parameter so that the coroutine frame owns a copy; a reference could
  // dangle after Show returns. The lambda captures nothing because the closure itself is a
  // temporary.
  return [](CommandFactory* factory, RegularEventModel event) -> engine::Coroutine {
    auto load = factory->Get<LoadModalSceneCommand<EventInfoRoot>>();
    auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
    co_yield loading;
    auto root = load->LoadedSceneRoot();
    if (!root) co_return;
    root->Configure(event);
    engine::RoutinePtr show = load->ShowModal(true);
    co_yield show;
  }(_commandFactory, event)
             .Share();
}
