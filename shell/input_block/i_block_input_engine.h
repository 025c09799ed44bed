#pragma once
// Blocks every touch while any code holds a lock token.
#include <memory>
#include <string>

#include "engine/runtime/type_name.h"

struct BlockInputToken {
  std::string cause;  // why the input is locked; the token's identity is what unlocks
};

class IBlockInputEngine {
 public:
  virtual ~IBlockInputEngine() = default;
  virtual std::shared_ptr<BlockInputToken> LockInput(const std::string& cause) = 0;
  virtual void UnlockInput(const std::shared_ptr<BlockInputToken>& token) = 0;
  virtual void LockInputOneFrame() = 0;
  virtual bool IsBlocked() const = 0;
};

GAME_TYPE_NAME(IBlockInputEngine, "IBlockInputEngine")
