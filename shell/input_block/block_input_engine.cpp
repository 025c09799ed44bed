/*
 * Input counts as blocked while the token list is not empty or the one-frame flag is set.
 * UpdateBlockStatus compares that with the last applied state and, on a change, switches the
 * blocker image and starts or stops the timeout. Locking applies this at once, while unlocking
 * leaves it to the next Update, so an unlock and a new lock within one frame do not make the image
 * flicker.
 */
#include "shell/input_block/block_input_engine.h"

#include <algorithm>
#include <string>

#include "engine/core/find_objects.h"
#include "engine/ui/graphic.h"
#include "engine/runtime/format.h"
#include "foundation/logging/zyn_debug.h"

std::shared_ptr<BlockInputToken> BlockInputEngine::LockInput(const std::string& cause) {
  auto token = std::make_shared<BlockInputToken>(BlockInputToken{cause});
  _blockTokens.push_back(token);
  UpdateBlockStatus();
  return token;
}

void BlockInputEngine::UnlockInput(const std::shared_ptr<BlockInputToken>& token) {
  // Compares pointers, not causes: another token with the same cause stays held, and a token
  // already released removes nothing.
  std::erase(_blockTokens, token);
}

void BlockInputEngine::LockInputOneFrame() {
  if (blockerImage) blockerImage->SetActive(true);
  // Recorded by hand so that the next Update sees a change back to unblocked and hides the image;
  // otherwise it would stay up.
  _previousBlockState = true;
  _blockedForOneFrame = true;
}

bool BlockInputEngine::IsBlocked() const { return !_blockTokens.empty() || _blockedForOneFrame; }

bool BlockInputEngine::IsAnyBlockInputEngineLocked() {
  for (const auto& engine : engine::FindObjectsOfType<BlockInputEngine>(true))
    if (engine && engine->IsBlocked()) return true;
  return false;
}

void BlockInputEngine::Update() { UpdateBlockStatus(); }

TimeoutBehaviour& BlockInputEngine::timeoutBehaviour() {
  if (!_timeoutBehaviour) {
    _timeoutBehaviour = GetComponent<TimeoutBehaviour>();
    if (!_timeoutBehaviour) _timeoutBehaviour = gameObject().AddComponent<TimeoutBehaviour>();
  }
  return *_timeoutBehaviour;
}

void BlockInputEngine::UpdateBlockStatus() {
  // Cleared before IsBlocked is read, which is what ends a one-frame lock at the next update.
  _blockedForOneFrame = false;
  statusChanged_ = false;
  const bool blocked = IsBlocked();
  // A second token taken while the first is held returns here, so overlapping locks share one
  // running timeout.
  if (blocked == _previousBlockState) return;
  statusChanged_ = true;
  if (blockerImage) blockerImage->SetActive(blocked);
  _previousBlockState = blocked;
  auto self = engine::Ref<BlockInputEngine>(this);
  if (blocked)
    timeoutBehaviour().StartTimeoutRoutine(TIMEOUT, [self](float waited) {
      if (self) self->OnTimeout(waited);
    });
  else
    timeoutBehaviour().StopTimeoutRoutine();
}

void BlockInputEngine::OnTimeout(float waited) {
  std::string text = engine::Format("{0}", waited) + "\t";
  // Causes follow the waited seconds in the order the locks were taken, each ending in a tab.
  for (const auto& token : _blockTokens) text += token->cause + "\t";
  ZynDebug::LogWarning(std::string(TimeoutWarningType) + contextNameForDebug, text);
}

void BlockInputEngineExtensions::AddClickListener(engine::Button& button, std::function<void()> action) {
  button.onClick.AddPersistentListener([action = std::move(action)] {
    if (!BlockInputEngine::IsAnyBlockInputEngineLocked()) action();
  });
}

InputBlockOverlay::InputBlockOverlay(engine::Ref<engine::Graphic> overlayImage) : _overlayImage(std::move(overlayImage)) {
  if (_overlayImage) _overlayImage->SetEnabled(true);
}

void InputBlockOverlay::Dispose() {
  // Disposing early is harmless to the destructor, which just disables the image again.
  if (_overlayImage) _overlayImage->SetEnabled(false);
}
