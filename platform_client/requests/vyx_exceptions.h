#pragma once
// The failures of the service layer. Transport failures share one base; a signature that
// does not match is its own kind (answers and signed stored records both raise it).
#include <exception>
#include <string>

#include "engine/runtime/exceptions.h"

class VyxNetworkingRequestFailedException : public engine::Exception {
 public:
  explicit VyxNetworkingRequestFailedException(std::string message) : engine::Exception(std::move(message)) {}
  // Wraps an error and takes its message.
  explicit VyxNetworkingRequestFailedException(std::exception_ptr original);
  std::string_view TypeName() const override { return "Zintu.Vyx.VyxNetworkingRequestFailedException"; }
  const std::exception_ptr& OriginalException() const { return original_; }

 private:
  std::exception_ptr original_;
};

#define VYX_TRANSPORT_EXCEPTION(Name)                                               \
  class Name : public VyxNetworkingRequestFailedException {                         \
   public:                                                                          \
    using VyxNetworkingRequestFailedException::VyxNetworkingRequestFailedException; \
    std::string_view TypeName() const override { return "Zintu.Vyx." #Name; }       \
  };

// No progress at all within the connect time-out: "Connection time out occured for url: <url>".
VYX_TRANSPORT_EXCEPTION(VyxConnectTimeoutException)
// Progress stalled past the read time-out: "Read time out occured for url: <url>".
VYX_TRANSPORT_EXCEPTION(VyxReadTimeoutException)
// No status and a network error: the HTTP client's error text.
VYX_TRANSPORT_EXCEPTION(VyxUnknownNetworkException)
#undef VYX_TRANSPORT_EXCEPTION

// Status 0 or less, or 500 and above: "Server returned status code: <name or number>".
class VyxServerException : public VyxNetworkingRequestFailedException {
 public:
  explicit VyxServerException(int statusCode);
  std::string_view TypeName() const override { return "Zintu.Vyx.VyxServerException"; }
  int StatusCode() const { return statusCode_; }

 private:
  int statusCode_;
};

// "The expected signature was invalid. <file name>".
class VyxInvalidSignatureException : public engine::Exception {
 public:
  VyxInvalidSignatureException(std::string fileName, std::string content, std::string failedSignature);
  std::string_view TypeName() const override { return "Zintu.Vyx.VyxInvalidSignatureException"; }
  const std::string& FileName() const { return fileName_; }
  const std::string& Content() const { return content_; }
  const std::string& FailedSignature() const { return failedSignature_; }

 private:
  std::string fileName_;
  std::string content_;
  std::string failedSignature_;
};

class VyxConfigNotFoundException : public engine::Exception {
 public:
  explicit VyxConfigNotFoundException(const std::string& configName);
  std::string_view TypeName() const override { return "Zintu.Vyx.VyxConfigNotFoundException"; }
};

class VyxCredentialsNotProvidedException : public engine::Exception {
 public:
  explicit VyxCredentialsNotProvidedException(std::string message) : engine::Exception(std::move(message)) {}
  std::string_view TypeName() const override { return "Zintu.Vyx.VyxCredentialsNotProvidedException"; }
};

// The standard name of an HTTP status ("OK", "ServiceUnavailable"), or empty.
std::string_view HttpStatusCodeName(int statusCode);
