#pragma once
// One captured failure as the client hands it to the game's hooks: the updater may change
// it before it is judged, the callback sees it afterwards.
#include <any>
#include <exception>
#include <string>
#include <vector>

#include "telemetry/error_reporting/log_severity.h"
#include "telemetry/error_reporting/meta_data.h"
#include "telemetry/error_reporting/stack_trace_element.h"

namespace Zintu::Services::ErrorAnalytics {

struct ParsedException {
  std::string errorClass;
  std::string errorMessage;
  std::string stackTrace;  // raw
  std::string uuid;
  std::any data;                   // a record unpacked by ParsingUtility::AddMetaData
  std::exception_ptr exception;    // only for unhandled exceptions
  LogSeverity severity = LogSeverity::Error;
  MetaData meta;
  std::vector<ParsingUtility::StackTraceElement> elements;
};

class IParsedExceptionUpdater {
 public:
  virtual ~IParsedExceptionUpdater() = default;
  virtual void UpdateParsedException(ParsedException& parsedException) = 0;
};

}  // namespace Zintu::Services::ErrorAnalytics
