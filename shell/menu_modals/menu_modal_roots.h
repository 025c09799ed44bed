#pragma once
// The screens of later subsystems that the main menu opens, as plain modals under their
// real scene names: a title, a line of detail and a close button, until their own
// subsystems build them.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "foundation/injection/inject.h"
#include "shell/modals/modal_scene_root.h"

class PlaceholderModalRoot : public ModalSceneRoot {
 public:
  engine::Ref<engine::Label> _titleText;
  engine::Ref<engine::Label> _detailText;

  void SetDetail(const std::string& text) {
    if (_detailText) _detailText->text = text;
  }
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    ModalSceneRoot::VisitReferences(visit);
    visit("_titleText", _titleText);
    visit("_detailText", _detailText);
  }
};

#define GAME_PLACEHOLDER_ROOT(Name)              \
  class Name final : public PlaceholderModalRoot { \
    GAME_SCENE_ROOT(Name)                          \
  };                                               \
  GAME_TYPE_NAME(Name, #Name)

// The screens the navigation bar switches between (it stays up over them).
GAME_PLACEHOLDER_ROOT(InboxRoot)
GAME_PLACEHOLDER_ROOT(SpinningWheelRoot)
GAME_PLACEHOLDER_ROOT(MissionsRoot)
GAME_PLACEHOLDER_ROOT(SettingsRoot)
// The shops and the get-lives screen (over the HUD).
GAME_PLACEHOLDER_ROOT(ShopCoinsRoot)
GAME_PLACEHOLDER_ROOT(ShopGoldRoot)
GAME_PLACEHOLDER_ROOT(GetLivesRoot)
// Progress screens.
GAME_PLACEHOLDER_ROOT(LevelUpRoot)
GAME_PLACEHOLDER_ROOT(FeatureUnlockedRoot)
GAME_PLACEHOLDER_ROOT(ScoreResultRoot)

// The double-experience video offer: watching is the player's yes, closing the no.
class AdOfferRoot final : public PlaceholderModalRoot {
  GAME_SCENE_ROOT(AdOfferRoot)
 public:
  engine::Ref<engine::Button> _watchButton;
  // Set when the player chose to watch; outlives the screen, which goes when dismissed.
  std::shared_ptr<bool> accepted = std::make_shared<bool>(false);
  void OnPostConstruct() override;
  void OnWatchPressed();
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    PlaceholderModalRoot::VisitReferences(visit);
    visit("_watchButton", _watchButton);
  }
};
GAME_TYPE_NAME(AdOfferRoot, "AdOfferRoot")
