/*
 * Runs HTTP and file transfers on one libcurl multi handle, driven by Poll from a runtime hook.
 * Send checks the address and puts the request in active_, then starts it, or parks it in
 * awaitingTrust_ while a background task parses the certificate authorities. Poll lets curl work,
 * and Complete and Detach turn finished transfers into results and move them to completed_.
 * Callbacks run at the end of Poll, not from Send or from inside curl. The lists and the multi
 * handle carry no lock here, so one thread should make the calls.
 */
#include "engine/net/http_client.h"

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <limits>
#include <sstream>

#include "engine/core/runtime.h"
#include "engine/net/curl_global.h"
#include "engine/net/http_transfer.h"
#include "engine/net/url_escape.h"
#include "engine/net/url_host.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"

namespace engine {

namespace {
CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && HttpHeaders::NamesEqual(text.substr(0, prefix.size()), prefix);
}

// Returning less than n makes curl fail the transfer with a write error; bodyTooLarge lets
// Complete tell that apart from a network failure.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<HttpTransfer*>(user);
  std::size_t n = size * count;
  // Compares with the room left instead of a sum that could overflow. The body never grows past
  // maxBody, so the subtraction cannot wrap: with a limit of 10 and 8 bytes stored, 2 more fit and
  // 3 are refused.
  if (n > transfer->maxBody - transfer->body.size()) {
    transfer->bodyTooLarge = true;
    return 0;  // curl ends the transfer
  }
  transfer->body.append(data, n);
  return n;
}

// The byte count runs over the whole transfer, so the headers of redirect answers use up the same
// allowance as those of the final one.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<HttpTransfer*>(user);
  std::size_t n = size * count;
  transfer->headerBytes += n;
  if (transfer->headerBytes > HttpTransfer::kMaxHeaderBytes) {
    transfer->headersTooLarge = true;
    return 0;
  }
  transfer->headers.ParseLine(std::string_view(data, n));
  return n;
}

// A negative count would turn into a huge unsigned number, so it becomes 0.
std::uint64_t Count(curl_off_t value) { return value > 0 ? static_cast<std::uint64_t>(value) : 0; }

int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t uploaded) {
  // Only counts here: user code never runs inside curl, so it may abort or send freely.
  auto* progress = static_cast<HttpTransfer*>(user)->progress;
  progress->downloadTotalBytes = Count(downloadTotal);
  // The counts only grow: if curl starts counting again, say after a redirect, the larger earlier
  // value stays.
  progress->downloadedBytes = std::max(progress->downloadedBytes, Count(downloaded));
  progress->uploadedBytes = std::max(progress->uploadedBytes, Count(uploaded));
  return 0;
}

// Zero or less gives 0, which leaves curl without a limit of ours. A tiny positive time must not
// end up there: 0.0002 s rounds to 0 ms and is raised to 1. The upper cap keeps the value within a
// 32-bit long.
long Milliseconds(double seconds) {
  if (seconds <= 0) return 0;
  double ms = std::min(seconds * 1000.0, static_cast<double>(std::numeric_limits<int>::max()));
  return std::max(1L, std::lround(ms));
}

// "::1" with port 8080 becomes "[::1]:8080", since the port's colon could not be told from the
// address's own. A host with a scheme also contains a colon but is left as it is.
std::string ProxyAddress(const HttpProxy& proxy) {
  std::string host = proxy.host;
  if (host.find("://") == std::string::npos && host.find(':') != std::string::npos && host.front() != '[')
    host = "[" + host + "]";  // an IPv6 literal
  return host + ":" + std::to_string(proxy.port);
}

bool IsFileUrl(std::string_view url) { return StartsWithNoCase(url, "file:"); }

// Below root, not the root itself; both canonical.
bool IsBelow(const std::filesystem::path& path, const std::string& root) {
  // Compares whole path components. Seen from "/srv/data", "/srv/database/x" is "../database/x"
  // and is refused, where a plain text prefix test would accept it.
  auto relative = path.lexically_relative(root);
  if (relative.empty() || relative == ".") return false;
  return *relative.begin() != "..";
}

// The escaped form of a checked path, so that curl reads exactly that file.
std::string FileUrlOf(const std::string& path) {
  std::string url = "file://";
  std::size_t start = 0;
  while (start <= path.size()) {
    auto slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    url += UrlEscape(std::string_view(path).substr(start, slash - start));
    if (slash < path.size()) url += '/';
    start = slash + 1;
  }
  return url;
}

// The system authorities (curl's default bundle and folder) and the extra PEM text, parsed
// into one store with the verification flags curl sets on its own.
std::shared_ptr<void> ParseTrustStore(const std::string& extraPem) {
  // Runs on a std::async thread, so it works from its own copy of the text and touches no client
  // member.
  X509_STORE* store = X509_STORE_new();
  if (store == nullptr) return nullptr;
  // Owned from here on, so the early return below frees the store too.
  std::shared_ptr<void> owned(store, [](void* s) { X509_STORE_free(static_cast<X509_STORE*>(s)); });
  const auto* info = curl_version_info(CURLVERSION_NOW);
  if (info != nullptr && info->cainfo != nullptr) X509_STORE_load_file(store, info->cainfo);
  if (info != nullptr && info->capath != nullptr) X509_STORE_load_path(store, info->capath);
  BIO* bio = BIO_new_mem_buf(extraPem.data(), static_cast<int>(extraPem.size()));
  if (bio == nullptr) return nullptr;
  while (X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
    X509_STORE_add_cert(store, certificate);  // a duplicate is no error
    // The store holds its own reference to the certificate, so the one from reading it is released
    // here.
    X509_free(certificate);
  }
  BIO_free(bio);
  X509_STORE_set_flags(store, X509_V_FLAG_PARTIAL_CHAIN | X509_V_FLAG_TRUSTED_FIRST);
  return owned;
}

// Replaces the connection's authorities by the client's parsed store.
CURLcode UseTrustStore(CURL*, void* sslContext, void* store) {
  // The set1 call takes a reference of its own for the context, so the context does not depend on
  // how long the client keeps its store.
  SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(sslContext), static_cast<X509_STORE*>(store));
  return CURLE_OK;
}

// ok reports whether the file could be opened; an empty file gives empty text with ok true.
std::string ReadFile(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  if (!ok) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
}  // namespace

HttpClient::HttpClient() : HttpClient(Runtime::Current()) {}

// Without a runtime no hooks are set, and the owner has to call Poll itself or no transfer
// advances. The global set-up comes before the first curl handle.
HttpClient::HttpClient(Runtime* runtime) {
  EnsureCurlGlobalInit();
  multi_ = curl_multi_init();
  if (multi_ == nullptr) throw InvalidOperationException("Could not create the HTTP client.");
  if (runtime != nullptr) AttachTo(*runtime);
}

void HttpClient::AttachTo(Runtime& runtime) {
  frameHook_ = runtime.AddPollingHook([this] { Poll(); });
  // Transfers advance only when polled: an idle screen keeps polling while one is in flight.
  dueHook_ = runtime.AddDueHook([this](double& seconds) {
    // completed_ counts as well: a request refused by Send was never active, yet its callback
    // still waits for a Poll.
    if (!active_.empty() || !completed_.empty()) seconds = 0;
  });
}

// The hooks go first because they capture this. Easy handles leave the multi handle before it is
// cleaned up. Requests may be held elsewhere and outlive the client, so unfinished ones end as
// Aborted, and all callbacks are dropped without being called.
HttpClient::~HttpClient() {
  frameHook_.Reset();
  dueHook_.Reset();
  for (auto& request : active_) {
    if (request->transfer_) curl_multi_remove_handle(Multi(multi_), request->transfer_->easy);
    request->onProgress_ = nullptr;
    request->onCompleted_ = nullptr;
    request->Finish(HttpResult::Aborted, 0, "The HTTP client was shut down");
  }
  for (auto& request : completed_) {
    request->onProgress_ = nullptr;
    request->onCompleted_ = nullptr;
  }
  active_.clear();
  completed_.clear();
  curl_multi_cleanup(Multi(multi_));
}

void HttpClient::SetProxy(std::string host, int port) {
  if (host.empty() || host.find_first_of(" \t\r\n") != std::string::npos)
    throw ArgumentException("The proxy host must be a host name or address.", "host");
  if (port < 1 || port > 65535) throw ArgumentOutOfRangeException("port");
  // Start reads the proxy, so a transfer already under way keeps the one it began with.
  proxy_ = HttpProxy{std::move(host), port};
}

void HttpClient::AddTrustedCertificates(std::string_view pem) {
  if (pem.find("-----BEGIN CERTIFICATE-----") == std::string_view::npos)
    throw ArgumentException("The text holds no PEM certificate.", "pem");
  // Certificates from several calls pile up, and the bundle is rebuilt from all of them. The
  // newline after each text keeps the next BEGIN line from joining its last line.
  extraCertificates_ += pem;
  extraCertificates_ += '\n';
  // curl takes one bundle in place of the system one, so the bundle carries both.
  trustBundle_.clear();
  const auto* info = curl_version_info(CURLVERSION_NOW);
  if (info != nullptr && info->cainfo != nullptr) {
    bool ok = false;
    trustBundle_ = ReadFile(info->cainfo, ok);
    if (!trustBundle_.empty() && trustBundle_.back() != '\n') trustBundle_ += '\n';
  }
  trustBundle_ += extraCertificates_;
  TrustChanged();
}

// With the old parse dropped, the next TrustReady starts one from the current extraCertificates_.
// Requests in awaitingTrust_ stay there and start when that new parse is done.
void HttpClient::TrustChanged() {
  if (trustParse_.valid()) trustParse_.wait();  // the requests waiting for it take the new store
  trustParse_ = {};
  trustStore_.reset();  // parsed again at the next request
  trustParsed_ = false;
  // Connections kept open were verified under the old authorities: none is reused.
  if (active_.empty())
    RenewConnections();
  else
    staleConnections_ = true;
}

// The multi handle owns the pool of open connections, so replacing it drops them all. Call it only
// while active_ is empty, as running transfers belong to the old handle. If no new handle can be
// made, the old one stays and the flag makes Poll try again.
void HttpClient::RenewConnections() {
  CURLM* fresh = curl_multi_init();
  if (fresh == nullptr) {
    staleConnections_ = true;
    return;
  }
  curl_multi_cleanup(Multi(multi_));
  multi_ = fresh;
  staleConnections_ = false;
}

void HttpClient::AddTrustedCertificatesFile(const std::string& path) {
  bool ok = false;
  auto pem = ReadFile(path, ok);
  if (!ok) throw FileNotFoundException("Could not read the certificate file " + path);
  AddTrustedCertificates(pem);
}

void HttpClient::ClearTrustedCertificates() {
  extraCertificates_.clear();
  trustBundle_.clear();
  TrustChanged();
}

// Stored in canonical form, with symbolic links resolved, because AllowedFilePath compares it with
// paths resolved the same way.
void HttpClient::AddFileRoot(const std::string& folder) {
  std::error_code ec;
  auto canonical = std::filesystem::canonical(folder, ec);
  if (ec || !std::filesystem::is_directory(canonical, ec))
    throw ArgumentException("The file root must be an existing folder: " + folder, "folder");
  fileRoots_.push_back(canonical.string());
}

std::optional<std::string> HttpClient::AllowedFilePath(std::string_view url) const {
  if (!IsFileUrl(url) || fileRoots_.empty()) return std::nullopt;
  std::string_view rest = url.substr(5);
  if (rest.substr(0, 2) == "//") {
    rest.remove_prefix(2);
    auto slash = rest.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    auto host = rest.substr(0, slash);
    if (!host.empty() && !HttpHeaders::NamesEqual(host, "localhost")) return std::nullopt;
    rest.remove_prefix(slash);
  }
  // Query and fragment are cut before unescaping, so an escaped question mark stays part of the
  // file name.
  rest = rest.substr(0, rest.find_first_of("?#"));
  std::string path = UrlUnescape(rest);
  // An embedded NUL would end the path early once it is passed on as a C string.
  if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos) return std::nullopt;
  std::error_code ec;
  // Resolves ".." and links after unescaping, so escaped dots are covered too. The weak form
  // accepts a file that does not exist; such a path can pass here and fail later in curl.
  auto canonical = std::filesystem::weakly_canonical(path, ec);
  if (ec) return std::nullopt;
  for (const auto& root : fileRoots_)
    if (IsBelow(canonical, root)) return canonical.string();
  return std::nullopt;
}

void HttpClient::Send(std::shared_ptr<HttpRequest> request) {
  if (!request) throw ArgumentNullException("request");
  if (request->sent_) throw InvalidOperationException("The request has already been sent.");
  // Set before the address checks, so a refused request cannot be sent again either. Refusals go
  // to completed_, and their callbacks run in a later Poll like those of other requests.
  request->sent_ = true;
  request->progress_.uploadTotalBytes = request->requestBody_.size();
  std::optional<std::string> file;
  if (IsFileUrl(request->url_)) {
    file = AllowedFilePath(request->url_);
    if (!file || request->method_ != "GET") {
      request->Finish(HttpResult::ConnectionError, 0, "The file address lies outside the allowed folders");
      completed_.push_back(std::move(request));
      return;
    }
  } else if (!StartsWithNoCase(request->url_, "http://") && !StartsWithNoCase(request->url_, "https://")) {
    request->Finish(HttpResult::ConnectionError, 0, "Only http and https addresses can be fetched");
    completed_.push_back(std::move(request));
    return;
  } else if (!proxy_ && IsNeverResolvedHost(UrlHost(request->url_))) {  // a proxy resolves for us
    request->Finish(HttpResult::ConnectionError, 0, "The host " + UrlHost(request->url_) + " never resolves");
    completed_.push_back(std::move(request));
    return;
  }
  request->client_ = this;
  // Must come before Start: if starting fails, Detach looks the request up in active_ to move it
  // to completed_.
  active_.push_back(request);
  // Only TLS needs the authorities; plain http starts at once.
  if (!file && StartsWithNoCase(request->url_, "https://") && !TrustReady()) {
    awaitingTrust_.push_back(request.get());  // started by Poll once the authorities are parsed
    return;
  }
  Start(*request, file ? FileUrlOf(*file) : std::string());
}

// Does not wait for the parse: the first call launches it, later ones check with a zero timeout
// and collect the store when it is ready. trustParsed_ becomes true even if the store came out
// null; Start then leaves the authorities to curl's own settings.
bool HttpClient::TrustReady() {
  if (trustParsed_) return true;
  if (!trustParse_.valid())
    trustParse_ = std::async(std::launch::async, ParseTrustStore, extraCertificates_).share();
  if (trustParse_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  trustStore_ = trustParse_.get();
  trustParse_ = {};
  trustParsed_ = true;
  return true;
}

void HttpClient::StartAwaitingTrust() {
  if (awaitingTrust_.empty() || !TrustReady()) return;
  const auto waiting = std::move(awaitingTrust_);
  awaitingTrust_.clear();
  for (HttpRequest* request : waiting) {
    // Aborted meanwhile: no longer active.
    const bool active = std::any_of(active_.begin(), active_.end(), [&](const auto& r) { return r.get() == request; });
    // The pointer is dereferenced only once found in active_, whose shared_ptr keeps the request
    // alive. The file address is empty because only https requests wait here.
    if (active) Start(*request, std::string());
  }
}

// Prepares the easy handle of a request that is already in active_. A failure on the way ends in
// Detach, so the caller hears of it through the normal completion path.
void HttpClient::Start(HttpRequest& request, std::string fileUrl) {
  auto transfer = std::make_unique<HttpTransfer>();
  transfer->fileUrl = std::move(fileUrl);
  const bool file = !transfer->fileUrl.empty();
  transfer->easy = curl_easy_init();
  transfer->maxBody = request.maxResponseBytes_;
  // Points into the request, which will own this transfer and so outlives it.
  transfer->progress = &request.progress_;
  if (transfer->easy == nullptr) {
    Detach(request, HttpResult::ConnectionError, 0, "Could not create a transfer");
    return;
  }
  CURL* easy = transfer->easy;
  CURLcode rc = CURLE_OK;
  auto set = [&](CURLoption option, auto value) {
    // Keeps the first error and skips the options after it, so a single check of rc before the
    // handle is added is enough.
    if (rc == CURLE_OK) rc = curl_easy_setopt(easy, option, value);
  };

  // An https request may be redirected only to https, while a plain http one may go to either.
  const bool https = StartsWithNoCase(request.url_, "https://");
  set(CURLOPT_PRIVATE, static_cast<void*>(&request));
  set(CURLOPT_URL, file ? transfer->fileUrl.c_str() : request.url_.c_str());
  set(CURLOPT_PROTOCOLS_STR, file ? "file" : "http,https");
  set(CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
  set(CURLOPT_FOLLOWLOCATION, !file && request.redirectLimit_ > 0 ? 1L : 0L);
  set(CURLOPT_MAXREDIRS, static_cast<long>(request.redirectLimit_));
  set(CURLOPT_ERRORBUFFER, transfer->errorBuffer);
  set(CURLOPT_WRITEFUNCTION, &OnBody);
  set(CURLOPT_WRITEDATA, static_cast<void*>(transfer.get()));
  set(CURLOPT_HEADERFUNCTION, &OnHeader);
  set(CURLOPT_HEADERDATA, static_cast<void*>(transfer.get()));
  set(CURLOPT_XFERINFOFUNCTION, &OnProgress);
  set(CURLOPT_XFERINFODATA, static_cast<void*>(transfer.get()));
  set(CURLOPT_NOPROGRESS, 0L);
  // A HEAD answer announces the size of a body that is not sent, so it is exempt. Zero would mean
  // no limit to curl and is left out; OnBody still refuses the first byte then.
  if (request.maxResponseBytes_ > 0 && request.method_ != "HEAD") {
    // Refuses an announced oversize body before any of it arrives.
    auto cap = std::min<std::uint64_t>(request.maxResponseBytes_, std::numeric_limits<curl_off_t>::max());
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(cap));
  }
  set(CURLOPT_TIMEOUT_MS, Milliseconds(request.timeout_));
  set(CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(request.connectTimeout_));
  // curl counts this span in whole seconds: 0.4 becomes 1 and 2.5 becomes 3. The cap of one day
  // keeps the milliseconds within a 32-bit long. Without a connect timeout, the same span also
  // limits connecting.
  if (request.stallTimeout_ > 0 && !file) {
    // Fewer than one byte a second for the whole span: no byte moved at all.
    long seconds = std::max(1L, static_cast<long>(std::ceil(std::min(request.stallTimeout_, 86400.0))));
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, seconds);
    if (request.connectTimeout_ <= 0) set(CURLOPT_CONNECTTIMEOUT_MS, seconds * 1000L);
  }
  // Older transfers still hold the multi handle and its old connections, so this one must open its
  // own.
  if (staleConnections_) set(CURLOPT_FRESH_CONNECT, 1L);
  // A transfer dropped unfinished (abort, the client's end at quit) must not wait for its
  // name lookup: curl would join the resolver thread, up to the resolver's whole timeout.
  set(CURLOPT_QUICK_EXIT, 1L);
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  set(CURLOPT_PROXY_SSL_VERIFYPEER, 1L);
  set(CURLOPT_PROXY_SSL_VERIFYHOST, 2L);
  // A local string is enough, as curl copies string options.
  std::string proxy = proxy_ ? ProxyAddress(*proxy_) : std::string();
  set(CURLOPT_PROXY, proxy.c_str());  // "" also keeps environment proxies out
  // The authorities come from the client's parsed store: curl would otherwise read the
  // whole system bundle again for every new connection (its cache is off while a CA folder
  // is set, as on Debian).
  // A plain http transfer sent before the authorities were read goes without them (curl
  // reads the system ones should it ever need them); https ones waited for them.
  if (!file && trustParsed_ && trustStore_) {
    // curl gets the store only as a raw pointer, and TrustChanged may reset trustStore_ while this
    // transfer runs; the transfer's own reference keeps it alive.
    transfer->trustStore = trustStore_;
    set(CURLOPT_CAINFO, static_cast<const char*>(nullptr));
    set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    set(CURLOPT_SSL_CTX_FUNCTION, &UseTrustStore);
    set(CURLOPT_SSL_CTX_DATA, trustStore_.get());
  }
  if (!trustBundle_.empty()) {
    // Copied by curl, because trustBundle_ may be rebuilt or cleared during the transfer.
    curl_blob blob{trustBundle_.data(), trustBundle_.size(), CURL_BLOB_COPY};
    if (!transfer->trustStore) set(CURLOPT_CAINFO_BLOB, &blob);
    set(CURLOPT_PROXY_CAINFO_BLOB, &blob);
  }

  const std::string& method = request.method_;
  const std::string& body = request.requestBody_;
  // POST, PUT and PATCH count as sending a body even when it is empty, so curl is told a size of
  // 0.
  const bool sendsBody = !body.empty() || method == "POST" || method == "PUT" || method == "PATCH";
  if (method == "HEAD") {
    set(CURLOPT_NOBODY, 1L);
  } else if (method == "GET" && body.empty()) {
    set(CURLOPT_HTTPGET, 1L);
  } else {
    // Post fields alone would make curl send POST; the custom request keeps the verb, such as PUT,
    // or GET with a body.
    if (method == "POST")
      set(CURLOPT_POST, 1L);
    else
      set(CURLOPT_CUSTOMREQUEST, method.c_str());
    // curl does not copy the post fields, so requestBody_ must stay unchanged until the transfer
    // ends.
    if (sendsBody) {
      set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
      set(CURLOPT_POSTFIELDS, body.data());
    }
  }

  auto append = [&](const std::string& line) {
    if (rc != CURLE_OK) return;
    // A failed append returns null and leaves the old list intact, so headerList is replaced only
    // on success.
    if (curl_slist* list = curl_slist_append(transfer->headerList, line.c_str()))
      transfer->headerList = list;
    else
      rc = CURLE_OUT_OF_MEMORY;
  };
  for (const auto& [name, value] : request.requestHeaders_.fields())
    append(value.empty() ? name + ";" : name + ": " + value);  // "Name;" sends an empty value
  // With post fields set, curl would add a form content type by itself. A header line without a
  // value suppresses it for an empty body; otherwise a neutral binary type takes its place.
  if (sendsBody && method != "HEAD" && !request.requestHeaders_.Contains("Content-Type"))
    append(body.empty() ? "Content-Type:" : "Content-Type: application/octet-stream");
  append("Expect:");  // no 100-continue round trip before uploads
  set(CURLOPT_HTTPHEADER, transfer->headerList);

  // Moving the unique_ptr does not move the transfer, so the addresses already given to curl stay
  // valid. The request must own it before the handle is added, as curl uses it long after this
  // method returns.
  request.transfer_ = std::move(transfer);
  if (rc != CURLE_OK) {
    Detach(request, HttpResult::ConnectionError, 0, curl_easy_strerror(rc));
    return;
  }
  if (CURLMcode mc = curl_multi_add_handle(Multi(multi_), easy); mc != CURLM_OK)
    Detach(request, HttpResult::ConnectionError, 0, curl_multi_strerror(mc));
}

// A request still waiting for the authorities has no transfer and only leaves that list. A running
// one is taken out of the multi handle before Detach finishes it.
void HttpClient::Cancel(HttpRequest& request) {
  std::erase(awaitingTrust_, &request);
  if (request.transfer_ && request.transfer_->easy != nullptr)
    curl_multi_remove_handle(Multi(multi_), request.transfer_->easy);
  Detach(request, HttpResult::Aborted, 0, "Request aborted");
}

// The order of the cases matters: files come first because their status is 0, which would
// otherwise read as no answer. An oversize body shows up either as curl's own error, when its size
// was announced, or as the flag set by OnBody.
void HttpClient::Complete(HttpRequest& request, int curlCode) {
  HttpTransfer& transfer = *request.transfer_;
  long status = 0;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  curl_multi_remove_handle(Multi(multi_), transfer.easy);

  auto code = static_cast<CURLcode>(curlCode);
  if (code == CURLE_OK && !transfer.fileUrl.empty()) {
    Detach(request, HttpResult::Success, 0, {});  // a file has no status
  } else if (code == CURLE_OK && status > 0) {
    // A status of 404 gives ProtocolError and keeps the code; 204, or a redirect that was not
    // followed, is a Success.
    Detach(request, status >= 400 ? HttpResult::ProtocolError : HttpResult::Success, status, {});
  } else if (transfer.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    Detach(request, HttpResult::DataProcessingError, 0,
           "The response body exceeds the limit of " + std::to_string(request.maxResponseBytes_) + " bytes");
  } else if (transfer.headersTooLarge) {
    Detach(request, HttpResult::DataProcessingError, 0,
           "The response headers exceed the limit of " + std::to_string(HttpTransfer::kMaxHeaderBytes) + " bytes");
  } else if (code == CURLE_OK) {
    Detach(request, HttpResult::ConnectionError, 0, "No HTTP answer");
  } else {
    // curl does not fill the buffer for every error, so the general text for the code stands in.
    std::string text = transfer.errorBuffer[0] != '\0' ? transfer.errorBuffer : curl_easy_strerror(code);
    request.timedOut_ = code == CURLE_OPERATION_TIMEDOUT;
    Detach(request, HttpResult::ConnectionError, 0, std::move(text));
  }
}

// Takes over the list's reference before erasing the entry, since it may be the last one and
// request is used afterwards. The callback does not run here; Poll calls it from completed_.
void HttpClient::Detach(HttpRequest& request, HttpResult result, long code, std::string error) {
  auto it = std::find_if(active_.begin(), active_.end(), [&](const auto& r) { return r.get() == &request; });
  std::shared_ptr<HttpRequest> owned;
  if (it != active_.end()) {
    owned = std::move(*it);
    active_.erase(it);
  }
  request.Finish(result, code, std::move(error));
  if (owned) completed_.push_back(std::move(owned));
}

void HttpClient::Poll() {
  if (polling_) return;  // a callback polling again would run callbacks twice
  polling_ = true;
  // Clears the flag on every way out, exceptions included; otherwise all later polls would return
  // at once.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{polling_};

  StartAwaitingTrust();
  if (!active_.empty()) {
    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      CURL* easy = message->easy_handle;
      CURLcode code = message->data.result;  // the message dies with the handle's removal
      void* owner = nullptr;
      // Start stored the request's address as the handle's private pointer, which leads back from
      // curl's message to the request.
      curl_easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
      if (owner != nullptr) Complete(*static_cast<HttpRequest*>(owner), code);
    }
  }

  // Placed after finished transfers have left active_ and before the callbacks, which may send new
  // requests and fill it again.
  if (staleConnections_ && active_.empty()) RenewConnections();

  // Callbacks may send, abort or drop requests; work on copies of the lists.
  auto done = std::move(completed_);
  completed_.clear();
  if (!done.empty())
    if (engine::Runtime* world = engine::Runtime::Current()) world->NoteChange();
  ReportProgress(active_);
  // Finished requests report their last progress before their completion callback, which comes in
  // the loop below.
  ReportProgress(done);
  for (auto& request : done) {
    // Moved into a local, so the function stays alive while it runs, whatever it does to the
    // request.
    auto onCompleted = std::move(request->onCompleted_);
    request->onCompleted_ = nullptr;
    request->onProgress_ = nullptr;  // also breaks cycles of callbacks holding their request
    if (!onCompleted) continue;
    // An exception is logged and goes no further, so the remaining requests still get their
    // callbacks.
    try {
      onCompleted(*request);
    } catch (...) {
      Log::Exception(std::current_exception());
    }
  }
}

void HttpClient::ReportProgress(const std::vector<std::shared_ptr<HttpRequest>>& requests) {
  // The argument can be active_ itself, which a callback may change by sending or aborting. The
  // copy keeps the loop valid and the requests alive.
  auto copy = requests;
  for (auto& request : copy) {
    if (request->progress_ == request->reportedProgress_) continue;
    // Recorded before the callback runs, so one that throws is not called again for the same
    // numbers.
    request->reportedProgress_ = request->progress_;
    if (!request->onProgress_) continue;
    if (engine::Runtime* world = engine::Runtime::Current()) world->NoteChange();
    try {
      request->onProgress_(*request);
    } catch (...) {
      Log::Exception(std::current_exception());
    }
  }
}

// Sleeps until there may be work but completes nothing itself; a Poll must follow. It returns at
// once when nothing is active or when results already wait for their callbacks. The time is held
// between 0 and 60 seconds, so 0.016 gives 16 ms and a negative value gives 0.
void HttpClient::Wait(double maxSeconds) {
  if (active_.empty() || !completed_.empty()) return;
  int ms = static_cast<int>(std::clamp(maxSeconds * 1000.0, 0.0, 60000.0));
  if (!awaitingTrust_.empty() && trustParse_.valid()) {
    trustParse_.wait_for(std::chrono::milliseconds(ms));  // nothing runs before the authorities
    return;
  }
  curl_multi_poll(Multi(multi_), nullptr, 0, ms, nullptr);
}

}  // namespace engine
