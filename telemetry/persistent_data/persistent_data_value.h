#pragma once
#include <string>

namespace Zintu::Services::Tracking {

// One row of the key-value table of "trk_pd.db".
struct PersistentDataValue {
  std::string Key;
  std::string Value;
};

}  // namespace Zintu::Services::Tracking
