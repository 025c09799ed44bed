#pragma once
// The timeline of named log items saved with a recording: board features log what
// happened when ("Match", "Swap", ...); a playback compares its own log with the
// recorded one to detect a replay that diverges.
#include <string>
#include <vector>

#include "puzzle_engine/clock/log_color.h"

class BinaryReader;
class BinaryWriter;

struct TimeObject {
  float time = 0.f;  // board time when logged
  std::string text;
  LogColor color = LogColor::Cyan;
  std::string description;

  TimeObject() = default;
  TimeObject(float time, std::string text, LogColor color, std::string description)
      : time(time), text(std::move(text)), color(color), description(std::move(description)) {}
  explicit TimeObject(BinaryReader& reader);
  void Write(BinaryWriter& writer) const;
};

struct TimelineLayer {
  std::string name;
  std::vector<TimeObject> timeObjects;

  TimelineLayer() = default;
  explicit TimelineLayer(std::string name) : name(std::move(name)) {}
  explicit TimelineLayer(BinaryReader& reader);
  void Write(BinaryWriter& writer) const;
};

class TimelineInstance {
 public:
  TimelineInstance() = default;
  // Reads a stored timeline; the warnings start empty.
  explicit TimelineInstance(BinaryReader& reader);
  virtual ~TimelineInstance() = default;

  virtual void OnBeforeSerialize();
  virtual void OnAfterDeserialize();

  void Write(BinaryWriter& writer);
  void AddItem(LogColor color, const std::string& layerName, const std::string& text, const std::string& description);
  void Clear();
  void CheckForDeterminism(LogColor color, const std::string& layer, const std::string& text,
                           const std::string& description);

  const TimelineLayer* FindLayer(const std::string& name) const;

  // Layers by name, in the order they were first logged (that order reaches the file).
  std::vector<TimelineLayer> layers;
  float length = 0.f;
  std::string timestamp;
  std::vector<TimelineLayer> layersSerialized;
  std::vector<std::string> nonDeterminismWarnings;

 private:
  TimelineLayer& LayerNamed(const std::string& name);
};
