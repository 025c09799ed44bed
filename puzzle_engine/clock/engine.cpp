/*
 * Drives the board's clock and records or replays the input and time of each frame. Awake picks
 * the mode and StartStream opens the stream; each active Update then writes or reads one frame,
 * derives deltaTime and runs the UpdateManager. The times are static and shared by all board code,
 * while the streams belong to the component. CreateNewStream saves the current recording before it
 * starts the next, and OnDestroy saves the last one.
 */
#include "puzzle_engine/clock/engine.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/find_objects.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/runtime/int_parse.h"
#include "engine/runtime/log.h"
#include "puzzle_engine/clock/clock_platform.h"
#include "puzzle_engine/clock/event_stream_format.h"
#include "puzzle_engine/clock/recording_files.h"
#include "puzzle_engine/clock/stream_exceptions.h"
#include "puzzle_engine/clock/touch_input.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/kernel/update_manager.h"

namespace {
// CreateEngine looks for this component; board objects find it through the injector.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterEngine<Engine>(), true);
}  // namespace

float Engine::deltaTime = 0.f;
double Engine::epochTime = 0;
float Engine::time = 0.f;
// Counts active updates across streams: StartStream and SaveStream set the times but leave this
// alone, so whoever needs it at zero must set it.
std::int32_t Engine::frame = 0;
engine::Ref<Engine> Engine::instance;
engine::DateTime Engine::goToBackgroundTime;
const engine::DateTime Engine::epochStart = engine::DateTime::UnixEpoch();

// Copies the set-up only. Streams, inputs, timeline and start data are left at their defaults, and
// the copy's own Awake fills them.
Engine::Engine(const Engine& other)
    : engine::Copyable<Engine>(other),
      visualizeInput(other.visualizeInput),
      parameters(other.parameters),
      keepAcrossScenes(other.keepAcrossScenes),
      enginePrefs(other.enginePrefs),
      eventStreamAction(other.eventStreamAction),
      referenceScreenSize(other.referenceScreenSize) {}

// The preferences are captured by value because the template's builder can run after this call has
// returned. Absent ones stay absent until Awake puts the defaults in.
void Engine::RegisterBlueprint(std::optional<EnginePrefs> prefs) {
  engine::Resources::RegisterTemplate(kBlueprint, [prefs] {
    auto object = engine::GameObject::Create(kBlueprint);
    object->SetTag("Injectable");  // the board injector finds the clock in the scene
    object->AddComponent<Engine>()->enginePrefs = prefs;
    return object;
  });
}

// Tells the mode, not whether frames remain: it stays true after the stream has ended, since
// EndPlayback drops only the reader.
bool Engine::isPlayback() {
  Engine* live = instance.Get();
  return live && live->eventStreamAction == EventStreamAction::Playback;
}

// Turning input off halts the whole board clock, because Update then returns before it reads time
// or runs the UpdateManager. Without a live engine the call does nothing.
void Engine::ActivateUserInput(bool flag) {
  if (Engine* live = instance.Get()) live->activeUserInput = flag;
}

void Engine::Awake() {
  if (!enginePrefs) enginePrefs = EnginePrefs{};
  eventStreamAction = enginePrefs->recordMode ? EventStreamAction::Record : EventStreamAction::Playback;
  if (keepAcrossScenes) engine::Object::DontDestroyOnLoad(&gameObject());
  instance = engine::Ref<Engine>(this);
  inputs.clear();
  inputs.push_back(std::make_unique<TouchInput>());
  // A module that is already set is kept. Otherwise the first component that implements the
  // interface is taken; the search goes over all components because the interface is not itself a
  // component type.
  if (!LiveInputModule()) {
    inputModule = {};
    for (auto& component : engine::FindObjectsOfType<engine::Component>(true))
      if (dynamic_cast<IEventStreamInputModule*>(component.Get())) {
        inputModule = component;
        break;
      }
  }
  StartStream();
}

IEventStreamInputModule* Engine::LiveInputModule() const {
  return dynamic_cast<IEventStreamInputModule*>(inputModule.Get());
}

// Reads the format version too, so the returned reader stands at the timeline, the next part
// SaveStream writes.
std::unique_ptr<BinaryReader> Engine::OpenStream(const std::string& fileName) {
  auto stream = std::make_unique<BinaryReader>(ClockPlatform::ReadAllBytes(fileName));
  playbackFormatVersion = stream->ReadInt32();
  return stream;
}

// Both modes end with time, lastTime and epochTime in agreement, so the first frame's deltaTime
// counts from the stream's start. The head must be read in the order it was saved: version,
// timeline, header, then frames.
void Engine::StartStream() {
  startTime = ClockPlatform::LocalNow();
  if (eventStreamAction == EventStreamAction::Playback) {
    writer.reset();
    reader.reset();
    // The stream becomes the engine's only once its head has been read whole and its
    // random state taken.
    auto stream = OpenStream(enginePrefs->playbackPath);
    // A file the clock cannot play leaves the board clock at zero.
    time = 0.f;
    epochTimeOffset = 0;
    pausedSinceFrame_ = false;
    if (playbackFormatVersion < 1 || playbackFormatVersion > formatVersion) {
      CorruptPlayback("unknown format version " + std::to_string(playbackFormatVersion));
    } else {
      TimelineInstance recorded(*stream);
      const auto header = EventStreamHeader::Read(*stream);
      if (!std::isfinite(header.startTime) || header.startTime < 0.f || !std::isfinite(header.epochTimeOffset)) {
        CorruptPlayback("the start time is not a time the clock can have");
      } else {
        SetLoomRandomState(header.randomState);
        reader = std::move(stream);
        timeline = std::move(recorded);
        parameters = header.parameters;
        referenceScreenSize = header.referenceScreenSize;
        time = header.startTime;
        epochTimeOffset = header.epochTimeOffset;
        const float streamRatio = referenceScreenSize.x / referenceScreenSize.y;
        const float screenRatio =
            static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
        // Only logs; the playback goes on. The negated comparison also reports a ratio that is not
        // a number, which a plain "greater than" would let pass. A stream of 0.5625 on a 0.6
        // screen differs by 0.0375 and is reported.
        if (!(std::fabs(streamRatio - screenRatio) <= 0.01f))
          engine::Log::Error("Playback: Aspect ratio doesn't match with stream! Stream aspect ratio: " +
                             AspectRationToString(streamRatio));
      }
    }
  } else {
    writer = std::make_unique<BinaryWriter>();
    EventStreamHeader header;
    header.randomState = LoomRandomState();
    header.parameters = parameters;
    referenceScreenSize = {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    header.referenceScreenSize = referenceScreenSize;
    time = header.startTime = engine::Time::time();
    // The offset turns clock time into epoch time: at 1,700,000,000 s UTC and a time of 5 s it is
    // 1,699,999,995.
    epochTimeOffset = header.epochTimeOffset = ClockPlatform::UtcSecondsNow() - time;
    timeline.Clear();
    header.Write(*writer);
  }
  startScene = engine::SceneManager::GetActiveScene().name();
  // No frame has run yet, so one refresh interval stands in: about 0.0167 s at 60 Hz.
  deltaTime = 1.f / static_cast<float>(engine::Screen::refreshRate());
  lastTime = time;
  epochTime = epochTimeOffset + time;
}

void Engine::Update() {
  updateWasIdle_ = !activeUserInput;
  if (!activeUserInput) {
    // Remembered until the next Playback call, which then accepts a longer time step.
    pausedSinceFrame_ = true;
    return;
  }
  for (auto& input : inputs) input->Clear();
  // Inputs go before the time, and this order is the frame's layout in the file; swapping the
  // calls would change the format.
  if (writer) {
    RecordInput(*writer);
    RecordTime(*writer);
  }
  if (reader) Playback(*reader);
  // Live input already reaches the interface through the event system's own module (the
  // touches here are the board's copy of it): the interface's module is handed only played
  // back touches, or every live click would be delivered twice.
  if (reader)
    if (IEventStreamInputModule* module = LiveInputModule()) module->ProcessInput();
  frame += 1;
  // Once a playback has ended nothing moves time, so deltaTime is 0 while frames are still counted
  // and updates still run.
  deltaTime = time - lastTime;
  lastTime = time;
  UpdateManager::Update();
}

void Engine::RecordInput(BinaryWriter& stream) {
  for (auto& input : inputs) input->Record(stream);
}

void Engine::RecordTime(BinaryWriter& stream) {
  time = engine::Time::time();
  // The frame's own epoch time is stored (not the previous frame's), so that a playback
  // sees exactly the value the recorded frame saw.
  epochTime = ClockPlatform::UtcSecondsNow();
  stream.Write(time);
  stream.Write(epochTime);
}

void Engine::Playback(BinaryReader& stream) {
  // The file ends after its last frame; a frame cut short is not an end but damage.
  const bool atEnd = stream.Remaining() == 0;
  // Reading the flag also clears it, so only the first frame after a pause skips the step check.
  const bool paused = std::exchange(pausedSinceFrame_, false);
  try {
    const auto read = EventStreamFrame::Read(stream, playbackFormatVersion, inputs);
    std::string fault = FrameTimeFault(read.time, read.hasEpochTime, read.epochTime);
    // A pause records no frames, so the first frame after it may step any distance ahead.
    if (fault.empty() && !paused) {
      // The tolerance grows with the clock: at 1000 s it is 0.001 + 0.001 = 0.002 s beyond the
      // longest live step.
      const float step = read.time - time;
      const float longest = engine::Time::maximumDeltaTime() * std::max(1.f, engine::Time::timeScale());
      // Frame times are floats of the time since start-up: allow their rounding.
      if (step > longest + 1e-3f + read.time * 1e-6f)
        fault = "a frame time steps " + std::to_string(step) + " s, further than the live clock ever does";
    }
    if (!fault.empty()) {
      // Destroys the reader that stream refers to, so nothing may be read from it afterwards;
      // hence the return.
      CorruptPlayback(fault);
      return;
    }
    time = read.time;
    if (read.hasEpochTime) epochTime = read.epochTime;
  } catch (const EndOfStreamException&) {
    if (!atEnd) {
      CorruptPlayback("trailing bytes after the last frame");
      return;
    }
    engine::Log::Info("End of event stream");
    EndPlayback();
  } catch (const InvalidDataException& e) {
    CorruptPlayback(e.Message());
  } catch (const engine::FormatException& e) {
    CorruptPlayback(e.Message());
  }
}

// Returns an empty text for a good time. Equal times pass, since a frame may take no measurable
// time. Finiteness is tested first because a NaN would slip through both comparisons.
std::string Engine::FrameTimeFault(float frameTime, bool hasEpochTime, double frameEpochTime) const {
  if (!std::isfinite(frameTime)) return "a frame time is not finite";
  if (frameTime < 0.f) return "a frame time is negative";
  if (frameTime < time) return "a frame time is earlier than the previous frame's";
  if (hasEpochTime && !std::isfinite(frameEpochTime)) return "a frame epoch time is not finite";
  return {};
}

void Engine::EndPlayback() { reader.reset(); }

void Engine::CorruptPlayback(const std::string& reason) {
  // A corrupt recording ends the playback as its end would, with the file and reason logged.
  engine::Log::Error("Corrupt event stream '" + enginePrefs->playbackPath + "': " + reason);
  EndPlayback();
}

// The frames were collected in their own writer because the timeline stands before them in the
// file but is complete only now. The clock is set back to zero whether or not anything was
// recorded or saved.
void Engine::SaveStream() {
  if (writer) {
    const engine::DateTime now = ClockPlatform::LocalNow();
    const double seconds = (now - startTime).TotalSeconds();
    // Recordings of a second or less are dropped, such as the one Awake starts when
    // CreateNewStream follows at once.
    if (writer->Length() > 0 && seconds > 1.0) {
      timeline.length = time;
      timeline.timestamp = now.ToString();
      BinaryWriter file;
      file.Write(formatVersion);
      timeline.Write(file);
      file.WriteBytes(writer->Data());
      try {
        RecordingFiles::Save(
            RecordingFiles::Name(ClockPlatform::PersistentDataPath(), startTime, ClockPlatform::AppVersion(),
                                 exceptionCount, warningCount, now - startTime, startScene, parameters),
            file.Data());
      } catch (const engine::IOException& e) {
        // A lost recording must not stop the clock's reset or the round's release.
        engine::Log::Error("Could not save the event stream: " + e.Message());
      }
    }
  }
  time = 0.f;
  deltaTime = 0.f;
  lastTime = 0.f;
}

std::int32_t Engine::CreateNewStream(std::int32_t parameter) {
  SaveStream();
  // The first call keeps parameters that were set beforehand; later calls replace them with the
  // argument.
  if (!initialStatup || parameters.empty()) parameters = std::to_string(parameter);
  initialStatup = false;
  StartStream();
  // Parsed after StartStream, since a playback replaces parameters with the recorded ones; the
  // caller must use this result and not its own argument.
  return parameters.empty() ? 0 : engine::ParseInt32(parameters);
}

// The same call serves both modes: a recording stores the item, otherwise it is checked against
// the recorded timeline. Board code must therefore log the same items in the same order on each
// run.
void Engine::LogItem(LogColor color, const std::string& layer, const std::string& text,
                     const std::string& description) {
  Engine* live = instance.Get();
  if (!live) return;
  if (live->eventStreamAction == EventStreamAction::Record)
    live->timeline.AddItem(color, layer, text, description);
  else
    live->timeline.CheckForDeterminism(color, layer, text, description);
}

std::vector<std::uint8_t> Engine::LoomRandomState() const { return ClockPlatform::RandomState(); }

void Engine::SetLoomRandomState(const std::vector<std::uint8_t>& state) { ClockPlatform::SetRandomState(state); }

std::string Engine::AspectRationToString(float ratio) {
  struct Named {
    float ratio;
    const char* name;
  };
  // The named ratios lie much further apart than the 0.001 tolerance, so at most one can match:
  // 1080 / 1920 = 0.5625 gives "9:16".
  static constexpr Named kNamed[] = {{16.f / 9.f, "16:9"}, {9.f / 16.f, "9:16"}, {1.6f, "16:10"},
                                     {0.625f, "10:16"},    {4.f / 3.f, "4:3"},   {0.75f, "3:4"}};
  for (const auto& named : kNamed)
    if (std::fabs(ratio - named.ratio) < 0.001f) return named.name;
  return engine::Format("{0:00}:1", ratio);
}

void Engine::OnDestroy() {
  SaveStream();
  Injector::ClearAll();
  // Another engine may have made itself the instance in its Awake; its reference must survive this
  // one's end.
  if (instance.address() == this) instance = {};
}
