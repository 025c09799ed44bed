/*
 * Asks for the Graph page that follows an answered one: the "after" cursor is looked up level by
 * level, and only when it is found does a request go out.
 */
#include "social/life_requests/facebook_api_helper.h"

#include "engine/net/url_escape.h"
#include "foundation/json/json_node.h"

bool FacebookAPIHelper::RetrieveNextPageOfAPIResult(sdk::ISocialSdk& sdk, JSONNode& result,
                                                    const std::string& requestPath,
                                                    std::function<void(sdk::GraphAnswer)> callback) {
  JSONNode* paging = result.AsDictionary() ? result.GetNode("paging") : nullptr;
  if (!paging || !paging->AsDictionary() || !paging->HasKey("next") || !paging->HasKey("cursors")) return false;
  JSONNode* cursors = paging->GetNode("cursors");
  if (!cursors || !cursors->AsDictionary() || !cursors->HasKey("after")) return false;
  JSONNode* after = cursors->GetNode("after");
  if (!after) return false;
  // Path "me/x?limit=5" with cursor "a=b" gives "me/x?limit=5&after=a%3Db"; unescaped, a "&"
  // inside a cursor would start another parameter.
  std::string path = requestPath + (requestPath.find('?') != std::string::npos ? "&" : "?") + "after=" +
                     engine::UrlEscape(after->AsString());
  sdk.GraphRequest(std::move(path), sdk::GraphMethod::Get, std::move(callback));
  return true;
}
