#pragma once
// An object that releases what it holds when the board injector lets it go.
class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};
