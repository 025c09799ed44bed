#pragma once
// Interstitial ads; social/ads implement it.
#include <string>

#include "engine/runtime/enum_table.h"
#include "engine/runtime/type_name.h"
#include "foundation/signals/signal.h"

enum class InterstitialAdState : int {
  NotInitialized = 0,
  Initialized = 1,
  RefreshingOffer = 2,
  OfferAvailable = 3,
  OfferUnavailable = 4,
  OfferExpired = 5,
  AbortedOffer = 6,
  CompletedOffer = 7,
};
GAME_ENUM(InterstitialAdState, GAME_ENUM_VALUE(NotInitialized), GAME_ENUM_VALUE(Initialized),
          GAME_ENUM_VALUE(RefreshingOffer), GAME_ENUM_VALUE(OfferAvailable), GAME_ENUM_VALUE(OfferUnavailable),
          GAME_ENUM_VALUE(OfferExpired), GAME_ENUM_VALUE(AbortedOffer), GAME_ENUM_VALUE(CompletedOffer))

class IInterstitialAdsService {
 public:
  virtual ~IInterstitialAdsService() = default;
  virtual void Initialize() = 0;
  virtual void LoadInterstitial() = 0;
  // origin: what the interstitial's analytics events carry.
  virtual void ShowInterstitial(const std::string& origin) = 0;
  virtual InterstitialAdState GetInterstitialState() const = 0;
  virtual Signal<>& InterstitalAdsInitialisedSignal() = 0;
  // Where a shown interstitial reports its end (closed, or failed to show).
  virtual Signal<InterstitialAdState>& InterstitalAdsStatusUpdatedSignal() = 0;
};

GAME_TYPE_NAME(IInterstitialAdsService, "IInterstitialAdsService")
