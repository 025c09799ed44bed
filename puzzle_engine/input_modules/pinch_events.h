#pragma once
// Two-finger pinches as UI events: the event record and the handler interfaces that
// interface components implement to receive them (delivered up the hierarchy).
#include <array>
#include <optional>

#include "engine/ui_events/event_handlers.h"
#include "engine/ui_events/pointer_event_data.h"

class PinchEventData : public engine::BaseEventData {
 public:
  using engine::BaseEventData::BaseEventData;
  // The two fingers' records as of the latest pinch (copies: the module may forget a
  // finger's own record when it lifts).
  std::array<std::optional<engine::PointerEventData>, 2> data;
  float pinchDelta = 0.f;            // change of the finger distance, pixels
  engine::Vector2 pinchDeltaVector;  // change of the finger-to-finger vector

  bool IsValid() const { return data[0].has_value() && data[1].has_value(); }
  engine::Vector2 position() const { return IsValid() ? (data[0]->position + data[1]->position) * 0.5f : engine::Vector2{}; }
  engine::Vector2 PositionDelta() const { return IsValid() ? (data[0]->delta + data[1]->delta) * 0.5f : engine::Vector2{}; }
};

class IPinchHandler : public virtual engine::IEventSystemHandler {
 public:
  virtual void OnPinch(PinchEventData& data) = 0;
};

class IPinchEndHandler : public virtual engine::IEventSystemHandler {
 public:
  virtual void OnPinchEnd(PinchEventData& data) = 0;
};

struct PinchModuleEvents {
  static constexpr auto pinchHandler = &IPinchHandler::OnPinch;
  static constexpr auto pinchEndHanlder = &IPinchEndHandler::OnPinchEnd;
};
