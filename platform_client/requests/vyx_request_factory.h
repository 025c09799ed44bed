/*
 * Declares stateless builders, grouped in nested structs by the service they address, that turn
 * call arguments into a shared VyxRequest. Builders acting for a user take the UserContext first,
 * the object from which VyxSigningHandler draws the user id, password and device id. That handler
 * asserts a non-null context, so a request built without one can't be signed as it stands. The
 * order and spacing of a body's keys matter because the handler hashes the body's exact text.
 */
#pragma once
// The builders of every service platform request this game makes. Bodies are compact
// JSON objects, keys in the order given, written by the JSON layer: the text built here
// is the text signed and sent.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform_client/requests/user_context.h"
#include "platform_client/requests/vyx_request.h"

class VyxRequestFactory {
 public:
  using Context = std::shared_ptr<UserContext>;
  using Request = std::shared_ptr<VyxRequest>;

  struct Authentication {
    static Request CreateSignInRequest(Context userContext, std::int32_t timeout);
    // The strings are adjacent parameters of one type, here and in the other builders, so swapping
    // socialUserId and accessToken still compiles; keep the order at each call.
    static Request CreateFacebookSignInRequest(Context userContext, const std::string& socialUserId,
                                               const std::string& accessToken, std::int32_t timeout);
    static Request CreateNewUserRequest(Context userContext);
  };

  struct ConfigService {
    // Needs no user: the game is named by gameId, whereas the authenticated variant takes a
    // context and has no gameId parameter.
    static Request CreateFetchConfigRequest(const std::string& contentHash, const std::string& gameId,
                                            const std::string& trackingId, const std::string& configVersion,
                                            const std::string& forcedAbString, std::int32_t timeout);
    static Request CreateFetchAuthenticatedConfigRequest(Context userContext, const std::string& contentHash,
                                                         const std::string& trackingId,
                                                         const std::string& configVersion,
                                                         const std::string& forcedAbString,
                                                         const std::string& forcedPersonalizationString,
                                                         std::int32_t timeout);
    // Unsigned, with the request's default time-out.
    static Request CreateAbTestConfigRequest(const std::string& configVersion, const std::string& gameId);
  };

  struct Identity {
    static Request CreateCreateSocialAssociationVyxRequest(Context userContext, const std::string& socialUserId,
                                                           const std::string& accessToken, std::int32_t timeout);
    static Request CreateUpdateSocialAssociationVyxRequest(Context userContext, const std::string& socialUserId,
                                                           const std::string& accessToken,
                                                           const std::vector<std::string>& userIds,
                                                           std::int32_t timeout);
  };

  struct KeyValueStore {
    static Request CreateBucketReadRequest(Context userContext, const std::string& bucket,
                                           const std::string& platformUserId, std::int32_t timeout);
    static Request CreateBucketWriteRequest(Context userContext, const std::string& bucket, const std::string& data,
                                            std::int32_t timeout);
    // Takes a list of social ids for one bucket, where CreateBucketReadRequest takes a single
    // platformUserId; it has no time-out parameter.
    static Request CreateBucketsOfFacebookIdsReadRequest(Context userContext, const std::string& bucket,
                                                         const std::vector<std::string>& socialIds);
  };

  // A view of a literal, so it stays valid for the whole run.
  static constexpr std::string_view HEADER_CONTENT_HASH = "x-vyx-content-hash";
};
