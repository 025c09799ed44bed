#pragma once
// An input source driven by calls instead of a device: the headless game and tests
// use it. Calls made between frames take effect at the next AdvanceFrame, which the
// driver calls once at the start of every frame; "this frame" answers (button down/up,
// touch phases, wheel delta) then hold for exactly that frame. A finger that goes down and
// up between two frames shows Began in the first and Ended in the next.
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_source.h"

namespace engine {

class ManualInputSource final : public InputSource {
 public:

  // Script, applied at the next frame.
  void SetMousePresent(bool present) { mousePresent_ = present; }
  void MoveMouse(Vector2 position) { pendingMouse_ = position; }
  void PressMouse() { pendingPress_ = true; }
  void ReleaseMouse() { pendingRelease_ = true; }
  void Scroll(Vector2 delta) { pendingScroll_ += delta; }
  void BeginTouch(int fingerId, Vector2 position);
  void MoveTouch(int fingerId, Vector2 position);
  void EndTouch(int fingerId);
  void CancelTouch(int fingerId);
  void PressKey(KeyCode key) { pendingKeys_.push_back({key, true}); }
  void ReleaseKey(KeyCode key) { pendingKeys_.push_back({key, false}); }
  void TypeText(std::string_view utf8) { pendingText_ += utf8; }

  // Ages the previous frame's state and applies what was scripted since.
  void AdvanceFrame();

  const std::vector<Touch>& touches() const override { return touches_; }
  bool mousePresent() const override { return mousePresent_; }
  Vector2 mousePosition() const override { return mouse_; }
  bool GetMouseButton(int button) const override { return button == 0 && held_; }
  bool GetMouseButtonDown(int button) const override { return button == 0 && down_; }
  bool GetMouseButtonUp(int button) const override { return button == 0 && up_; }
  Vector2 mouseScrollDelta() const override { return scroll_; }
  bool GetKey(KeyCode key) const override { return Bit(keysHeld_, key); }
  bool GetKeyDown(KeyCode key) const override { return Bit(keysDown_, key); }
  bool GetKeyUp(KeyCode key) const override { return Bit(keysUp_, key); }
  const std::string& inputString() const override { return text_; }

 private:
  struct PendingTouch {
    int fingerId;
    Vector2 position;
    TouchPhase phase;
  };
  struct PendingKey {
    KeyCode key;
    bool press;
  };
  using KeySet = std::bitset<kKeyCodeCount>;
  static bool Bit(const KeySet& set, KeyCode key) {
    const int k = static_cast<int>(key);
    return k > 0 && k < kKeyCodeCount && set.test(static_cast<std::size_t>(k));
  }
  Touch* FindTouch(int fingerId);
  void AdvanceKeys();

  bool mousePresent_ = false;
  Vector2 mouse_;
  bool held_ = false, down_ = false, up_ = false;
  Vector2 scroll_;
  std::vector<Touch> touches_;

  Vector2 pendingMouse_;
  bool pendingPress_ = false, pendingRelease_ = false;
  Vector2 pendingScroll_;
  std::vector<PendingTouch> pendingTouches_;
  std::vector<PendingTouch> carriedTouches_;  // kept for its capacity between frames

  KeySet keysHeld_, keysDown_, keysUp_;
  std::vector<PendingKey> pendingKeys_, carriedKeys_;
  std::string text_, pendingText_;
};

}  // namespace engine
