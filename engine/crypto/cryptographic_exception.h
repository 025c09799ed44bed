#pragma once
// Raised when the crypto library itself fails (never for bad input, which gives
// false or nullopt).
#include "engine/runtime/exceptions.h"

namespace engine::crypto {

ENGINE_EXCEPTION(CryptographicException, SystemException, "System.Security.Cryptography.CryptographicException",
                 "Error occurred during a cryptographic operation.")

}  // namespace engine::crypto
