#pragma once
// A full-screen blocker that swallows touches while a lock token is held or for the one
// frame of LockInputOneFrame. A block that lasts 20 s of active time logs one warning
// naming the held causes; nothing is unlocked by it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/reference_visitor.h"
#include "engine/ui/button.h"
#include "shell/input_block/i_block_input_engine.h"
#include "shell/utilities/timeout_behaviour.h"

class BlockInputEngine : public engine::Component, public IBlockInputEngine {
 public:
  static constexpr float TIMEOUT = 20.f;
  static constexpr const char* TimeoutWarningType = "Lock input timeout: ";

  std::string contextNameForDebug;
  engine::Ref<engine::GameObject> blockerImage;

  std::shared_ptr<BlockInputToken> LockInput(const std::string& cause) override;
  void UnlockInput(const std::shared_ptr<BlockInputToken>& token) override;
  void LockInputOneFrame() override;
  bool IsBlocked() const override;

  // Whether any engine in the loaded scenes is blocked.
  static bool IsAnyBlockInputEngineLocked();

  const std::vector<std::shared_ptr<BlockInputToken>>& tokens() const { return _blockTokens; }

  void Update() override;
  bool updateWasIdle() const override { return !statusChanged_; }
  void VisitReferences(engine::ReferenceVisitor& visit) override { visit("blockerImage", blockerImage); }

 private:
  void UpdateBlockStatus();
  void OnTimeout(float waited);
  TimeoutBehaviour& timeoutBehaviour();

  std::vector<std::shared_ptr<BlockInputToken>> _blockTokens;
  bool _blockedForOneFrame = false;
  bool _previousBlockState = false;
  bool statusChanged_ = true;
  engine::Ref<TimeoutBehaviour> _timeoutBehaviour;
};

class BlockInputEngineExtensions {
 public:
  // The action runs on a click only while no input blocker is blocked.
  static void AddClickListener(engine::Button& button, std::function<void()> action);
};

// Shows an overlay image for as long as it lives.
class InputBlockOverlay {
 public:
  explicit InputBlockOverlay(engine::Ref<engine::Graphic> overlayImage);
  ~InputBlockOverlay() { Dispose(); }
  InputBlockOverlay(const InputBlockOverlay&) = delete;
  InputBlockOverlay& operator=(const InputBlockOverlay&) = delete;
  void Dispose();

 private:
  engine::Ref<engine::Graphic> _overlayImage;
};

GAME_TYPE_NAME(BlockInputEngine, "BlockInputEngine")
