/*
 * Judges a running transfer each time AssertLiveliness is called, by comparing the bytes moved
 * with those at the last call that saw progress. It has no timer of its own, so a time-out is
 * noticed only at the next call.
 */
#include "platform_client/requests/connection_monitor.h"

#include "engine/core/time.h"
#include "engine/runtime/format.h"
#include "platform_client/requests/vyx_exceptions.h"

ConnectionMonitor::ConnectionMonitor(std::shared_ptr<engine::HttpRequest> request, std::string url,
                                     double connectTimeout, double readTimeout)
    : _request(std::move(request)),
      _url(std::move(url)),
      _connectTimeout(connectTimeout),
      _readTimeout(readTimeout),
      _startedTime(engine::Time::realtimeSinceStartupAsDouble()),
      _lastReadTime(_startedTime) {}

void ConnectionMonitor::AssertLiveliness() {
  const double now = engine::Time::realtimeSinceStartupAsDouble();
  const auto& moved = _request->transferProgress();
  const double progress = static_cast<double>(moved.uploadedBytes) + static_cast<double>(moved.downloadedBytes);
  if (progress > _lastProgress) {
    _lastProgress = progress;
    _lastReadTime = now;
    return;
  }
  // Applies until the first byte moves in either direction; from then on the read limit below
  // takes over.
  if (_lastProgress == 0 && now - _startedTime > _connectTimeout) {
    _request->Abort();
    throw VyxConnectTimeoutException(engine::Format("Connection time out occured for url: {0}", _url));
  }
  // With a limit of 10 and the last progress at 5, a call at 15 still passes and one at 15.1
  // aborts.
  if (_lastProgress > 0 && now - _lastReadTime > _readTimeout) {
    _request->Abort();
    throw VyxReadTimeoutException(engine::Format("Read time out occured for url: {0}", _url));
  }
}
