#pragma once
// Fire mode on a fresh board injector: a played round whose level offers fire mode, a
// dispatcher that records fire mode's events, and taps handed to the feature directly at
// chosen board-clock times.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/kernel/update_manager.h"
#include "puzzle_engine/level/level.h"
#include "round/fire_mode/bind_fire_mode_features.h"
#include "round/support/gem_group.h"

class FireEvents : public Events {
 public:
  std::vector<std::string> log;
  std::vector<float> endedAfter;
  void MagicFireModeStarted() override { log.push_back("Started"); }
  void MagicFireModeEnded(float duration) override {
    log.push_back("Ended");
    endedAfter.push_back(duration);
  }
  void ShakeBoard(float duration) override { log.push_back("Shake " + std::to_string(duration).substr(0, 3)); }
};

class PlayedFlow : public QuillowmereFlow {
 public:
  bool playing = true;
  bool Playing() const override { return playing; }
};

GAME_TYPE_NAME(FireEvents, "FireEvents")
GAME_TYPE_NAME(PlayedFlow, "PlayedFlow")

class FireModeBoard : public ::testing::Test {
 protected:
  using Config = std::map<std::string, std::string>;
  static constexpr float kFrame = 1.f / 64.f;  // exact in binary: fire-mode clocks add up exactly

  void SetUp() override { Prepare(Config{{"FireModeAvailable", "True"}}); }
  void TearDown() override {
    fire.reset();
    Injector::ResetForTests();
    UpdateManager::ClearUpdatables(true);
  }

  void Prepare(std::optional<Config> additionalConfig) {
    fire.reset();
    Injector::ResetForTests();
    UpdateManager::ClearUpdatables(true);
    Engine::time = 100.f;
    Engine::deltaTime = 0;
    BindFireModeFeatures();
    Injector::Bind<Events, FireEvents>();
    Injector::Bind<QuillowmereFlow, PlayedFlow>();
    auto level = std::make_shared<Level>();
    level->additionalConfig = std::move(additionalConfig);
    Injector::Get<Round>()->currentLevel = level;
    fire = std::static_pointer_cast<MagicFiremodeFeature>(Injector::Get<MagicFiremodeSystem>());
    fire->OnLevelInitialized();
  }

  FireEvents& events() { return static_cast<FireEvents&>(*Injector::Get<Events>()); }
  PlayedFlow& flow() { return static_cast<PlayedFlow&>(*Injector::Get<QuillowmereFlow>()); }

  // A fresh group of three gems.
  std::shared_ptr<GemGroup> Group() {
    std::vector<std::shared_ptr<Entity>> gems;
    for (int i = 0; i < 3; ++i) gems.push_back(std::make_shared<Entity>());
    return std::make_shared<GemGroup>(gems);
  }
  void TapAt(float time, std::shared_ptr<GemGroup> group = nullptr) {
    Engine::time = time;
    if (!group) group = Group();
    fire->OnProcessValidGemGroup(group->Items[0], group, EntitySet());
  }
  // Taps at the current time, then every gap seconds; answers the time of the last tap.
  float Taps(int count, float gap) {
    float t = Engine::time;
    for (int i = 0; i < count; ++i) {
      if (i > 0) t += gap;
      TapAt(t);
    }
    return t;
  }
  void MisclickAt(float time) {
    Engine::time = time;
    auto group = Group();
    fire->OnProcessInvalidGemGroup(group->Items[0], group);
  }
  // Board frames of kFrame seconds.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      Engine::deltaTime = kFrame;
      Engine::time += kFrame;
      fire->OnPostGameUpdate();
    }
  }
  void StartFireMode() {
    Taps(11, 0.5f);
    ASSERT_TRUE(fire->IsActive());
  }
  // Ends fire modes until the fire level is reached.
  void RaiseLevelTo(int level) {
    while (fire->fireLevel().FireLevel() < level) {
      fire->StartMagicFireMode();
      fire->StopMagicFireMode();
    }
  }

  std::shared_ptr<MagicFiremodeFeature> fire;
};
