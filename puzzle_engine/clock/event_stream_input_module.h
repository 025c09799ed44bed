#pragma once
// An input module of the user interface that the clock drives once per frame, after the
// frame's touches are gathered and before the board loop (the pointer input modules
// implement it).
class IEventStreamInputModule {
 public:
  virtual ~IEventStreamInputModule() = default;
  virtual void ProcessInput() = 0;
};
