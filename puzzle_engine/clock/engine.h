#pragma once
// The board's clock: the one scene component that drives the board. Each frame it
// gathers input, advances the board's own time and runs the update manager. Board code
// reads time only from Engine::time, deltaTime, frame and epochTime, so that a round can
// be recorded and replayed exactly: the engine either records each frame's input and
// time into an in-memory stream (saved as a file when the stream ends) or plays one back,
// taking input, time and the random generator's state from the file.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/vector2.h"
#include "engine/runtime/date_time.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/format.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/clock/binary_reader.h"
#include "puzzle_engine/clock/binary_writer.h"
#include "puzzle_engine/clock/engine_prefs.h"
#include "puzzle_engine/clock/event_stream_input.h"
#include "puzzle_engine/clock/event_stream_input_module.h"
#include "puzzle_engine/clock/log_color.h"
#include "puzzle_engine/clock/timeline.h"

class Engine : public engine::Copyable<Engine> {
 public:
  static constexpr const char* EnginePrefsKey = "EnginePrefs";
  static constexpr std::int32_t formatVersion = 3;
  static constexpr const char* kBlueprint = "Engine";

  // The board clock, class-wide.
  static float deltaTime;
  static double epochTime;  // seconds since 1970-01-01 00:00 UTC for the current frame
  static float time;
  static std::int32_t frame;
  static engine::Ref<Engine> instance;
  static engine::DateTime goToBackgroundTime;  // not read
  static const engine::DateTime epochStart;

  Engine() = default;
  Engine(const Engine& other);

  bool visualizeInput = false;
  std::string parameters;
  bool keepAcrossScenes = true;
  std::optional<EnginePrefs> enginePrefs;
  EventStreamAction eventStreamAction = EventStreamAction::Record;
  engine::Vector2 referenceScreenSize;
  TimelineInstance timeline;
  engine::Ref<engine::Component> inputModule;
  std::unique_ptr<BinaryReader> reader;
  std::unique_ptr<BinaryWriter> writer;
  engine::DateTime startTime;  // local
  std::string startScene;
  std::int32_t exceptionCount = 0;
  std::int32_t warningCount = 0;
  bool initialStatup = true;
  float lastTime = 0.f;
  double epochTimeOffset = 0;
  std::int32_t playbackFormatVersion = 0;
  std::vector<std::unique_ptr<EventStreamInput>> inputs;
  bool activeUserInput = true;

  // Registers the resource blueprint "Engine" (an object with this component and the
  // given settings; none: it records) in the current world, for CreateEngine to copy.
  static void RegisterBlueprint(std::optional<EnginePrefs> prefs = std::nullopt);

  // The live engine plays a recording back.
  static bool isPlayback();
  // The user-input switch: while off the board is frozen, its time included.
  static void ActivateUserInput(bool flag);

  // Saves the current stream and starts a new one; answers the stream's parameter.
  std::int32_t CreateNewStream(std::int32_t parameter);
  void StartStream();
  void SaveStream();
  std::unique_ptr<BinaryReader> OpenStream(const std::string& fileName);
  void RecordInput(BinaryWriter& writer);
  void RecordTime(BinaryWriter& writer);
  void Playback(BinaryReader& reader);
  // Ends a playback whose file turned out malformed, logging the file and the reason.
  void CorruptPlayback(const std::string& reason);

  // Timeline logging: recorded while recording, compared with the recording in playback.
  template <class... Args>
  static void Log(LogColor color, const std::string& layer, const std::string& text, const std::string& description,
                  const Args&... args) {
    if constexpr (sizeof...(Args) == 0)
      LogItem(color, layer, text, description);
    else
      LogItem(color, layer, text, engine::Format(description, args...));
  }
  static void Log(const std::string& text) { LogItem(LogColor::Cyan, "", text, ""); }
  template <class... Args>
  static void Log(const std::string& layer, const std::string& text, const std::string& description,
                  const Args&... args) {
    Log(LogColor::Cyan, layer, text, description, args...);
  }
  static void LogEnd(const std::string& layer) { LogItem(LogColor::Cyan, layer, "", ""); }

  // The engine random generator's state (16 bytes).
  std::vector<std::uint8_t> LoomRandomState() const;
  void SetLoomRandomState(const std::vector<std::uint8_t>& state);

  static std::string AspectRationToString(float ratio);

  void Awake() override;
  void Update() override;
  // A frame with user input off steps nothing on the board.
  bool updateWasIdle() const override { return updateWasIdle_; }
  void OnDestroy() override;

 private:
  static void LogItem(LogColor color, const std::string& layer, const std::string& text,
                      const std::string& description);
  void EndPlayback();
  // Why a played-back frame time cannot be one the live clock made, or empty.
  std::string FrameTimeFault(float frameTime, bool hasEpochTime, double frameEpochTime) const;

  // Set while user input is off: the next frame may then span the whole pause.
  bool pausedSinceFrame_ = false;
  bool updateWasIdle_ = false;
  IEventStreamInputModule* LiveInputModule() const;
};

GAME_TYPE_NAME(Engine, "Engine")
