#pragma once
// The sale cell of the tournament pages: the running promotion's button picture and
// discount, with a countdown face while less than a day is left; a tap opens its sale.
#include <memory>

#include "engine/core/routine_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "foundation/commands/command_factory.h"
#include "meta/promotions/promotion_model.h"
#include "shell/widgets/countdown_timers.h"
#include "tournaments/screens/tournament_cells.h"

class SalesCellController : public NewBaseCellController {
 public:
  engine::Ref<engine::GameObject> _noTimeRootSceneNode;
  engine::Ref<engine::GameObject> _withTimeRootSceneNode;
  engine::Ref<engine::Label> _buttonTxt;
  engine::Ref<engine::Label> _button2Txt;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Button> _button2;
  engine::Ref<engine::Image> _image;
  engine::Ref<engine::Image> _image2;
  engine::Ref<CountdownTimerNew> _countdownTimer;

  virtual void Configure(std::shared_ptr<PromotionModel> promotion);
  void OnTimeFinished();
  void OnButtonClicked();
  void Start() override;
  bool HasTimerFace() const { return _withTimeRootSceneNode && _withTimeRootSceneNode->activeSelf(); }
  const std::shared_ptr<PromotionModel>& promotion() const { return _promotionData; }

  // Filled by the sales screens when they build the cell.
  CommandFactory* _commandFactory = nullptr;
  IPromotionManager* _promoManager = nullptr;

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    NewBaseCellController::VisitReferences(visit);
    visit("_noTimeRootSceneNode", _noTimeRootSceneNode);
    visit("_withTimeRootSceneNode", _withTimeRootSceneNode);
    visit("_buttonTxt", _buttonTxt);
    visit("_button2Txt", _button2Txt);
    visit("_button", _button);
    visit("_button2", _button2);
    visit("_image", _image);
    visit("_image2", _image2);
    visit("_countdownTimer", _countdownTimer);
  }

 private:
  std::shared_ptr<PromotionModel> _promotionData;
  std::shared_ptr<engine::RoutineHandle> _showingSale;
  bool _listening = false;
};

GAME_TYPE_NAME(SalesCellController, "SalesCellController")
