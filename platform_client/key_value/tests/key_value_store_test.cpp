// The key-value store against the loopback platform: conditional writes with the merge
// of a conflict, conditional reads with the ETag cache, reads by social ids.
#include <gtest/gtest.h>

#include "engine/runtime/exceptions.h"
#include "platform_client/key_value/tests/platform_rig.h"
#include "platform_client/key_value/vyx_key_value_store.h"
#include "platform_client/records/vyx_data_helper.h"
#include "platform_client/request_cache/in_memory_storage_strategy.h"
#include "platform_client/request_cache/request_cache.h"

namespace {

using platform_testing::Fault;

constexpr const char* kBucket = "scores";

// Builds the same envelope the store sends, so tests can both seed a bucket with it and compare a
// stored body against it.
std::string Envelope(int formatVersion, const std::string& data) {
  return VyxRichData(data, formatVersion).ToString();
}

// Each test gets its own server, cache and signed-in device. The cache stays reachable next to the
// store, which lets a test seed an entry or inspect what an operation left there.
class KeyValueStoreTest : public ::testing::Test, public PlatformRig {
 protected:
  // Signing in comes first because the store takes the user context from the authentication
  // whenever it creates a routine.
  void SetUp() override {
    SignIn();
    cache = std::make_shared<RequestCache>(std::make_shared<InMemoryStorageStrategy>());
    store = std::make_unique<VyxKeyValueStore>(sender, authentication, cache);
  }
  // This path is also the key under which the cache holds the user's bucket, for example
  // "/scores/" followed by the user id.
  std::string OwnPath() const { return std::string("/") + kBucket + "/" + UserId(); }
  // Keeps the order in which the server recorded the requests, so index 0 is the first attempt and
  // index 1 the repeat.
  std::vector<platform_testing::RecordedRequest> RequestsTo(const std::string& path) const {
    std::vector<platform_testing::RecordedRequest> out;
    for (auto& r : server.Requests())
      if (r.path == path) out.push_back(r);
    return out;
  }
  // Keeps the larger number of both sides.
  static std::shared_ptr<IVyxData> KeepLarger(std::shared_ptr<IVyxData> mine, std::shared_ptr<IVyxData> theirs) {
    // Missing data counts as 0, and other text must start with a number or the conversion throws.
    // The merged record keeps the caller's format version: "5" against "7" gives "7" under the
    // version of the "5".
    const int a = std::stoi(mine->Data().value_or("0"));
    const int b = std::stoi(theirs->Data().value_or("0"));
    return std::make_shared<VyxRichData>(std::to_string(std::max(a, b)), mine->FormatVersion());
  }

  std::shared_ptr<RequestCache> cache;
  std::unique_ptr<VyxKeyValueStore> store;
};

TEST_F(KeyValueStoreTest, WritesSendTheRecordEnvelopeAndCacheTheAnswersETag) {
  auto text = Drive(store->WriteToBucket(kBucket, "ab", 3, KeepLarger, std::nullopt));
  ASSERT_TRUE(text.result) << engine::ExceptionMessage(text.error);
  EXPECT_TRUE(text.result->Success);
  // The plain text ab arrives as a JSON string, with its quotes, because this overload serializes
  // the value before it builds the record.
  EXPECT_EQ(VyxDataHelper::TryCreateFromJson(*server.Endpoints().Bucket(kBucket, UserId())).Data(), "\"ab\"");
  EXPECT_EQ(text.result->ETag, server.Endpoints().BucketETag(kBucket, UserId()));
  EXPECT_EQ(text.result->MergedVyxData, nullptr);

  // No ETag is passed here, so the condition on this write can only come from what the first write
  // left in the cache.
  auto json = Drive(store->WriteJsonToBucket(kBucket, R"({"k":1})", 2, KeepLarger, std::nullopt));
  ASSERT_TRUE(json.result && json.result->Success);
  EXPECT_EQ(*server.Endpoints().Bucket(kBucket, UserId()), Envelope(2, R"({"k":1})"));
  // The second write was conditional on the first answer's ETag, the cache holds the body.
  auto writes = RequestsTo(OwnPath());
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_FALSE(writes[0].headers.Contains("If-Match"));
  EXPECT_EQ(writes[1].headers.Get("If-Match"), text.result->ETag);
  EXPECT_TRUE(writes[1].verified);
  // The store caches the body it sent, which lets a later read answered with 304 find its text.
  EXPECT_EQ(cache->GetResource(OwnPath()), Envelope(2, R"({"k":1})"));
}

TEST_F(KeyValueStoreTest, AConflictIsMergedOnceAndWrittenAgainWithTheConflictsETag) {
  // The bucket is filled on the server directly, so the store's cache knows nothing of this record
  // or its ETag.
  server.Endpoints().SetBucket(kBucket, UserId(), Envelope(1, "7"));
  const auto serverTag = server.Endpoints().BucketETag(kBucket, UserId());
  int merges = 0;
  auto handler = [&](std::shared_ptr<IVyxData> mine, std::shared_ptr<IVyxData> theirs) {
    ++merges;
    EXPECT_EQ(mine->Data(), "5");
    EXPECT_EQ(theirs->Data(), "7");
    EXPECT_EQ(theirs->FormatVersion(), 1);
    return KeepLarger(mine, theirs);
  };
  // The tag differs from the bucket's, so the first write is refused. The merge of 5 and 7 gives
  // 7, and the second write carries the tag that came with the conflict.
  auto out = Drive(store->WriteJsonToBucket(kBucket, "5", 1, handler, std::string("\"stale\"")));
  ASSERT_TRUE(out.result) << engine::ExceptionMessage(out.error);
  EXPECT_TRUE(out.result->Success);
  EXPECT_EQ(merges, 1);
  // A merged record is reported only when a merge took place, so the caller learns that something
  // other than its own 5 was stored.
  ASSERT_NE(out.result->MergedVyxData, nullptr);
  EXPECT_EQ(out.result->MergedVyxData->Data(), "7");
  auto writes = RequestsTo(OwnPath());
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].headers.Get("If-Match"), "\"stale\"");
  EXPECT_EQ(writes[1].headers.Get("If-Match"), serverTag);
  EXPECT_EQ(out.result->ETag, server.Endpoints().BucketETag(kBucket, UserId()));
}

TEST_F(KeyValueStoreTest, ACancelledMergeEndsTheWriteWithoutSuccessOrETag) {
  server.Endpoints().SetBucket(kBucket, UserId(), Envelope(1, "7"));
  // Cancelling inside the handler decides the operation before it returns, so the write ends
  // without a second request and the server keeps its 7.
  auto cancel = [](std::shared_ptr<VyxMergeOperation> operation) { operation->Cancel(); };
  auto out = Drive(store->WriteJsonToBucket(kBucket, "5", 1, VyxMergeOperationHandler(cancel), std::string("\"x\"")));
  ASSERT_TRUE(out.result);
  EXPECT_FALSE(out.result->Success);
  EXPECT_EQ(out.result->ETag, std::nullopt);
  EXPECT_EQ(RequestsTo(OwnPath()).size(), 1u);
  EXPECT_EQ(VyxDataHelper::TryCreateFromJson(*server.Endpoints().Bucket(kBucket, UserId())).Data(), "7");
}

TEST_F(KeyValueStoreTest, AMergeDecidedOnALaterFrameContinuesAndADroppedOneCancels) {
  server.Endpoints().SetBucket(kBucket, UserId(), Envelope(1, "7"));
  std::shared_ptr<VyxMergeOperation> pending;
  // Holding the operation keeps the decision open; the write cancels as soon as it is the only
  // holder left of an undecided one.
  auto later = [&](std::shared_ptr<VyxMergeOperation> operation) { pending = operation; };
  auto routine = store->WriteJsonToBucket(kBucket, "9", 1, VyxMergeOperationHandler(later), std::string("\"x\""));
  // Frames pass while the decision waits; nothing blocks.
  for (int frame = 0; frame < 2000 && !pending; ++frame) {
    // The routine has to keep yielding here, first while the request is under way and then while
    // the merge is open.
    ASSERT_TRUE(routine->MoveNext());
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    world.Step(0.01);
  }
  ASSERT_TRUE(pending);
  for (int frame = 0; frame < 5; ++frame) ASSERT_TRUE(routine->MoveNext());
  // Resolving comes before the reference is released. In the other order the next step would find
  // the operation undecided with no other holder and cancel the write.
  pending->Resolve(KeepLarger(pending->Mine(), pending->Theirs()));
  pending.reset();
  auto out = Drive(routine);
  ASSERT_TRUE(out.result && out.result->Success);
  EXPECT_EQ(VyxDataHelper::TryCreateFromJson(*server.Endpoints().Bucket(kBucket, UserId())).Data(), "9");

  // The handler returns without keeping or deciding the operation, which the store treats like a
  // cancel instead of waiting forever.
  auto drop = [](std::shared_ptr<VyxMergeOperation>) {};
  auto dropped = Drive(store->WriteJsonToBucket(kBucket, "1", 1, VyxMergeOperationHandler(drop), std::string("\"x\"")));
  ASSERT_TRUE(dropped.result);
  EXPECT_FALSE(dropped.result->Success);
}

TEST_F(KeyValueStoreTest, AServerThatAnswersConflictForeverEndsAfterTheBoundedMerges) {
  Fault conflict;
  conflict.status = 412;
  // A conflict needs a body to merge with; an empty one would end the routine with an exception
  // before the retry limit is reached.
  conflict.body = Envelope(1, "7");
  // The fault stays in place for every request on this path, so no merge can ever succeed.
  conflict.sticky = true;
  server.SetFault(OwnPath(), conflict);
  int merges = 0;
  auto handler = [&](std::shared_ptr<IVyxData> mine, std::shared_ptr<IVyxData> theirs) {
    ++merges;
    return KeepLarger(mine, theirs);
  };
  auto out = Drive(store->WriteJsonToBucket(kBucket, "5", 1, handler, std::nullopt));
  ASSERT_TRUE(out.result) << engine::ExceptionMessage(out.error);
  EXPECT_FALSE(out.result->Success);
  EXPECT_EQ(merges, VyxKeyValueStore::MaxMergeRetries);
  // One request for the first write and one after each merge; the last conflict is not merged any
  // more.
  EXPECT_EQ(RequestsTo(OwnPath()).size(), 1u + VyxKeyValueStore::MaxMergeRetries);
}

TEST_F(KeyValueStoreTest, AConflictWithoutABodyFailsTheWrite) {
  Fault conflict;
  conflict.status = 412;
  // Without the server's record there is nothing to hand to the merge handler, so the routine ends
  // with an error and not with an unsuccessful result.
  conflict.body = "";
  server.SetFault(OwnPath(), conflict);
  auto out = Drive(store->WriteJsonToBucket(kBucket, "5", 1, KeepLarger, std::nullopt));
  ASSERT_TRUE(out.error);
  EXPECT_EQ(engine::ExceptionMessage(out.error),
            "[VYX-SDK] Invalid Argument: Could not create overrideRequest: body is empty");
}

TEST_F(KeyValueStoreTest, MissingArgumentsFailBeforeAnythingIsSent) {
  struct Case {
    std::string bucket;
    std::optional<std::string> data;
    bool handler;
    const char* message;
  } cases[] = {
      {"", "1", true, "You have to provide a bucket name"},
      {kBucket, std::nullopt, true, "Data to write cannot be null"},
      {kBucket, "1", false, "You have to provide a mergeHandler delegate"},
  };
  // Taken after the sign-in, so that requests sent during set-up do not count.
  const auto before = server.RequestCount();
  for (const auto& c : cases) {
    auto out = Drive(store->WriteJsonToBucket(c.bucket, c.data, 1, c.handler ? VyxMergeHandler(KeepLarger) : nullptr,
                                            std::nullopt));
    ASSERT_TRUE(out.error) << c.message;
    EXPECT_EQ(engine::ExceptionMessage(out.error), std::string("[VYX-SDK] Invalid Argument: ") + c.message);
  }
  EXPECT_EQ(server.RequestCount(), before);
}

TEST_F(KeyValueStoreTest, ReadsAreConditionalOnTheCachedETagAndAnotherUsersBucketIsAlwaysFresh) {
  server.Endpoints().SetBucket(kBucket, UserId(), Envelope(4, R"({"n":1})"));
  server.Endpoints().SetBucket(kBucket, "other-user", Envelope(1, "2"));
  auto first = Drive(store->ReadFromBucket(kBucket, std::nullopt, 10));
  // The second read is answered without a body; its record comes from the cache and must equal the
  // first.
  auto second = Drive(store->ReadFromBucket(kBucket, std::nullopt, 10));
  ASSERT_TRUE(first.result && second.result);
  for (const auto& read : {*first.result, *second.result}) {
    ASSERT_NE(read.Data, nullptr);
    EXPECT_EQ(read.Data->Data(), R"({"n":1})");
    EXPECT_EQ(read.Data->FormatVersion(), 4);
    EXPECT_EQ(read.ETag, server.Endpoints().BucketETag(kBucket, UserId()));
  }
  auto own = RequestsTo(OwnPath());
  ASSERT_EQ(own.size(), 2u);
  EXPECT_FALSE(own[0].headers.Contains("If-None-Match"));
  EXPECT_EQ(own[1].headers.Get("If-None-Match"), first.result->ETag);
  EXPECT_EQ(own[1].status, 304);

  // Naming a user always asks for a fresh answer, so this read does not use a cached tag.
  auto other = Drive(store->ReadFromBucket(kBucket, std::string("other-user"), 10));
  ASSERT_TRUE(other.result && other.result->Data);
  EXPECT_EQ(other.result->Data->Data(), "2");
  EXPECT_EQ(RequestsTo(std::string("/") + kBucket + "/other-user").at(0).headers.Get("If-None-Match"),
            "enforce_fresh");
}

TEST_F(KeyValueStoreTest, ANotModifiedAnswerWithoutACachedCopyReadsFreshOnceOnly) {
  server.Endpoints().SetBucket(kBucket, UserId(), Envelope(1, "3"));
  // Seeds a tag without a text: the read becomes conditional, but a 304 answer then has nothing to
  // fall back on.
  cache->Cache(OwnPath(), std::nullopt, std::string("\"cached\""));
  Fault notModified;
  notModified.status = 304;
  notModified.body = "";
  // This fault is not sticky, so it answers one request only and the repeat reaches the real
  // bucket.
  server.SetFault(OwnPath(), notModified);
  auto once = Drive(store->ReadFromBucket(kBucket, std::nullopt, 10));
  ASSERT_TRUE(once.result && once.result->Data);
  EXPECT_EQ(once.result->Data->Data(), "3");
  auto reads = RequestsTo(OwnPath());
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(reads[0].headers.Get("If-None-Match"), "\"cached\"");
  EXPECT_EQ(reads[1].headers.Get("If-None-Match"), "enforce_fresh");

  // Not modified forever: the second fresh read is not followed by a third.
  cache->Clear();
  notModified.sticky = true;
  server.SetFault(OwnPath(), notModified);
  auto forever = Drive(store->ReadFromBucket(kBucket, std::nullopt, 10));
  ASSERT_TRUE(forever.result);
  EXPECT_EQ(forever.result->Data, nullptr);
  // The total includes the two reads of the first part; this routine adds one ordinary and one
  // fresh read and then ends without data.
  EXPECT_EQ(RequestsTo(OwnPath()).size(), 4u);
}

// An answer that is neither 200 nor 304 with a cached text is a normal result with null data, not
// an error.
TEST_F(KeyValueStoreTest, AReadOfAMissingBucketGivesNoData) {
  auto out = Drive(store->ReadFromBucket(kBucket, std::nullopt, 10));
  ASSERT_TRUE(out.result);
  EXPECT_EQ(out.result->Data, nullptr);
}

TEST_F(KeyValueStoreTest, ReadingBySocialIdsGivesTheLinkedUsersRecords) {
  server.Endpoints().SetBucket(kBucket, "user-a", Envelope(2, R"("a-data")"));
  // The stored data is a JSON string, quotes included; the parsed record gives its plain value,
  // a-data.
  server.Endpoints().LinkSocialAccount("fb-a", {"user-a"});
  auto out = Drive(store->ReadFromBucketWithFacebookIds(kBucket, {"fb-a", "fb-unknown"}));
  // The outer optional says that the routine ended with a value, the inner one that the answer had
  // the expected shape.
  ASSERT_TRUE(out.result && *out.result) << engine::ExceptionMessage(out.error);
  // The unknown id is sent as well but yields no entry, so results must be matched by fb_id and
  // not by position.
  ASSERT_EQ((*out.result)->size(), 1u);
  const auto& record = (**out.result)[0];
  EXPECT_EQ(record.fb_id, "fb-a");
  EXPECT_EQ(record.user_id, "user-a");
  EXPECT_EQ(record.data.FormatVersion, 2);
  EXPECT_EQ(record.data.Data, "a-data");
  EXPECT_EQ(server.Requests().back().body, R"({"fb_ids":["fb-a","fb-unknown"]})");
}

TEST(KeyValueStoreAnswers, AnswersOfAnotherShapeGiveNone) {
  // The bodies fail at successive stages: not parsed, not an object, no member of the bucket's
  // name, a member that is no list, an entry without the inner object, and an inner value that is
  // no object.
  const char* bodies[] = {"", "not json", "[]", R"({"other":[]})", R"({"scores":{}})",
                          R"({"scores":[{"fb_id":"f","user_id":"u"}]})", R"({"scores":[{"fb_id":"f","score":3}]})"};
  for (const char* body : bodies) EXPECT_EQ(VyxKeyValueStore::ParseFacebookIdsAnswer("scores", body), std::nullopt) << body;
  // An object as data comes back as compact JSON text, and a missing format version reads as 0.
  auto ok = VyxKeyValueStore::ParseFacebookIdsAnswer(
      "scores", R"({"scores":[{"fb_id":"f","user_id":"u","score":{"data":{"x":1}}}]})");
  ASSERT_TRUE(ok && ok->size() == 1);
  EXPECT_EQ((*ok)[0].data.FormatVersion, 0);
  EXPECT_EQ((*ok)[0].data.Data, R"({"x":1})");
}

}  // namespace
