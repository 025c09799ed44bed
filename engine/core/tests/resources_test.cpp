/*
 * Checks how Resources turns extensionless paths into texts, bytes and templates, using a folder
 * on disk that the fixture creates, fills and removes around each test. Lookups that find nothing
 * give an empty result. Asynchronous loads complete in a later frame, so those tests step the
 * world before reading them. Registered templates are built once, stay asleep, and come to life
 * only as copies.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/coroutine.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/test_world.h"
#include "engine/core/tests/recorder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::Host;
using testing::Journal;
using testing::Recorder;

class ResourcesTest : public ::testing::Test {
 protected:
  ResourcesTest() {
    // The process id and the test name together keep tests that run at the same time from sharing,
    // or deleting, each other's files.
    root = fs::temp_directory_path() / ("core_resources_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root / "Settings");
    Write("Settings/Core.json", R"({"a":1})");
    Write("Settings/Version.txt", "1.2.3");
    Write("Settings/Both.json", "json wins");
    Write("Settings/Both.txt", "txt loses");
    // The length is given because the data begins with a zero byte; built from a plain C string it
    // would be empty.
    Write("Levels/level1.bytes", std::string("\x00\x01\x02", 3));
    Resources::SetRoot(root);
  }
  ~ResourcesTest() override { fs::remove_all(root); }
  void Write(const std::string& rel, const std::string& data) {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel, std::ios::binary) << data;
  }
  TestWorld world;
  fs::path root;
};

TEST_F(ResourcesTest, text_paths_resolve_json_then_txt_then_the_name_as_given) {
  EXPECT_EQ(Resources::LoadText("Settings/Core"), R"({"a":1})");
  EXPECT_EQ(Resources::LoadText("Settings/Version"), "1.2.3");
  EXPECT_EQ(Resources::LoadText("Settings/Both"), "json wins");
  EXPECT_EQ(Resources::LoadText("Settings/Version.txt"), "1.2.3");
  auto bytes = Resources::LoadBytes("Levels/level1");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{0, 1, 2}));
}

TEST_F(ResourcesTest, a_folders_texts_are_listed_by_name_with_the_text_that_load_text_picks) {
  Write("Settings/plain", "no extension");
  auto texts = Resources::LoadAllTexts("Settings");
  ASSERT_TRUE(texts);
  std::vector<std::pair<std::string, std::string>> got;
  for (auto& t : *texts) got.emplace_back(t.name, t.text);
  // Both appears once although two files have that name. The order is by character code, so the
  // lowercase "plain" comes after the capitalised names.
  EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{
                     {"Both", "json wins"}, {"Core", R"({"a":1})"}, {"Version", "1.2.3"}, {"plain", "no extension"}}));
  // An existing folder without texts gives an empty list, while a missing or outside folder gives
  // no list at all, so a caller can tell them apart.
  EXPECT_TRUE(Resources::LoadAllTexts("Levels")->empty());  // bytes are not texts
  EXPECT_FALSE(Resources::LoadAllTexts("Nope"));
  EXPECT_FALSE(Resources::LoadAllTexts("../outside"));
}

TEST_F(ResourcesTest, missing_or_escaping_paths_answer_nothing) {
  // Each path fails in its own way. "Settings/../Settings/Core" is refused for its parent step
  // even though it would end at an existing file inside the root, and "Settings" names a folder.
  for (const char* path : {"Settings/Nope", "", "../outside", "Settings/../Settings/Core", "/etc/passwd",
                           "Settings", "Settings\\Core"})
    EXPECT_FALSE(Resources::LoadText(path)) << path;
  EXPECT_FALSE(Resources::LoadBytes("Nope"));
  EXPECT_FALSE(Resources::LoadTemplate("Nope"));
}

TEST_F(ResourcesTest, async_text_and_bytes_complete_on_a_later_frame) {
  auto request = Resources::LoadTextAsync("Settings/Core");
  // Bytes can also be read from a .json file by its extensionless name.
  auto bytes = Resources::LoadBytesAsync("Settings/Core");
  EXPECT_FALSE(request->isDone());
  EXPECT_FALSE(bytes->isDone());
  world.Step();
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->text(), R"({"a":1})");
  ASSERT_TRUE(bytes->isDone() && bytes->bytes());
  EXPECT_EQ(std::string(bytes->bytes()->begin(), bytes->bytes()->end()), R"({"a":1})");
  auto missing = Resources::LoadTextAsync("Settings/Missing");
  world.Step();
  // A missing file still completes the request, so isDone does not mean success; the text has to
  // be tested as well.
  EXPECT_TRUE(missing->isDone());
  EXPECT_FALSE(missing->text());
}

TEST_F(ResourcesTest, templates_are_built_once_kept_asleep_and_copied_awake) {
  auto journal = std::make_shared<Journal>();
  int builds = 0;
  Resources::RegisterTemplate("Engine", [&] {
    ++builds;
    auto root = GameObject::Create("Engine");
    root->AddComponent<Recorder>(journal, "E")->recordFrames = false;
    return root;
  });
  auto first = Resources::LoadTemplate("Engine");
  auto second = Resources::LoadTemplate("Engine");
  ASSERT_TRUE(first);
  EXPECT_EQ(first, second);
  EXPECT_EQ(builds, 1);
  // On an active object the factory's AddComponent would already have run Awake, so the template
  // is held asleep even while it is being built. Find misses it because it sees active objects
  // only.
  EXPECT_TRUE(journal->empty());
  EXPECT_FALSE(GameObject::Find("Engine"));

  auto copy = Instantiate(*first);
  EXPECT_EQ(*journal, (Journal{"E.Awake", "E.OnEnable"}));
  EXPECT_EQ(GameObject::Find("Engine"), copy);
  EXPECT_EQ(copy->scene(), world.runtime().activeScene());
}

TEST_F(ResourcesTest, template_loads_async_and_survives_scene_loads) {
  Resources::RegisterTemplate("FX/FlyUp", [] { return GameObject::Create("FlyUp"); });
  SceneManager::RegisterScene("Next", [](Scene) {});
  auto request = Resources::LoadTemplateAsync("FX/FlyUp");
  world.Step();
  ASSERT_TRUE(request->asset());
  SceneManager::LoadScene("Next");
  // A template destroyed along with the old scene would leave this reference dead.
  EXPECT_TRUE(request->asset());
}

}  // namespace
}  // namespace engine
