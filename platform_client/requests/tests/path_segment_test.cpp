/*
 * Checks the encoding of ids in request paths twice: first the encoder alone against a table of
 * ids, then four request builders that must use it, judged by the Path of the request they return.
 * Nothing is sent, so no server is needed.
 */
#include <gtest/gtest.h>

#include "platform_client/requests/path_segment.h"
#include "platform_client/requests/vyx_request_factory.h"

namespace {

TEST(PathSegment, ordinary_ids_stay_and_anything_that_could_leave_the_segment_is_encoded) {
  // Encoding works byte by byte and covers the percent sign, so an id that already looks encoded,
  // %41, becomes %2541.
  const std::pair<const char*, const char*> cases[] = {
      {"5f0c-11ab_Z.9~", "5f0c-11ab_Z.9~"},
      {"a/b", "a%2Fb"},
      {"../admin", "..%2Fadmin"},
      {"..", "%2E%2E"},
      {".", "%2E"},
      {"a?b#c d", "a%3Fb%23c%20d"},
      {"%41", "%2541"},
      {"\xC3\xA9", "%C3%A9"},
      {"", ""},
  };
  for (auto [id, escaped] : cases) EXPECT_EQ(EscapePathSegment(id), escaped) << id;
}

TEST(PathSegment, ids_from_outside_stay_inside_their_segment_of_the_request_path) {
  // The write path ends in this user id, the read path in the id passed separately.
  auto user = std::make_shared<UserContext>("../users", "D", "P");
  EXPECT_EQ(VyxRequestFactory::KeyValueStore::CreateBucketReadRequest(user, "z_consent", "../../devices", 5)->Path,
            "/z_consent/..%2F..%2Fdevices");
  EXPECT_EQ(VyxRequestFactory::KeyValueStore::CreateBucketWriteRequest(user, "z_consent", "{}", 5)->Path,
            "/z_consent/..%2Fusers");
  EXPECT_EQ(VyxRequestFactory::Identity::CreateCreateSocialAssociationVyxRequest(user, "1?x=1", "t", 5)->Path,
            "/social/facebook/1%3Fx%3D1");
  EXPECT_EQ(VyxRequestFactory::Authentication::CreateFacebookSignInRequest(user, "7", "t", 5)->Path,
            "/devices/facebook/7");
}

}  // namespace
