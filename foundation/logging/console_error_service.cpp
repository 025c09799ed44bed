#include "foundation/logging/console_error_service.h"

#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"

void ConsoleErrorService::UpdateVyxInfo(const std::string&, const std::string&) {
  // Nothing to attach the ids to before a reporter exists; they are not echoed,
  // since device identifiers stay out of logs.
}

void ConsoleErrorService::AddBreadcrumb(const std::string& breadcrumb) {
  std::lock_guard lock(mutex_);
  breadcrumbs_.push_back(breadcrumb);
  while (breadcrumbs_.size() > BreadcrumbCapacity) breadcrumbs_.pop_front();
}

void ConsoleErrorService::LogWarning(const std::string&, const std::string& message) {
  engine::Log::Warning(message);
}

void ConsoleErrorService::LogError(const std::string&, const std::string& message) { engine::Log::Error(message); }

void ConsoleErrorService::LogError(std::exception_ptr exception, const std::string&) {
  if (!exception) return;
  // No stack traces in C++ exceptions: the type and message are what there is.
  engine::Log::Error(engine::ExceptionTypeName(exception) + ": " + engine::ExceptionMessage(exception));
}

std::vector<std::string> ConsoleErrorService::Breadcrumbs() const {
  std::lock_guard lock(mutex_);
  return {breadcrumbs_.begin(), breadcrumbs_.end()};
}
