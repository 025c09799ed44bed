#pragma once
// What the analytics client writes to the log: at Info only an event's call name, the
// whole address only at Debug and with the identifier values masked, so no device,
// advertising or user id reaches a log.
#include <string>
#include <string_view>

namespace Zintu::Services::Tracking::TrackingLog {

// The call name of an analytics address ("https://host/prefix/<call>/?...").
std::string CallNameOf(std::string_view url);
// The address with the values of identifier keys replaced by "***".
std::string Masked(std::string_view url);
bool IsIdentifierKey(std::string_view key);

}  // namespace Zintu::Services::Tracking::TrackingLog
