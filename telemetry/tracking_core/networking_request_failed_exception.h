/*
 * Carries a networking failure as an engine exception, either from a plain message or wrapped
 * around another exception.
 */
#pragma once
#include <exception>
#include <string>

#include "engine/runtime/exceptions.h"

namespace Zintu::Services::TrackingCore::Networking {

class NetworkingRequestFailedException : public engine::Exception {
 public:
  explicit NetworkingRequestFailedException(std::string message) : engine::Exception(std::move(message)) {}
  // Takes the other exception's message and keeps the exception itself.
  explicit NetworkingRequestFailedException(const std::exception_ptr& original)
      : engine::Exception(MessageOf(original)), OriginalException(original) {}
  std::string_view TypeName() const override {
    return "Zintu.Services.TrackingCore.Networking.NetworkingRequestFailedException";
  }

  // Null when built from a message alone.
  std::exception_ptr OriginalException;

 private:
  // An exception_ptr cannot be inspected directly, so it is rethrown and caught to reach what(). A
  // null pointer, or an exception not derived from std::exception, gives an empty message.
  static std::string MessageOf(const std::exception_ptr& error) {
    try {
      if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
      return e.what();
    } catch (...) {
    }
    return {};
  }
};

}  // namespace Zintu::Services::TrackingCore::Networking
