#pragma once
// The base of every game server call. A call knows its path, whether the offline merge
// absorbs it, and its request body: the members it describes to the JSON layer are
// exactly what is sent (plus "user_id" and "device_id") and what the stored queue keeps.
//
//   class TermsCall final : public BackendCallOf<TermsCall> { ... Describe(...) ... };
#include <memory>
#include <optional>
#include <string>

#include "economy/backend/backend_response_data.h"
#include "foundation/json/json.h"
#include "foundation/json/json_fields.h"

class MergeCall;

class BackendCall {
 public:
  using ResponseData = BackendResponseData;
  static constexpr const char* ParseErrorMessage = "Response can't be parsed if errors are present";

  virtual ~BackendCall() = default;

  virtual std::string BasePath() const = 0;
  // The class name without namespace (mock path, type discriminator).
  virtual std::string ClassName() const = 0;
  virtual bool IsMergeable() const { return false; }
  // Adds this call's contribution to the merge call (mergeable calls only).
  virtual void Merge(MergeCall& /*merge*/) const {}
  virtual bool ShouldMock() const { return false; }
  virtual bool ShouldFakeTimeout() const { return false; }
  // The request body as compact JSON (wire members plus the two ids).
  virtual std::string ConvertToJson() const = 0;

  std::string GetMockPath() const { return "Mocks/Backend/" + ClassName(); }
  std::string ToString() const { return BasePath(); }

  bool IsError() const { return !response_.Successful(); }
  const ResponseData& Response() const { return response_; }
  ResponseData& Response() { return response_; }
  void SetResponse(ResponseData response) { response_ = std::move(response); }

  std::optional<std::string> UserId;
  std::optional<std::string> DeviceId;

  static void Describe(JsonFields<BackendCall>& f) {
    f.Field("user_id", &BackendCall::UserId).Field("device_id", &BackendCall::DeviceId);
  }

 protected:
  // The answer's member as a record of type R; throws on an error answer.
  template <class R>
  R ParseMember(const char* member, const char* errorMessage = ParseErrorMessage) const;
  // The whole answer as R.
  template <class R>
  R ParseWhole(const char* errorMessage = ParseErrorMessage) const;
  void RequireSuccess(const char* errorMessage) const;

 private:
  ResponseData response_;
};

// Gives a concrete call its JSON body through its own field descriptor.
template <class Derived>
class BackendCallOf : public BackendCall {
 public:
  std::string ConvertToJson() const override { return JSON::Serialize(static_cast<const Derived&>(*this)); }
};

ENGINE_EXCEPTION(BackendResponseException, engine::Exception, "System.Exception", "Response can't be parsed")

// The static parse forms some calls offer besides their own ParseResponse.
namespace BackendParse {
inline constexpr const char* NullCallMessage = "Response or call object itself is null!";
inline constexpr const char* NullJsonMessage = "Invalid or null json content found!";

// The call's own ParseResponse; a missing call is a null-reference error.
template <class C>
auto Response(const C* call) {
  if (!call) throw engine::NullReferenceException(NullCallMessage);
  return call->ParseResponse();
}

// The record read from JSON text; empty or missing text is a null-reference error.
template <class R>
R FromString(std::string_view json) {
  if (json.empty()) throw engine::NullReferenceException(NullJsonMessage);
  return JSON::Deserialize<R>(json);
}
}  // namespace BackendParse

inline void BackendCall::RequireSuccess(const char* errorMessage) const {
  if (IsError()) throw BackendResponseException(errorMessage);
}

template <class R>
R BackendCall::ParseMember(const char* member, const char* errorMessage) const {
  RequireSuccess(errorMessage);
  JSONNode* node = response_.JsonObject->GetNode(member);
  if (!node || !node->AsDictionary()) return R{};
  return JSON::Deserialize<R>(JSON::Serialize(*node));
}

template <class R>
R BackendCall::ParseWhole(const char* errorMessage) const {
  RequireSuccess(errorMessage);
  return JSON::Deserialize<R>(JSON::Serialize(*response_.JsonObject));
}
