#pragma once
// Stand-in for the maker's native error-reporting plug-in (the Java class
// "com.zintu.services.erroranalytics.facade.EAFacade"). It records every static call with
// its arguments and the thread it came on, so tests can check what the client handed
// over and that it did so on the main thread only. Safe from any thread (the recording
// itself is locked; calling from another thread is the caller's fault, kept visible).
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sdk {

class EAFacade {
 public:
  static constexpr const char* ClassName = "com.zintu.services.erroranalytics.facade.EAFacade";

  struct Call {
    std::string method;              // "initErrorAnalytics", "addBreadcrumb", ...
    std::vector<std::string> args;   // in the Java method's order, as text
    std::thread::id thread;
  };

  // The engine's current activity is the first argument on the phone; here it is none.
  static void initErrorAnalytics(const std::string& gameId, const std::string& userId, const std::string& version,
                                 const std::string& technicalVersion, const std::string& bundleId);
  static void setBreadcrumbBufferSize(std::int32_t capacity);
  static void setVYXDeviceId(const std::string& deviceId);
  static void setVYXUserId(const std::string& userId);
  static void addBreadcrumb(const std::string& breadcrumb);

  static std::vector<Call> Calls();
  static std::vector<Call> CallsOf(const std::string& method);
  static void Reset();

 private:
  static void Record(std::string method, std::vector<std::string> args);
};

}  // namespace sdk
