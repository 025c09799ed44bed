#pragma once
// The pointer event system of a world: it owns the selection, sorts raycasts across every
// canvas and camera, and once per frame (Update) lets its active input module turn input
// into events, unless that module is processed by an outside caller (the board drives its
// own from the board clock). The first enabled event system is current.
//
// The drag threshold is in screen pixels; navigation events (arrows, submit, cancel) go to
// the selected object while sendNavigationEvents is on.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reference_visitor.h"
#include "engine/core/ref.h"
#include "engine/ui_events/pointer_event_data.h"
#include "engine/ui_events/raycast_result.h"

namespace engine {

class BaseInputModule;

class EventSystem final : public Copyable<EventSystem> {
 public:
  static constexpr int kDefaultDragThreshold = 10;

  EventSystem() = default;
  // A copy keeps the settings, not the modules, the active one or the selection.
  EventSystem(const EventSystem& other)
      : Copyable(other), pixelDragThreshold(other.pixelDragThreshold),
        sendNavigationEvents(other.sendNavigationEvents), firstSelectedGameObject(other.firstSelectedGameObject) {}

  // The current world's current event system, or null.
  static EventSystem* current();

  int pixelDragThreshold = kDefaultDragThreshold;
  bool sendNavigationEvents = true;
  Ref<GameObject> firstSelectedGameObject;

  void VisitReferences(ReferenceVisitor& visit) override {
    visit("firstSelectedGameObject", firstSelectedGameObject, false);
  }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  // Idle when neither the pointer nor the UI under it changed: no event was sent.
  bool updateWasIdle() const override { return idle_; }

  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  bool alreadySelecting() const { return selecting_; }
  // Deselects the old object (OnDeselect) and selects the new one (OnSelect); ignored while
  // a selection change is under way.
  void SetSelectedGameObject(GameObject* selected);
  void SetSelectedGameObject(GameObject* selected, BaseEventData& data);

  // Every raycaster's hits under data.position, front first (see RaycastComparer).
  void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results);
  // Whether the pointer (-1 the mouse) is over an object that a raycaster found.
  bool IsPointerOverGameObject(int pointerId = -1) const;

  // The modules on this object; the active one gets Process calls.
  void UpdateModules();
  BaseInputModule* currentInputModule() const { return current_; }
  // Front-to-back order of two hits.
  static bool RaycastComparer(const RaycastResult& a, const RaycastResult& b);

 private:
  struct PointerState {
    Vector2 position;
    bool buttons[3] = {};
    bool operator==(const PointerState&) const = default;
  };
  PointerState pointer_;
  bool idle_ = false;
  std::vector<BaseInputModule*> modules_;
  BaseInputModule* current_ = nullptr;
  Ref<GameObject> selected_;
  bool selecting_ = false;
  BaseEventData dummyData_{this};
};

}  // namespace engine
