/*
 * Checks playback, mixing, the clip bank and the prefetch thread. The source tests run in a test
 * world with the silent back-end, where each step moves voices on by 800 frames (1/60 s), so
 * positions can be compared exactly. The mixer tests need no world: they call Render on a local
 * mixer and read the samples. The prefetch tests use a real second thread and steer it with waits
 * and a gate.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <chrono>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip_prefetch.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/audio_format.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/runtime/exceptions.h"
#include "engine/testing/allocation_counter.h"

namespace engine {
namespace {

// A constant clip: every sample is `level`, so a mix shows the gains directly.
AudioClipPtr Tone(float seconds, float level = 0.5f) {
  std::vector<float> mono(static_cast<std::size_t>(AudioFramesFor(seconds)), level);
  return AudioClip::FromMono("tone", mono);
}

// Member order matters: the engine and the source are made from the running world, so world must
// be built first and destroyed last.
struct AudioFixture : ::testing::Test {
  TestWorld world;
  AudioEngine& audio = AudioEngine::Of(world.runtime());
  Ref<AudioSource> source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
};

// The one-second clip has 48,000 frames. 30 steps reach 24,000, 59 reach 47,200 and still sound,
// and the 60th hits the end and frees the voice.
TEST_F(AudioFixture, PlayPositionFollowsTheFrameClockAndEndsWithTheClip) {
  source->clip = Tone(1.f);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  world.StepFrames(30);
  EXPECT_EQ(source->timeSamples(), 24000);
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  world.StepFrames(29);
  EXPECT_TRUE(source->isPlaying());
  world.StepFrames(1);
  EXPECT_FALSE(source->isPlaying());
  // With the voice gone, the position comes from the stored start frame, which is 0.
  EXPECT_EQ(source->timeSamples(), 0);
}

// A time scale of 0 freezes scaled time, yet 60 steps must still play a full second, because the
// back-end is fed unscaled seconds.
TEST_F(AudioFixture, TimeScaleDoesNotSlowAudio) {
  world.runtime().time().timeScale = 0.f;
  source->clip = Tone(2.f);
  source->Play();
  world.StepFrames(60);
  EXPECT_FLOAT_EQ(source->time(), 1.f);
}

// Covers both branches of SetTimeSamples: a live voice is moved at once, while a stopped source
// remembers the frame for its next Play.
TEST_F(AudioFixture, SeekMovesAPlayingClipAndSetsTheStartOfAStoppedOne) {
  source->clip = Tone(10.f);
  source->Play();
  world.StepFrames(6);
  source->SetTime(2.f);
  EXPECT_FLOAT_EQ(source->time(), 2.f);
  world.StepFrames(60);
  EXPECT_FLOAT_EQ(source->time(), 3.f);

  source->Stop();
  // No voice lives here, so 4 s is stored as frame 192,000; Play begins there and 60 steps bring
  // it to 5 s.
  source->SetTime(4.f);
  source->Play();
  world.StepFrames(60);
  EXPECT_FLOAT_EQ(source->time(), 5.f);

  source->SetTime(99.f);  // past the end: the last frame
  EXPECT_EQ(source->timeSamples(), source->clip->frames() - 1);
}

// The 60 paused steps must add nothing: the position stays at 24,000 frames, then 30 more steps
// take it to 48,000.
TEST_F(AudioFixture, PauseHoldsThePositionAndUnPauseGoesOn) {
  source->clip = Tone(2.f);
  source->Play();
  world.StepFrames(30);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  world.StepFrames(60);
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  source->UnPause();
  world.StepFrames(30);
  EXPECT_FLOAT_EQ(source->time(), 1.f);
}

TEST_F(AudioFixture, LoopingClipWrapsAndKeepsPlaying) {
  source->clip = Tone(0.5f);
  source->SetLoop(true);
  source->Play();
  // 45 steps are 36,000 frames; the clip has 24,000, so the voice wraps once and stands at 12,000,
  // which is 0.25 s.
  world.StepFrames(45);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.25f);
}

TEST_F(AudioFixture, OneShotsOverlapTheMainClipAndStopEndsThemAll) {
  source->clip = Tone(2.f);
  source->Play();
  source->PlayOneShot(Tone(0.1f));
  source->PlayOneShot(Tone(0.1f));
  EXPECT_EQ(audio.mixer().activeVoices(), 3u);
  world.StepFrames(12);  // 0.2 s: the one-shots are over, the main clip is not
  EXPECT_EQ(audio.mixer().activeVoices(), 1u);
  source->PlayOneShot(Tone(1.f));
  // The one-shot just started has no id in the source, so this shows that Stop reaches it through
  // the owner.
  source->Stop();
  EXPECT_EQ(audio.mixer().activeVoices(), 0u);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, DestroyingTheSourceSilencesIt) {
  source->clip = Tone(2.f);
  source->Play();
  source->PlayOneShot(Tone(1.f));
  // Both the main voice and the one-shot must go, since the mixer would otherwise play them on
  // without their source.
  Object::DestroyImmediate(&source->gameObject());
  EXPECT_EQ(audio.mixer().activeVoices(), 0u);
}

TEST(AudioMixer, RenderMixesVoicesWithSourceMasterAndMuteGains) {
  AudioMixer mixer;
  AudioVoiceStart a;
  a.volume = 0.5f;
  mixer.Play(Tone(1.f, 0.4f), a);  // 0.2
  AudioVoiceStart b;
  b.volumeScale = 0.5f;
  mixer.Play(Tone(1.f, 0.2f), b);  // 0.1
  std::vector<float> out(2 * 64);
  mixer.Render(out);
  // Each gain applies to its own voice before the sum: 0.4 * 0.5 + 0.2 * 0.5 = 0.3. Index 127 is
  // the right sample of the last frame, so the whole block is covered.
  EXPECT_FLOAT_EQ(out[0], 0.3f);
  EXPECT_FLOAT_EQ(out[127], 0.3f);
  mixer.SetMasterVolume(0.5f);
  mixer.Render(out);
  EXPECT_FLOAT_EQ(out[10], 0.15f);
  mixer.SetMuted(true);
  mixer.Render(out);
  EXPECT_FLOAT_EQ(out[10], 0.f);
  // The muted block counts too: the clock moves with the output, whatever its loudness.
  EXPECT_EQ(mixer.clockFrames(), 3 * 64);
}

TEST(AudioMixer, AMonoClipPlaysOnBothSidesBesideAStereoOneKeepingItsSides) {
  AudioMixer mixer;
  mixer.Play(Tone(1.f, 0.25f), {});
  std::vector<float> sides(2 * 64);
  for (std::size_t f = 0; f < 64; ++f) sides[2 * f] = 0.5f;  // left only
  mixer.Play(AudioClip::FromStereo("left", sides), {});
  std::vector<float> out(2 * 64);
  mixer.Render(out);
  // Steps of 21 look at frames 0, 21, 42 and 63, so both ends of the block are checked. Left holds
  // 0.25 + 0.5, right only the mono clip's 0.25.
  for (std::size_t f = 0; f < 64; f += 21) {
    EXPECT_FLOAT_EQ(out[2 * f], 0.75f) << f;
    EXPECT_FLOAT_EQ(out[2 * f + 1], 0.25f) << f;
  }
  EXPECT_EQ(Tone(1.f)->channels(), 1);
  EXPECT_EQ(Tone(1.f)->frames(), AudioFramesFor(1.f));
}

TEST(AudioMixer, A16BitClipTakesHalfTheMemoryAndMixesWithinOneStepOfItsFloats) {
  // A decaying sine with uneven steps, mixed at two gains, mono and stereo.
  std::vector<float> mono(2000);
  for (std::size_t i = 0; i < mono.size(); ++i)
    mono[i] = 0.9f * std::exp(-0.001f * static_cast<float>(i)) * std::sin(0.0731f * static_cast<float>(i));
  std::vector<std::int16_t> pcm(2 * mono.size());
  for (std::size_t i = 0; i < mono.size(); ++i) {
    pcm[2 * i] = static_cast<std::int16_t>(std::lround(mono[i] * 32767.f));
    // The right side is the left one negated, so swapped or merged channels would show up in the
    // comparison.
    pcm[2 * i + 1] = static_cast<std::int16_t>(-pcm[2 * i]);
  }
  struct Case {
    AudioClipPtr exact, compact;
    float volume;
  };
  std::vector<float> sides(2 * mono.size());
  for (std::size_t i = 0; i < mono.size(); ++i) sides[2 * i] = mono[i], sides[2 * i + 1] = -mono[i];
  const Case cases[] = {
      {AudioClip::FromMono("f", mono), AudioClip::FromMono16("s", mono), 1.f},
      {AudioClip::FromMono("f", mono), AudioClip::FromMono16("s", mono), 0.37f},
      {AudioClip::FromStereo("f", sides), AudioClip::FromPcm16("s", pcm, 2), 0.8f},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.compact->sixteenBit());
    EXPECT_FALSE(c.exact->sixteenBit());
    EXPECT_EQ(c.compact->frames(), c.exact->frames());
    EXPECT_EQ(c.compact->channels(), c.exact->channels());
    // Two bytes a sample against four, for the same frames and channels.
    EXPECT_EQ(2 * c.compact->bytes(), c.exact->bytes());
    // Rounding to the nearest step is off by at most half a step.
    EXPECT_NEAR(c.compact->Peak(), c.exact->Peak(), 0.5f / 32767.f);
    std::vector<float> a(2 * 512), b(2 * 512);
    AudioMixer exact, compact;
    AudioVoiceStart start;
    start.volume = c.volume;
    exact.Play(c.exact, start);
    compact.Play(c.compact, start);
    // Four blocks of 512 make 2,048 frames against the clip's 2,000, so the last block also
    // compares the end of the clip and the silence after it.
    for (int block = 0; block < 4; ++block) {  // runs past the clip's end
      exact.Render(a);
      compact.Render(b);
      for (std::size_t i = 0; i < a.size(); ++i) ASSERT_NEAR(a[i], b[i], 1.f / 32767.f) << block << " " << i;
    }
    EXPECT_EQ(compact.activeVoices(), 0u);
  }
  // The most negative step plays as the mirror of the loudest positive one.
  EXPECT_FLOAT_EQ(AudioClip::FromPcm16("edge", {-32768, 32767}, 1)->At(0, 0), -1.f);
  // Three samples in two channels hold one whole frame; the leftover sample does not count as a
  // frame.
  EXPECT_EQ(AudioClip::FromPcm16("odd", {1, 2, 3}, 2)->frames(), 1);
}

TEST(AudioMixer, RenderClampsTheSumAndStopsANonLoopingVoiceAtItsEnd) {
  AudioMixer mixer;
  for (int i = 0; i < 4; ++i) mixer.Play(Tone(0.001f, 0.9f), {});  // 48 frames each
  std::vector<float> out(2 * 64);
  mixer.Render(out);
  // Four voices of 0.9 sum to 3.6, which the clamp brings down to 1.
  EXPECT_FLOAT_EQ(out[0], 1.f);
  EXPECT_FLOAT_EQ(out[2 * 47], 1.f);
  // Frame 47 is the clip's last, so frame 48 must already be silent although the same Render call
  // fills it.
  EXPECT_FLOAT_EQ(out[2 * 48], 0.f);
  EXPECT_EQ(mixer.activeVoices(), 0u);
}

TEST(AudioMixer, AFullPoolGivesTheOldestOneShotAwayButNeverAMainVoice) {
  AudioMixer mixer;
  AudioVoiceStart shot;
  shot.oneShot = true;
  const AudioVoiceId first = mixer.Play(Tone(1.f), shot);
  // The loop starts at 1 because the one-shot already holds a slot: 63 main voices fill the pool
  // and leave a single candidate for stealing.
  for (std::size_t i = 1; i < AudioMixer::kMaxVoices; ++i) mixer.Play(Tone(1.f), {});
  const AudioVoiceId next = mixer.Play(Tone(1.f), shot);
  EXPECT_TRUE(next);
  // The new voice took the same slot, so the old id must fail on its generation alone.
  EXPECT_FALSE(mixer.IsAlive(first));
  EXPECT_TRUE(mixer.IsAlive(next));
  // Now only main voices and one one-shot: the next one-shot takes the one-shot's slot.
  const AudioVoiceId third = mixer.Play(Tone(1.f), shot);
  EXPECT_FALSE(mixer.IsAlive(next));
  EXPECT_TRUE(mixer.IsAlive(third));
}

TEST(AudioMixer, EmptyClipsPlayNothing) {
  AudioMixer mixer;
  // Expects the empty id, which converts to false.
  EXPECT_FALSE(mixer.Play(nullptr, {}));
  EXPECT_FALSE(mixer.Play(AudioClip::FromMono("empty", {}), {}));
}

TEST_F(AudioFixture, ABackEndThatCannotStartFallsBackToSilence) {
  struct Broken final : IAudioBackend {
    bool Start(AudioMixer&) override { return false; }
    void Stop() override {}
    const char* name() const override { return "broken"; }
  };
  // The answer is about the given back-end, so it is false even though the silent one now runs in
  // its place.
  EXPECT_FALSE(audio.SetBackend(std::make_unique<Broken>()));
  EXPECT_STREQ(audio.backend().name(), "silent");
  EXPECT_EQ(world.log().Count(LogType::Warning), 1u);
  source->clip = Tone(1.f);
  source->Play();
  world.StepFrames(6);
  // The replacement must really be started, not just installed: 6 steps move the voice 4,800
  // frames.
  EXPECT_FLOAT_EQ(source->time(), 0.1f);
}

TEST_F(AudioFixture, ASteadyFrameOfPlayingSourcesAllocatesNothing) {
  source->clip = Tone(5.f);
  source->SetLoop(true);
  source->Play();
  // Two steps run before counting, so one-time allocations of the first frames stay out of the
  // measurement.
  world.StepFrames(2);
  const long long before = AllocationCount();
  world.StepFrames(10);
  EXPECT_EQ(AllocationCount(), before);
}

TEST(AudioClipBank, TheMakerRunsOncePerIdOnFirstLookupAndMissesAreNotKept) {
  AudioClipBank bank;
  std::vector<std::string> asked;
  bank.SetMaker([&](std::string_view id) -> AudioClipPtr {
    asked.emplace_back(id);
    return id == "Sounds/Click" ? Tone(0.1f) : nullptr;
  });
  const AudioClipPtr first = bank.Find("Sounds/Click");
  ASSERT_TRUE(first);
  // Comparing the pointers shows that the second lookup returns the kept clip, not an equal new
  // one.
  EXPECT_EQ(bank.Find("Sounds/Click"), first);
  EXPECT_FALSE(bank.Find("Sounds/None"));
  EXPECT_FALSE(bank.Has("Sounds/None"));
  // The missing id appears twice because Find and Has each asked the maker. The found id appears
  // once, although it was looked up twice.
  EXPECT_EQ(asked, (std::vector<std::string>{"Sounds/Click", "Sounds/None", "Sounds/None"}));
  EXPECT_EQ(bank.Ids(), (std::vector<std::string>{"Sounds/Click"}));
  bank.Add("Sounds/Click", Tone(0.2f));  // an added clip wins over the made one
  EXPECT_NE(bank.Find("Sounds/Click"), first);
}

// Polls for about five seconds at most, then answers whatever Ready says, so a stuck worker fails
// the test instead of hanging it.
bool WaitForReady(const AudioClipPrefetch& prefetch) {
  for (int i = 0; i < 1000 && !prefetch.Ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return prefetch.Ready();
}

TEST(AudioClipPrefetch, MakesTheClipsOnItsOwnThreadAndTheBankGetsThemInOrderLeavingOutFailures) {
  const auto mainThread = std::this_thread::get_id();
  std::mutex mutex;
  std::vector<std::string> asked;
  bool onMainThread = false;
  AudioClipPrefetch prefetch({"Sounds/A", "Sounds/None", "Sounds/Throws", "Sounds/B"}, [&](std::string_view id) -> AudioClipPtr {
    // The maker runs on the prefetch's thread, so the locals it shares with the test are changed
    // under a lock.
    std::lock_guard<std::mutex> lock(mutex);
    asked.emplace_back(id);
    onMainThread = onMainThread || std::this_thread::get_id() == mainThread;
    // An exception counts as a failed clip and must not end the work: the id after it is still
    // made.
    if (id == "Sounds/Throws") throw std::runtime_error("no synth");
    return id == "Sounds/None" ? nullptr : Tone(0.05f);
  });
  ASSERT_TRUE(WaitForReady(prefetch));
  AudioClipBank bank;
  // From here the bank must be served by the prefetched clips alone; any call of this maker fails
  // the test.
  bank.SetMaker([](std::string_view) -> AudioClipPtr { ADD_FAILURE() << "made again on the main thread"; return nullptr; });
  EXPECT_EQ(prefetch.AddTo(bank), 2u);
  EXPECT_EQ(bank.Ids(), (std::vector<std::string>{"Sounds/A", "Sounds/B"}));
  EXPECT_TRUE(bank.Find("Sounds/B"));
  EXPECT_FALSE(onMainThread);
  // All four ids were tried, though only two gave a clip.
  EXPECT_EQ(asked.size(), 4u);
}

TEST(AudioClipPrefetch, CancellingStopsAfterTheClipBeingMadeAndNothingCanBeTakenBeforeItIsReady) {
  // The gate holds the worker inside its first clip, so the checks below meet a prefetch that is
  // surely unfinished.
  std::promise<void> gate;
  std::shared_future<void> opened = gate.get_future().share();
  std::atomic<int> calls{0};
  std::atomic<bool> entered{false};
  {
    // Declared after the gate, the counter and the flag, which the maker captures by reference, so
    // they outlive the worker thread.
    AudioClipPrefetch prefetch({"Sounds/A", "Sounds/B", "Sounds/C"}, [&](std::string_view) -> AudioClipPtr {
      ++calls;
      entered = true;
      opened.wait();
      return Tone(0.01f);
    });
    while (!entered) std::this_thread::yield();
    AudioClipBank bank;
    EXPECT_FALSE(prefetch.Ready());
    // Taking clips early throws rather than handing over a partial set.
    EXPECT_THROW(prefetch.AddTo(bank), InvalidOperationException);
    // Cancel has to come before the gate opens; the other way round the worker could begin the
    // second clip first.
    prefetch.Cancel();
    gate.set_value();
  }  // joins the thread
  // Exactly one: the wait for entered ensures the first clip was begun, and the cancel keeps the
  // other two from starting.
  EXPECT_EQ(calls.load(), 1);
}

}  // namespace
}  // namespace engine
