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
#include "foundation/commands/command_factory.h"
#include "shell/neighbours/launcher_services.h"
#include "shell/settings/user_settings.h"

// A consent text's link: an http or https address (scheme in any case) opens in the
// browser; a plain FAQ id opens that FAQ of the support desk (HelpshiftShowFAQCommand);
// anything else opens nothing and is logged.
void OnConsentLinkClicked(const std::string& link, CommandFactory* factory);

class GDPRPopupRoot : public ModalSceneRoot {
  GAME_SCENE_ROOT(GDPRPopupRoot)

 public:
  engine::Ref<engine::Label> _titleText;
  engine::Ref<engine::Label> _bodyText;
  engine::Ref<engine::Label> _buttonText;
  engine::Ref<engine::Label> _headerText;  // optional lines above and below the terms
  engine::Ref<engine::Label> _footerText;
  engine::Ref<engine::Button> _button;

  // The link handler, the button and the popup tracked as shown ("0").
  void Configure();
  // Non-interactable, link handler off, click sound, tracked as confirmed ("1"), dismissed.
  void OnButtonPressed();
  void OnLinkClicked(const std::string& link) { OnConsentLinkClicked(link, _commandFactory.get()); }

  void VisitReferences(engine::ReferenceVisitor& visit) override;

 private:
  engine::Subscription link_;
  engine::Subscription button_;
  std::shared_ptr<TrackingService> _trackingService;
  std::shared_ptr<CommandFactory> _commandFactory;
  GAME_INJECT(ModalSceneRoot, _trackingService, _commandFactory)
};

class TailoredAdsPopupRoot : public ModalSceneRoot {
  GAME_SCENE_ROOT(TailoredAdsPopupRoot)

 public:
  engine::Ref<engine::Label> _titleText;
  engine::Ref<engine::Label> _bodyText;
  engine::Ref<engine::Button> _buttonAccept;
  engine::Ref<engine::Button> _buttonDecline;

  // The link handler, accept and decline wired, the popup tracked as shown ("0").
  void OnPostConstruct() override;
  // Personalised ads allowed, tracked "1", closed.
  void OnAcceptButtonPressed();
  // Not allowed, tracked "2", closed.
  void OnDeclineButtonPressed();
  // Marked as seen, non-interactable, link handler off, click sound, dismissed.
  void Close();
  void OnLinkClicked(const std::string& link) { OnConsentLinkClicked(link, _commandFactory.get()); }

  void VisitReferences(engine::ReferenceVisitor& visit) override;

 private:
  void Track(const char* action);

  engine::Subscription link_;
  engine::Subscription accept_;
  engine::Subscription decline_;
  std::shared_ptr<UserSettings> _userSettings;
  std::shared_ptr<TrackingService> _trackingService;
  std::shared_ptr<CommandFactory> _commandFactory;
  GAME_INJECT(ModalSceneRoot, _userSettings, _trackingService, _commandFactory)
};

class TailoredAdsInfoPopupRoot : public ModalSceneRoot {
  GAME_SCENE_ROOT(TailoredAdsInfoPopupRoot)

 public:
  engine::Ref<engine::Label> _bodyText;
  engine::Ref<engine::Button> _buttonOk;

  void OnPostConstruct() override;
  // Non-interactable, click sound, dismissed.
  void Close();

  void VisitReferences(engine::ReferenceVisitor& visit) override;

 private:
  engine::Subscription ok_;
};

void RegisterConsentPopupScreens();

GAME_TYPE_NAME(GDPRPopupRoot, "GDPRPopupRoot")
GAME_TYPE_NAME(TailoredAdsPopupRoot, "TailoredAdsPopupRoot")
GAME_TYPE_NAME(TailoredAdsInfoPopupRoot, "TailoredAdsInfoPopupRoot")
