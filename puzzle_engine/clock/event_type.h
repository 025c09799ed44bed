#pragma once
// Event codes of the recorded stream; only the touch and wheel codes are written.
enum class EventType : int {
  Controller = 0,
  Acceleration = 1,
  Key = 2,
  AddController = 3,
  TouchBegan = 4,
  TouchMoved = 5,
  TouchEnded = 6,
  TouchCanceled = 7,
  MouseScroll = 8,
  VRController = 9,
  VRCamera = 10,
};
