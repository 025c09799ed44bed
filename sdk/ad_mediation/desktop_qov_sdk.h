#pragma once
// The mediation network as the desktop build simulates it. Loads fill (or fail) after the
// fill delay; a rewarded video opens, plays for the play time (the overlay screen shows
// it and may close it early: closed without completion), then completes and closes;
// an interstitial opens and stays until the overlay clicks or closes it (or the play time
// passes). Every listener call comes from the simulation's own thread, never the caller's,
// as the phone's plug-in does; calls may come from any thread.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "sdk/ad_mediation/ads_simulation_settings.h"
#include "sdk/ad_mediation/i_qov_sdk.h"

namespace Drumvale {

class DesktopQovSdk : public IQovSdk {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr const char* Provider = "Desktop simulation";

  explicit DesktopQovSdk(AdsSimulationSettings settings = {});
  // Drops the reports still due and joins the thread.
  ~DesktopQovSdk() override;
  DesktopQovSdk(const DesktopQovSdk&) = delete;
  DesktopQovSdk& operator=(const DesktopQovSdk&) = delete;

  void Initialize(const std::string& applicationId, std::shared_ptr<IQovListener> listener) override;
  bool IsInterstitialReady(const std::string& placement) override;
  bool IsRewardedVideoReady(const std::string& placement) override;
  std::string GetQovSdkVersion() override { return "D1"; }
  void SetServerCallbackData(const std::string& data) override;
  void ShowInterstitial(const std::string& placement) override;
  void ShowRewardedVideo(const std::string& placement) override;
  void LoadInterstitial(const std::string& placement) override;
  void LoadRewardedVideo(const std::string& placement) override;
  void SetCustomProperty(const std::string&, const std::string&) override {}
  void SetUserId(const std::string& userId) override;
  void SetPrivacyConsent(int) override {}
  void SetPrivacyConsent(int, AdNetworkType) override {}
  void SetUserUnderAgeOfConsent(bool) override {}
  void SetDebugLogEnabled(bool) override {}
  void TestIntegration() override {}

  // What is on screen, for the overlay.
  struct Showing {
    std::string placement;
    AdType type = AdType::REWARDED_VIDEO;
    Clock::time_point ends;
  };
  std::optional<Showing> NowShowing() const;
  // The overlay's close button: a video closed before its end reports closed without completion.
  void CloseShowing();
  // The overlay's click on an interstitial.
  void ClickShowing();

  const AdsSimulationSettings& Settings() const { return settings_; }
  void SetOutcome(SimulatedOutcome outcome);
  std::string ServerCallbackData() const;
  std::string UserId() const;
  // The thread every listener call comes from.
  std::thread::id ReportThread() const { return thread_.get_id(); }

 private:
  using Report = std::function<void()>;  // runs on the thread, outside the lock
  std::shared_ptr<IQovListener> Listener() const;
  std::uint64_t Schedule(Clock::duration delay, Report report);  // under mutex_
  void Load(const std::string& placement, AdType type);
  void Run();

  AdsSimulationSettings settings_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::multimap<Clock::time_point, std::pair<std::uint64_t, Report>> due_;
  std::uint64_t nextId_ = 1;
  std::shared_ptr<IQovListener> listener_;
  std::set<std::pair<std::string, AdType>> ready_;
  std::set<std::pair<std::string, AdType>> loading_;
  std::optional<Showing> showing_;
  std::uint64_t showingEndReport_ = 0;
  std::string callbackData_;
  std::string userId_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace Drumvale
