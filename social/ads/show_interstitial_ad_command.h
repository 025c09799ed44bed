#pragma once
// Shows one interstitial, unless none is ready or a round is on screen; a routine the
// caller steps once per frame. It always ends: closed, failed, or after a time-out.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/routine.h"
#include "social/ads/video_ads_service.h"

class ShowInterstitialAdCommand : public engine::Routine {
 public:
  enum class ShowResult : int { End = 0, Fail = 1, Cancel = 2, NotAvailable = 3 };
  static constexpr std::chrono::seconds DefaultTimeOut{90};

  ShowInterstitialAdCommand(std::shared_ptr<VideoAdsService> service, std::string origin,
                            std::function<bool()> roundOnScreen = {},
                            std::chrono::steady_clock::duration timeOut = DefaultTimeOut);
  ~ShowInterstitialAdCommand() override;

  bool MoveNext() override;
  const engine::Value& Current() const override { return current_; }
  // Empty while undecided, and when a round was on screen.
  std::optional<ShowResult> Result() const { return result_; }

 private:
  bool Start();  // false: nothing to wait for
  void HandleStatusUpdated(InterstitialAdState state);
  void FinishShowingWithResult(ShowResult result);
  void StopListening();

  std::shared_ptr<VideoAdsService> service_;
  std::string origin_;
  std::function<bool()> roundOnScreen_;
  std::chrono::steady_clock::duration timeOut_;
  std::chrono::steady_clock::time_point deadline_;
  std::optional<ShowResult> result_;
  bool started_ = false;
  bool done_ = false;
  bool listening_ = false;
  engine::Value current_;
};

const char* NameOf(ShowInterstitialAdCommand::ShowResult result);
