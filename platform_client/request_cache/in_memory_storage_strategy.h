/*
 * Holds each path's ETag and content as one pair, so storing, removing and clearing act on both
 * together. There is no size limit and no eviction.
 */
#pragma once
// Cache entries in a map, for the life of the object.
#include <map>
#include <utility>

#include "platform_client/request_cache/i_storage_strategy.h"

class InMemoryStorageStrategy : public IStorageStrategy {
 public:
  void Store(const std::string& path, const std::optional<std::string>& data,
             const std::optional<std::string>& etag) override {
    // Replaces the whole pair: storing without an ETag also drops the one kept before.
    _storage[path] = {etag, data};
  }
  bool HasValue(const std::string& path) override { return _storage.count(path) != 0; }
  void RemoveValue(const std::string& path) override { _storage.erase(path); }
  std::optional<std::string> GetValue(const std::string& path) override {
    auto it = _storage.find(path);
    if (it == _storage.end()) return std::nullopt;
    // Empty too when the entry exists but was stored without content.
    return it->second.second;
  }
  void SetEtagForPath(const std::string& path, const std::optional<std::string>& etag) override {
    auto it = _storage.find(path);
    // Looks the path up with find, since operator[] would create an entry for an unknown path.
    if (it != _storage.end()) it->second.first = etag;
  }
  std::optional<std::string> GetEtagForPath(const std::string& path) override {
    auto it = _storage.find(path);
    if (it == _storage.end()) return std::nullopt;
    return it->second.first;
  }
  void Clear() override { _storage.clear(); }

 private:
  // path -> (ETag, data)
  std::map<std::string, std::pair<std::optional<std::string>, std::optional<std::string>>> _storage;
};
