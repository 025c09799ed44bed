#pragma once
// The shared sprites that code picks by role. One process-wide instance: the last one
// created; callers read its fields directly. It lives in the first scene, kept across loads.
#include <memory>

#include "engine/core/component.h"
#include "engine/render/sprite.h"
#include "engine/runtime/type_name.h"

class SpriteDatabase : public engine::Component {
 public:
  using SpritePtr = std::shared_ptr<engine::Sprite>;

  // Resources
  SpritePtr ResourceLive, ResourceGold, ResourceGoldFlipped, ResourceCoin, ResourceXp;
  // Boosts
  SpritePtr BoostBomb, BoostTimeBonus, BoostColorSplash, BoostBlackHole, BoostCube, BoostEnhancedColorSplash,
      BoostEnhancedBlackHole, BoostEnhancedCube;
  // WeeklyTournament
  SpritePtr RankingPlace1, RankingPlace2, RankingPlace3;
  // Shop
  SpritePtr DecorationGold, PackageGold1, PackageGold2, PackageGold3, PackageGold4, PackageGold5, DecorationCoin,
      PackageCoin1, PackageCoin2, PackageCoin3, PackageCoin4, PackageCoin5;
  // MultiFriendSelector
  SpritePtr SendLive, AskLive;
  // Missions
  SpritePtr MissionBoost, MissionBomb, MissionColor, MissionHole, MissionSort, MissionTime, MissionCoins,
      MissionDiamonds, MissionFire, MissionDiamondFire, MissionGems, MissionGemBlue, MissionGemRed, MissionGemYellow,
      MissionGemPurple, MissionGemGreen, MissionLife, MissionMysteryBox, MissionRounds, MissionWoodenWheel,
      MissionDiamondWheel, MissionXP;

  static SpriteDatabase* Instance();
  void Awake() override;
};

GAME_TYPE_NAME(SpriteDatabase, "SpriteDatabase")
