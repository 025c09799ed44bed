// SDL's audio output through drivers that need no sound card: "disk" writes the device's
// stream to a file, and an unknown driver name takes the silent path.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/audio/audio_format.h"
#include "engine/core/test_world.h"
#include "engine/desktop/sdl_audio_backend.h"
#include "engine/platform/file_io.h"
#include "engine/platform/temp_data_root.h"

namespace engine {
namespace {

constexpr std::int64_t kClipFrames = 4800;  // 0.1 s

AudioClipPtr Sine() {
  std::vector<float> mono(kClipFrames);
  for (std::size_t i = 0; i < mono.size(); ++i)
    mono[i] = 0.5f * static_cast<float>(std::sin(2.0 * 3.14159265358979 * 440.0 * static_cast<double>(i) / kAudioSampleRate));
  return AudioClip::FromMono("sine", mono);
}

TEST(SdlAudio, the_disk_driver_receives_the_mix_at_its_length) {
  TempDataRoot root;
  const std::string file = root.Path() + "/out.raw";
  ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  TestWorld world;
  AudioEngine& audio = AudioEngine::Of(world.runtime());
  // Playing before the device starts puts the clip at the stream's first frame.
  audio.mixer().Play(Sine(), {});
  auto backend = std::make_unique<SdlAudioBackend>("disk");
  SdlAudioBackend* sdl = backend.get();
  ASSERT_TRUE(audio.SetBackend(std::move(backend)));
  EXPECT_EQ(sdl->driverName(), "disk");
  // The disk driver writes in real time, a buffer at a time, each after the mixer rendered
  // it: waiting for one buffer more than wanted makes sure the wanted ones are written.
  const std::int64_t wanted = kClipFrames + 4 * sdl->bufferFrames();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (audio.mixer().clockFrames() < wanted + sdl->bufferFrames() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const std::int64_t buffer = sdl->bufferFrames();
  audio.SetBackend(nullptr);  // stops the device: the file is complete

  const std::vector<std::uint8_t> bytes = ReadAllBytes(file);
  ASSERT_EQ(bytes.size() % (sizeof(float) * kAudioChannels), 0u);
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  const std::int64_t written = static_cast<std::int64_t>(samples.size() / kAudioChannels);
  // The device opens paused, and the driver writes whole buffers of silence until it is
  // started (some, when the machine is busy): the mix follows them.
  const std::int64_t lead = std::max<std::int64_t>(0, written - audio.mixer().clockFrames());
  EXPECT_EQ(lead % buffer, 0);
  const std::int64_t frames = written - lead;
  EXPECT_GE(frames, wanted);
  // Every frame the mixer rendered reached the file, at most the last buffer excepted.
  EXPECT_LE(frames, audio.mixer().clockFrames());
  EXPECT_GE(frames, audio.mixer().clockFrames() - buffer);
  // The clip sounds from the mix's first frame for exactly its length, then silence.
  for (std::int64_t i = 0; i < lead; ++i) EXPECT_EQ(samples[static_cast<std::size_t>(2 * i)], 0.f);
  std::int64_t first = -1, last = -1;
  float peak = 0;
  for (std::int64_t i = 0; i < frames; ++i) {
    const float left = samples[static_cast<std::size_t>(2 * (i + lead))];
    if (left != 0.f) {
      if (first < 0) first = i;
      last = i;
    }
    peak = std::max(peak, std::fabs(left));
  }
  EXPECT_EQ(first, 1);  // sin(0) is the silent first sample
  EXPECT_GE(last, kClipFrames - 2);
  EXPECT_LT(last, kClipFrames);
  EXPECT_NEAR(peak, 0.5f, 0.01f);
  ::unsetenv("SDL_DISKAUDIOFILE");
}

TEST(SdlAudio, an_unknown_driver_falls_back_to_the_silent_back_end_with_one_warning) {
  TestWorld world;
  AudioEngine& audio = AudioEngine::Of(world.runtime());
  EXPECT_FALSE(audio.SetBackend(std::make_unique<SdlAudioBackend>("no-such-driver")));
  EXPECT_STREQ(audio.backend().name(), "silent");
  EXPECT_EQ(world.log().Count(LogType::Warning), 1u);
  // Sound positions still follow the frame clock.
  auto voice = audio.mixer().Play(Sine(), {});
  world.StepFrames(3);
  EXPECT_EQ(audio.mixer().Position(voice), 2400);
}

// With nothing to play the device closes (its thread no longer wakes for silence); a sound
// opens it again and plays from its first frame.
TEST(SdlAudio, the_device_closes_while_nothing_sounds_and_opens_again_for_a_sound) {
  TempDataRoot root;
  const std::string file = root.Path() + "/out.raw";
  ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  TestWorld world;
  AudioEngine& audio = AudioEngine::Of(world.runtime());
  auto backend = std::make_unique<SdlAudioBackend>("disk");
  SdlAudioBackend* sdl = backend.get();
  ASSERT_TRUE(audio.SetBackend(std::move(backend)));
  auto framesUntil = [&world](const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      world.Step(0.1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  };
  // Nearly the quiet time: still open.
  world.StepFrames(static_cast<int>(SdlAudioBackend::kQuietSecondsBeforeClose / 0.1) - 2, 0.1);
  EXPECT_TRUE(sdl->deviceOpen());
  ASSERT_TRUE(framesUntil([&] { return !sdl->deviceOpen() && audio.mixer().soundingVoices() == 0; }));
  world.StepFrames(5, 0.1);
  const std::int64_t clock = audio.mixer().clockFrames();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(audio.mixer().clockFrames(), clock);  // nothing pulls the mix
  EXPECT_FALSE(sdl->deviceOpen());

  auto voice = audio.mixer().Play(Sine(), {});
  EXPECT_EQ(audio.mixer().Position(voice), 0);
  ASSERT_TRUE(framesUntil([&] { return sdl->deviceOpen(); }));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (audio.mixer().IsAlive(voice) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(audio.mixer().IsAlive(voice));  // played to its end
  EXPECT_GE(audio.mixer().clockFrames() - clock, kClipFrames);
  audio.SetBackend(nullptr);
  ::unsetenv("SDL_DISKAUDIOFILE");
}

}  // namespace
}  // namespace engine
