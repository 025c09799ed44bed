#pragma once
// Test helpers for the clock: a fresh world with a fixed wall clock, screen and random
// seed, a fresh data root, a clean board injector and update manager, and an input
// injector; and an updatable probe that records what board code sees each frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/test_world.h"
#include "engine/input/input_injector.h"
#include "engine/platform/data_folders.h"
#include "engine/platform/random.h"
#include "engine/platform/temp_data_root.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/clock/touch_input.h"
#include "puzzle_engine/clock/zururo_dore_file.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/kernel/update_manager.h"

namespace clock_test {

// 2023-11-14 22:13:20 UTC.
constexpr std::int64_t kStartUnixSeconds = 1'700'000'000;
// Frames of a quarter second keep every time and epoch value exact in binary.
constexpr double kFrame = 0.25;

class ClockWorld {
 public:
  explicit ClockWorld(int width = 1080, int height = 1920, std::int32_t seed = 7) : world_(kFrame) {
    Injector::ResetForTests();
    UpdateManager::ClearUpdatables(true);
    engine::Screen::SetSize(width, height);
    engine::Clock::SetUtcNow(engine::SystemTime(std::chrono::seconds(kStartUnixSeconds)));
    engine::Clock::SetUtcOffset(std::chrono::seconds(0));
    engine::Random::Shared().InitState(seed);
    Engine::frame = 0;
    Engine::time = Engine::deltaTime = 0.f;
    Engine::epochTime = 0;
  }
  ~ClockWorld() {
    DestroyEngine();
    UpdateManager::ClearUpdatables(true);
    Injector::ResetForTests();
  }

  // An engine component with these settings (none: it records), woken now.
  Engine& MakeEngine(std::optional<EnginePrefs> prefs = std::nullopt) {
    auto object = engine::GameObject::Create("Engine");
    object->SetActive(false);
    auto component = object->AddComponent<Engine>();
    component->enginePrefs = std::move(prefs);
    object->SetActive(true);
    engine_ = object;
    return *component;
  }
  // Destroys the engine (which saves its stream).
  void DestroyEngine() {
    if (engine_) engine::Object::DestroyImmediate(engine_.Get());
    engine_ = {};
  }

  std::vector<std::string> Recordings() const {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(engine::DataFolders::PersistentDataPath()))
      if (entry.path().extension() == ".eventstream") out.push_back(entry.path().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  engine::TestWorld& world() { return world_; }
  engine::InputInjector& input() { return input_; }
  engine::LogCapture& log() { return world_.log(); }
  void Step(int frames = 1) { world_.StepFrames(frames); }

 private:
  engine::TestWorld world_;
  engine::InputInjector input_{world_.stepper()};
  engine::Ref<engine::GameObject> engine_;
};

// What board code saw in one frame of the update manager.
struct FrameSeen {
  std::int32_t frame = 0;
  float time = 0;
  float deltaTime = 0;
  double epochTime = 0;
  std::vector<TouchItem> touches;
  std::int32_t draw = 0;
  std::string text;
  bool operator==(const FrameSeen&) const = default;
};

// Board code stand-in: each frame it notes the clock and the touches, draws from the
// shared generator, and on some frames reads a file and logs to the timeline.
class Probe : public IUpdatable {
 public:
  std::vector<FrameSeen> frames;
  std::string path;  // read every third frame when set
  void Update() override {
    FrameSeen seen{Engine::frame, Engine::time, Engine::deltaTime, Engine::epochTime, TouchInput::touches,
                   engine::Random::Shared().Range(0, 1000), {}};
    if (!path.empty() && frames.size() % 3 == 1) seen.text = ZururoDore::File::ReadAllText(path);
    if (!TouchInput::touches.empty()) Engine::Log(LogColor::Green, "Touch", "touch", "{0}", TouchInput::touches.size());
    frames.push_back(std::move(seen));
  }
};

inline std::shared_ptr<Probe> AddProbe() {
  auto probe = std::make_shared<Probe>();
  UpdateManager::AddUpdatable(probe);
  return probe;
}

}  // namespace clock_test
