#pragma once
// The root of every screen shown on the modal stack: dismissal, an optional close button,
// the back key (Escape) and the HUD and navigation-bar transitions that go with it.
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "foundation/injection/inject.h"
#include "shell/input_block/i_block_input_engine.h"
#include "shell/modals/hud_controller_service.h"
#include "shell/modals/modal_scene_manager.h"
#include "shell/scenes/animated_scene_root.h"



class ModalSceneRoot : public AnimatedSceneRoot {
 public:
  SceneTransition _hudTransition = SceneTransition::Hide;
  SceneTransition _navBarTransition = SceneTransition::Hide;
  engine::Ref<engine::Button> _closeButton;

  void OnPostConstruct() override;
  // Before the modal is run: wires and shows the close button.
  void OnShowModal();
  virtual void OnBackButton();
  void OnCloseButtonPressed();
  virtual void Dismiss() { _dismissed = true; }
  void BeforeTransition(SceneTransition from, SceneTransition to) override;
  void AfterTransition(SceneTransition /*from*/, SceneTransition /*to*/) override {}

  void Update() override;
  bool updateWasIdle() const override { return !backPressed_; }
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    AnimatedSceneRoot::VisitReferences(visit);
    visit("_closeButton", _closeButton, false);
  }

 protected:
  bool InputBlocked() const { return _blockInput && _blockInput->IsBlocked(); }

  ModalSceneManager* _modalBackgroundManager = nullptr;
  HudControllerService* _hudAnimations = nullptr;
  IBlockInputEngine* _blockInput = nullptr;
  GAME_INJECT(Injection::Injectable, _modalBackgroundManager, _hudAnimations, _blockInput)

 private:
  bool backPressed_ = true;
};
