/*
 * Sets the path-keyed contract by which a cache stores, reads and drops content with its ETag.
 * Both are optional, so an empty getter result may mean no entry or an entry holding none;
 * HasValue separates the two.
 */
#pragma once
// Where a request cache keeps its entries.
#include <optional>
#include <string>

class IStorageStrategy {
 public:
  virtual ~IStorageStrategy() = default;
  virtual void Store(const std::string& path, const std::optional<std::string>& data,
                     const std::optional<std::string>& etag) = 0;
  virtual bool HasValue(const std::string& path) = 0;
  virtual void RemoveValue(const std::string& path) = 0;
  virtual std::optional<std::string> GetValue(const std::string& path) = 0;
  virtual void SetEtagForPath(const std::string& path, const std::optional<std::string>& etag) = 0;
  virtual std::optional<std::string> GetEtagForPath(const std::string& path) = 0;
  virtual void Clear() = 0;
};
