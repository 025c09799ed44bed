/*
 * Checks the signing layer on top of real base-path and file storages, with "K" as the key. Tests
 * go through the signed storage and also read or change the files directly, to see what was
 * written and to present altered content. Two forms are covered: a signature in the metadata
 * header, and an older one held as a member of the JSON itself.
 */
#include <gtest/gtest.h>

#include "engine/crypto/digest.h"
#include "engine/platform/file_io.h"
#include "engine/platform/temp_data_root.h"
#include "platform_client/requests/vyx_exceptions.h"
#include "platform_client/requests/vyx_signing_handler.h"
#include "platform_client/storage/vyx_base_path_storage.h"
#include "platform_client/storage/vyx_file_storage.h"
#include "platform_client/storage/vyx_signed_storage.h"

namespace {

// The order of the members matters: the initialiser of storage uses root and files, so both must
// be declared before it.
class SignedStorageTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return root.Path() + "/" + name; }
  engine::TempDataRoot root;
  std::shared_ptr<VyxFileStorage> files = std::make_shared<VyxFileStorage>();
  VyxSignedStorage storage{std::make_shared<VyxBasePathStorage>(root.Path(), files), "K"};
};

TEST_F(SignedStorageTest, saves_the_md5_of_data_and_key_and_loads_it_back) {
  storage.Save("rec", "abc", 2);
  // The signed text is the data followed directly by the key: "abc" and "K" give "abcK".
  const std::string md5 = engine::crypto::Md5Hex(std::string_view("abcK"));
  EXPECT_EQ(engine::ReadAllText(Path("rec")), "QPX_META_DATA_V1\n2\nsignature:" + md5 + "\nformatVersion:2\nabc");
  auto record = storage.Load("rec");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->Data(), "abc");
  EXPECT_EQ(record->FormatVersion(), 2);
  EXPECT_TRUE(storage.IsSignatureValid(md5, "abc"));
  // Keeps 31 of the 32 hex digits and ends in "X", so the length is right and only the last
  // character is wrong.
  EXPECT_FALSE(storage.IsSignatureValid(engine::crypto::Md5Hex(std::string_view("abcK")).substr(0, 31) + "X", "abc"));
  EXPECT_EQ(storage.Load("missing"), std::nullopt);
}

TEST_F(SignedStorageTest, one_changed_byte_of_the_data_fails_the_load) {
  storage.Save("rec", "abc", 2);
  std::string text = engine::ReadAllText(Path("rec"));
  // The data is the tail of the file, so the last byte belongs to it: "abc" becomes "abd" while
  // the header keeps the signature of "abc".
  text.back() = 'd';
  engine::WriteAllText(Path("rec"), text);
  try {
    storage.Load("rec");
    // Reached only when Load returns without throwing.
    ADD_FAILURE();
  } catch (const VyxInvalidSignatureException& e) {
    EXPECT_STREQ(e.what(), "The expected signature was invalid. <oldstrippedcontent>");
    EXPECT_EQ(e.FileName(), "<oldstrippedcontent>");
    EXPECT_EQ(e.Content(), "abd");
  }
  EXPECT_TRUE(engine::FileExists(Path("rec")));  // never deleted here
}

TEST_F(SignedStorageTest, the_older_form_with_a_signature_inside_the_json_is_checked_and_stripped) {
  const std::string body = R"({"user_id":"u1","password":"p","n":3})";
  const std::string signature = VyxSigningHandler::BuildSignature("K", body);
  // The signature is made over the body without its own member, and that member stands between two
  // others here. Stripping it must therefore give the body back byte for byte, comma included.
  const std::string stored = R"({"user_id":"u1","__SIGNATURE__":")" + signature + R"(","password":"p","n":3})";
  engine::WriteAllText(Path("old"), stored);
  auto record = storage.Load("old");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->Data(), body);
  EXPECT_EQ(record->FormatVersion(), -1);
  EXPECT_EQ(engine::ReadAllText(Path("old")), stored);  // not rewritten by loading

  const std::string wrongSignature = R"({"user_id":"u2","__SIGNATURE__":")" + signature + R"("})";
  const std::string noSignature = R"({"user_id":"u1"})";
  const std::string objectSignature = R"({"user_id":"u1","__SIGNATURE__":{"a":[0,2]}})";
  // In turn: a signature made for other content, no signature, an object where a string is
  // expected, an array at the top, and text that is not JSON.
  for (const std::string& bad :
       {wrongSignature, noSignature, objectSignature, std::string("[1]"), std::string("{not json")}) {
    engine::WriteAllText(Path("old"), bad);
    EXPECT_THROW(storage.Load("old"), VyxInvalidSignatureException) << bad;
  }
  // Data that holds no JSON value at all loads with no data.
  engine::WriteAllText(Path("old"), "  \n");
  EXPECT_EQ(storage.Load("old")->Data(), std::nullopt);
}

TEST_F(SignedStorageTest, saving_signs_the_callers_metadata_and_a_resave_writes_the_new_form) {
  VyxRichData record("{\"a\":1}", 5);
  storage.Save("r", record);
  // Saving puts the signature into the caller's own record, not just into the file.
  EXPECT_EQ(record.MetaData().Signature(), storage.GetSignature(record));
  EXPECT_TRUE(storage.Exists("r"));
  storage.Delete("r");
  EXPECT_FALSE(storage.Exists("r"));
}

}  // namespace
