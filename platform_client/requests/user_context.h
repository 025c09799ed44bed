#pragma once
// A snapshot of the signed-in identity on the service platform, with which requests are
// signed. The password is a secret: it is never logged or shown.
#include <string>

class UserContext {
 public:
  UserContext() = default;
  UserContext(std::string userId, std::string deviceId, std::string password)
      : user_id(std::move(userId)), device_id(std::move(deviceId)), password(std::move(password)) {}

  const std::string& GetUserId() const { return user_id; }
  void SetUserId(std::string value) { user_id = std::move(value); }
  const std::string& GetDeviceId() const { return device_id; }
  void SetDeviceId(std::string value) { device_id = std::move(value); }
  const std::string& GetPassword() const { return password; }
  void SetPassword(std::string value) { password = std::move(value); }

  // "abcd-efgh-rest…" for reading; an id shorter than eight characters as it is.
  std::string ReadableUserId() const;

 private:
  std::string user_id;
  std::string device_id;
  std::string password;
};
