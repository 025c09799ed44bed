#pragma once
// Shows one interstitial, unless none is ready (NotAvailable, and a refresh) or a round is
// on screen (no result). It always ends: closed, failed to show, or after a time-out, as a
// report that never comes must not leave the popup queue waiting.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/routine.h"
#include "engine/runtime/enum_table.h"
#include "foundation/commands/base_async_command.h"
#include "shell/neighbours/i_interstitial_ads_service.h"

class ShowInterstitialAdCommand : public BaseAsyncCommand {
 public:
  enum class ShowResult : int { End = 0, Fail = 1, Cancel = 2, NotAvailable = 3 };
  static constexpr std::chrono::seconds DefaultTimeOut{90};

  // Empty until the command decides, and when a round was on screen.
  std::optional<ShowResult> Result;
  std::chrono::steady_clock::duration TimeOut = DefaultTimeOut;
  // Whether a round is on screen (the round's scene root is registered).
  std::function<bool()> RoundOnScreen;

  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(const std::string& origin) { return StartCoroutine(Run(origin)); }
  engine::RoutinePtr Run(const std::string& origin);

 private:
  void HandleStatusUpdated(InterstitialAdState state);
  void FinishShowingWithResult(ShowResult result);

  std::shared_ptr<IInterstitialAdsService> _interstitialAdsService;
  GAME_INJECT(BaseAsyncCommand, _interstitialAdsService)
};

GAME_ENUM(ShowInterstitialAdCommand::ShowResult, GAME_ENUM_VALUE(End), GAME_ENUM_VALUE(Fail), GAME_ENUM_VALUE(Cancel),
          GAME_ENUM_VALUE(NotAvailable))
GAME_TYPE_NAME(ShowInterstitialAdCommand, "ShowInterstitialAdCommand")
