// The motion and sound runtime under load, one steady frame at a time:
//   tweens: 2,000 running transform tweens moved by the tween manager (goal < 100 us);
//   particles: 5,000 live particles simulated, and then also drawn into the draw list
//     (goal < 300 us for the simulation);
//   mixing: 16 looping sources mixed into one 60 Hz frame of audio (800 stereo frames).
// Each reports the time per frame and the heap allocations per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_format.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/runtime/log.h"
#include "engine/sound_synth/generated_sounds.h"
#include "engine/testing/allocation_counter.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace {

// Measures steady frames of tweens, particles and audio mixing through one shared helper. Each
// benchmark first builds a load that does not run out, then passes Measure a callable that
// advances it by one frame. Measure runs ten frames untimed, then takes time and allocations
// around the whole loop and divides by the iterations. The load's size is reported beside the
// times, so a load that shrank shows up. Generating the sounds is timed apart, without the helper.
template <class F>
void Measure(benchmark::State& state, F&& frame) {
  for (int i = 0; i < 10; ++i) frame();  // warm the reused buffers
  const long long allocationsBefore = engine::AllocationCount();
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) frame();
  // Read before the counters are set: inserting them allocates.
  const long long allocations = engine::AllocationCount() - allocationsBefore;
  const auto elapsed = std::chrono::steady_clock::now() - started;
  const double frames = static_cast<double>(state.iterations());
  state.counters["frame_us"] = std::chrono::duration<double, std::micro>(elapsed).count() / frames;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}

void BM_Tweens2000(benchmark::State& state) {
  engine::LogStream::Instance().SetConsoleEnabled(false);
  engine::Runtime world;
  std::vector<engine::Ref<engine::GameObject>> objects;
  for (int i = 0; i < 2000; ++i) {
    objects.push_back(engine::GameObject::Create("t"));
    // Endless loops keep all 2,000 tweens running. With a finite count they would end after some
    // seconds and the later frames would measure an idle manager.
    engine::tweens::LocalMove(objects.back()->transform(), {1.f, 2.f, 0.f}, 1.f)
        .SetEase(engine::Ease::OutBack)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  auto& manager = engine::TweenManager::Of(world);
  // Only the tween manager is advanced, not the whole runtime, so no other system's work is in the
  // figure.
  Measure(state, [&] { manager.Update(1.0 / 60.0, 1.0 / 60.0); });
  state.counters["tweens"] = manager.activeCount();
}
BENCHMARK(BM_Tweens2000);

engine::Ref<engine::ParticleSystem> FiveThousand() {
  auto go = engine::GameObject::Create("sparks");
  auto ps = go->AddComponent<engine::ParticleSystem>();
  ps->maxParticles = 5000;
  // Lives of 1 to 2 seconds at this rate would hold about 7,500 particles, more than the maximum,
  // so the maximum sets the load and keeps it level.
  ps->rateOverTime = 5000.f;
  ps->startLifetime = {1.f, 2.f};
  ps->startSpeed = {0.5f, 2.f};
  ps->startSize = {0.05f, 0.2f};
  ps->gravityModifier = 0.1f;
  // Colour and size over lifetime are switched on so that their evaluation is part of the
  // simulated work.
  ps->colorOverLifetimeEnabled = true;
  ps->colorOverLifetime = engine::ColorGradient::FromTo(engine::Color::white(), engine::Color{1.f, 0.5f, 0.f, 0.f});
  ps->sizeOverLifetimeEnabled = true;
  ps->sizeOverLifetime = engine::AnimationCurve::Linear(0.f, 1.f, 1.f, 0.f);
  ps->Play();
  return ps;
}

void BM_Particles5000(benchmark::State& state) {
  engine::LogStream::Instance().SetConsoleEnabled(false);
  engine::Runtime world;
  auto ps = FiveThousand();
  // Two seconds of frames, as long as the longest life, so the system is full and particles are
  // both dying and being born when measuring starts.
  for (int i = 0; i < 120; ++i) world.RunFrame(1.0 / 60.0);
  Measure(state, [&] { world.RunFrame(1.0 / 60.0); });
  state.counters["particles"] = ps->particleCount();
}
BENCHMARK(BM_Particles5000);

void BM_Particles5000Drawn(benchmark::State& state) {
  engine::LogStream::Instance().SetConsoleEnabled(false);
  engine::Runtime world;
  engine::Screen::SetSize(720, 1280);
  auto cam = engine::GameObject::Create("Main Camera");
  cam->SetTag(engine::Camera::kMainCameraTag);
  cam->AddComponent<engine::Camera>()->orthographicSize = 5.f;
  auto ps = FiveThousand();
  // The renderer component is added only here, so the difference from BM_Particles5000 is the cost
  // of drawing.
  ps->gameObject().AddComponent<engine::ParticleSystemRenderer>();
  engine::Renderer renderer;
  for (int i = 0; i < 120; ++i) world.RunFrame(1.0 / 60.0);
  Measure(state, [&] {
    // Simulate first, then draw, so each draw shows the particles of the same frame.
    world.RunFrame(1.0 / 60.0);
    renderer.Render();
  });
  state.counters["particles"] = ps->particleCount();
}
BENCHMARK(BM_Particles5000Drawn);

void BM_Mix16Sources(benchmark::State& state) {
  engine::AudioMixer mixer;
  const auto ids = engine::GeneratedSounds::AllIds();
  for (int i = 0; i < 16; ++i) {
    engine::AudioVoiceStart start;
    // A source that ended would leave fewer voices to mix and make later frames cheaper.
    start.loop = true;
    start.volume = 0.5f;
    // Every third sound is taken, indices 0 to 45, so the list has to hold at least 46 ids.
    mixer.Play(engine::GeneratedSounds::Make(ids[static_cast<std::size_t>(i * 3)]), start);
  }
  // Two channels for a sixtieth of a second: 800 stereo frames are 1,600 floats. The buffer is
  // made once and reused.
  std::vector<float> out(2 * engine::kAudioSampleRate / 60);
  Measure(state, [&] { mixer.Render(out); });
  benchmark::DoNotOptimize(out.data());
  state.counters["voices"] = static_cast<double>(mixer.activeVoices());
}
BENCHMARK(BM_Mix16Sources);

void BM_GenerateAllSounds(benchmark::State& state) {
  for (auto _ : state) {
    // A new bank on each pass, so every sound is generated again.
    engine::AudioClipBank bank;
    engine::GeneratedSounds::AddAll(bank);
    benchmark::DoNotOptimize(bank.size());
  }
}
BENCHMARK(BM_GenerateAllSounds)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
BENCHMARK_MAIN();
