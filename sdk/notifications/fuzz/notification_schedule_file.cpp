// Feeds arbitrary bytes to the pending-notifications file reader; whatever it reads must
// write and read back to the same notifications.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sdk/notifications/schedule_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Zintu::Notifications;
  const auto read = ReadScheduleFile(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!read) return 0;
  const auto again = ReadScheduleFile(WriteScheduleFile(*read));
  if (!again || again->size() != read->size()) std::abort();
  for (std::size_t i = 0; i < read->size(); ++i)
    if ((*again)[i].id != (*read)[i].id || (*again)[i].fireUtcMs != (*read)[i].fireUtcMs) std::abort();
  return 0;
}
