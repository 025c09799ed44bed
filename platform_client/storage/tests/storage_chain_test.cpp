/*
 * Tests the storages that sit around the file storage: joining names to a folder, moving records
 * from an old folder to the current one, and keeping text in the preferences. The central test
 * runs the whole default chain from Util::Storage under a signed storage and follows one record
 * from the persistent folder to the application folder. Files are checked directly on disk, so a
 * test sees which side holds a record and not merely that some side does.
 */
#include <gtest/gtest.h>

#include "engine/platform/data_folders.h"
#include "engine/platform/file_io.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/exceptions.h"
#include "foundation/threading/loom3d.h"
#include "platform_client/storage/util_storage.h"
#include "platform_client/storage/vyx_base_path_storage.h"
#include "platform_client/storage/vyx_file_storage.h"
#include "platform_client/storage/vyx_migrating_storage.h"
#include "platform_client/storage/vyx_pref_store_storage.h"
#include "platform_client/storage/vyx_signed_storage.h"

namespace {

// Loom3D keeps state between tests, so it is reset on both sides of each one. Both resets run
// while root exists, since members are built before the constructor's body and destroyed after the
// destructor's.
class StorageChainTest : public ::testing::Test {
 protected:
  StorageChainTest() { Loom3D::ResetForTests(); }
  ~StorageChainTest() override { Loom3D::ResetForTests(); }
  engine::TempDataRoot root;
};

TEST_F(StorageChainTest, base_path_storage_joins_names_below_its_folder) {
  auto files = std::make_shared<VyxFileStorage>();
  VyxBasePathStorage storage(root.Path() + "/base", files);
  // Neither "base" nor "a" is made by the test; saving creates the missing folders.
  storage.Save("a/b.json", "x", 1);
  EXPECT_TRUE(engine::FileExists(root.Path() + "/base/a/b.json"));
  EXPECT_TRUE(storage.Exists(root.Path() + "/base/a/b.json"));  // an absolute name stands for itself
  storage.Delete("a/b.json");
  EXPECT_FALSE(storage.Exists("a/b.json"));
}

TEST_F(StorageChainTest, the_default_chain_moves_a_signed_record_once_to_the_private_folder) {
  const std::string persistent = engine::DataFolders::PersistentDataPath();
  const std::string application = engine::DataFolders::ApplicationDataPath();
  // With equal folders Util::Storage would build no migrating storage, and the rest of the test
  // would have nothing to move.
  ASSERT_NE(persistent, application);
  auto files = std::make_shared<VyxFileStorage>();
  VyxSignedStorage legacy(std::make_shared<VyxBasePathStorage>(persistent, files), "game-id");
  // Written to the persistent folder, which is the legacy side of the chain built below.
  legacy.Save("Zintu.Vyx.Credentials.json", "{\"user_id\":\"u\"}", 4);

  auto chain = Util::Storage();
  ASSERT_TRUE(dynamic_cast<VyxMigratingStorage*>(chain.get()));
  EXPECT_TRUE(chain->Exists("Zintu.Vyx.Credentials.json"));  // only the legacy side holds it
  // The signed storage wraps the chain, so the move happens inside its Load and the signature is
  // checked on the record read from the new place.
  VyxSignedStorage signedChain(chain, "game-id");
  auto record = signedChain.Load("Zintu.Vyx.Credentials.json");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->Data(), "{\"user_id\":\"u\"}");
  EXPECT_EQ(record->FormatVersion(), 4);
  EXPECT_TRUE(engine::FileExists(application + "/Zintu.Vyx.Credentials.json"));
  EXPECT_FALSE(engine::FileExists(persistent + "/Zintu.Vyx.Credentials.json"));
  // The signature travelled along: the record verifies in its new place too.
  EXPECT_EQ(signedChain.Load("Zintu.Vyx.Credentials.json")->Data(), record->Data());
  chain->Delete("Zintu.Vyx.Credentials.json");
  EXPECT_FALSE(chain->Exists("Zintu.Vyx.Credentials.json"));
}

TEST_F(StorageChainTest, a_migrating_delete_removes_both_copies) {
  auto files = std::make_shared<VyxFileStorage>();
  auto current = std::make_shared<VyxBasePathStorage>(root.Path() + "/new", files);
  auto old = std::make_shared<VyxBasePathStorage>(root.Path() + "/old", files);
  VyxMigratingStorage storage(current, old);
  old->Save("r", "1", 1);
  current->Save("r", "2", 1);
  EXPECT_EQ(storage.Load("r")->Data(), "2");  // the current one wins, nothing moves
  EXPECT_TRUE(old->Exists("r"));
  // Both copies have to go: if the old one stayed, the next Load would move it back and the
  // deleted record would return.
  storage.Delete("r");
  EXPECT_FALSE(old->Exists("r"));
  EXPECT_FALSE(current->Exists("r"));
  EXPECT_EQ(storage.Load("r"), std::nullopt);
}

TEST_F(StorageChainTest, the_preference_storage_keeps_only_the_text_and_never_loads_none) {
  EXPECT_THROW(VyxPrefStoreStorage(""), engine::ArgumentException);
  VyxPrefStoreStorage prefs("Zintu.Vyx");
  // A missing key gives a record with empty text, so only Exists can tell it from a stored empty
  // one.
  auto missing = prefs.Load("credentials");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->Data(), "");
  EXPECT_EQ(missing->FormatVersion(), -1);
  EXPECT_FALSE(prefs.Exists("credentials"));
  // Version 3 is dropped on the way in, which is why the load below answers -1.
  prefs.Save("credentials", VyxRichData("{\"a\":1}", 3));
  EXPECT_EQ(engine::PlayerPrefs::Instance().GetString("Zintu.Vyx.credentials"), "{\"a\":1}");
  EXPECT_FALSE(engine::PlayerPrefs::Instance().HasUnsavedChanges());  // flushed at once
  EXPECT_EQ(prefs.Load("credentials")->FormatVersion(), -1);
  prefs.Delete("credentials");
  EXPECT_FALSE(prefs.Exists("credentials"));
}

}  // namespace
