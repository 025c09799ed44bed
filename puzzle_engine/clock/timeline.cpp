/*
 * Keeps logged items in named layers, stores them in a binary stream and checks later events
 * against them. Reading mirrors writing field by field, so both sides must change together. The
 * working data lives in layers, while layersSerialized is a staging list: it is filled just before
 * writing, or by reading and then merged into layers, and is emptied afterwards. Logging and
 * checking both take the current time from the static Engine::time.
 */
#include "puzzle_engine/clock/timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/number_format.h"
#include "puzzle_engine/clock/binary_reader.h"
#include "puzzle_engine/clock/binary_writer.h"
#include "puzzle_engine/clock/engine.h"

namespace {
// Smallest stored sizes, for checking counts against the bytes left.
constexpr std::size_t kMinTimeObjectBytes = 4 + 1 + 4 + 1;
// One byte for an empty name and four for the item count.
constexpr std::size_t kMinLayerBytes = 1 + 4;
}  // namespace

TimeObject::TimeObject(BinaryReader& reader) {
  time = reader.ReadSingle();
  text = reader.ReadString();
  color = static_cast<LogColor>(reader.ReadInt32());
  description = reader.ReadString();
}

void TimeObject::Write(BinaryWriter& writer) const {
  writer.Write(time);
  writer.Write(text);
  writer.Write(static_cast<std::int32_t>(color));
  writer.Write(description);
}

TimelineLayer::TimelineLayer(BinaryReader& reader) {
  name = reader.ReadString();
  // An item takes at least 4 + 1 + 4 + 1 = 10 bytes, so 50 remaining bytes can hold no more than
  // 5. The count is checked before reserve turns it into an allocation.
  std::int32_t count = reader.ReadCount(kMinTimeObjectBytes);
  timeObjects.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) timeObjects.emplace_back(reader);
}

void TimelineLayer::Write(BinaryWriter& writer) const {
  writer.Write(name);
  writer.Write(static_cast<std::int32_t>(timeObjects.size()));
  for (const auto& item : timeObjects) item.Write(writer);
}

TimelineInstance::TimelineInstance(BinaryReader& reader) {
  timestamp = reader.ReadString();
  length = reader.ReadSingle();
  std::int32_t count = reader.ReadCount(kMinLayerBytes);
  for (std::int32_t i = 0; i < count; ++i) layersSerialized.emplace_back(reader);
  OnAfterDeserialize();
}

// Copies rather than moves, so the live layers stay usable after a save.
void TimelineInstance::OnBeforeSerialize() { layersSerialized = layers; }

void TimelineInstance::OnAfterDeserialize() {
  layers.clear();
  // Stored layers A, B, A become the second A followed by B. Names must end up unique because
  // lookups stop at the first hit.
  for (auto& layer : layersSerialized) {
    // A repeated name keeps the later layer in the earlier one's place.
    auto it = std::find_if(layers.begin(), layers.end(), [&](const TimelineLayer& l) { return l.name == layer.name; });
    if (it != layers.end())
      *it = std::move(layer);
    else
      layers.push_back(std::move(layer));
  }
  layersSerialized.clear();
}

void TimelineInstance::Write(BinaryWriter& writer) {
  OnBeforeSerialize();
  writer.Write(timestamp);
  writer.Write(length);
  // Count and loop both use the staging list, as a subclass can override OnBeforeSerialize and
  // change what is stored.
  writer.Write(static_cast<std::int32_t>(layersSerialized.size()));
  for (const auto& layer : layersSerialized) layer.Write(writer);
  layersSerialized.clear();
}

// Adds a missing layer at the end. The returned reference holds only until layers grows again, so
// use it at once.
TimelineLayer& TimelineInstance::LayerNamed(const std::string& name) {
  auto it = std::find_if(layers.begin(), layers.end(), [&](const TimelineLayer& l) { return l.name == name; });
  if (it != layers.end()) return *it;
  return layers.emplace_back(name);
}

const TimelineLayer* TimelineInstance::FindLayer(const std::string& name) const {
  auto it = std::find_if(layers.begin(), layers.end(), [&](const TimelineLayer& l) { return l.name == name; });
  return it == layers.end() ? nullptr : &*it;
}

void TimelineInstance::AddItem(LogColor color, const std::string& layerName, const std::string& text,
                               const std::string& description) {
  LayerNamed(layerName).timeObjects.emplace_back(Engine::time, text, color, description);
}

// The timestamp and the collected warnings are kept.
void TimelineInstance::Clear() {
  layers.clear();
  length = 0.f;
}

// An item matches when layer, text and description are equal and the times differ by less than
// 0.01: 2.000 matches 2.005 but not 2.020. A missing layer counts as a mismatch. Matched items are
// not used up, so one can answer several calls, and the colour is ignored.
void TimelineInstance::CheckForDeterminism(LogColor /*color*/, const std::string& layer, const std::string& text,
                                           const std::string& description) {
  const float now = Engine::time;
  if (const TimelineLayer* recorded = FindLayer(layer)) {
    for (const auto& item : recorded->timeObjects)
      if (item.description == description && item.text == text && std::fabs(item.time - now) < 0.01f) return;
  }
  nonDeterminismWarnings.push_back("Log mismatch for " + text + " at " + engine::ToInvariantString(now));
}
