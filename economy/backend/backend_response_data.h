#pragma once
// What the game server client recorded for one call: the answer, or why there is none.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/json/json_node.h"

struct BackendResponseData {
  // Folded into a merge call while offline; never sent.
  bool WasMerged = false;
  // Waited more than 3 s under DiscardFromQueue or KeepInQueue.
  bool IsTimeout = false;
  // The body parsed, only for a non-empty, non-error, well-formed answer.
  std::shared_ptr<JSONNode> JsonObject;
  std::string Text;
  std::int64_t ResponseCode = 0;
  std::int64_t TimestampReceivedSecondsSince1970 = 0;
  std::optional<std::string> ErrorDescription;

  bool Successful() const { return JsonObject != nullptr; }
};
