/*
 * Checks the two helpers that create things outside the caller's scope: host objects in a test
 * world and folders on disk. Each test calls its helper twice, once to see that a name leads back
 * to the same host and once to see that two folders differ.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/scene_manager.h"
#include "engine/core/test_world.h"
#include "engine/platform/temp_data_root.h"
#include "foundation/utilities/sdk_host_util.h"
#include "foundation/utilities/temporary_folders.h"

namespace {

TEST(SDKHostUtil, finds_or_makes_one_host_per_name_that_survives_scene_loads) {
  engine::TestWorld world;
  world.runtime().RegisterScene("Other", [](engine::Scene) {});
  auto host = SDKHostUtil::CreateHost("SupportHost");
  ASSERT_TRUE(host);
  EXPECT_EQ(host->gameObject().name(), "SupportHost");
  // Equal Refs show that the second call returned the existing component.
  EXPECT_EQ(SDKHostUtil::CreateHost("SupportHost"), host);

  auto plain = engine::GameObject::Create("AdsHost");
  auto adopted = SDKHostUtil::CreateHost("AdsHost");
  // An object that already exists under the name is adopted, not replaced.
  EXPECT_EQ(&adopted->gameObject(), plain.Get());

  engine::SceneManager::LoadScene("Other");
  world.Step();
  // A Ref tests false once its object is gone, so both the created and the adopted host must have
  // outlived the scene change.
  EXPECT_TRUE(host);
  EXPECT_TRUE(adopted);
}

TEST(TemporaryFolders, random_folders_are_new_and_inside_the_temporary_cache) {
  engine::TempDataRoot root;
  auto first = TemporaryFolders::CreateRandomTemporaryDirectory();
  auto second = TemporaryFolders::CreateRandomTemporaryDirectory();
  EXPECT_NE(first, second);
  EXPECT_TRUE(std::filesystem::is_directory(first));
  EXPECT_EQ(std::filesystem::path(first).parent_path(), std::filesystem::path(TemporaryFolders::GetTemporaryCachePath()));
}

}  // namespace
