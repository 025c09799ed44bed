#pragma once
// Watches one running HTTP request for the service platform's time-outs, on the engine's
// real time: no progress at all within the connect time-out, or progress stalled for
// longer than the read time-out, aborts the transfer and raises the time-out exception.
// Progress is the bytes moved both ways, which only grows while bytes move.
#include <memory>
#include <string>

#include "engine/net/http_request.h"

class ConnectionMonitor {
 public:
  ConnectionMonitor(std::shared_ptr<engine::HttpRequest> request, std::string url, double connectTimeout,
                    double readTimeout);
  // Throws VyxConnectTimeoutException or VyxReadTimeoutException after aborting.
  void AssertLiveliness();

 private:
  std::shared_ptr<engine::HttpRequest> _request;
  std::string _url;
  double _connectTimeout;
  double _readTimeout;
  double _startedTime;
  double _lastProgress = 0;
  double _lastReadTime;
};
