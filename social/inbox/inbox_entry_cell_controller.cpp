/*
 * Fills one inbox row from a life request and turns its buttons into commands on that request.
 * Configure stores the request, then sets the texts, picks which answer button is visible and
 * starts the sender's picture. The click handlers read the stored request when pressed, not when
 * bound, so BindButtons may run before Configure. They also need the injected command factory, and
 * without it or a request a press does nothing.
 */
#include "social/inbox/inbox_entry_cell_controller.h"

#include "engine/runtime/exceptions.h"
#include "foundation/logging/zyn_debug.h"
#include "shell/input_block/block_input_engine.h"
#include "shell/localization/localization_service.h"
#include "social/life_requests/life_request_commands.h"
#include "social/session/facebook_manager.h"

namespace {

void Show(const engine::Ref<engine::Button>& button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

}  // namespace

void InboxEntryCellController::Configure(std::shared_ptr<IFacebookManager> facebookManager,
                                         std::shared_ptr<IImageCacheService> imageCache, LifeRequestPtr lifeRequest) {
  _facebookManager = std::move(facebookManager);
  _imageCache = std::move(imageCache);
  _lifeRequest = std::move(lifeRequest);
  // With no request the widgets keep what they had, and the click handlers find the same null and
  // do nothing.
  if (!_lifeRequest) return;

  using Action = FacebookAppRequestData::ActionType;
  // A request without a sender id is looked up under "", which takes the same path as an unknown
  // friend.
  const std::string sender = _lifeRequest->senderFacebookUserId.value_or("");
  std::optional<std::string> name;
  if (_facebookManager)
    if (const FacebookUserData* user = _facebookManager->MainUserFriends().find(sender)) name = user->Name;
  switch (_lifeRequest->data.Action) {
    case Action::AskFor:
      // An unknown sender leaves a blank where the name would stand in the sentence.
      if (_descriptionTxt) _descriptionTxt->text = L::Format("app_requests_asked_for_life_message", {name.value_or("")});
      Show(_claimLivesButton, false);
      Show(_sendLivesButton, true);
      break;
    // All three are shown as a life to claim; only AskFor offers the send button.
    case Action::Send:
    case Action::SendResponse:
    case Action::AskResponse:
      if (_descriptionTxt) _descriptionTxt->text = L::Format("app_requests_sent_life_message", {name.value_or("")});
      Show(_claimLivesButton, true);
      Show(_sendLivesButton, false);
      break;
    // Thrown after the request is stored but before the name and picture are set.
    default: throw engine::ArgumentOutOfRangeException("action");
  }
  if (name) {
    if (_userNameTxt) {
      _userNameTxt->text = *name;
      _userNameTxt->gameObject().SetActive(true);
    }
  } else {
    // The name label is not touched here, so it keeps the text the layout gave it.
    ZynDebug::LogWarning("Inbox", "no friend with key: " + sender + " found!");
  }
  if (_userImageCache) _userImageCache->Configure(_imageCache, FacebookManager::GetImageCacheIdForUser(sender));
  if (_debugFacebookIdText) _debugFacebookIdText->text = "";
}

void InboxEntryCellController::BindButtons() {
  // The handlers hold a Ref and test it on each click, so a click after the row is destroyed is
  // ignored.
  auto self = engine::Ref<InboxEntryCellController>(this);
  if (_removeEntryButton)
    BlockInputEngineExtensions::AddClickListener(*_removeEntryButton, [self] {
      if (self) self->OnRemovePressed();
    });
  // Send and claim share one handler, and Configure shows just one of them at a time.
  for (auto* button : {&_sendLivesButton, &_claimLivesButton})
    if (*button)
      BlockInputEngineExtensions::AddClickListener(**button, [self] {
        if (self) self->OnConsumePressed();
      });
}

void InboxEntryCellController::OnRemovePressed() {
  // The command takes a list, so the braces wrap this row's request as a list of one.
  if (_commandFactory && _lifeRequest) _commandFactory->Get<FacebookRemoveLivesCommand>()->ExecuteAsync({_lifeRequest});
}

void InboxEntryCellController::OnConsumePressed() {
  if (_commandFactory && _lifeRequest) _commandFactory->Get<FacebookConsumeLivesCommand>()->ExecuteAsync({_lifeRequest});
}
