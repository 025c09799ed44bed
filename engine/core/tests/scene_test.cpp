/*
 * Runs SceneManager inside a TestWorld. Three small scenes are registered, each building one root
 * object named after it, and the tests load and unload them and check which objects are left.
 * Handles taken before a load show what it destroyed, since they test false once their object is
 * gone. Failed loads are counted in the world's log.
 */
#include <gtest/gtest.h>

#include "engine/core/coroutine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/test_world.h"
#include "engine/core/tests/recorder.h"

namespace engine {
namespace {

using testing::Host;

class Scenes : public ::testing::Test {
 protected:
  Scenes() {
    // The world member is built before this body runs, so the registrations find it in place. Each
    // builder copies just the pointer, which stays good because string literals live as long as
    // the program.
    for (const char* name : {"Menu", "Board", "Hud"})
      SceneManager::RegisterScene(name, [name](Scene) { GameObject::Create(std::string(name) + "Root"); });
  }
  TestWorld world;
};

TEST_F(Scenes, single_load_replaces_loaded_scenes_but_keeps_kept_objects) {
  ASSERT_TRUE(SceneManager::LoadScene("Menu"));
  auto kept = GameObject::Create("Runner");
  auto keptChild = GameObject::Create("RunnerChild");
  keptChild->SetParent(kept.Get());
  Object::DontDestroyOnLoad(kept.Get());
  auto menuRoot = GameObject::Find("MenuRoot");
  ASSERT_TRUE(menuRoot);

  ASSERT_TRUE(SceneManager::LoadScene("Board"));
  EXPECT_FALSE(menuRoot);
  EXPECT_TRUE(kept);
  EXPECT_TRUE(keptChild);
  EXPECT_EQ(kept->scene(), world.runtime().keptScene());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Board");
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  auto roots = SceneManager::GetActiveScene().GetRootGameObjects();
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0]->name(), "BoardRoot");
  SceneManager::LoadScene("Hud", LoadSceneMode::Additive);
  auto everywhere = SceneManager::GetRootObjectsOfLoadedScenes();
  // BoardRoot, HudRoot and Runner: loaded scenes come first, kept objects last, and RunnerChild is
  // left out as it has a parent.
  ASSERT_EQ(everywhere.size(), 3u);
  EXPECT_EQ(everywhere[1]->name(), "HudRoot");
  EXPECT_EQ(everywhere[2], kept);
}

TEST_F(Scenes, additive_load_goes_on_top_and_unload_removes_only_that_scene) {
  SceneManager::LoadScene("Board");
  SceneManager::LoadScene("Hud", LoadSceneMode::Additive);
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Board");
  Scene hud = SceneManager::GetSceneByName("Hud");
  ASSERT_TRUE(hud.IsValid());
  EXPECT_EQ(hud.GetRootGameObjects().size(), 1u);
  EXPECT_TRUE(SceneManager::UnloadScene(hud));
  EXPECT_FALSE(hud.isLoaded());
  EXPECT_FALSE(GameObject::Find("HudRoot"));
  EXPECT_TRUE(GameObject::Find("BoardRoot"));
  EXPECT_FALSE(SceneManager::UnloadScene("Board"));  // the last one stays
  EXPECT_EQ(world.log().Count(LogType::Error), 1u);
}

TEST_F(Scenes, async_load_completes_on_a_later_frame_and_resumes_a_waiting_routine) {
  auto host = GameObject::Create("host")->AddComponent<Host>();
  // A load that replaces the current scene would take the host, and with it the routine waiting on
  // that load.
  Object::DontDestroyOnLoad(host.Get());
  int resumedAt = -1;
  std::shared_ptr<AsyncOperation> op;
  // The coroutine reads its captures through this closure, so the closure has a name and must
  // outlive the routine; a temporary lambda would be gone after the first suspension.
  auto body = [&]() -> Coroutine {
    op = SceneManager::LoadSceneAsync("Board");
    co_yield op;
    resumedAt = Time::frameCount();
  };
  host->StartCoroutine(body());
  // op is already set because StartCoroutine runs the body up to its first yield at once.
  EXPECT_FALSE(op->isDone());
  EXPECT_FALSE(GameObject::Find("BoardRoot"));
  world.Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(GameObject::Find("BoardRoot"));
  EXPECT_EQ(resumedAt, 1);
}

TEST_F(Scenes, events_report_loads_unloads_and_active_changes) {
  std::vector<std::string> events;
  auto loaded = SceneManager::OnSceneLoaded([&](Scene s, LoadSceneMode m) {
    events.push_back("loaded " + s.name() + (m == LoadSceneMode::Single ? " single" : " additive"));
  });
  auto unloaded = SceneManager::OnSceneUnloaded([&](Scene) { events.push_back("unloaded"); });
  auto active = SceneManager::OnActiveSceneChanged([&](Scene, Scene to) { events.push_back("active " + to.name()); });
  SceneManager::LoadScene("Menu");
  SceneManager::LoadScene("Hud", LoadSceneMode::Additive);
  loaded.Reset();
  SceneManager::LoadScene("Board");
  // Loading Menu unloads the scene the world started with, switches the active scene, then reports
  // the load. Hud is additive and leaves the active scene alone. Board removes both, and its own
  // load is absent since that subscription was reset.
  EXPECT_EQ(events, (std::vector<std::string>{"unloaded", "active Menu", "loaded Menu single", "loaded Hud additive",
                                              "unloaded", "unloaded", "active Board"}));
}

TEST_F(Scenes, unknown_scene_is_logged_not_loaded) {
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  auto op = SceneManager::LoadSceneAsync("Nowhere");
  // A failed async load still hands back an operation, already done, so its caller is not left
  // waiting.
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(world.log().Count(LogType::Error), 2u);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
}

TEST_F(Scenes, builder_objects_go_to_the_scene_being_built_and_children_follow_their_parent) {
  SceneManager::RegisterScene("Nested", [](Scene scene) {
    auto root = GameObject::Create("NestedRoot");
    EXPECT_EQ(root->scene(), scene);
  });
  SceneManager::LoadScene("Board");
  SceneManager::LoadScene("Nested", LoadSceneMode::Additive);
  auto nested = GameObject::Find("NestedRoot");
  auto child = GameObject::Create("child");  // in the active scene
  EXPECT_EQ(child->scene().name(), "Board");
  child->SetParent(nested.Get());
  EXPECT_EQ(child->scene().name(), "Nested");
  SceneManager::UnloadScene("Nested");
  EXPECT_FALSE(child);
}

TEST_F(Scenes, throwing_builder_is_logged_and_the_scene_still_loads) {
  SceneManager::RegisterScene("Broken", [](Scene) {
    GameObject::Create("Partial");
    throw std::runtime_error("bad content");
  });
  // The builder's exception does not reach the caller: it is logged once, the load still succeeds
  // and objects made before the throw stay.
  EXPECT_TRUE(SceneManager::LoadScene("Broken"));
  EXPECT_EQ(world.log().Count(LogType::Exception), 1u);
  EXPECT_TRUE(GameObject::Find("Partial"));
}

}  // namespace
}  // namespace engine
