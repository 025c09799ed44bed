/*
 * Converts the list of pending notifications to JSON text and back. Reading is all or nothing:
 * each entry is checked for its four members, their types and the number ranges before it is
 * added, and one bad entry refuses the whole document. Writing produces the same four members, so
 * its output can be read back.
 */
#include "sdk/notifications/schedule_file.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace Zintu::Notifications {

std::optional<std::vector<PendingNotification>> ReadScheduleFile(std::string_view text) {
  // With exceptions off, text that does not parse gives a discarded value, which is not an object
  // and is refused by the next check.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) return std::nullopt;
  auto list = doc.find("notifications");
  if (list == doc.end() || !list->is_array()) return std::nullopt;
  std::vector<PendingNotification> pending;
  for (const nlohmann::json& entry : *list) {
    if (!entry.is_object()) return std::nullopt;
    auto id = entry.find("id");
    auto fire = entry.find("fireUtcMs");
    auto title = entry.find("title");
    auto body = entry.find("body");
    if (id == entry.end() || fire == entry.end() || title == entry.end() || body == entry.end()) return std::nullopt;
    if (!id->is_number_integer() || !fire->is_number_integer() || !title->is_string() || !body->is_string())
      return std::nullopt;
    // Unsigned numbers above the 64-bit signed range are not ours either.
    if (fire->is_number_unsigned() && fire->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
      return std::nullopt;
    // An id above the int range is replaced by 2147483648, which the next check refuses. A plain
    // conversion would wrap 18446744073709551615 to -1 and let it through.
    const std::int64_t idValue = id->is_number_unsigned() && id->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max())
                                     ? std::int64_t(std::numeric_limits<int>::max()) + 1
                                     : id->get<std::int64_t>();
    if (idValue < std::numeric_limits<int>::min() || idValue > std::numeric_limits<int>::max()) return std::nullopt;
    pending.push_back({static_cast<int>(idValue), fire->get<std::int64_t>(), title->get<std::string>(), body->get<std::string>()});
  }
  return pending;
}

std::string WriteScheduleFile(const std::vector<PendingNotification>& pending) {
  nlohmann::json list = nlohmann::json::array();
  for (const PendingNotification& p : pending)
    list.push_back({{"id", p.id}, {"fireUtcMs", p.fireUtcMs}, {"title", p.title}, {"body", p.body}});
  // Invalid UTF-8 in a text is replaced rather than failing the whole save.
  return nlohmann::json{{"notifications", list}}.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace Zintu::Notifications
