/*
 * Signs in with stored credentials when they load, and otherwise sends a request whose answer
 * becomes the new credentials. A coroutine passes the sender's waits on to the caller and ends
 * with a bool; on success ImportSignInAnswer has by then updated the held credentials and saved
 * them. User contexts are copies made from those held credentials.
 */
#include "platform_client/authentication/vyx_authentication.h"

#include "engine/core/coroutine.h"
#include "engine/runtime/exceptions.h"
#include "foundation/routines/single_step_routines.h"
#include "platform_client/requests/vyx_request_factory.h"
#include "platform_client/storage/util_storage.h"
#include "platform_client/storage/vyx_pref_store_storage.h"
#include "platform_client/storage/vyx_signed_storage.h"

namespace {

// A coroutine whose last value is the sign-in's bool.
class CoroutineBoolRoutine final : public TypedRoutine<bool> {
 public:
  explicit CoroutineBoolRoutine(engine::Coroutine body) : _body(std::move(body)) {}
  bool MoveNext() override { return _body.MoveNext(); }
  const engine::Value& Current() const override { return _body.Current(); }
  bool TypedCurrent() const override {
    // As gives null when the current value is not a bool, for instance while the request is still
    // waiting; that reads as false.
    const bool* value = _body.Current().As<bool>();
    return value && *value;
  }

 private:
  engine::Coroutine _body;
};

// The sender and request are taken by value, so the coroutine keeps them alive between steps. self
// is a plain pointer: the sign-in object must outlive the routine.
engine::Coroutine SignInRoutine(VyxAuthentication* self, std::shared_ptr<IVyxNetworking> networking,
                                std::shared_ptr<VyxRequest> request) {
  VyxResponseRoutine routine = networking->Send(std::move(request));
  while (routine->MoveNext()) {
    if (routine->TypedCurrent()) continue;  // the answer: the routine ends at the next step
    co_yield routine->Current();
  }
  // Null when the sender ended without a response, which ImportSignInAnswer treats as a refused
  // sign-in.
  std::shared_ptr<VyxResponse> response = routine->TypedCurrent();
  const bool valid = self->ImportSignInAnswer(response.get());
  co_yield engine::Value::Plain(valid);
}

// Puts the signing layer over the given storage, or over the default one when it is null, and
// pairs it with a backup in the preferences.
std::shared_ptr<VyxCredentialsStorage> DefaultCredentialsStorage(std::shared_ptr<IVyxStorage> storage,
                                                                 const std::string& gameId) {
  // Must be noted before the next line fills in the default. Setting files aside works on the data
  // folders, so a storage supplied by the caller gets an empty function instead.
  const bool defaultStorage = !storage;
  if (!storage) storage = Util::Storage();
  auto signedStorage = std::make_shared<VyxSignedStorage>(std::move(storage), gameId);
  auto backup = std::make_shared<VyxPrefStoreStorage>(VyxCredentialsStorage::BACKUP_PREFIX);
  return std::make_shared<VyxCredentialsStorage>(
      std::move(signedStorage), std::move(backup),
      defaultStorage ? VyxCredentialsStorage::SetAsideInDataFolders() : VyxCredentialsStorage::SetAsideFile{});
}

}  // namespace

VyxAuthentication::VyxAuthentication(std::shared_ptr<IVyxNetworking> networking, const std::string& gameId,
                                     std::shared_ptr<IVyxStorage> storage)
    : VyxAuthentication(std::move(networking), gameId, DefaultCredentialsStorage(std::move(storage), gameId)) {}

VyxAuthentication::VyxAuthentication(std::shared_ptr<IVyxNetworking> networking, const std::string& gameId,
                                     std::shared_ptr<VyxCredentialsStorage> credentialsStorage)
    : _networking(std::move(networking)), _storage(std::move(credentialsStorage)) {
  if (!_storage) throw engine::ArgumentNullException("credentialsStorage");
  // Neither loading nor a server answer replaces this id, so saved credentials carry the game's
  // own.
  _credentials.vyx_id = gameId;
}

// Copies three fields and leaves the vyx_id as it is. True means that a record was loaded, not
// that it has a user id.
bool VyxAuthentication::TryLoadCredentialsFromDisk() {
  auto loaded = _storage->LoadCredentials();
  if (!loaded) return false;
  _credentials.device_id = loaded->device_id;
  _credentials.user_id = loaded->user_id;
  _credentials.password = loaded->password;
  return true;
}

// The disk is read during this call, not at the routine's first step. When that succeeds no
// request is made and the time-out goes unused.
BoolRoutine VyxAuthentication::Authenticate(std::int32_t timeoutSeconds) {
  if (TryLoadCredentialsFromDisk()) return std::make_shared<YieldFactoryRoutine<bool>>([] { return true; });
  return SendSignIn(VyxRequestFactory::Authentication::CreateSignInRequest(GetUserContext(), timeoutSeconds));
}

// Does not try the disk first, so a social sign-in goes to the server even when credentials are
// stored.
BoolRoutine VyxAuthentication::AuthenticateWithFacebook(const std::string& socialUserId,
                                                        const std::string& accessToken, std::int32_t timeoutSeconds) {
  return SendSignIn(VyxRequestFactory::Authentication::CreateFacebookSignInRequest(GetUserContext(), socialUserId,
                                                                                   accessToken, timeoutSeconds));
}

BoolRoutine VyxAuthentication::SendSignIn(std::shared_ptr<VyxRequest> request) {
  // Thrown from the call itself, before there is a routine to step.
  if (!_networking) throw engine::InvalidOperationException("The service platform has no request sender");
  return std::make_shared<CoroutineBoolRoutine>(SignInRoutine(this, _networking, std::move(request)));
}

bool VyxAuthentication::ImportSignInAnswer(const VyxResponse* response) {
  // Only status 200 is accepted, so even a 201 yields false. The null test has to come first
  // because the others read the response.
  if (!response || response->StatusCode != 200 || !response->BodyString || response->BodyString->empty() ||
      response->HasError())
    return false;
  auto answer = VyxCredentials::FromSignInAnswer(*response->BodyString);
  if (!answer) return false;  // a 200 whose body is not credentials is not a sign-in
  // Nothing is changed before this point, so a refused answer leaves the held and stored
  // credentials as they were.
  _credentials.device_id = answer->device_id;
  _credentials.user_id = answer->user_id;
  _credentials.password = answer->password;
  // Saves the held credentials and not the answer, so that the game id is stored with them.
  _storage->SaveCredentials(_credentials);
  return true;
}

void VyxAuthentication::Logout() {
  _storage->ClearCredentials();
  _credentials = VyxCredentials{};
}

// Saves at once, so the next start loads the new id. An empty id is stored as a present value.
void VyxAuthentication::UpdateUserId(const std::string& userId) {
  _credentials.user_id = userId;
  _storage->SaveCredentials(_credentials);
}

// Makes a new object each time, so a context handed out earlier keeps its values after Logout.
// Absent fields become empty strings, which is what the first sign-in request is built from.
std::shared_ptr<UserContext> VyxAuthentication::GetUserContext() const {
  return std::make_shared<UserContext>(_credentials.user_id.value_or(""), _credentials.device_id.value_or(""),
                                       _credentials.password.value_or(""));
}

// Combines another user id with the held device id and password; the held credentials do not
// change.
std::shared_ptr<UserContext> VyxAuthentication::GetUserContextForUserId(const std::string& userId) const {
  return std::make_shared<UserContext>(userId, _credentials.device_id.value_or(""),
                                       _credentials.password.value_or(""));
}
