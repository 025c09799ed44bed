// The trace log.
#include <gtest/gtest.h>

#include "engine/core/test_world.h"
#include "engine/runtime/log_capture.h"
#include "foundation/routines/coroutines.h"
#include "foundation/routines/tracer.h"
#include "routine_test_helpers.h"

namespace {

using namespace routines_test;

// Two frames are stepped first so that the stamp shows a number other than the starting one.
TEST(Tracer, stamps_the_frame_and_formats_exceptions_as_type_and_text) {
  engine::TestWorld world;
  world.StepFrames(2);
  Tracer::Trace("failed: {0}", std::make_exception_ptr(engine::InvalidOperationException("no way")));
  Tracer::Trace("{0} of {1}", 1, std::string("two"));
  auto op = Coroutines::Cast<int>(Ints({}));
  // The cast pointer selects the overload that takes an operation. Its call info is empty here,
  // which leaves the colon directly after the frame stamp.
  Tracer::Trace(dynamic_cast<const IYieldOperation*>(op.get()), "step {0}", 3);
  EXPECT_EQ(world.log().Messages(engine::LogType::Log),
            (std::vector<std::string>{"Frame(2) failed: System.InvalidOperationException(no way)",
                                      "Frame(2) 1 of two", "Frame(2) : step 3"}));
}

TEST(Tracer, falls_back_to_the_plain_message) {
  // Index 1 has no match among one argument, and the next message has an unclosed brace; both come
  // back unchanged.
  EXPECT_EQ(Tracer::FormatMessage("value {1}", {engine::FormatArg(1)}), "value {1}");
  EXPECT_EQ(Tracer::FormatMessage("broken {0", {engine::FormatArg(1)}), "broken {0");
  // Without arguments the message returns before formatting starts.
  EXPECT_EQ(Tracer::FormatMessage("kept {0}", {}), "kept {0}");
}

}  // namespace
