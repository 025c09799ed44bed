#pragma once
// Following the "paging" of a Graph answer to its next page.
#include <functional>
#include <string>

#include "sdk/social/social_sdk.h"

class JSONNode;

class FacebookAPIHelper {
 public:
  // When the result holds "paging" with "next" and "cursors", and the cursors hold "after",
  // asks for requestPath + ("&" when it has a "?", else "?") + "after=" + the cursor, with
  // the callback, and answers true; otherwise false. The cursor is percent-encoded: it is
  // outside text going into a path.
  static bool RetrieveNextPageOfAPIResult(sdk::ISocialSdk& sdk, JSONNode& result, const std::string& requestPath,
                                          std::function<void(sdk::GraphAnswer)> callback);
};
