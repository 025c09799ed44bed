/*
 * Keeps an on/off value in step with its check mark, its listeners and an optional group of
 * exclusive toggles. A toggle joins its group's list when enabled and leaves it when disabled, and
 * the group's rules work on that list. Clicks, submits and the public setters end in Set, which
 * lets the group overrule a switch-off and has it turn the others off.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace engine {

void Toggle::VisitReferences(ReferenceVisitor& visit) {
  Selectable::VisitReferences(visit);
  visit("graphic", graphic, false);
  visit("group", group_, false);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (auto* g = group_.Get()) g->RegisterToggle(*this);
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (auto* g = group_.Get()) g->UnregisterToggle(*this);
  Selectable::OnDisable();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (auto* old = group_.Get()) old->UnregisterToggle(*this);
  group_ = Ref<ToggleGroup>(group);
  if (group && isActiveAndEnabled()) {
    group->RegisterToggle(*this);
    if (isOn_) group->NotifyToggleOn(*this);
  }
}

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  const bool was = isOn_;
  isOn_ = on;
  if (ToggleGroup* g = group_.Get(); g && isActiveAndEnabled()) {
    // Switching off the sole lit toggle while allowSwitchOff is false finds none on, so isOn_
    // returns to true and no event fires, as the value equals was again.
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      // isOn_ has to be true before the call: the others run Set themselves, find a toggle on and
      // stay off.
      isOn_ = true;
      g->NotifyToggleOn(*this, notify);
    }
  }
  ShowGraphic();
  if (notify && isOn_ != was) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (auto* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::InternalToggle() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& data) {
  if (data.button == PointerEventData::InputButton::Left) InternalToggle();
}
void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

void ToggleGroup::RegisterToggle(Toggle& toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.push_back(&toggle);
}
void ToggleGroup::UnregisterToggle(Toggle& toggle) { std::erase(toggles_, &toggle); }

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
  for (Toggle* t : toggles_) {
    if (t == &toggle) continue;
    if (sendCallback)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  for (Toggle* t : toggles_)
    if (t->isOn()) return t;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool old = allowSwitchOff;
  // Without this, the last toggle to go off would find none on and turn itself back on.
  allowSwitchOff = true;
  for (Toggle* t : toggles_) sendCallback ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
  allowSwitchOff = old;
}

}  // namespace engine
