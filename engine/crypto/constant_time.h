#pragma once
// Comparison whose time does not depend on where two byte strings differ, for
// signatures and MACs. Lengths are not secret: different lengths compare unequal at once.
#include <string_view>

#include "engine/crypto/bytes.h"

namespace engine::crypto {

bool ConstantTimeEquals(ByteView a, ByteView b);
inline bool ConstantTimeEquals(std::string_view a, std::string_view b) {
  return ConstantTimeEquals(AsBytes(a), AsBytes(b));
}

}  // namespace engine::crypto
