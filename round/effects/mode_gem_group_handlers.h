/*
 * Two thin handler classes forward the board's calls to a ModeGemGroupTaker that each holds by
 * value, so their pools and calculators stay separate. Injected pointers are gathered in the
 * handler and copied into the taker's Services by OnPostInit. From then on group input goes to
 * Take and single hits go to Hit.
 */
#pragma once
// The takers of the coin mode (GemsAsCoins) and the gold-dust mode (CollectGoldDust):
// ahead of the default taker they take every group of three or more in their mode, score
// it with the mode's calculator and send one icon flying from every removed gem to the
// mode's score view. Outside their mode they decline every group and ignore every hit.
#include <memory>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/blueprints/dynamic_asset_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/presentation/board_view.h"
#include "round/config/level_config_model.h"
#include "round/effects/flying_component_effect.h"
#include "round/gems/gem_group_controller.h"
#include "round/model/game_mode.h"
#include "round/score/score_system.h"
#include "round/score/score_view_handler.h"

// What the two takers share; each holds one.
class ModeGemGroupTaker {
 public:
  // Only stores the mode and the template key; the template itself is looked up in PostInit.
  ModeGemGroupTaker(GameMode mode, const char* blueprintKey) : _mode(mode), _blueprintKey(blueprintKey) {}

  // Borrowed pointers that must outlive the taker. The config, board view and score view handler
  // are checked for null where they are used, the others are not.
  struct Services {
    GemGroupController* controller;
    ScoreSystem* scoreSystem;
    LevelConfigModel* config;
    BoardView* boardView;
    ScoreViewHandler* scoreViewHandler;
    MagicFiremodeSystem* fire;
    Grid* grid;
  };
  void PostInit(const Services& services, std::shared_ptr<IScoreCalculator> calculator);
  // True means the group was taken and scored; false leaves it to another handler, with
  // additionalGems emptied.
  bool Take(const std::shared_ptr<GemGroup>& group, EntitySet& additionalGems);
  void Hit(const std::shared_ptr<Entity>& subject);
  // False as well while the config or its metagame configuration is missing, which covers the time
  // before PostInit.
  bool InMode() const;
  // Back to the pool.
  void ReleaseEffectView(engine::GameObject& object, FlyingComponentEffect& view);

  // Null until PostInit has run with a board view.
  DynamicAssetPool* Pool() const { return _assetPool.get(); }

 private:
  GameMode _mode;
  // The pointer is kept, not the text, so the string must live as long as the taker; the literals
  // used below do.
  const char* _blueprintKey;
  // Stays null when there is no blueprint collection or the template fails to load, and Hit then
  // sends no icon.
  std::shared_ptr<AssetProxy<FlyingComponentEffect>> _blueprint;
  // Value-initialised to null pointers, so InMode is false before PostInit.
  Services _services{};
  std::shared_ptr<IScoreCalculator> _calculator;
  std::unique_ptr<DynamicAssetPool> _assetPool;
};

class GoldDustGemGroupHandlerFeature : public GoldDustGemGroupHandler {
 public:
  void OnPostInit() override;
  // The touched item plays no part: the group's size and the current mode decide.
  bool OnProcessGemGroupInput(const std::shared_ptr<Entity>& /*item*/, const std::shared_ptr<GemGroup>& group,
                              EntitySet& additionalGems) override {
    return _taker.Take(group, additionalGems);
  }
  // The match is ignored; the icon needs only the gem's cell.
  void OnHit(const std::shared_ptr<Entity>& subject, const std::shared_ptr<Match>&) override { _taker.Hit(subject); }
  ModeGemGroupTaker& Taker() { return _taker; }

 private:
  // Mode and template key are fixed here; this pair and the calculator chosen in OnPostInit are
  // what set the two handlers apart.
  ModeGemGroupTaker _taker{GameMode::CollectGoldDust, "GoldDust"};
  // These pointers are filled by injection and must be set before OnPostInit, which copies them
  // and calls the score system directly.
  GemGroupController* gemGroupController = nullptr;
  ScoreSystem* scoreSystem = nullptr;
  LevelConfigModel* levelConfigModel = nullptr;
  BoardView* boardView = nullptr;
  ScoreViewHandler* scoreViewHandler = nullptr;
  MagicFiremodeSystem* magicFiremodeSystem = nullptr;
  Grid* grid = nullptr;
  GAME_INJECT(GoldDustGemGroupHandler, gemGroupController, scoreSystem, levelConfigModel, boardView, scoreViewHandler,
              magicFiremodeSystem, grid)
};

// The coin mode's counterpart, with the same flow through its own taker and pool.
class FrenzyCoinGemGroupHandlerFeature : public FrenzyCoinGemGroupHandler {
 public:
  void OnPostInit() override;
  bool OnProcessGemGroupInput(const std::shared_ptr<Entity>& /*item*/, const std::shared_ptr<GemGroup>& group,
                              EntitySet& additionalGems) override {
    return _taker.Take(group, additionalGems);
  }
  void OnHit(const std::shared_ptr<Entity>& subject, const std::shared_ptr<Match>&) override { _taker.Hit(subject); }
  ModeGemGroupTaker& Taker() { return _taker; }

 private:
  ModeGemGroupTaker _taker{GameMode::GemsAsCoins, "FrenzyCoin"};
  GemGroupController* gemGroupController = nullptr;
  ScoreSystem* scoreSystem = nullptr;
  LevelConfigModel* levelConfigModel = nullptr;
  BoardView* boardView = nullptr;
  ScoreViewHandler* scoreViewHandler = nullptr;
  MagicFiremodeSystem* magicFiremodeSystem = nullptr;
  Grid* grid = nullptr;
  GAME_INJECT(FrenzyCoinGemGroupHandler, gemGroupController, scoreSystem, levelConfigModel, boardView,
              scoreViewHandler, magicFiremodeSystem, grid)
};

GAME_TYPE_NAME(GoldDustGemGroupHandlerFeature, "GoldDustGemGroupHandlerFeature")
GAME_TYPE_NAME(FrenzyCoinGemGroupHandlerFeature, "FrenzyCoinGemGroupHandlerFeature")
