#pragma once
// One row of the inbox: the sender's picture and name, what the request is, and the buttons
// that answer, accept or remove it.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "foundation/commands/command_factory.h"
#include "foundation/injection/inject.h"
#include "shell/image_cache/image_cache_sprite_behaviour.h"
#include "shell/neighbours/i_facebook_manager.h"
#include "shell/neighbours/social_services.h"

class InboxEntryCellController : public engine::Copyable<InboxEntryCellController>, public Injection::Injectable {
 public:
  engine::Ref<ImageCacheSpriteBehaviour> _userImageCache;
  engine::Ref<engine::Label> _userNameTxt;
  engine::Ref<engine::Label> _descriptionTxt;
  engine::Ref<engine::Label> _debugFacebookIdText;
  engine::Ref<engine::Button> _sendLivesButton;
  engine::Ref<engine::Button> _claimLivesButton;
  engine::Ref<engine::Button> _removeEntryButton;

  // Keeps its arguments and draws the row; an action without a row kind throws
  // engine::ArgumentOutOfRangeException.
  virtual void Configure(std::shared_ptr<IFacebookManager> facebookManager, std::shared_ptr<IImageCacheService> imageCache,
                         LifeRequestPtr lifeRequest);
  // Binds the row's buttons to the remove and consume commands (once, when the row is made).
  void BindButtons();
  const LifeRequestPtr& Request() const { return _lifeRequest; }

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("_userImageCache", _userImageCache);
    visit("_userNameTxt", _userNameTxt);
    visit("_descriptionTxt", _descriptionTxt);
    visit("_debugFacebookIdText", _debugFacebookIdText);
    visit("_sendLivesButton", _sendLivesButton);
    visit("_claimLivesButton", _claimLivesButton);
    visit("_removeEntryButton", _removeEntryButton);
  }

 private:
  void OnRemovePressed();
  void OnConsumePressed();

  std::shared_ptr<IFacebookManager> _facebookManager;
  std::shared_ptr<IImageCacheService> _imageCache;
  LifeRequestPtr _lifeRequest;
  CommandFactory* _commandFactory = nullptr;
  GAME_INJECT(Injection::Injectable, _commandFactory)
};

GAME_TYPE_NAME(InboxEntryCellController, "InboxEntryCellController")
