/*
 * Puts a request cache in front of an exchangeable storage strategy. RequestCache forwards
 * path-based calls straight to the strategy and adds rules of its own just for whole request and
 * response pairs. NullRequestCache has the same interface, so callers need no special case when
 * nothing is to be kept.
 */
#pragma once
// The request cache over a storage strategy, and the one that keeps nothing.
#include <memory>

#include "platform_client/request_cache/i_request_cache.h"
#include "platform_client/request_cache/i_storage_strategy.h"

class RequestCache : public IRequestCache {
 public:
  // The strategy is shared with whoever passed it in and is used without a null check, so it must
  // not be null.
  explicit RequestCache(std::shared_ptr<IStorageStrategy> storage) : Storage(std::move(storage)) {}

  void Clear() override { Storage->Clear(); }
  void Cache(const std::string& path, const std::optional<std::string>& body,
             const std::optional<std::string>& etag) override {
    Storage->Store(path, body, etag);
  }
  // Only 2xx answers: a GET keeps the answer's body, a POST or PUT the body it sent.
  void Cache(const VyxRequest& request, const VyxResponse& response) override;
  std::optional<std::string> GetResource(const std::string& path) override { return Storage->GetValue(path); }
  std::optional<std::string> GetEtagForPath(const std::string& path) override {
    return Storage->GetEtagForPath(path);
  }
  void SetEtag(const VyxRequest& request, const VyxResponse& response) override;
  void Remove(const std::string& path) override { Storage->RemoveValue(path); }

  std::shared_ptr<IStorageStrategy> Storage;
};

class NullRequestCache : public IRequestCache {
 public:
  void Clear() override {}
  void Cache(const std::string&, const std::optional<std::string>&, const std::optional<std::string>&) override {}
  void Cache(const VyxRequest&, const VyxResponse&) override {}
  // An empty text, not nullopt: a caller that tests has_value() sees a value here, unlike a miss
  // in RequestCache.
  std::optional<std::string> GetResource(const std::string&) override { return std::string(); }
  std::optional<std::string> GetEtagForPath(const std::string&) override { return std::string(); }
  void SetEtag(const VyxRequest&, const VyxResponse&) override {}
  void Remove(const std::string&) override {}
};
