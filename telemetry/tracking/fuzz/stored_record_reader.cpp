// Any stored value read as each analytics record, as the record holders read them: the
// record is read or refused with an exception (a logged load warning), never a crash;
// what was read writes out and reads back.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "foundation/json/json.h"
#include "telemetry/tracking/tracking_records.h"

namespace {
template <class Record>
void ReadAndRewrite(const std::string& text) {
  try {
    Record record = JSON::Deserialize<Record>(text);
    (void)JSON::Deserialize<Record>(JSON::Serialize(record));
  } catch (const std::exception&) {
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ReadAndRewrite<Zintu::Services::Tracking::SessionTrackerPersistentData>(text);
  ReadAndRewrite<Zintu::Services::Tracking::RoundPersistentData>(text);
  ReadAndRewrite<Zintu::Services::Tracking::TrackingCorePersistentData>(text);
  return 0;
}
