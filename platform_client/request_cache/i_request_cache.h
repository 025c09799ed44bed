#pragma once
// The last known content and entity tag of platform resources by request path, so that
// requests can be conditional and a not-modified answer can be served from here.
#include <memory>
#include <optional>
#include <string>

#include "platform_client/requests/vyx_request.h"
#include "platform_client/requests/vyx_response.h"

class IRequestCache {
 public:
  virtual ~IRequestCache() = default;
  virtual void Clear() = 0;
  virtual void Cache(const std::string& path, const std::optional<std::string>& body,
                     const std::optional<std::string>& etag) = 0;
  virtual void Cache(const VyxRequest& request, const VyxResponse& response) = 0;
  virtual std::optional<std::string> GetResource(const std::string& path) = 0;
  virtual std::optional<std::string> GetEtagForPath(const std::string& path) = 0;
  virtual void SetEtag(const VyxRequest& request, const VyxResponse& response) = 0;
  virtual void Remove(const std::string& path) = 0;
};
