#pragma once
// The platform's remote-configuration, key-value and social-identity endpoints, as the
// loopback platform server answers them (every method thread-safe: the server answers on
// its own threads).
//   - POST "/config/v2/auth/patched" (signed) and GET "/config/v2/patched/<game>/<version>/
//     <tracking>[?ab_string=…]" (unsigned, the body signed with ConfigSigningKey): the
//     configured answer, or exactly "{}" when the client sends the answer's hash, with
//     "x-vyx-content-hash", "x-vyx-ab-string" and, when set, "x-vyx-personalization-string".
//   - GET "/ab_config/<version>/<game>.json": the A/B configuration document.
//   - PUT "/<bucket>/<user>": stored (204 and a new ETag) when "If-Match" is absent or
//     names the stored ETag, else 412 with the stored record; GET "/<bucket>/<user>": 200
//     with the record and its ETag, 304 when "If-None-Match" names it, 404 when none;
//     POST "/<bucket>" {"fb_ids": […]}: the records of the users linked to those ids.
//   - PUT "/social/facebook/<id>": {"token"} links the signed-in user (204) unless the
//     account holds other users (412 {"user_ids": […]}); {"user_ids", "token"} replaces the
//     list (204; 412 when "If-Match" does not name the link's ETag).
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/http_headers.h"

namespace platform_testing {

struct RecordedRequest;
struct Answer;

struct ConfigAnswer {
  std::string body = "{}";  // the changed top-level members
  std::string hash = "server-hash-1";
  std::optional<std::string> abString = "--";
  std::optional<std::string> personalizationString;
  std::string signatureAlgorithm = "rsa.sha256.v1";  // of the unsigned answer
  bool tamperBody = false;                           // the unsigned body changed after signing
};

class PlatformEndpoints {
 public:
  // The answer for the requests it knows, else none.
  std::optional<Answer> Route(const RecordedRequest& request, const std::string& signedInUserId);

  void SetConfigAnswer(ConfigAnswer answer);
  void SetAbConfig(std::string document);

  // A bucket record as stored (the JSON envelope), and its ETag.
  void SetBucket(const std::string& bucket, const std::string& userId, std::string record);
  std::optional<std::string> Bucket(const std::string& bucket, const std::string& userId) const;
  std::optional<std::string> BucketETag(const std::string& bucket, const std::string& userId) const;
  // The platform users linked to a social account, in order.
  void LinkSocialAccount(const std::string& socialId, std::vector<std::string> userIds);
  std::vector<std::string> SocialAccount(const std::string& socialId) const;

 private:
  struct Stored {
    std::string record;
    std::string etag;
  };
  std::string NextETag();
  Answer ConfigFetch(const RecordedRequest& request, bool signedFetch);
  Answer BucketWrite(const RecordedRequest& request, const std::string& key);
  Answer BucketRead(const RecordedRequest& request, const std::string& key);
  Answer BucketsOfSocialIds(const RecordedRequest& request, const std::string& bucket);
  Answer SocialAssociation(const RecordedRequest& request, const std::string& socialId, const std::string& userId);

  mutable std::mutex mutex_;
  ConfigAnswer config_;
  std::string abConfig_ = R"({"ab_tests":[]})";
  std::map<std::string, Stored> buckets_;  // "<bucket>/<user>"
  std::map<std::string, std::vector<std::string>> social_;
  std::map<std::string, std::string> socialETags_;
  int etags_ = 0;
};

}  // namespace platform_testing
