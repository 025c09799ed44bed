#include "engine/platform/temp_data_root.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/platform/data_folders.h"
#include "engine/platform/file_io.h"
#include "engine/platform/player_prefs.h"
#include "engine/runtime/exceptions.h"

namespace engine {

TempDataRoot::TempDataRoot() : previous_(DataFolders::RootOverride()) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = CombinePath(tmp && *tmp ? tmp : "/tmp", "gem_rush_test_XXXXXX");
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) throw IOException("Could not make a temporary data root: " + std::string(std::strerror(errno)));
  path_ = buf.data();
  DataFolders::SetRoot(path_);
  PlayerPrefs::ReopenInstance();
}

TempDataRoot::~TempDataRoot() {
  if (previous_)
    DataFolders::SetRoot(*previous_);
  else
    DataFolders::ClearRoot();
  try {
    DeleteDirectoryRecursive(path_);
    PlayerPrefs::ReopenInstance();
  } catch (...) {
    // A test helper's clean-up must not end the test run.
  }
}

}  // namespace engine
