#pragma once
// What the game may ask of the platform it runs on: open a web address in the browser and
// move the app to the background. A window back-end installs its own actions; without one
// (headless) addresses still go to the URL opener and moving to the background does nothing.
// The screen's sleep timeout is a setting of engine::Screen and does nothing on a desktop.
#include <memory>
#include <string>

#include "engine/platform/url_opener.h"

namespace engine {

class PlatformActions {
 public:
  virtual ~PlatformActions() = default;
  virtual bool OpenURL(const std::string& url) = 0;
  virtual void MoveToBackground() = 0;
};

// Addresses through a URL opener; no window to move.
class DefaultPlatformActions : public PlatformActions {
 public:
  explicit DefaultPlatformActions(std::vector<std::string> openerCommand = UrlOpener::DefaultCommand())
      : opener_(std::move(openerCommand)) {}
  bool OpenURL(const std::string& url) override { return opener_.Open(url); }
  void MoveToBackground() override {}
  UrlOpener& opener() { return opener_; }

 private:
  UrlOpener opener_;
};

class Platform {
 public:
  static bool OpenURL(const std::string& url) { return Actions().OpenURL(url); }
  static void MoveToBackground() { Actions().MoveToBackground(); }

  // The actions in use (DefaultPlatformActions until others are set); process-wide like
  // the desktop they stand for.
  static PlatformActions& Actions();
  // The same, shared: for actions that pass some calls on to the ones they replace.
  static std::shared_ptr<PlatformActions> SharedActions();
  // Installs actions and returns the ones they replace; null restores the default.
  static std::shared_ptr<PlatformActions> SetActions(std::shared_ptr<PlatformActions> actions);
};

}  // namespace engine
