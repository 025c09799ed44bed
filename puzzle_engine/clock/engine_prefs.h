#pragma once
// The clock's settings, stored with the engine's blueprint.
#include <string>

enum class EventStreamAction : int { Record = 0, Playback = 1 };

struct EnginePrefs {
  std::string playbackPath;  // the recording played back when not recording
  bool recordMode = true;
  float fastforwardTo = 0.f;  // not read
  float timeScale = 1.f;      // not read
};
