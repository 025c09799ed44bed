/*
 * Runs the desktop file dialog against small shell scripts that take the place of a browser
 * program. The fixture writes each script into a temporary folder; the tests then check how the
 * request reaches the script, how its printed lines come back as paths, and which outcomes give an
 * empty result. The last test covers picking the program from the environment.
 */
#include "sdk/file_dialog/desktop_file_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class DesktopFileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    folder = std::filesystem::temp_directory_path() / ("file_dialog_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  // A browser program that runs the given script body.
  std::string Program(const std::string& body) {
    const auto path = folder / ("browser" + std::to_string(++programs));
    // The stream is a temporary, so the script is flushed and closed at the end of this statement;
    // a file still open for writing can fail to start.
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path.string();
  }
  std::filesystem::path folder;
  int programs = 0;
};

TEST_F(DesktopFileDialogTest, the_program_gets_the_request_as_its_own_arguments_and_its_lines_are_the_choice) {
  // Words with blanks, quotes and a semicolon arrive whole: nothing parses them in between.
  sdk::DesktopFileDialog dialog(Program("printf '%s\\n' \"$1|$2|$3\" /second/choice.json"));
  sdk::FileDialogRequest request{"Load Levels; rm -rf /", "/a folder/with 'quotes'", "json", false};
  EXPECT_EQ(dialog.OpenFilePanel(request),
            (std::vector<std::string>{"Load Levels; rm -rf /|/a folder/with 'quotes'|json"}))
      << "a single choice keeps the first line";
  request.multipleChoice = true;
  EXPECT_EQ(dialog.OpenFilePanel(request).size(), 2u);
}

TEST_F(DesktopFileDialogTest, a_failing_silent_or_missing_program_means_cancelled) {
  const sdk::FileDialogRequest request{"Load Levels", "", "json", false};
  // The first script prints a path and still counts as cancelled, because its exit status is 1.
  for (const std::string& program :
       {Program("echo /chosen.json; exit 1"), Program("exit 0"), (folder / "no such browser").string()}) {
    SCOPED_TRACE(program);
    EXPECT_TRUE(sdk::DesktopFileDialog(program).OpenFilePanel(request).empty());
  }
  // The carriage return before the line feed must not end up in the path.
  EXPECT_EQ(sdk::DesktopFileDialog(Program("printf '/crlf.json\\r\\n'")).OpenFilePanel(request),
            (std::vector<std::string>{"/crlf.json"}));
}

TEST_F(DesktopFileDialogTest, the_environment_names_the_program) {
  ::unsetenv(sdk::DesktopFileDialog::kProgramVariable);
  EXPECT_FALSE(sdk::DesktopFileDialog::FromEnvironment());
  ::setenv(sdk::DesktopFileDialog::kProgramVariable, "zenity-like", 1);
  auto dialog = sdk::DesktopFileDialog::FromEnvironment();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->program(), "zenity-like");
  ::unsetenv(sdk::DesktopFileDialog::kProgramVariable);
}

}  // namespace
