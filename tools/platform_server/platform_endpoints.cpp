/*
 * Answers configuration, A/B, bucket and social-link requests from state held in memory, so that
 * what a client writes can be read back later. Route picks an endpoint by path and method and
 * returns its answer, or none so that the caller can go on to its own rules. The setters and
 * getters work on the same maps as the requests, all under one mutex. A changed record or link
 * list gets a fresh ETag, which conditional requests are compared with.
 */
#include "tools/platform_server/platform_endpoints.h"

#include "foundation/json/json.h"
#include "tools/platform_server/config_signing_key.h"
#include "tools/platform_server/platform_server.h"

namespace platform_testing {

namespace {

constexpr std::string_view kAuthConfigPath = "/config/v2/auth/patched";
constexpr std::string_view kConfigPrefix = "/config/v2/patched/";
constexpr std::string_view kAbConfigPrefix = "/ab_config/";
constexpr std::string_view kSocialPrefix = "/social/facebook/";

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Empty segments vanish: "/a//b/" gives "a" and "b", and "/" gives an empty list. No part is
// empty, which BucketsOfSocialIds needs when it cuts off a last character.
std::vector<std::string> Segments(std::string_view path) {
  std::vector<std::string> parts;
  while (!path.empty()) {
    if (path.front() == '/') {
      path.remove_prefix(1);
      continue;
    }
    auto end = path.find('/');
    parts.emplace_back(path.substr(0, end));
    path = end == std::string_view::npos ? std::string_view() : path.substr(end);
  }
  return parts;
}

std::vector<std::string> TextList(JSONNode* node, std::string_view key) {
  std::vector<std::string> texts;
  if (JSONArray* list = node ? node->GetCollection(key) : nullptr)
    for (JSONNode* item : *list)
      if (auto text = JSONNode::ToText(item)) texts.push_back(*text);
  return texts;
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string UserIdsBody(const std::vector<std::string>& ids) {
  std::string body = R"({"user_ids":[)";
  for (std::size_t i = 0; i < ids.size(); ++i) body += (i ? "," : "") + Quoted(ids[i]);
  return body + "]}";
}

}  // namespace

// The fixed prefixes must be tested before the general bucket rules, or a GET of
// "/ab_config/x.json" would be read as user "x.json" in bucket "ab_config". A prefix whose method
// does not fit falls through to the later rules.
std::optional<Answer> PlatformEndpoints::Route(const RecordedRequest& request, const std::string& signedInUserId) {
  const std::string& path = request.path;
  if (path == kAuthConfigPath && request.method == "POST") return ConfigFetch(request, true);
  if (StartsWith(path, kConfigPrefix) && request.method == "GET") return ConfigFetch(request, false);
  if (StartsWith(path, kAbConfigPrefix) && request.method == "GET") {
    std::lock_guard lock(mutex_);
    return Answer{200, abConfig_};
  }
  if (StartsWith(path, kSocialPrefix) && request.method == "PUT")
    return SocialAssociation(request, path.substr(kSocialPrefix.size()), signedInUserId);
  const auto parts = Segments(path);
  if (parts.size() == 2 && request.method == "PUT") return BucketWrite(request, parts[0] + "/" + parts[1]);
  if (parts.size() == 2 && request.method == "GET") return BucketRead(request, parts[0] + "/" + parts[1]);
  // "/devices" has to stay unanswered here, since PlatformServer issues credentials for it when
  // Route returns none.
  if (parts.size() == 1 && request.method == "POST" && parts[0] != "devices" && parts[0] != "users")
    return BucketsOfSocialIds(request, parts[0]);
  return std::nullopt;
}

// The caller must hold mutex_, which guards the counter that buckets and social links share. The
// quotes are part of the value and of the comparison with request headers.
std::string PlatformEndpoints::NextETag() { return "\"etag-" + std::to_string(++etags_) + "\""; }

Answer PlatformEndpoints::ConfigFetch(const RecordedRequest& request, bool signedFetch) {
  ConfigAnswer config;
  {
    // Works on a copy, so that signing runs without the lock and a SetConfigAnswer meanwhile
    // cannot mix two configurations in one answer.
    std::lock_guard lock(mutex_);
    config = config_;
  }
  Answer answer;
  answer.body = request.headers.Get("x-vyx-content-hash") == config.hash ? std::string("{}") : config.body;
  answer.headers.emplace_back("x-vyx-content-hash", config.hash);
  if (config.abString) answer.headers.emplace_back("x-vyx-ab-string", *config.abString);
  if (config.personalizationString)
    answer.headers.emplace_back("x-vyx-personalization-string", *config.personalizationString);
  if (!signedFetch) {
    // The signature covers the body chosen above, so an unchanged configuration is signed as "{}".
    // The space is added afterwards, so with tamperBody the signature no longer fits what is sent.
    answer.headers.emplace_back("X-VYX-Config-Signature", ConfigSigningKey::Shared().Sign(answer.body));
    answer.headers.emplace_back("X-VYX-Config-Signature-Algo", config.signatureAlgorithm);
    if (config.tamperBody) answer.body += " ";
  }
  return answer;
}

Answer PlatformEndpoints::BucketWrite(const RecordedRequest& request, const std::string& key) {
  std::lock_guard lock(mutex_);
  auto it = buckets_.find(key);
  const auto ifMatch = request.headers.Get("If-Match");
  // A first write, or one without If-Match, is stored unchecked. On a conflict the current record
  // and ETag go back, so the client can retry with that ETag.
  if (it != buckets_.end() && ifMatch && *ifMatch != it->second.etag) {
    Answer conflict{412, it->second.record};
    conflict.headers.emplace_back("ETag", it->second.etag);
    return conflict;
  }
  Stored& stored = buckets_[key];
  stored.record = request.body;
  stored.etag = NextETag();
  Answer answer{204, ""};
  answer.headers.emplace_back("ETag", stored.etag);
  return answer;
}

Answer PlatformEndpoints::BucketRead(const RecordedRequest& request, const std::string& key) {
  std::lock_guard lock(mutex_);
  auto it = buckets_.find(key);
  if (it == buckets_.end()) return Answer{404, R"({"error":"not found"})"};
  Answer answer{200, it->second.record};
  if (request.headers.Get("If-None-Match") == it->second.etag) answer = Answer{304, ""};
  answer.headers.emplace_back("ETag", it->second.etag);
  return answer;
}

Answer PlatformEndpoints::BucketsOfSocialIds(const RecordedRequest& request, const std::string& bucket) {
  auto body = JSON::Deserialize(request.body);
  const auto ids = TextList(body.get(), "fb_ids");
  std::lock_guard lock(mutex_);
  // The bucket name less its last character names the record member: for bucket "saves" each entry
  // holds "fb_id", "user_id" and "save".
  const std::string inner = bucket.substr(0, bucket.size() - 1);
  std::string out = "{" + Quoted(bucket) + ":[";
  bool first = true;
  for (const auto& id : ids) {
    auto linked = social_.find(id);
    // Unlinked ids are skipped, and the first linked user stands for the account.
    if (linked == social_.end() || linked->second.empty()) continue;
    const std::string& user = linked->second.front();
    auto stored = buckets_.find(bucket + "/" + user);
    if (stored == buckets_.end()) continue;
    // The record goes in unquoted, so it has to be valid JSON itself. The comma depends on first,
    // not on the position of the id, because earlier ids may have been skipped.
    out += (first ? "" : ",") + std::string(R"({"fb_id":)") + Quoted(id) + R"(,"user_id":)" + Quoted(user) + "," +
           Quoted(inner) + ":" + stored->second.record + "}";
    first = false;
  }
  return Answer{200, out + "]}"};
}

Answer PlatformEndpoints::SocialAssociation(const RecordedRequest& request, const std::string& socialId,
                                            const std::string& userId) {
  auto body = JSON::Deserialize(request.body);
  std::lock_guard lock(mutex_);
  // An unknown account gets its two entries here, both empty; an empty ETag thus means that no
  // list has been set yet.
  auto& linked = social_[socialId];
  auto& etag = socialETags_[socialId];
  if (body && body->HasKey("user_ids")) {
    const auto ifMatch = request.headers.Get("If-Match");
    // Unlike in BucketWrite, a missing If-Match is a conflict too once there is an ETag, because
    // an empty optional differs from it.
    if (!etag.empty() && ifMatch != etag) {
      Answer conflict{412, UserIdsBody(linked)};
      conflict.headers.emplace_back("ETag", etag);
      return conflict;
    }
    linked = TextList(body.get(), "user_ids");
  } else if (!linked.empty() && linked.front() != userId) {
    // Just the first user is compared: with u1 and u2 linked, u2 is refused and gets the list
    // back, while u1 passes, leaves the list as it is and still gets a new ETag below.
    Answer conflict{412, UserIdsBody(linked)};
    if (etag.empty()) etag = NextETag();
    conflict.headers.emplace_back("ETag", etag);
    return conflict;
  } else if (linked.empty()) {
    linked.push_back(userId);
  }
  etag = NextETag();
  Answer answer{204, ""};
  answer.headers.emplace_back("ETag", etag);
  return answer;
}

void PlatformEndpoints::SetConfigAnswer(ConfigAnswer answer) {
  std::lock_guard lock(mutex_);
  config_ = std::move(answer);
}

void PlatformEndpoints::SetAbConfig(std::string document) {
  std::lock_guard lock(mutex_);
  abConfig_ = std::move(document);
}

// Writes without an ETag check but renews the ETag, so a client holding the old one gets 412 on
// its next conditional write.
void PlatformEndpoints::SetBucket(const std::string& bucket, const std::string& userId, std::string record) {
  std::lock_guard lock(mutex_);
  Stored& stored = buckets_[bucket + "/" + userId];
  stored.record = std::move(record);
  stored.etag = NextETag();
}

std::optional<std::string> PlatformEndpoints::Bucket(const std::string& bucket, const std::string& userId) const {
  std::lock_guard lock(mutex_);
  auto it = buckets_.find(bucket + "/" + userId);
  if (it == buckets_.end()) return std::nullopt;
  return it->second.record;
}

std::optional<std::string> PlatformEndpoints::BucketETag(const std::string& bucket, const std::string& userId) const {
  std::lock_guard lock(mutex_);
  auto it = buckets_.find(bucket + "/" + userId);
  if (it == buckets_.end()) return std::nullopt;
  return it->second.etag;
}

void PlatformEndpoints::LinkSocialAccount(const std::string& socialId, std::vector<std::string> userIds) {
  std::lock_guard lock(mutex_);
  social_[socialId] = std::move(userIds);
  socialETags_[socialId] = NextETag();
}

std::vector<std::string> PlatformEndpoints::SocialAccount(const std::string& socialId) const {
  std::lock_guard lock(mutex_);
  auto it = social_.find(socialId);
  return it == social_.end() ? std::vector<std::string>{} : it->second;
}

}  // namespace platform_testing
