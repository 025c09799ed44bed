#pragma once
// What stores and delivers reports. Each operation returns a routine (none when there is
// nothing to wait for).
#include <optional>
#include <string>

#include "engine/core/routine.h"
#include "telemetry/error_reporting/information.h"

namespace Zintu::Services::ErrorAnalytics::Internal {

class IReporter {
 public:
  virtual ~IReporter() = default;
  virtual engine::RoutinePtr ReportStart(const std::string& payload, const Information::Vyx& vyx,
                                         const Information::App& app, const std::optional<std::string>& userId) = 0;
  virtual engine::RoutinePtr ReportError(const std::string& payload, const Information::Vyx& vyx,
                                         const Information::App& app, const std::optional<std::string>& userId) = 0;
  virtual engine::RoutinePtr DeliverReportsInBackground() = 0;
};

}  // namespace Zintu::Services::ErrorAnalytics::Internal
