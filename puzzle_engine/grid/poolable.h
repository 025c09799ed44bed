#pragma once
// An object that a pool resets for reuse.
class IPoolable {
 public:
  virtual ~IPoolable() = default;
  virtual void Clear() = 0;
};
