#pragma once
// Random (version 4) GUIDs from OpenSSL's generator, in the two text forms the telemetry
// uses: 36 characters with hyphens ("D") and 32 hexadecimal digits ("N"), lower case.
#include <string>

namespace Zintu::Services::TrackingCore {

std::string NewGuidText();
std::string NewGuidHex();

}  // namespace Zintu::Services::TrackingCore
