#pragma once
// An object the update manager calls once per frame while it is registered.
class IUpdatable {
 public:
  virtual ~IUpdatable() = default;
  virtual void Update() = 0;
};
