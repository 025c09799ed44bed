#pragma once
// The plug-in's listener: it calls these methods by name with text arguments; each is
// turned into the bridge's types and forwarded at once on the caller's thread.
#include <memory>
#include <string>
#include <vector>

#include "sdk/ad_mediation/i_qov_listener.h"

namespace Drumvale {

class QovLoomPluginListenerProxy {
 public:
  static constexpr const char* InterfaceName = "com.drumvale.sdk.loom.QovLoomPluginListener";

  explicit QovLoomPluginListenerProxy(std::shared_ptr<IQovListener> listener) : listener_(std::move(listener)) {}

  // A method name, type or state text outside the plug-in's contract, or the wrong
  // number of arguments, is dropped with a warning; false then.
  bool Invoke(const std::string& method, const std::vector<std::string>& args);

  void onLoaded(const std::string& placement, const std::string& type, const std::string& provider);
  void onFailedToLoad(const std::string& placement, const std::string& type, const std::string& error);
  void onFailedToShow(const std::string& placement, const std::string& type, const std::string& error);
  void onOpened(const std::string& placement, const std::string& type);
  void onImpression(const std::string& placement, const std::string& type);
  void onStatusChange(const std::string& placement, const std::string& type, const std::string& state);
  void onClosed(const std::string& placement, const std::string& type);
  void onRewardedVideoCompleted(const std::string& placementId, const std::string& item, const std::string& amount);
  void onClicked(const std::string& placement, const std::string& type);

 private:
  bool Known(const std::string& method, const std::string& type, AdType& out) const;

  std::shared_ptr<IQovListener> listener_;
};

}  // namespace Drumvale
