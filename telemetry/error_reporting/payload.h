#pragma once
// The two report payloads and their compact JSON, keys in the collector's order and
// missing texts written as null.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "telemetry/error_reporting/information.h"
#include "telemetry/error_reporting/log_severity.h"
#include "telemetry/error_reporting/meta_data.h"
#include "telemetry/error_reporting/stack_trace_element.h"

namespace Zintu::Services::ErrorAnalytics::Payload {

inline constexpr const char* NotifierVersion = "2.0.0";

// The device map, written once ("manufacturer" ... "isRetina") and shared by every report.
using DeviceMap = std::shared_ptr<const std::string>;
DeviceMap BuildDeviceMap(const Information::Device& device);
DeviceMap EmptyDeviceMap();

struct Start {
  Information::App AppInfo;
  std::int32_t CreatedAt = 0;
  DeviceMap DeviceInfo;
  std::optional<std::string> UserId;
};

struct Event {
  Information::App AppInfo;
  std::optional<std::vector<std::string>> Breadcrumbs;
  std::int32_t CreatedAt = 0;
  DeviceMap DeviceInfo;  // none: left out
  std::string ErrorType;
  std::string Message;
  std::string RawStacktrace;
  LogSeverity Severity = LogSeverity::Error;
  std::optional<std::vector<ParsingUtility::StackTraceElement>> StackTrace;
  std::optional<std::string> UserId;
  std::optional<::Zintu::Services::ErrorAnalytics::MetaData> MetaData;
};

std::string SerializeStart(const Information::Vyx& vyx, const Start& start);
std::string SerializeError(const Information::Vyx& vyx, const std::vector<Event>& events);
// "android", "ios" or "unknownsystem".
std::string_view SystemName(Information::Vyx::Platform platform);

}  // namespace Zintu::Services::ErrorAnalytics::Payload
