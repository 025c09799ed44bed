/*
 * Registers the shell's screens in a fresh test world and lets the engine check them all,
 * reporting each problem as its own failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/test_world.h"
#include "engine/ui/ui_builder.h"
#include "shell/screens/shell_screens.h"

namespace {

TEST(EveryScreenTest, EveryRegisteredScreenBuildsHeadlessWithEveryRequiredReferenceSet) {
  engine::TestWorld world;
  RegisterShellScreens();
  const auto names = engine::RegisteredScreens();
  // EXPECT goes on after a failure, so one absent name does not hide another.
  for (const char* expected : {"ModalBackground", "Popup", "PromptPopup", "Loading"})
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
  for (const auto& problem : engine::CheckScreens()) ADD_FAILURE() << problem.Message();
}

}  // namespace
