/*
 * Reports exceptions that reached the log stream unhandled: the listener logs each one and shows
 * its class and message on the overlay. It stays registered for the life of the
 * FatalExceptionOverlay object, whose destructor removes it by the stored id.
 */
#include "app/fatal_exceptions.h"

#include <typeinfo>

#include "engine/runtime/exceptions.h"
#include "foundation/logging/error_service.h"
#include "telemetry/error_reporting/error_analytics.h"

VXParsedException ParseException(std::exception_ptr exception) {
  VXParsedException parsed;
  try {
    // Rethrowing is the way to look inside an exception_ptr. A null one must not get here, as
    // rethrowing it is undefined; the listener filters it out first.
    std::rethrow_exception(exception);
  } catch (const engine::Exception& e) {
    parsed.errorClass = std::string(e.TypeName());
    parsed.errorMessage = e.Message();
  } catch (const std::exception& e) {
    // The dynamic type's name, spelled as the compiler spells it, so it may be mangled.
    parsed.errorClass = typeid(e).name();
    parsed.errorMessage = e.what();
  } catch (...) {
    parsed.errorClass = "System.Exception";
    parsed.errorMessage = "An exception of an unknown type was thrown.";
  }
  return parsed;
}

FatalExceptionOverlay::FatalExceptionOverlay() {
  id_ = engine::LogStream::Instance().AddUnhandledExceptionListener([](std::exception_ptr exception) {
    // Once the error reporter captures, it reports and shows the overlay itself.
    if (!exception || Zintu::Services::ErrorAnalytics::ErrorAnalytics::isInitialized()) return;
    ErrorService::Instance()->LogError(exception, "Unhandled exception");
    ErrorOverlay::ShowException(ParseException(exception));
  });
}

FatalExceptionOverlay::~FatalExceptionOverlay() { engine::LogStream::Instance().RemoveUnhandledExceptionListener(id_); }
