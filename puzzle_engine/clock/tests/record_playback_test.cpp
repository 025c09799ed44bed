/*
 * Checks that a session is recorded in the expected byte layout and that playing it back gives the
 * board the same touches, times, file texts and random draws. Recordings come either from
 * RunSession, whose world writes the file when it ends, or from Hand, which builds old and
 * malformed files byte by byte. Playback tests pass PlaybackOf settings to a ClockWorld, step it
 * and compare engine state, probe frames and log entries. OnlyRecording expects exactly one
 * recording in the test's data folder at the time it is called.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/platform/file_io.h"
#include "engine/platform/temp_data_root.h"
#include "puzzle_engine/clock/tests/clock_test_world.h"

namespace {

using clock_test::AddProbe;
using clock_test::ClockWorld;
using clock_test::FrameSeen;
using Bytes = std::vector<std::uint8_t>;

// Little-endian bytes written out by hand, independent of the stream writer.
struct Hand {
  Bytes bytes;
  Hand& U8(std::uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  // Writes the lowest byte first: Le(0x0102, 2) appends 02 and then 01.
  Hand& Le(std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }
  Hand& I16(std::int16_t v) { return Le(static_cast<std::uint16_t>(v), 2); }
  Hand& I32(std::int32_t v) { return Le(static_cast<std::uint32_t>(v), 4); }
  // Stores the bit pattern, not a converted value: 0.25f is 0x3E800000 and goes out as 00 00 80
  // 3E.
  Hand& F32(float v) { return Le(std::bit_cast<std::uint32_t>(v), 4); }
  Hand& F64(double v) { return Le(std::bit_cast<std::uint64_t>(v), 8); }
  Hand& Str(const std::string& s) {  // short strings: one length byte
    // The cast keeps the low eight bits, so the text has to be short: a size of 256 would be
    // written as 0.
    U8(static_cast<std::uint8_t>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  // Announces a touch at a place where a frame time could start as well. In the layout test it is
  // followed by two single bytes and two 16-bit coordinates, and then by the frame time.
  Hand& Marker() { return U8(0xFF).U8(0xFF).U8(0x7F).U8(0xFF); }
};

// The first place where two byte strings differ, for readable failures.
std::string FirstDifference(const Bytes& a, const Bytes& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  // When one string is the start of the other, the index stops at the shorter length: sizes 2 and
  // 3 with equal beginnings give "differ at byte 2 of 2 and 3".
  if (i == a.size() && i == b.size()) return "equal";
  return "differ at byte " + std::to_string(i) + " of " + std::to_string(a.size()) + " and " + std::to_string(b.size());
}

// Goes by the extension alone, so a hand-made .eventstream file counts too. A wrong count is a
// non-fatal failure, because gtest's ASSERT macros need a function returning void; with no file
// the caller gets an empty path.
std::string OnlyRecording() {
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(engine::DataFolders::PersistentDataPath()))
    if (e.path().extension() == ".eventstream") files.push_back(e.path().string());
  EXPECT_EQ(files.size(), 1u);
  return files.empty() ? "" : files[0];
}

// Settings that play the file back.
EnginePrefs PlaybackOf(const std::string& path) {
  EnginePrefs prefs;
  prefs.recordMode = false;
  prefs.playbackPath = path;
  return prefs;
}

struct RecordPlaybackTest : ::testing::Test {
  // Has to stay ahead of level, whose initializer already asks for the data path.
  engine::TempDataRoot dataRoot;
  std::string level = engine::DataFolders::PersistentDataPath() + "/levels.json";
};

TEST_F(RecordPlaybackTest, a_recording_has_the_stream_layout_byte_for_byte) {
  engine::WriteAllText(level, "L");
  Bytes state;
  {
    ClockWorld world(1080, 1920, 1);
    // Taken after the world has been seeded and before the engine starts, which makes it the state
    // expected in the stream header.
    state = Engine().LoomRandomState();
    world.MakeEngine();
    auto probe = AddProbe();
    probe->path = level;
    world.input().Tap({540, 960});  // frames 1 and 2
    world.Step(3);                  // frames 3 to 5: 1.25 s in all
  }
  ASSERT_EQ(state.size(), 16u);
  const double t0 = 1'700'000'000;
  Hand expected;
  // The session starts at 22:13:20, so a timestamp one second later and a length of 5 * 0.25 =
  // 1.25 s show that the timeline head is filled in when the stream is saved.
  expected.I32(3)                                             // format version
      .Str("11/14/2023 22:13:21").F32(1.25f).I32(1)           // timeline head
      .Str("Touch").I32(2)                                    // one layer, two items
      .F32(0.25f).Str("touch").I32(1).Str("1")                //
      .F32(0.5f).Str("touch").I32(1).Str("1")                 //
      .Str("").I32(16);                                       // stream header: parameters, state
  expected.bytes.insert(expected.bytes.end(), state.begin(), state.end());
  // A frame holds its touches, then its time and epoch time, then the texts the board read. The
  // probe reads in the second and fifth frame, so "L" follows 0.5 and 1.25. A frame without
  // touches or reads takes 12 bytes, 4 for the time and 8 for the epoch time.
  expected.F32(1080).F32(1920).F32(0).F64(t0)                 // reference size, start time, epoch offset
      .Marker().U8(4).U8(0).I16(540).I16(960)                 // frame 1: a touch began
      .F32(0.25f).F64(t0 + 0.25)                              //
      .Marker().U8(6).U8(0).I16(540).I16(960)                 // frame 2: it ended
      .F32(0.5f).F64(t0 + 0.5).Str("L")                       // ... and the board read a file
      .F32(0.75f).F64(t0 + 0.75)                              //
      .F32(1.f).F64(t0 + 1)                                   //
      .F32(1.25f).F64(t0 + 1.25).Str("L");                    //

  const std::string file = OnlyRecording();
  EXPECT_NE(file.find("/14.11.2023 22.13 (0.01) "), std::string::npos) << file;
  EXPECT_EQ(FirstDifference(engine::ReadAllBytes(file), expected.bytes), "equal");
}

// Records a session driven by script, then answers what the board saw and the file.
struct Session {
  std::vector<FrameSeen> frames;
  std::vector<std::string> warnings;     // of the timeline comparison
  std::vector<std::string> logWarnings;  // of the engine log
  Bytes file;
};

// Makes world, engine and probe in that order, runs the script and copies the results out while
// their owners still exist. The end of the inner block destroys the world, which saves a recorded
// stream, so the caller can read the file as soon as this returns. Without prefs the engine
// records.
Session RunSession(std::optional<EnginePrefs> prefs, std::int32_t seed, const std::string& path,
            const std::function<void(ClockWorld&)>& script) {
  Session out;
  {
    ClockWorld world(1080, 1920, seed);
    Engine& clock = world.MakeEngine(prefs);
    auto probe = AddProbe();
    probe->path = path;
    script(world);
    out.frames = probe->frames;
    out.warnings = clock.timeline.nonDeterminismWarnings;
    out.logWarnings = world.log().Messages(engine::LogType::Warning);
  }
  return out;
}


TEST_F(RecordPlaybackTest, a_played_back_session_sees_the_same_touches_times_texts_and_draws) {
  engine::WriteAllText(level, "level one");
  // Taps and drags, with one and two fingers (a resting finger is recorded as lifted,
  // so none rests here).
  const auto recordScript = [](ClockWorld& world) {
    auto& source = world.input().source();
    world.input().Tap({100, 200});
    world.Step(2);
    world.input().TouchDown({300, 400});
    world.input().TouchMove({320, 410});
    world.input().TouchUp();
    // Changes made on the source show up with the next Step, so both fingers begin in one frame,
    // and likewise move and lift together.
    source.BeginTouch(0, {10, 20});
    source.BeginTouch(1, {500, 600});
    world.Step();
    source.MoveTouch(0, {12, 22});
    source.MoveTouch(1, {505, 605});
    world.Step();
    source.EndTouch(0);
    source.EndTouch(1);
    world.Step(3);
  };
  Session recorded = RunSession(std::nullopt, 11, level, recordScript);
  // Tap takes 2 frames, the pause 2, the drag 3, the two-finger begin and move 1 each and the
  // ending 3, twelve in all. Index 8 is the frame in which both fingers move.
  ASSERT_EQ(recorded.frames.size(), 12u);
  EXPECT_EQ(recorded.frames[8].touches.size(), 2u);
  const std::string file = OnlyRecording();
  const Bytes recordedBytes = engine::ReadAllBytes(file);

  // The level file changes after the recording; the playback still sees the old text.
  engine::WriteAllText(level, "level two");
  const EnginePrefs playback = PlaybackOf(file);
  // Seed 99 in place of 11 shows that the draws come from the recorded random state. Fifteen steps
  // run past the twelve recorded frames, and the surplus is cut off before the comparison.
  Session played = RunSession(playback, 99, level, [](ClockWorld& world) { world.Step(15); });

  ASSERT_GE(played.frames.size(), recorded.frames.size());
  played.frames.resize(recorded.frames.size());
  for (std::size_t i = 0; i < recorded.frames.size(); ++i)
    EXPECT_EQ(played.frames[i], recorded.frames[i]) << "frame " << i;
  EXPECT_EQ(played.frames[1].text, "level one");
  EXPECT_TRUE(played.warnings.empty());

  // Recording again with what the playback delivered gives the same file.
  std::filesystem::remove(file);
  // The new recording stores the text it reads, so the file needs its first content again or the
  // bytes would differ.
  engine::WriteAllText(level, "level one");
  const auto replayScript = [&](ClockWorld& world) {
    // Turns the touches the board saw back into source calls, with one Step per seen frame.
    for (const auto& seen : played.frames) {
      for (const auto& t : seen.touches) {
        if (t.phase == engine::TouchPhase::Began) world.input().source().BeginTouch(t.id, t.position);
        if (t.phase == engine::TouchPhase::Moved) world.input().source().MoveTouch(t.id, t.position);
        if (t.phase == engine::TouchPhase::Ended) world.input().source().EndTouch(t.id);
      }
      world.Step();
    }
  };
  // Seed, text, touches and frame count now equal those of the first recording, so the two files
  // should match down to the last byte.
  RunSession(std::nullopt, 11, level, replayScript);
  EXPECT_EQ(FirstDifference(engine::ReadAllBytes(OnlyRecording()), recordedBytes), "equal");
}

TEST_F(RecordPlaybackTest, the_end_of_a_recording_stops_the_board_clock) {
  RunSession(std::nullopt, 3, "", [](ClockWorld& world) { world.Step(6); });
  const EnginePrefs playback = PlaybackOf(OnlyRecording());
  ClockWorld world;
  Engine& clock = world.MakeEngine(playback);
  EXPECT_TRUE(Engine::isPlayback());
  // The recording holds six frames, 1.5 s. The two further steps find no frame, so both times stay
  // at the last recorded values.
  world.Step(8);
  EXPECT_EQ(clock.reader, nullptr);
  EXPECT_EQ(Engine::time, 1.5f);
  EXPECT_EQ(Engine::epochTime, 1'700'000'001.5);
  // The end is logged once, although two steps follow the last frame, and as a plain log entry,
  // where a corrupt file gives an error.
  EXPECT_EQ(world.log().Count(engine::LogType::Log), 1u);
  EXPECT_EQ(world.log().Messages(engine::LogType::Log)[0], "End of event stream");
}

TEST_F(RecordPlaybackTest, a_format_two_recording_leaves_the_epoch_time_at_its_start) {
  const std::string path = engine::DataFolders::PersistentDataPath() + "/old.eventstream";
  Hand file;
  file.I32(2).Str("then").F32(0.5f).I32(0).Str("7").I32(16);
  for (int i = 0; i < 16; ++i) file.U8(static_cast<std::uint8_t>(i + 1));
  // Start time 2 and epoch offset 1000 give the epoch time 1002. The frames 2.25 and 2.5 are bare
  // times without an epoch time after them, so nothing in the file moves it on.
  file.F32(1080).F32(1920).F32(2.f).F64(1000.0).F32(2.25f).F32(2.5f);
  engine::WriteAllBytes(path, file.bytes);

  const EnginePrefs playback = PlaybackOf(path);
  ClockWorld world;
  Engine& clock = world.MakeEngine(playback);
  EXPECT_EQ(clock.parameters, "7");
  EXPECT_EQ(clock.playbackFormatVersion, 2);
  EXPECT_EQ(clock.timeline.timestamp, "then");
  EXPECT_EQ(Engine::epochTime, 1002.0);
  world.Step(2);
  EXPECT_EQ(Engine::time, 2.5f);
  EXPECT_EQ(Engine::deltaTime, 0.25f);
  EXPECT_EQ(Engine::epochTime, 1002.0);
  EXPECT_EQ(clock.CreateNewStream(5), 7);  // the recorded parameter wins
}

TEST_F(RecordPlaybackTest, a_corrupt_frame_is_logged_and_ends_the_playback) {
  const std::string path = engine::DataFolders::PersistentDataPath() + "/bad.eventstream";
  Hand file;
  file.I32(3).Str("t").F32(0).I32(0).Str("").I32(16);
  for (int i = 0; i < 16; ++i) file.U8(9);
  // Both frames have valid times. Trouble starts with the text after the second, which is read
  // when the probe asks for its file in that frame.
  file.F32(1080).F32(1920).F32(0).F64(0).F32(0.25f).F64(0.25).F32(0.5f).F64(0.5);
  // The second frame's text whose length claims far more bytes than the file holds.
  file.U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07);
  engine::WriteAllBytes(path, file.bytes);

  const EnginePrefs playback = PlaybackOf(path);
  ClockWorld world;
  Engine& clock = world.MakeEngine(playback);
  auto probe = AddProbe();
  // Playback takes the text from the stream, so no file of this name has to exist.
  probe->path = "unused";
  world.Step(3);
  EXPECT_EQ(clock.reader, nullptr);
  ASSERT_EQ(probe->frames.size(), 3u);
  // The failed read gives the board an empty text and does not stop it: the third frame still
  // runs, with the reader gone.
  EXPECT_EQ(probe->frames[1].text, "");
  const auto errors = world.log().Messages(engine::LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Corrupt event stream '" + path + "': ", 0), 0u) << errors[0];
}

// A format-3 file with a valid head (start time `start`) and whatever frames follow.
Hand FileWithFrames(std::int32_t version, float start, const std::function<void(Hand&)>& frames) {
  Hand file;
  file.I32(version).Str("t").F32(0).I32(0).Str("").I32(16);
  // Nonzero bytes, because a state of zeros is refused, as the bad-head test shows.
  for (int i = 0; i < 16; ++i) file.U8(9);
  file.F32(1080).F32(1920).F32(start).F64(100.0);
  frames(file);
  return file;
}

TEST_F(RecordPlaybackTest, frames_no_live_clock_can_make_end_the_playback_with_the_file_named) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* reason;
    Hand file;
    float timeAfter;  // the last good frame's time
  };
  // With the times 0.25, 0.5 and 0.25 the third frame is refused and the clock stays at 0.5. With
  // an infinite epoch time the frame time 0.25 is fine in itself, yet the clock stays at 0: a
  // frame takes effect when both of its values pass. A bad version or start time leaves the clock
  // at 0 because no frame is played.
  const Case cases[] = {
      {"a frame time is not finite", FileWithFrames(3, 0, [&](Hand& f) { f.F32(0.25f).F64(1).F32(nan).F64(2); }), 0.25f},
      {"a frame time is not finite", FileWithFrames(3, 0, [&](Hand& f) { f.F32(inf).F64(1); }), 0.f},
      {"a frame time is negative", FileWithFrames(3, 0, [](Hand& f) { f.F32(-1.f).F64(1); }), 0.f},
      {"earlier than the previous frame's",
       FileWithFrames(3, 0, [](Hand& f) { f.F32(0.25f).F64(1).F32(0.5f).F64(2).F32(0.25f).F64(3); }), 0.5f},
      {"further than the live clock", FileWithFrames(3, 0, [](Hand& f) { f.F32(0.25f).F64(1).F32(1e30f).F64(2); }),
       0.25f},
      {"a frame epoch time is not finite",
       FileWithFrames(3, 0, [](Hand& f) { f.F32(0.25f).F64(std::numeric_limits<double>::infinity()); }), 0.f},
      {"trailing bytes after the last frame", FileWithFrames(3, 0, [](Hand& f) { f.F32(0.25f).F64(1).U8(1).U8(2); }),
       0.25f},
      {"unknown format version 4", FileWithFrames(4, 0, [](Hand& f) { f.F32(0.25f).F64(1); }), 0.f},
      {"unknown format version 0", FileWithFrames(0, 0, [](Hand& f) { f.F32(0.25f).F64(1); }), 0.f},
      {"the start time", FileWithFrames(3, nan, [](Hand& f) { f.F32(0.25f).F64(1); }), 0.f},
      {"the start time", FileWithFrames(3, -5.f, [](Hand& f) { f.F32(0.25f).F64(1); }), 0.f},
  };
  const std::string path = engine::DataFolders::PersistentDataPath() + "/malformed.eventstream";
  for (const auto& c : cases) {
    engine::WriteAllBytes(path, c.file.bytes);
    const EnginePrefs playback = PlaybackOf(path);
    ClockWorld world;
    Engine& clock = world.MakeEngine(playback);
    // The longest case has three frames, so four steps get past the bad spot. Checking inside the
    // loop also catches a bad value that a later step would replace.
    for (int i = 0; i < 4; ++i) {
      world.Step();
      EXPECT_TRUE(std::isfinite(Engine::time) && Engine::time >= 0.f) << c.reason << ": " << Engine::time;
      EXPECT_TRUE(std::isfinite(Engine::deltaTime) && Engine::deltaTime >= 0.f) << c.reason;
    }
    EXPECT_EQ(clock.reader, nullptr) << c.reason;
    EXPECT_EQ(Engine::time, c.timeAfter) << c.reason;
    const auto errors = world.log().Messages(engine::LogType::Error);
    // One entry although steps may go on after the failure: once the reader is gone, they do not
    // report it again.
    ASSERT_EQ(errors.size(), 1u) << c.reason;
    EXPECT_EQ(errors[0].rfind("Corrupt event stream '" + path + "': ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    EXPECT_EQ(world.log().Count(engine::LogType::Log), 0u) << "not reported as a normal end: " << c.reason;
  }
}

TEST_F(RecordPlaybackTest, the_frame_after_a_pause_may_span_the_whole_pause) {
  const std::string path = engine::DataFolders::PersistentDataPath() + "/paused.eventstream";
  // The jump from 0.25 to 600 is far longer than the three paused steps below and is still
  // accepted, unlike the 1e30 of the test above.
  engine::WriteAllBytes(path, FileWithFrames(3, 0, [](Hand& f) { f.F32(0.25f).F64(1).F32(600.f).F64(2); }).bytes);
  const EnginePrefs playback = PlaybackOf(path);
  ClockWorld world;
  Engine& clock = world.MakeEngine(playback);
  world.Step();
  Engine::ActivateUserInput(false);
  // Steps with input off take no frame from the stream, so the 600 s frame is still waiting when
  // input comes back.
  world.Step(3);
  Engine::ActivateUserInput(true);
  world.Step();
  EXPECT_EQ(Engine::time, 600.f);
  // Both frames are used up, but the end is noticed by a step that finds no further frame, and
  // none has run yet.
  EXPECT_NE(clock.reader, nullptr);
  EXPECT_TRUE(world.log().Messages(engine::LogType::Error).empty());
}

TEST_F(RecordPlaybackTest, a_recording_with_a_bad_head_fails_the_engine_creation_and_plays_nothing) {
  // A valid remainder with one frame, so that in the last two cases nothing but the random state
  // is wrong.
  const auto frames = [](Hand& file) { file.F32(1080).F32(1920).F32(0).F64(0).F32(0.25f).F64(0.25); };
  struct Case {
    const char* name;
    std::function<void(Hand&)> head;  // after the timeline
  };
  const Case cases[] = {
      {"cut inside the random state", [](Hand& file) { file.Str("p").I32(16).U8(1).U8(2); }},
      {"a random state of the wrong size",
       [&](Hand& file) {
         file.Str("p").I32(4).U8(1).U8(2).U8(3).U8(4);
         frames(file);
       }},
      {"an all-zero random state",
       [&](Hand& file) {
         file.Str("p").I32(16);
         for (int i = 0; i < 16; ++i) file.U8(0);
         frames(file);
       }},
  };
  for (const auto& c : cases) {
    const std::string path = engine::DataFolders::PersistentDataPath() + "/bad-head.eventstream";
    Hand file;
    file.I32(3).Str("t").F32(0).I32(0);
    c.head(file);
    engine::WriteAllBytes(path, file.bytes);
    const EnginePrefs playback = PlaybackOf(path);
    ClockWorld world;
    // Read after the world is made and before the engine, to show that a refused head leaves the
    // shared generator as it was.
    const auto state = engine::Random::Shared().GetState();
    Engine& clock = world.MakeEngine(playback);
    EXPECT_EQ(clock.reader, nullptr) << c.name;
    // The file holds "p" ahead of the bad state, yet the parameter stays empty: values from the
    // head are not taken over piece by piece.
    EXPECT_EQ(clock.parameters, "") << c.name;
    EXPECT_EQ(engine::Random::Shared().GetState(), state) << c.name;
    EXPECT_EQ(world.log().Count(engine::LogType::Exception), 1u) << c.name;
    world.Step(2);
    EXPECT_EQ(Engine::time, 0.f) << c.name;
  }
}

TEST_F(RecordPlaybackTest, a_mismatched_aspect_ratio_is_reported_and_playback_goes_on) {
  RunSession(std::nullopt, 3, "", [](ClockWorld& world) { world.Step(5); });
  const EnginePrefs playback = PlaybackOf(OnlyRecording());
  // The session was recorded at 1080 by 1920, a ratio of 0.5625 or 9:16, while this world has the
  // ratio 1. The mismatch is reported while the engine is being made, before the first step.
  ClockWorld world(1000, 1000);
  world.MakeEngine(playback);
  EXPECT_EQ(world.log().Messages(engine::LogType::Error),
            (std::vector<std::string>{"Playback: Aspect ratio doesn't match with stream! Stream aspect ratio: 9:16"}));
  world.Step();
  EXPECT_EQ(Engine::time, 0.25f);
}

TEST_F(RecordPlaybackTest, a_file_that_cannot_be_read_while_recording_is_recorded_as_empty) {
  const std::string missing = engine::DataFolders::PersistentDataPath() + "/missing.json";
  // Five frames last 1.25 s, enough for the stream to be saved, and include both frames in which
  // the probe reads.
  Session recorded = RunSession(std::nullopt, 3, missing, [](ClockWorld& world) { world.Step(5); });
  ASSERT_GE(recorded.frames.size(), 2u);
  EXPECT_EQ(recorded.frames[1].text, "");
  ASSERT_EQ(recorded.logWarnings.size(), 2u);  // the probe reads on frames 1 and 4
  for (const auto& warning : recorded.logWarnings)
    EXPECT_EQ(warning.rfind("Failed to load " + missing + " ", 0), 0u) << warning;

  // The file exists by the time of the playback, which still sees what the recording saw.
  engine::WriteAllText(missing, "appeared later");
  Session played = RunSession(PlaybackOf(OnlyRecording()), 99, missing, [](ClockWorld& world) { world.Step(5); });
  ASSERT_GE(played.frames.size(), 2u);
  EXPECT_EQ(played.frames[1].text, "");
  EXPECT_TRUE(played.logWarnings.empty());
}

}  // namespace
