#pragma once
// The desktop's pending notifications as they are kept in the data folder:
// {"notifications":[{"id":1,"fireUtcMs":1700000000000,"title":"...","body":"..."}]}
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zintu::Notifications {

struct PendingNotification {
  int id = 0;
  std::int64_t fireUtcMs = 0;
  std::string title;
  std::string body;
  bool operator==(const PendingNotification&) const = default;
};

// Nothing when the text is not such a document (any entry of the wrong shape included).
std::optional<std::vector<PendingNotification>> ReadScheduleFile(std::string_view text);
std::string WriteScheduleFile(const std::vector<PendingNotification>& pending);

}  // namespace Zintu::Notifications
