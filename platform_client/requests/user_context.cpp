/*
 * Renders the user id in dash-separated groups for people to read.
 */
#include "platform_client/requests/user_context.h"

std::string UserContext::ReadableUserId() const {
  if (user_id.size() < 8) return user_id;
  return user_id.substr(0, 4) + "-" + user_id.substr(4, 4) + "-" + user_id.substr(8);
}
