#pragma once
// A toggle: a click flips isOn (unless its group keeps one toggle on), shows or hides
// graphic (the check mark) and fires onValueChanged. SetIsOnWithoutNotify changes the
// value without the event. Toggles of one ToggleGroup are exclusive.
#include "engine/core/ref.h"
#include "engine/core/reference_visitor.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class ToggleGroup;

class Toggle final : public Copyable<Toggle, Selectable>, public IPointerClickHandler, public ISubmitHandler {
 public:
  Ref<Graphic> graphic;
  UiEvent<bool> onValueChanged;

  void VisitReferences(ReferenceVisitor& visit) override;

  void OnEnable() override;
  void OnDisable() override;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  ToggleGroup* group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& data) override;
  void OnSubmit(BaseEventData& data) override;

 private:
  void Set(bool on, bool notify);
  void InternalToggle();
  void ShowGraphic();
  bool isOn_ = true;
  Ref<ToggleGroup> group_;
};

class ToggleGroup final : public Copyable<ToggleGroup> {
 public:
  ToggleGroup() = default;
  // A copy has no toggles yet: its own toggles register when enabled.
  ToggleGroup(const ToggleGroup& other) : Copyable(other), allowSwitchOff(other.allowSwitchOff) {}

  bool allowSwitchOff = false;

  void RegisterToggle(Toggle& toggle);
  void UnregisterToggle(Toggle& toggle);
  // Turns the other toggles off (notifying them).
  void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
  bool AnyTogglesOn() const;
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool sendCallback = true);
  const std::vector<Toggle*>& toggles() const { return toggles_; }

 private:
  std::vector<Toggle*> toggles_;
};

}  // namespace engine
