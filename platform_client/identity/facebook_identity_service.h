#pragma once
// Links the signed-in platform user to a social-network account. When the account is
// already linked to other platform users, the caller's merge handler picks the user to
// keep, and the platform is told the merged list (the kept user first, at most
// MaxAssociatedUserIds ids, none twice). The routines must not outlive the service.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/routines/typed_routine.h"
#include "platform_client/authentication/i_vyx_authentication.h"
#include "platform_client/identity/identity_result.h"
#include "platform_client/requests/ivyx_networking.h"

using IdentityRoutine = TypedRoutinePtr<IdentityResult>;
// (own platform user id, other platform user id) → a routine whose last value is the id to keep.
using IdentityMergeHandler =
    std::function<TypedRoutinePtr<std::string>(const std::string& ownUserId, const std::string& otherUserId)>;

class FacebookIdentityService {
 public:
  static constexpr std::size_t MaxAssociatedUserIds = 50;

  // On VYX's sign-in object.
  explicit FacebookIdentityService(std::shared_ptr<IVyxNetworking> networking);
  FacebookIdentityService(std::shared_ptr<IVyxNetworking> networking, std::shared_ptr<IVyxAuthentication> authentication);

  IdentityRoutine AssociateWithFacebook(const std::string& socialUserId, const std::string& accessToken,
                                        IdentityMergeHandler mergeHandler, std::int32_t timeoutSeconds);
  void ClearEtagCache() { _etags.clear(); }

  std::optional<std::string> CachedEtag(const std::string& path) const;
  void RememberEtag(const std::string& path, std::string etag) { _etags[path] = std::move(etag); }
  // The kept id, the own id when different, then the listed ids not yet there, in order,
  // up to MaxAssociatedUserIds.
  static std::vector<std::string> MergedUserIds(const std::string& keptId, const std::string& ownId,
                                                const std::vector<std::string>& listed);

 private:
  std::shared_ptr<IVyxNetworking> _networking;
  std::shared_ptr<IVyxAuthentication> _authentication;
  std::map<std::string, std::string> _etags;  // request path → ETag
};
