/*
 * Runs bucket writes, bucket reads and reads by social ids as coroutines that the caller steps to
 * a final result. The public write overloads turn their value into a record and their merge
 * handler into one form, then meet in a single write coroutine. Writes and bucket reads share the
 * request cache, keyed by request path: a stored write or a 200 read refreshes text and ETag, and
 * later requests take their condition from there. A conflicting write goes through the caller's
 * merge and is sent again. The user context is fetched when a routine is created, not when it is
 * stepped.
 */
#include "platform_client/key_value/vyx_key_value_store.h"

#include "engine/runtime/exceptions.h"
#include "foundation/json/json.h"
#include "foundation/json/s_value.h"
#include "foundation/utilities/log.h"
#include "platform_client/authentication/vyx.h"
#include "platform_client/key_value/coroutine_result_routine.h"
#include "platform_client/records/vyx_data_helper.h"
#include "platform_client/requests/vyx_assert.h"
#include "platform_client/requests/vyx_request_factory.h"

namespace {

constexpr const char* kLogTag = "VyxKeyValueStore";

// A write succeeds with these two statuses only; any other one, 200 included, gives an
// unsuccessful result and leaves the cache as it was.
bool IsStored(int status) { return status == 204 || status == 304; }
// In HTTP, 412 means that the condition did not hold and 428 that the server demands one. Both
// lead to a merge, whose repeat carries the tag from that answer.
bool IsConflict(int status) { return status == 412 || status == 428; }

void SetETag(VyxRequest& request, const std::optional<std::string>& etag) {
  // A missing or empty tag leaves the request as the factory built it.
  if (etag && !etag->empty()) request.ETag = etag;
}

VyxMergeOperationHandler WrapMergeHandler(VyxMergeHandler handler) {
  // An empty handler must stay empty: a lambda around it would count as set, pass the write's
  // check and fail only at the first conflict.
  if (!handler) return {};
  return [handler = std::move(handler)](std::shared_ptr<VyxMergeOperation> operation) {
    // The operation is resolved before the handler returns, so the write goes on without waiting a
    // frame.
    operation->Resolve(handler(operation->Mine(), operation->Theirs()));
  };
}

std::shared_ptr<IVyxData> Record(std::optional<std::string> data, std::int32_t formatVersion) {
  // Null data becomes a null record, which the write coroutine reports as an error when it checks
  // its arguments.
  if (!data) return nullptr;
  return std::make_shared<VyxRichData>(std::move(data), formatVersion);
}

// Turns ab into "ab" with the quotes and needed escapes. A missing value stays missing, so it is
// refused later and not stored as an empty string.
std::optional<std::string> AsJsonString(const std::optional<std::string>& value) {
  if (!value) return std::nullopt;
  SValue text(*value);
  return JSON::Serialize(static_cast<const JSONNode&>(text));
}

// Filled by the merge operation's callbacks and read by the write coroutine. It is shared because
// a handler may keep the operation longer than the coroutine lives.
struct MergeDecision {
  bool resolved = false;
  bool cancelled = false;
  std::shared_ptr<IVyxData> merged;
};

// Takes its arguments by value because they must survive in the coroutine's frame after the
// caller's own strings are gone. Each pass of the loop sends one request; a conflict replaces the
// data and the tag for the next pass.
engine::Coroutine WriteRoutine(std::shared_ptr<IVyxNetworking> networking, std::shared_ptr<IRequestCache> cache,
                               std::shared_ptr<UserContext> context, std::string bucket,
                               std::shared_ptr<IVyxData> data, VyxMergeOperationHandler mergeHandler,
                               std::optional<std::string> etag) {
  bool mergeWrite = false;
  for (int merges = 0;; ++merges) {
    // The checks are repeated on every pass because the record may by then come from the handler:
    // a merge resolved with null ends here as missing data.
    Assert::That(!bucket.empty(), "You have to provide a bucket name");
    Assert::That(data && data->Data(), "Data to write cannot be null");
    Assert::That(static_cast<bool>(mergeHandler), "You have to provide a mergeHandler delegate");
    // The handler may return any implementation of the interface, so data and version are copied
    // into the type that writes the envelope.
    const VyxRichData record(data->Data(), data->FormatVersion());
    auto request = VyxRequestFactory::KeyValueStore::CreateBucketWriteRequest(context, bucket, record.ToString(),
                                                                             VyxKeyValueStore::WRITE_TIMEOUT);
    const std::string path = request->Path.value_or(std::string());
    // A tag from the caller or from the last conflict goes before the cached one. If a conflict
    // carried no tag, the cached one is used again; an empty tag hides the cached one and sets
    // none.
    SetETag(*request, etag ? etag : cache->GetEtagForPath(path));
    VyxResponseRoutine send = networking->Send(request);
    std::shared_ptr<VyxResponse> response;
    VYX_AWAIT_RESPONSE(send, response);
    if (!response) throw engine::InvalidOperationException("The bucket write ended without an answer.");
    const int status = response->StatusCode;
    // Caches the text that was sent, since a 204 answer has no body of its own, together with the
    // new tag for the next conditional request.
    if (IsStored(status)) cache->Cache(path, request->Body, response->ETag());
    // Every status other than a conflict ends the write here, failures included; they still report
    // their ETag and, after a merge, the merged record.
    if (!IsConflict(status)) {
      // Results are built in named locals: GCC 12 mishandles aggregate temporaries in co_yield.
      VyxWriteResult result;
      result.Success = IsStored(status);
      if (mergeWrite) result.MergedVyxData = data;
      result.ETag = response->ETag();
      co_yield engine::Value::Plain(std::move(result));
      co_return;
    }
    // Tested before the merge, so with a limit of N the handler runs at most N times and N + 1
    // requests are sent.
    if (merges >= VyxKeyValueStore::MaxMergeRetries) {
      // A server that answers conflict forever: give up rather than loop.
      Utilities::Log::Warning(kLogTag, "bucket write gave up after " + std::to_string(merges) + " merges", bucket);
      VyxWriteResult failed;
      co_yield engine::Value::Plain(std::move(failed));
      co_return;
    }
    const std::string body = response->BodyString.value_or(std::string());
    Assert::That(!body.empty(), "Could not create overrideRequest: body is empty");
    auto theirs = std::make_shared<VyxRichData>(VyxDataHelper::TryCreateFromJson(body));
    Assert::That(theirs != nullptr, "Could not parse VyxData from body [" + body + "]");

    auto decision = std::make_shared<MergeDecision>();
    // The callbacks hold only the shared decision and nothing of this frame, so a late call does
    // not reach into a finished coroutine.
    auto operation = std::make_shared<VyxMergeOperation>(
        data, theirs,
        [decision](std::shared_ptr<IVyxData> merged) {
          decision->resolved = true;
          decision->merged = std::move(merged);
        },
        [decision] { decision->cancelled = true; });
    mergeHandler(operation);
    // A handler that asks someone first decides on a later frame; one that dropped the
    // operation undecided has cancelled it.
    while (!operation->IsDecided()) {
      // A count of one means that only this coroutine still holds the operation, so nobody is left
      // to decide it and waiting would never end.
      if (operation.use_count() == 1) {
        operation->Cancel();
        break;
      }
      // A null value lets the frame pass; read as a result it gives a default one, so only the
      // last value counts.
      co_yield nullptr;
    }
    if (decision->cancelled) {
      VyxWriteResult cancelled;
      co_yield engine::Value::Plain(std::move(cancelled));
      co_return;
    }
    // With 5 refused against the server's 7 and merged to 7, the next pass sends 7 under the tag
    // of the record it was merged with. If the bucket has changed again meanwhile, that write
    // conflicts too.
    data = decision->merged;
    etag = response->ETag();
    mergeWrite = true;
  }
}

engine::Coroutine ReadRoutine(std::shared_ptr<IVyxNetworking> networking, std::shared_ptr<IRequestCache> cache,
                              std::shared_ptr<UserContext> context, std::string bucket,
                              std::optional<std::string> userId, std::int32_t timeout) {
  // Without a given id the signed-in user's bucket is read; with no context either, the user id is
  // empty.
  const std::string user = userId ? *userId : (context ? context->GetUserId() : std::string());
  std::optional<std::string> etag;
  // Any explicit id asks for a fresh answer, even when it is the user's own.
  bool fresh = userId.has_value();
  for (int attempt = 0;; ++attempt) {
    auto request = VyxRequestFactory::KeyValueStore::CreateBucketReadRequest(context, bucket, user, timeout);
    const std::string path = request->Path.value_or(std::string());
    // A fresh read sends the marker in the place of a tag, so the cached tag is not offered to the
    // server.
    SetETag(*request, fresh ? std::optional<std::string>(VyxKeyValueStore::ENFORCE_FRESH) : cache->GetEtagForPath(path));
    VyxResponseRoutine send = networking->Send(request);
    std::shared_ptr<VyxResponse> response;
    VYX_AWAIT_RESPONSE(send, response);
    if (!response) throw engine::InvalidOperationException("The bucket read ended without an answer.");
    const int status = response->StatusCode;
    std::optional<std::string> text;
    if (status == 200) {
      cache->Cache(path, response->BodyString, response->ETag());
      // The answer's own body: a cache that keeps nothing must not lose it.
      text = response->BodyString.value_or(std::string());
    } else if (status == 304) {
      text = cache->GetResource(path);
      // Only the first attempt may repeat, which limits the loop to two requests; a second 304
      // without a cached text ends with null data.
      if (!text && attempt == 0) {
        // Not modified, yet nothing cached: once more, fresh.
        cache->Remove(path);
        fresh = true;
        continue;
      }
    }
    VyxReadResult result;
    result.ETag = response->ETag();
    // An empty text is a record without data, while no text at all leaves the record null; callers
    // can tell the two apart.
    if (text && text->empty())
      result.Data = std::make_shared<VyxRichData>(std::nullopt, VyxDataHelper::FORMAT_VERSION_NOT_SET);
    else if (text)
      result.Data = std::make_shared<VyxRichData>(VyxDataHelper::TryCreateFromJson(*text));
    co_yield engine::Value::Plain(std::move(result));
    co_return;
  }
}

// This read neither sets a tag nor touches the cache. Any status but 200 or 304 ends with an empty
// optional as the result, not with an exception.
engine::Coroutine FacebookIdsRoutine(std::shared_ptr<IVyxNetworking> networking, std::shared_ptr<UserContext> context,
                                     std::string bucket, std::vector<std::string> ids) {
  auto request = VyxRequestFactory::KeyValueStore::CreateBucketsOfFacebookIdsReadRequest(context, bucket, ids);
  VyxResponseRoutine send = networking->Send(request);
  std::shared_ptr<VyxResponse> response;
  VYX_AWAIT_RESPONSE(send, response);
  std::optional<std::vector<VyxKeyValueStoreFbData>> result;
  if (response && (response->StatusCode == 200 || response->StatusCode == 304))
    result = VyxKeyValueStore::ParseFacebookIdsAnswer(bucket, response->BodyString.value_or(std::string()));
  co_yield engine::Value::Plain(std::move(result));
}

// A member as text: a JSON string's value, another value's compact JSON, none for null.
std::optional<std::string> MemberText(JSONObject& object, std::string_view key) {
  JSONNode* node = object.Get(key);
  if (!node || node->IsNull()) return std::nullopt;
  // The plain text comes without the quotes that serializing would put around a string.
  if (dynamic_cast<JSONValue*>(node)) return JSONNode::ToText(node);
  return JSON::Serialize(*node);
}

}  // namespace

VyxKeyValueStore::VyxKeyValueStore(std::shared_ptr<IVyxNetworking> networking,
                                   std::shared_ptr<IVyxAuthentication> authentication,
                                   std::shared_ptr<IRequestCache> requestCache)
    : _authentication(std::move(authentication)),
      _networking(std::move(networking)),
      _requestCache(requestCache ? std::move(requestCache) : VYX::CreateRequestCache(CACHE_DATABASE)) {
  // The members are initialized before these checks, so a missing cache has already been replaced
  // by the default one when they throw.
  if (!_networking) throw engine::ArgumentNullException("networking");
  if (!_authentication) throw engine::ArgumentNullException("authentication");
}

// All write overloads end here. The coroutine gets its own shared references to networking, cache
// and context, so the routine can outlive the store.
VyxWriteRoutine VyxKeyValueStore::Write(const std::string& bucket, std::shared_ptr<IVyxData> data,
                                        VyxMergeOperationHandler mergeHandler, std::optional<std::string> etag) {
  return std::make_shared<CoroutineResultRoutine<VyxWriteResult>>(
      WriteRoutine(_networking, _requestCache, _authentication->GetUserContext(), bucket, std::move(data),
                   std::move(mergeHandler), std::move(etag)));
}

VyxWriteRoutine VyxKeyValueStore::WriteJsonToBucket(const std::string& bucket, std::optional<std::string> json,
                                                    std::int32_t formatVersion, VyxMergeHandler mergeHandler,
                                                    std::optional<std::string> etag) {
  // The wrapped handler has the other handler type, so this call picks the overload that builds
  // the record and does not call itself.
  return WriteJsonToBucket(bucket, std::move(json), formatVersion, WrapMergeHandler(std::move(mergeHandler)),
                           std::move(etag));
}

VyxWriteRoutine VyxKeyValueStore::WriteToBucket(const std::string& bucket, std::optional<std::string> value,
                                                std::int32_t formatVersion, VyxMergeHandler mergeHandler,
                                                std::optional<std::string> etag) {
  return WriteToBucket(bucket, std::move(value), formatVersion, WrapMergeHandler(std::move(mergeHandler)),
                       std::move(etag));
}

VyxWriteRoutine VyxKeyValueStore::WriteJsonToBucket(const std::string& bucket, std::optional<std::string> json,
                                                    std::int32_t formatVersion,
                                                    VyxMergeOperationHandler mergeHandler,
                                                    std::optional<std::string> etag) {
  return Write(bucket, Record(std::move(json), formatVersion), std::move(mergeHandler), std::move(etag));
}

VyxWriteRoutine VyxKeyValueStore::WriteToBucket(const std::string& bucket, std::optional<std::string> value,
                                                std::int32_t formatVersion, VyxMergeOperationHandler mergeHandler,
                                                std::optional<std::string> etag) {
  // Differs from the JSON overload only in this step: the value is quoted first, so both kinds
  // travel in the same envelope.
  return Write(bucket, Record(AsJsonString(value), formatVersion), std::move(mergeHandler), std::move(etag));
}

VyxReadRoutine VyxKeyValueStore::ReadFromBucket(const std::string& bucket, std::optional<std::string> platformUserId,
                                                std::int32_t timeoutSeconds) {
  return std::make_shared<CoroutineResultRoutine<VyxReadResult>>(
      ReadRoutine(_networking, _requestCache, _authentication->GetUserContext(), bucket, std::move(platformUserId),
                  timeoutSeconds));
}

VyxFbDataRoutine VyxKeyValueStore::ReadFromBucketWithFacebookIds(const std::string& bucket,
                                                                 const std::vector<std::string>& ids) {
  return std::make_shared<CoroutineResultRoutine<std::optional<std::vector<VyxKeyValueStoreFbData>>>>(
      FacebookIdsRoutine(_networking, _authentication->GetUserContext(), bucket, ids));
}

// Expects an object whose member named after the bucket is a list, and in each entry an inner
// object under that name without its last letter. One entry of another shape discards the whole
// answer.
std::optional<std::vector<VyxKeyValueStoreFbData>> VyxKeyValueStore::ParseFacebookIdsAnswer(std::string_view bucket,
                                                                                            std::string_view body) {
  // Also protects the name shortening below, which needs at least one character.
  if (bucket.empty()) return std::nullopt;
  auto node = JSON::Deserialize(body);
  JSONObject* answer = node ? node->AsDictionary() : nullptr;
  JSONArray* list = answer ? node->GetCollection(bucket) : nullptr;
  if (!list) {
    // An object that simply lacks the bucket's member gives none silently; a text that is no
    // object, or a member that is no list, is logged.
    if (!answer || answer->ContainsKey(bucket))
      Utilities::Log::Warning(kLogTag, "the answer to a read by social ids is not the expected list");
    return std::nullopt;
  }
  // For the bucket "scores" each entry holds its record under "score".
  const std::string inner(bucket.substr(0, bucket.size() - 1));
  std::vector<VyxKeyValueStoreFbData> records;
  for (JSONNode* element : *list) {
    JSONObject* entry = element ? element->AsDictionary() : nullptr;
    JSONNode* innerNode = entry ? element->GetNode(inner) : nullptr;
    JSONObject* value = innerNode ? innerNode->AsDictionary() : nullptr;
    if (!value) {
      Utilities::Log::Warning(kLogTag, "an entry of a read by social ids has no \"" + inner + "\" object");
      return std::nullopt;
    }
    VyxKeyValueStoreFbData record;
    // A missing or null id becomes an empty string and does not reject the entry.
    record.fb_id = MemberText(*entry, "fb_id").value_or(std::string());
    record.user_id = MemberText(*entry, "user_id").value_or(std::string());
    // A version that cannot be read as a number costs only the version, which falls back to 0, and
    // not the record.
    try {
      record.data.FormatVersion = innerNode->GetInt("format_version", 0);
    } catch (const std::exception&) {
      record.data.FormatVersion = 0;
    }
    record.data.Data = MemberText(*value, "data");
    records.push_back(std::move(record));
  }
  // An empty list gives an empty vector, which is different from the none of a malformed answer.
  return records;
}
