#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/service_holder.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/test_world.h"
#include "engine/sound_synth/generated_sounds.h"
#include "shell/audio/audio_manager.h"

namespace {

// With a window the clip bank makes sounds on demand; the services' audio manager gets its
// sounds from a thread of their own, so no frame waits for the synthesis.
TEST(ServiceHolderSounds, WithAMakerTheManagersSoundsAreMadeOffTheMainThreadAndArriveInALaterFrame) {
  engine::TestWorld world;
  auto& bank = engine::AudioEngine::Current().clips();
  const auto mainThread = std::this_thread::get_id();
  std::atomic<int> madeOnMain{0};
  bank.SetMaker([&](std::string_view id) {
    if (std::this_thread::get_id() == mainThread) ++madeOnMain;
    return engine::GeneratedSounds::Make(id);
  });
  ServiceHolder holder = CreateServiceHolder();
  AudioManager* audio = AudioManager::Instance();
  ASSERT_NE(audio, nullptr);
  EXPECT_FALSE(audio->Click);  // not waited for
  for (int frame = 0; frame < 2000 && !audio->Click; ++frame) {
    world.StepFrames(1);
    if (!audio->Click) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(audio->Click);
  for (int i = 0; i < AudioManager::SoundCount; ++i)
    EXPECT_TRUE(audio->ClipOf(static_cast<AudioManager::AvailableSounds>(i))) << i;
  EXPECT_EQ(audio->GemClickSoundsInARow.size(), static_cast<std::size_t>(engine::GeneratedSounds::kGemClickInARowCount));
  EXPECT_EQ(madeOnMain.load(), 0);
  bank.SetMaker(nullptr);
}

}  // namespace
