#pragma once
// The consent popups opened at start-up and from the ads and settings screens: the
// data-protection notice ("GDPRPopup"), the ad-personalisation question
// ("TailoredAdsPopup") and its information ("TailoredAdsInfoPopup"). Their texts come
// from TermsLocalisation under the keys of TermsAndConditionsLocalizer; while one is open
// its link callback takes the clicks on the texts' links.
#include <memory>

#include "engine/core/subscription.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "shell/modals/modal_scene_root.h"
#include "shell/neighbours/tracking.h"
#include "shell/settings/user_settings.h"

// A consent text's link: an http or https address (scheme in any case) is opened; anything
// else, which would name a support-desk article (this game has no support desk), opens
// nothing and is logged.
void OnConsentLinkClicked(const std::string& link);

class GDPRPopupRoot : public ModalSceneRoot {
  GAME_SCENE_ROOT(GDPRPopupRoot)

 public:
  static constexpr const char* NoticeEvent = "gdpr_notice";

  engine::Ref<engine::Label> _titleText;
  engine::Ref<engine::Label> _bodyText;
  engine::Ref<engine::Label> _okButtonText;
  engine::Ref<engine::Label> _headerText;  // optional lines above and below the terms
  engine::Ref<engine::Label> _footerText;
  engine::Ref<engine::Button> _okButton;

  // The link handler, the OK button and the notice tracked as shown ("0").
  void Configure();
  // Non-interactable, link handler off, click sound, tracked as confirmed ("1"), dismissed.
  void OnOkPressed();

  void VisitReferences(engine::ReferenceVisitor& visit) override;

 private:
  void Track(const char* value);

  engine::Subscription link_;
  engine::Subscription ok_;
  std::shared_ptr<ITracking> _tracking;
  GAME_INJECT(ModalSceneRoot, _tracking)
};

class TailoredAdsPopupRoot : public ModalSceneRoot {
  GAME_SCENE_ROOT(TailoredAdsPopupRoot)

 public:
  static constexpr const char* ChoiceEvent = "tailored_ads";

  engine::Ref<engine::Label> _titleText;
  engine::Ref<engine::Label> _bodyText;
  engine::Ref<engine::Button> _acceptButton;
  engine::Ref<engine::Button> _declineButton;

  void OnPostConstruct() override;
  void Answer(bool accept);

  void VisitReferences(engine::ReferenceVisitor& visit) override;

 private:
  engine::Subscription link_;
  engine::Subscription accept_;
  engine::Subscription decline_;
  std::shared_ptr<UserSettings> _userSettings;
  std::shared_ptr<ITracking> _tracking;
  GAME_INJECT(ModalSceneRoot, _userSettings, _tracking)
};

class TailoredAdsInfoPopupRoot : public ModalSceneRoot {
  GAME_SCENE_ROOT(TailoredAdsInfoPopupRoot)

 public:
  engine::Ref<engine::Label> _bodyText;
  engine::Ref<engine::Button> _okButton;

  void OnPostConstruct() override;
  void OnOkPressed();

  void VisitReferences(engine::ReferenceVisitor& visit) override;

 private:
  engine::Subscription ok_;
};

void RegisterConsentPopupScreens();

GAME_TYPE_NAME(GDPRPopupRoot, "GDPRPopupRoot")
GAME_TYPE_NAME(TailoredAdsPopupRoot, "TailoredAdsPopupRoot")
GAME_TYPE_NAME(TailoredAdsInfoPopupRoot, "TailoredAdsInfoPopupRoot")
