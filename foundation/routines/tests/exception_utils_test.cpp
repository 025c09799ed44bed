// Rethrowing keeps the very exception object.
#include <gtest/gtest.h>

#include "engine/runtime/exceptions.h"
#include "foundation/routines/exception_utils.h"
#include "routine_test_helpers.h"

namespace {

TEST(ExceptionUtils, rethrows_the_same_object_and_rejects_a_missing_one) {
  auto error = routines_test::MakeError();
  try {
    ExceptionUtils::RethrowException(error);
  } catch (...) {
    EXPECT_EQ(std::current_exception(), error);
  }
  // The typed form gives no int back; it lets a function that must return a value rethrow in one
  // statement.
  auto asValue = [&]() -> int { return ExceptionUtils::RethrowException<int>(error); };
  EXPECT_THROW(asValue(), routines_test::TestError);
  // A null pointer has nothing to rethrow, so it is refused with an argument error that names the
  // parameter.
  try {
    ExceptionUtils::RethrowException(nullptr);
    FAIL() << "no exception";
  } catch (const engine::ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "exception");
  }
}

}  // namespace
