/*
 * Runs an Engine on a simulated clock and checks what the board probe, the interface module, the
 * log and the data folder show afterwards. Tests usually make the engine through the world helper,
 * step it in frames of a quarter second and read the results from static Engine fields and saved
 * files. Destroying the engine or starting a new stream is what writes a recording, so tests that
 * look for files do one of these first. Recording names and their pruning are checked here too.
 */
#include "puzzle_engine/clock/engine.h"

#include <gtest/gtest.h>
#include <sys/time.h>

#include <algorithm>

#include "engine/platform/file_io.h"
#include "engine/platform/temp_data_root.h"
#include "puzzle_engine/clock/recording_files.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/kernel/create_engine.h"
#include "puzzle_engine/clock/tests/clock_test_world.h"

namespace {

using clock_test::AddProbe;
using clock_test::ClockWorld;
using clock_test::kFrame;

// A user-interface input module: notes the frame and touches it is driven with.
class ModuleProbe : public engine::Component, public IEventStreamInputModule {
 public:
  // Frame number and touch count at the moment of the call, so a test can tell whether the module
  // ran before or after the frame number went up.
  std::vector<std::pair<std::int32_t, std::size_t>> calls;
  void ProcessInput() override { calls.emplace_back(Engine::frame, TouchInput::touches.size()); }
};

struct EngineTest : ::testing::Test {
  // Declared before the world and so destroyed after it: an engine still running when the world
  // goes saves its stream then, and that write needs the temporary folder.
  engine::TempDataRoot dataRoot;
  ClockWorld world;
};

TEST_F(EngineTest, a_frame_gathers_input_then_advances_the_clock_then_runs_the_board) {
  // The module has to exist before the engine is made, because the engine is expected to hold it
  // as inputModule right after MakeEngine.
  auto module = engine::GameObject::Create("EventSystem")->AddComponent<ModuleProbe>();
  Engine& clock = world.MakeEngine();
  EXPECT_TRUE(clock.inputModule == module.Get());
  EXPECT_TRUE(Engine::instance.Get() == &clock);
  EXPECT_FALSE(Engine::isPlayback());
  EXPECT_EQ(Engine::deltaTime, 1.f / 60.f);  // one refresh before the first frame
  auto probe = AddProbe();

  world.input().TouchDown({100, 200});
  world.Step(2);
  // TouchDown steps one frame by itself, so together with Step(2) the board has run three, at
  // 0.25, 0.5 and 0.75 s.
  ASSERT_EQ(probe->frames.size(), 3u);
  // The board sees this frame's touches and the clock already advanced.
  EXPECT_EQ(probe->frames[0].frame, 1);
  EXPECT_EQ(probe->frames[0].time, 0.25f);
  EXPECT_EQ(probe->frames[0].deltaTime, 0.25f);
  EXPECT_EQ(probe->frames[0].epochTime, 1'700'000'000.25);
  ASSERT_EQ(probe->frames[0].touches.size(), 1u);
  EXPECT_EQ(probe->frames[0].touches[0].phase, engine::TouchPhase::Began);
  // A finger held still: the live frame sees it resting.
  EXPECT_EQ(probe->frames[1].touches[0].phase, engine::TouchPhase::Stationary);
  EXPECT_EQ(probe->frames[2].frame, 3);
  EXPECT_EQ(probe->frames[2].time, 0.75f);
  // Live touches reach the interface through the event system's own module, not twice.
  EXPECT_TRUE(module->calls.empty());
}

TEST_F(EngineTest, a_playback_hands_the_interface_module_the_recorded_touches_before_the_frame_counts) {
  {
    // This world has its own block so that the closing brace destroys the recording engine and
    // writes the file before the playback looks for it.
    ClockWorld recording;
    recording.MakeEngine();
    recording.input().Tap({100, 200});  // frames 1 and 2
    recording.Step(3);                  // 1.25 s: long enough to be saved
  }
  const auto saved = world.Recordings();
  ASSERT_EQ(saved.size(), 1u);
  auto module = engine::GameObject::Create("EventSystem")->AddComponent<ModuleProbe>();
  EnginePrefs playback;
  playback.recordMode = false;
  playback.playbackPath = saved[0];
  world.MakeEngine(playback);
  const std::int32_t first = Engine::frame;  // the frame count goes on across engines
  world.Step(5);
  // The pairs start at first and not at first + 1, because the module is called before the frame
  // number goes up. The tap fills two frames, down and up, so the counts are 1, 1 and then 0.
  EXPECT_EQ(module->calls, (std::vector<std::pair<std::int32_t, std::size_t>>{
                               {first, 1}, {first + 1, 1}, {first + 2, 0}, {first + 3, 0}, {first + 4, 0}}));
}

TEST_F(EngineTest, user_input_off_freezes_frame_time_and_updates_and_resuming_spans_the_pause) {
  world.MakeEngine();
  auto probe = AddProbe();
  world.Step(2);
  Engine::ActivateUserInput(false);
  // These four steps neither reach the board nor move frame and time, which stay at 2 and 0.5.
  world.Step(4);
  EXPECT_EQ(probe->frames.size(), 2u);
  EXPECT_EQ(Engine::frame, 2);
  EXPECT_EQ(Engine::time, 0.5f);

  Engine::ActivateUserInput(true);
  world.Step();
  ASSERT_EQ(probe->frames.size(), 3u);
  EXPECT_EQ(probe->frames[2].frame, 3);
  // The world clock ran on during the pause, so this frame covers the four skipped steps plus its
  // own: 5 * 0.25 = 1.25 s.
  EXPECT_EQ(probe->frames[2].deltaTime, 5 * kFrame);
}

TEST_F(EngineTest, streams_shorter_than_a_second_are_not_saved) {
  world.MakeEngine();
  world.Step(3);  // 0.75 s
  world.DestroyEngine();
  EXPECT_TRUE(world.Recordings().empty());
  // The time is static and outlives the engine, so the teardown has to set it back to zero.
  EXPECT_EQ(Engine::time, 0.f);

  world.MakeEngine();
  world.Step(5);  // 1.25 s
  world.DestroyEngine();
  EXPECT_EQ(world.Recordings().size(), 1u);
}

TEST_F(EngineTest, a_recording_that_cannot_be_written_is_reported_and_the_teardown_goes_on) {
  world.MakeEngine();
  world.Step(5);
  world.DestroyEngine();
  const auto saved = world.Recordings();
  ASSERT_EQ(saved.size(), 1u);
  // The next stream gets the same name, which a folder now holds.
  std::filesystem::remove(saved[0]);
  // A folder at the file's path makes the write fail.
  std::filesystem::create_directory(saved[0]);

  world.MakeEngine();
  // Fetched while the engine runs, to compare with what the injector hands out after the teardown.
  const auto round = Injector::Get<Round>();
  world.Step(5);
  world.DestroyEngine();
  EXPECT_EQ(world.log().Count(engine::LogType::Exception), 0u);
  const auto errors = world.log().Messages(engine::LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  // rfind limited to position 0 can match only at the start, so a result of 0 means the message
  // has this prefix.
  EXPECT_EQ(errors[0].rfind("Could not save the event stream: ", 0), 0u) << errors[0];
  EXPECT_EQ(Engine::time, 0.f);
  EXPECT_NE(Injector::Get<Round>(), round);  // the board was released
}

TEST_F(EngineTest, a_new_stream_saves_the_old_one_and_keeps_its_parameter) {
  Engine& clock = world.MakeEngine();
  world.Step(5);
  // Saves the running 1.25 s stream, then sets the parameter for the next one. A file's name
  // therefore carries the value set by the call before the one that saved it.
  EXPECT_EQ(clock.CreateNewStream(4), 4);
  EXPECT_EQ(clock.parameters, "4");
  EXPECT_EQ(world.Recordings().size(), 1u);
  // The first stream's parameter stays until a later stream replaces it.
  world.Step(5);
  EXPECT_EQ(clock.CreateNewStream(9), 9);
  EXPECT_EQ(world.Recordings().size(), 2u);
}

TEST_F(EngineTest, the_recording_name_carries_start_duration_scene_parameters_and_version) {
  const auto start = engine::DateTime(2024, 3, 5, 7, 9);
  EXPECT_EQ(RecordingFiles::Name("/data", start, "1.2.3", 0, 0, engine::TimeSpan::FromWholeSeconds(65), "Round", "12"),
            "/data/05.03.2024 07.09 (1.05) Round 12 V1.2.3.eventstream");
  // Counts of zero are left out of a name, as in the case above, and nonzero ones are spelled out.
  // The empty parameter keeps its separating space, hence the two spaces after A. Durations are
  // minutes, a dot and two-digit seconds: 65 s gives 1.05 and 3 s gives 0.03.
  EXPECT_EQ(RecordingFiles::Name("/data", start, "1.2", 2, 1, engine::TimeSpan::FromWholeSeconds(3), "A", ""),
            "/data/05.03.2024 07.09 (0.03) A  2 Exceptions 1 Warnings V1.2.eventstream");
  // Free parts never reach outside the folder.
  EXPECT_EQ(RecordingFiles::Name("/data", start, "1/2", 0, 0, engine::TimeSpan(), "../../etc:x", "a\\b\nc"),
            "/data/05.03.2024 07.09 (0.00) ....etcx abc V12.eventstream");
  for (const char* name : {"05.03.2024 07.09 (1.05) Round 12 V1.2.3.eventstream",
                           "05.03.2024 07.09 (0.03) A  2 Exceptions 1 Warnings V1.2.eventstream"})
    EXPECT_TRUE(RecordingFiles::IsRecordingName(name)) << name;
  for (const char* name : {"bug 1234.eventstream", "05.03.2024 07.09 (1.05) Round 12 V1.2.3.eventstream.bak",
                           "5.3.2024 07.09 (1.05) Round 12 V1.eventstream"})
    EXPECT_FALSE(RecordingFiles::IsRecordingName(name)) << name;
}

TEST_F(EngineTest, only_the_newest_ten_recordings_are_kept) {
  // Placed by hand for playback, and older than every recording: never pruned.
  const std::string handPlaced = engine::DataFolders::PersistentDataPath() + "/bug 1234.eventstream";
  engine::WriteAllText(handPlaced, "kept");
  // One million seconds after the Unix epoch is in January 1970, so pruning by age alone would
  // remove this file first.
  const struct timeval longAgo[2] = {{1'000'000, 0}, {1'000'000, 0}};
  ASSERT_EQ(::utimes(handPlaced.c_str(), longAgo), 0);
  Engine& clock = world.MakeEngine();
  // Twelve calls save twelve streams, with the parameters "", 0, 1 and so on up to 10; the stream
  // for 11 is still open at the check. Ten files stay, so "" and 0 are gone.
  for (int i = 0; i < 12; ++i) {
    world.Step(61);  // a new minute in every name
    clock.CreateNewStream(i);
  }
  EXPECT_TRUE(engine::FileExists(handPlaced));
  auto kept = world.Recordings();
  // Takes the hand-placed file out of the listing, so that the count covers the engine's own
  // recordings.
  kept.erase(std::remove(kept.begin(), kept.end(), handPlaced), kept.end());
  ASSERT_EQ(kept.size(), 10u);
  // The two oldest streams (parameters "" and "0") went.
  for (const auto& path : kept) {
    EXPECT_EQ(path.find("Untitled  V"), std::string::npos) << path;
    EXPECT_EQ(path.find("Untitled 0 V"), std::string::npos) << path;
  }
}

TEST_F(EngineTest, aspect_ratio_names) {
  // The last two ratios match no named format and fall back to a two-digit whole number before
  // ":1", so 2.1 gives 02 and 0.4 gives 00.
  const std::pair<float, const char*> cases[] = {{1.7777f, "16:9"}, {0.5625f, "9:16"}, {1.6f, "16:10"},
                                                 {0.625f, "10:16"}, {4.f / 3.f, "4:3"}, {0.75f, "3:4"},
                                                 {2.1f, "02:1"},    {0.4f, "00:1"}};
  for (const auto& [ratio, name] : cases) EXPECT_EQ(Engine::AspectRationToString(ratio), name) << ratio;
}

TEST_F(EngineTest, timeline_logs_are_kept_only_with_a_live_engine) {
  Engine::Log("orphan");
  Engine& clock = world.MakeEngine();
  // The arguments are layer, text, description format and its values: {0} becomes 3 and {1}
  // becomes (1,2).
  Engine::Log("Match", "three", "{0} gems at {1}", 3, "(1,2)");
  Engine::LogEnd("Match");
  // A single layer shows that the entry logged before the engine existed was dropped, not held
  // back for it.
  ASSERT_EQ(clock.timeline.layers.size(), 1u);
  const auto& items = clock.timeline.layers[0].timeObjects;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].description, "3 gems at (1,2)");
  EXPECT_EQ(items[1].text, "");
}

TEST_F(EngineTest, create_engine_copies_the_blueprint_once_and_the_copy_records) {
  // Has to come before the first CreateEngine component, since adding that component makes the
  // engine at once.
  Engine::RegisterBlueprint();
  engine::GameObject::Create("Root")->AddComponent<CreateEngine>();
  Engine* made = Engine::instance.Get();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made->writer, nullptr);
  EXPECT_EQ(made->eventStreamAction, EventStreamAction::Record);
  engine::GameObject::Create("Other")->AddComponent<CreateEngine>();
  EXPECT_EQ(Engine::instance.Get(), made);
  EXPECT_EQ(Injector::Get<Engine>().get(), made);
  // This engine was not made through the world helper, so the test destroys it itself.
  engine::Object::DestroyImmediate(&made->gameObject());
}

TEST_F(EngineTest, a_missing_playback_file_fails_the_engine_creation) {
  EnginePrefs prefs;
  prefs.recordMode = false;
  prefs.playbackPath = engine::DataFolders::PersistentDataPath() + "/none.eventstream";
  // The failure does not reach the test as a C++ exception; it shows up as a log entry of type
  // Exception.
  world.MakeEngine(prefs);
  const auto errors = world.log().Messages(engine::LogType::Exception);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("FileNotFoundException"), std::string::npos) << errors[0];
}

}  // namespace
