#pragma once
// Interstitial ads; social/ads implement it.
#include "engine/runtime/enum_table.h"
#include "engine/runtime/type_name.h"

enum class InterstitialState : int { NotLoaded = 0, Loading = 1, Available = 2, Showing = 3, Failed = 4 };
GAME_ENUM(InterstitialState, GAME_ENUM_VALUE(NotLoaded), GAME_ENUM_VALUE(Loading), GAME_ENUM_VALUE(Available),
          GAME_ENUM_VALUE(Showing), GAME_ENUM_VALUE(Failed))

class IInterstitialAdsService {
 public:
  virtual ~IInterstitialAdsService() = default;
  virtual void Initialize() = 0;
  virtual InterstitialState State() const = 0;
  virtual void LoadInterstitial() = 0;
};

GAME_TYPE_NAME(IInterstitialAdsService, "IInterstitialAdsService")
