#pragma once
// The curl side of one request in flight; only the HTTP client uses it.
#include <curl/curl.h>

#include <cstddef>
#include <memory>
#include <string>

#include "engine/net/http_headers.h"
#include "engine/net/http_progress.h"

namespace engine {

struct HttpTransfer {
  // Header blocks beyond this are refused (a server must not make us buffer without end).
  static constexpr std::size_t kMaxHeaderBytes = 256 * 1024;

  HttpTransfer() = default;
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;
  ~HttpTransfer() {
    if (easy != nullptr) curl_easy_cleanup(easy);
    curl_slist_free_all(headerList);
  }

  CURL* easy = nullptr;
  std::string fileUrl;  // the checked local file of a file address, as curl fetches it
  curl_slist* headerList = nullptr;
  HttpHeaders headers;
  std::string body;
  std::size_t maxBody = 0;
  std::size_t headerBytes = 0;
  bool bodyTooLarge = false;
  bool headersTooLarge = false;
  HttpProgress* progress = nullptr;  // the request's live counters
  std::shared_ptr<void> trustStore;  // the client's parsed authorities, held while curl may read them
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
