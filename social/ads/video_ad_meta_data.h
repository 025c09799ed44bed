#pragma once
// One loaded ad: a random id made with the record, and the network that filled it.
#include <string>

#include "telemetry/tracking_core/guid_text.h"

struct VideoAdMetaData {
  std::string id = Zintu::Services::TrackingCore::NewGuidHex();
  std::string network;
};
