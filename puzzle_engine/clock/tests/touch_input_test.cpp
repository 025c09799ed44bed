/*
 * Checks how mouse and finger input turns into stream events and the shared touch list, and how
 * stored events turn back into touches. The recording tests script the platform source, step the
 * world once, record into an empty stream and decode its bytes into small comparable tuples. The
 * others call the write, playback or add steps directly. The touch list is static, so it has to be
 * cleared before a frame's result means anything.
 */
#include "puzzle_engine/clock/touch_input.h"

#include <gtest/gtest.h>

#include "engine/platform/temp_data_root.h"
#include "puzzle_engine/clock/binary_reader.h"
#include "puzzle_engine/clock/binary_writer.h"
#include "puzzle_engine/clock/tests/clock_test_world.h"

namespace {

using clock_test::AddProbe;
using clock_test::ClockWorld;
using engine::TouchPhase;

// The events a frame's input wrote: (event type, id, x, y).
struct Written {
  int type;
  int id;
  int x;
  int y;
  bool operator==(const Written&) const = default;
};
// Decodes until no bytes are left, so a missing or surplus byte in one event shows up as a wrong
// marker or value in the next. The type byte can be compared directly because touches are written
// with event index 0, which adds nothing to it.
std::vector<Written> Events(const BinaryWriter& writer) {
  BinaryReader reader(writer.Data());
  std::vector<Written> out;
  while (reader.Remaining() > 0) {
    EXPECT_EQ(reader.ReadSingle(), EventStreamInput::kEventMarker);
    const int type = reader.ReadByte();
    // Braces guarantee left-to-right evaluation, so the reads follow the stream order: id, x, y.
    Written w{type, reader.ReadByte(), reader.ReadInt16(), reader.ReadInt16()};
    // A scroll event carries two more 16-bit values, the wheel delta. They are not compared, but
    // must be consumed to reach the next marker.
    if (type == static_cast<int>(EventType::MouseScroll)) {
      reader.ReadInt16();
      reader.ReadInt16();
    }
    out.push_back(w);
  }
  return out;
}

struct TouchInputTest : ::testing::Test {
  // Declared first so that it exists before the world is built and is destroyed after it.
  engine::TempDataRoot dataRoot;
  ClockWorld world;
  Engine& clock = world.MakeEngine();

  // Records the platform input of the next frame into a fresh stream.
  std::vector<Written> RecordFrame(TouchInput& input, const std::function<void()>& script) {
    script();
    world.Step();  // the world's input advances
    // Clear must precede Record: it also resets the flag that would otherwise suppress mouse moves
    // and scrolls.
    input.Clear();
    BinaryWriter writer;
    input.Record(writer);
    return Events(writer);
  }
};

// Platform ids 5 and 9 become 0 and 1, their places in the platform's list. In the second frame
// finger 5 only rests, which the stream stores as ended; its move in the third frame is again
// recorded under id 0.
TEST_F(TouchInputTest, fingers_are_recorded_by_index_and_a_resting_finger_as_ended) {
  TouchInput input;
  auto& source = world.input().source();
  const int began = static_cast<int>(EventType::TouchBegan), moved = static_cast<int>(EventType::TouchMoved),
            ended = static_cast<int>(EventType::TouchEnded);
  EXPECT_EQ(RecordFrame(input, [&] { source.BeginTouch(5, {10, 20}); }), (std::vector<Written>{{began, 0, 10, 20}}));
  EXPECT_EQ(RecordFrame(input, [&] { source.BeginTouch(9, {30, 40}); }),
            (std::vector<Written>{{ended, 0, 10, 20}, {began, 1, 30, 40}}));
  // The live list keeps the platform's phase.
  EXPECT_EQ(TouchInput::touches[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(RecordFrame(input, [&] { source.MoveTouch(5, {11, 21}); }),
            (std::vector<Written>{{moved, 0, 11, 21}, {ended, 1, 30, 40}}));
}

TEST_F(TouchInputTest, a_held_click_records_one_began_and_one_ended_and_moves_while_held) {
  TouchInput input;
  auto& source = world.input().source();
  source.SetMousePresent(true);
  const int began = static_cast<int>(EventType::TouchBegan), moved = static_cast<int>(EventType::TouchMoved),
            ended = static_cast<int>(EventType::TouchEnded), scroll = static_cast<int>(EventType::MouseScroll);
  EXPECT_EQ(RecordFrame(input, [&] { source.MoveMouse({5, 5}); }), std::vector<Written>{});
  EXPECT_EQ(RecordFrame(input, [&] { source.PressMouse(); }), (std::vector<Written>{{began, 0, 5, 5}}));
  EXPECT_EQ(RecordFrame(input, [] {}), std::vector<Written>{});
  EXPECT_EQ(RecordFrame(input, [&] { source.MoveMouse({6, 7}); }), (std::vector<Written>{{moved, 0, 6, 7}}));
  EXPECT_EQ(RecordFrame(input, [&] { source.MoveMouse({8, 9}); }), (std::vector<Written>{{moved, 0, 8, 9}}));
  EXPECT_EQ(RecordFrame(input, [&] { source.ReleaseMouse(); }), (std::vector<Written>{{ended, 0, 8, 9}}));
  // Moving without the button, then a wheel turn.
  EXPECT_EQ(RecordFrame(input, [&] { source.MoveMouse({1, 1}); }), std::vector<Written>{});
  // The scroll event takes the pointer's position (1, 1). Its delta is not part of the decoded
  // tuple, so it is checked on the live list below.
  EXPECT_EQ(RecordFrame(input, [&] { source.Scroll({0, 3}); }), (std::vector<Written>{{scroll, 0, 1, 1}}));
  ASSERT_EQ(TouchInput::touches.size(), 1u);
  EXPECT_EQ(TouchInput::touches[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(TouchInput::touches[0].scrollDelta, (engine::Vector2{0, 3}));
}

// The reference is twice the screen, so writing doubles: 270 / 540 * 1080 = 540 and 480 / 960 *
// 1920 = 960. The huge values stop at the ends of the 16-bit range instead of wrapping.
TEST_F(TouchInputTest, stream_coordinates_map_between_screen_sizes_and_stay_within_sixteen_bits) {
  TouchInput input;
  clock.referenceScreenSize = {1080, 1920};
  engine::Screen::SetSize(540, 960);
  BinaryWriter writer;
  input.WriteTouchItem(writer, {0, {270, 480}, {}, TouchPhase::Began});
  input.WriteTouchItem(writer, {1, {1e9f, -1e9f}, {}, TouchPhase::Moved});
  EXPECT_EQ(Events(writer),
            (std::vector<Written>{{static_cast<int>(EventType::TouchBegan), 0, 540, 960},
                                  {static_cast<int>(EventType::TouchMoved), 1, 32767, -32768}}));

  // Recorded on the reference screen at (540, 960), played back on the half-size one.
  BinaryWriter recorded;
  // Only the payload is written, without marker and type byte, because Playback gets the type as
  // an argument and reads on from the id.
  recorded.Write(std::uint8_t{3});
  recorded.Write(std::int16_t{540});
  recorded.Write(std::int16_t{960});
  BinaryReader reader(recorded.Data());
  // Drops the two touches that WriteTouchItem added above, so the size check counts the
  // played-back one alone.
  input.Clear();
  input.Playback(EventType::TouchEnded, 0, reader);
  ASSERT_EQ(TouchInput::touches.size(), 1u);
  EXPECT_EQ(TouchInput::touches[0], (TouchItem{3, {270, 480}, {}, TouchPhase::Ended}));
  EXPECT_EQ(TouchInput::touches[0].ToString(), "Ended (270.0, 480.0) (3)");
}

TEST_F(TouchInputTest, unknown_event_types_read_nothing) {
  TouchInput input;
  input.Clear();
  BinaryReader reader({1, 2, 3});
  input.Playback(EventType::Key, 0, reader);
  input.Playback(EventType::TouchCanceled, 0, reader);
  EXPECT_EQ(reader.Remaining(), 3u);
  EXPECT_TRUE(TouchInput::touches.empty());
}

TEST_F(TouchInputTest, the_touch_marker_shows_only_for_a_began_touch_when_asked) {
  // The marker must exist before the input is made, since the constructor looks it up once by name
  // and hides it.
  auto marker = engine::GameObject::Create("TouchView");
  TouchInput input;
  EXPECT_FALSE(marker->activeSelf());
  input.AddTouch({0, {10, 20}, {}, TouchPhase::Began});
  EXPECT_FALSE(marker->activeSelf());
  clock.visualizeInput = true;
  input.AddTouch({0, {30, 40}, {}, TouchPhase::Began});
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_EQ(marker->transform().position(), (engine::Vector3{30, 40, 0}));
  input.AddTouch({0, {30, 40}, {}, TouchPhase::Moved});
  EXPECT_FALSE(marker->activeSelf());
}

}  // namespace
