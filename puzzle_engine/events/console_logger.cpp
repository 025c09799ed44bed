/*
 * Hands each event straight to the engine's log and keeps no state.
 */
#include "puzzle_engine/events/console_logger.h"

#include "engine/runtime/log.h"

void ConsoleLogger::OnException(std::exception_ptr ex) { engine::Log::Exception(std::move(ex)); }

void ConsoleLogger::OnLog(const std::string& message) { engine::Log::Info(message); }

void ConsoleLogger::OnLogError(const std::string& title, const std::string& message) {
  // One call keeps title and message in a single error.
  engine::Log::Error(title + "\n" + message);
}
