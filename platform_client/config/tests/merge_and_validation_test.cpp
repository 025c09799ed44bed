// The shallow merge of a fetched answer and the first checks of a configuration signature.
#include <gtest/gtest.h>

#include "engine/runtime/exceptions.h"
#include "platform_client/config/vyx_config_merge_strategy.h"
#include "platform_client/config/vyx_config_validation.h"
#include "tools/platform_server/config_signing_key.h"

namespace {

TEST(ConfigMerge, FetchedMembersReplaceWholeValuesAndNewOnesFollow) {
  DefaultVyxConfigMergeStrategy merge;
  // The merge goes one level deep: b becomes {"d":3} and loses c, yet keeps its place, while the
  // unknown e goes to the end.
  EXPECT_EQ(merge.Merge(R"({"a":1,"b":{"c":2}})", R"({"b":{"d":3},"e":4})"), R"({"a":1,"b":{"d":3},"e":4})");
  // A real merge writes the result anew, so the spaces of the stored text disappear.
  EXPECT_EQ(merge.Merge("{ \"a\" : 1 }", R"({"a":[1,2]})"), R"({"a":[1,2]})");
  // "{}" leaves the text untouched, even text that is not compact or not an object.
  EXPECT_EQ(merge.Merge("{ \"a\" : 1 }", "{}"), "{ \"a\" : 1 }");
  // Either side that is not an object raises an error, so a wrong answer cannot replace the
  // document.
  EXPECT_THROW(merge.Merge("{}", "[1]"), engine::FormatException);
  EXPECT_THROW(merge.Merge("nope", R"({"a":1})"), engine::FormatException);
}

TEST(ConfigValidation, MissingValuesOrAnotherAlgorithmAreFalseWithoutLookingAtTheKey) {
  auto& validation = *VyxConfigValidation::Instance();
  // The key is deliberately unusable: a check that reached it would throw, so each false below was
  // decided earlier.
  const std::optional<std::string> body = "{}", signature = "c2ln", algorithm = "rsa.sha256.v1", key = "not a key";
  EXPECT_FALSE(validation.VerifyVYXResponse(std::nullopt, signature, algorithm, key));
  EXPECT_FALSE(validation.VerifyVYXResponse(body, std::nullopt, algorithm, key));
  EXPECT_FALSE(validation.VerifyVYXResponse(body, signature, std::nullopt, key));
  EXPECT_FALSE(validation.VerifyVYXResponse(body, signature, algorithm, std::nullopt));
  EXPECT_FALSE(validation.VerifyVYXResponse(body, signature, std::string("rsa.sha512.v1"), key));
  // With all values present and the algorithm right, the key is finally read, and a bad one raises
  // instead of returning false.
  EXPECT_THROW(validation.VerifyVYXResponse(body, signature, algorithm, key), engine::Exception);

  const auto& signer = platform_testing::ConfigSigningKey::Shared();
  const std::string text = R"({"k":"v"})";
  EXPECT_TRUE(validation.VerifyVYXResponse(text, signer.Sign(text), algorithm, signer.PublicKeyBase64()));
  // The signature covers the exact text, so one added space breaks it.
  EXPECT_FALSE(validation.VerifyVYXResponse(text + " ", signer.Sign(text), algorithm, signer.PublicKeyBase64()));
  // A signature that is not base64 counts as a mismatch, not as an error.
  EXPECT_FALSE(validation.VerifyVYXResponse(text, "%%%", algorithm, signer.PublicKeyBase64()));
}

}  // namespace
