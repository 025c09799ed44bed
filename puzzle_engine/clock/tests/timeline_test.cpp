/*
 * Checks how a timeline sorts log items into layers, comes back from a write and a read, and
 * reports a replayed log that differs from the stored one. Items take their time from the static
 * Engine::time, which the tests set by hand in place of running an engine.
 */
#include "puzzle_engine/clock/timeline.h"

#include <gtest/gtest.h>

#include "puzzle_engine/clock/binary_reader.h"
#include "puzzle_engine/clock/binary_writer.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/clock/stream_exceptions.h"

namespace {

struct TimelineTest : ::testing::Test {
  // Engine::time is shared by the whole process, so it is put back afterwards and later tests do
  // not start from a leftover value.
  void SetUp() override { savedTime = Engine::time; }
  void TearDown() override { Engine::time = savedTime; }
  float savedTime = 0;
};

TEST_F(TimelineTest, items_go_to_their_layer_at_the_board_time_and_layers_keep_their_first_order) {
  TimelineInstance timeline;
  Engine::time = 1.5f;
  timeline.AddItem(LogColor::Green, "Swap", "a", "d1");
  Engine::time = 2.f;
  timeline.AddItem(LogColor::Red, "Match", "b", "d2");
  // Swap exists already, so this item joins the first layer and does not open a third.
  timeline.AddItem(LogColor::Gray, "Swap", "c", "d3");
  ASSERT_EQ(timeline.layers.size(), 2u);
  EXPECT_EQ(timeline.layers[0].name, "Swap");
  ASSERT_EQ(timeline.layers[0].timeObjects.size(), 2u);
  EXPECT_EQ(timeline.layers[0].timeObjects[1].time, 2.f);
  EXPECT_EQ(timeline.layers[0].timeObjects[1].color, LogColor::Gray);

  timeline.length = 9.f;
  timeline.timestamp = "now";
  BinaryWriter writer;
  timeline.Write(writer);
  BinaryReader reader(writer.Data());
  TimelineInstance read(reader);
  // Nothing left over means that reading consumes exactly what Write produced.
  EXPECT_EQ(reader.Remaining(), 0u);
  EXPECT_EQ(read.timestamp, "now");
  EXPECT_EQ(read.length, 9.f);
  ASSERT_EQ(read.layers.size(), 2u);
  EXPECT_EQ(read.layers[1].name, "Match");
  EXPECT_EQ(read.layers[1].timeObjects[0].text, "b");
  EXPECT_EQ(read.layers[1].timeObjects[0].description, "d2");
  EXPECT_TRUE(read.layersSerialized.empty());
  EXPECT_TRUE(read.nonDeterminismWarnings.empty());

  timeline.Clear();
  EXPECT_TRUE(timeline.layers.empty());
  EXPECT_EQ(timeline.length, 0.f);
}

TEST_F(TimelineTest, a_replayed_log_matches_within_a_hundredth_of_a_second) {
  TimelineInstance timeline;
  Engine::time = 12.001f;
  timeline.AddItem(LogColor::Cyan, "Match", "three", "x");

  // 4 ms off and so a match. The color differs as well, Red against Cyan, and is not compared.
  Engine::time = 12.005f;
  timeline.CheckForDeterminism(LogColor::Red, "Match", "three", "x");
  EXPECT_TRUE(timeline.nonDeterminismWarnings.empty());

  // 19 ms off, beyond the hundredth of a second. The two calls after it are in time but differ in
  // description and in layer; the warning gives text and time, not what differed.
  Engine::time = 12.02f;
  timeline.CheckForDeterminism(LogColor::Cyan, "Match", "three", "x");
  Engine::time = 12.005f;
  timeline.CheckForDeterminism(LogColor::Cyan, "Match", "three", "other");
  timeline.CheckForDeterminism(LogColor::Cyan, "Swap", "three", "x");
  EXPECT_EQ(timeline.nonDeterminismWarnings,
            (std::vector<std::string>{"Log mismatch for three at 12.02", "Log mismatch for three at 12.005",
                                      "Log mismatch for three at 12.005"}));
}

TEST_F(TimelineTest, a_stored_timeline_with_more_layers_than_bytes_is_invalid) {
  BinaryWriter writer;
  writer.Write(std::string_view("t"));
  writer.Write(1.f);
  // Claims 2,147,483,647 layers with no byte after it, so the count has to be checked against what
  // the reader still holds.
  writer.Write(std::int32_t{0x7FFFFFFF});
  BinaryReader reader(writer.Data());
  EXPECT_THROW(TimelineInstance{reader}, InvalidDataException);
}

}  // namespace
