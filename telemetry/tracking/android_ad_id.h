#pragma once
// The advertising id, fetched through the native helper when the dispatcher's node is
// made; "gadid" is "null" until it answered, and stays so when it failed.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace Zintu::Services::Tracking {

class AndroidAdId {
 public:
  using AdIdReciever = std::function<void(const std::string&)>;
  static const std::optional<std::string>& adId();
  static void SetAdId(std::string id);
  static std::vector<AdIdReciever>& AdIdRecieved();
  static void ResetForTests();
};

// On the node "TrackingLifeCycle": asks the helper for the id when made and takes its
// answer (the message "OnReceivedAndroidAdId") when it comes.
class AndroidAdIdReceiver final : public engine::Component {
 public:
  void Awake() override;
  void Update() override;
  bool updateWasIdle() const override { return !answered_; }
  void OnReceivedAndroidAdId(const std::optional<std::string>& adId);

 private:
  bool waiting_ = false;
  bool answered_ = true;
};

}  // namespace Zintu::Services::Tracking
