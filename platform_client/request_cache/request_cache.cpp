/*
 * Turns a finished request and its response into a storage entry, choosing by method which body is
 * worth keeping.
 */
#include "platform_client/request_cache/request_cache.h"

void RequestCache::Cache(const VyxRequest& request, const VyxResponse& response) {
  // A 304 stops here, so the stored content stays; SetEtag has no such check and can still renew
  // the ETag.
  if (response.StatusCode < 200 || response.StatusCode > 299) return;
  const std::string path = request.Path.value_or("");
  switch (request.Method) {
    case HttpMethod::GET:
      Storage->Store(path, response.BodyString, response.ETag());
      break;
    case HttpMethod::POST:
    case HttpMethod::PUT:
      Storage->Store(path, request.Body, response.ETag());
      break;
    default:
      break;
  }
}

void RequestCache::SetEtag(const VyxRequest& request, const VyxResponse& response) {
  Storage->SetEtagForPath(request.Path.value_or(""), response.ETag());
}
