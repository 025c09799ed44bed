/*
 * Shows the update screen and keeps the waiting routine alive until the player puts the update
 * off. The command loads the scene, hands the mode to the root's Configure and then polls
 * Finished, while the buttons answer through handlers that Configure attaches. Later sets the flag
 * that ends the wait; the update buttons only open the store page. The registered builder lays out
 * the screen and binds the label and buttons that Configure shows or hides.
 */
#include "shell/update/force_update_root.h"

#include <cstdlib>

#include "engine/platform/platform_actions.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_builder.h"
#include "shell/localization/localization_service.h"
#include "foundation/commands/command_factory.h"
#include "shell/scenes/load_scene_command.h"
#include "shell/screen_art/screen_art.h"

std::string QmConfiguration::Menu::ForceUpdate::DesktopStoreLink() {
  // An unset or an empty variable falls through to the web address built from PackageId.
  if (const char* url = std::getenv("GAME_STORE_URL"); url && *url) return url;
  return std::string("https://play.google.com/store/apps/details?id=") + PackageId;
}

void ForceUpdateRoot::Configure(UpdateChecker::Mode updateMode) {
  finished_ = false;
  // Drops earlier handlers first, so configuring the root again does not leave one click with two
  // handlers.
  RemoveListeners();
  // The handlers hold this reference, which tests false once the root is destroyed, so a late
  // click does nothing.
  auto self = engine::Ref<ForceUpdateRoot>(this);
  switch (updateMode) {
    case UpdateChecker::Mode::Force:
      if (_descriptionText) _descriptionText->text = L::Format("force_update_label");
      // Later is what sets finished_, so hiding it leaves the player no way past the screen.
      if (_laterButton) _laterButton->gameObject().SetActive(false);
      if (_updateButton) _updateButton->gameObject().SetActive(false);
      if (_forceUpdateButton)
        forceUpdate_ = _forceUpdateButton->onClick.AddListener([self] {
          if (self) self->OnUpdateButtonClicked();
        });
      break;
    case UpdateChecker::Mode::FriendlyForce:
      if (_descriptionText) _descriptionText->text = L::Format("force_update_label");
      if (_laterButton) {
        _laterButton->gameObject().SetActive(true);
        later_ = _laterButton->onClick.AddListener([self] {
          if (self) self->OnLaterButtonClicked();
        });
      }
      if (_updateButton) {
        _updateButton->gameObject().SetActive(true);
        update_ = _updateButton->onClick.AddListener([self] {
          if (self) self->OnUpdateButtonClicked();
        });
      }
      if (_forceUpdateButton) _forceUpdateButton->gameObject().SetActive(false);
      break;
    case UpdateChecker::Mode::Off:
      break;
  }
}

void ForceUpdateRoot::OnLaterButtonClicked() { finished_ = true; }

void ForceUpdateRoot::OnUpdateButtonClicked() {
  engine::Platform::OpenURL(QmConfiguration::Menu::ForceUpdate::DesktopStoreLink());
}

void ForceUpdateRoot::RemoveListeners() {
  later_.Reset();
  update_.Reset();
  forceUpdate_.Reset();
}

void ForceUpdateRoot::OnDestroy() {
  RemoveListeners();
  SceneRoot::OnDestroy();
}

void ForceUpdateRoot::VisitReferences(engine::ReferenceVisitor& visit) {
  visit("_descriptionText", _descriptionText);
  visit("_laterButton", _laterButton);
  visit("_updateButton", _updateButton);
  visit("_forceUpdateButton", _forceUpdateButton);
}

std::shared_ptr<engine::RoutineHandle> LoadForceUpdateAsyncCommand::ExecuteAsync(UpdateChecker::Mode updateMode) {
  return StartCoroutine(Run(updateMode));
}

engine::RoutinePtr LoadForceUpdateAsyncCommand::Run(UpdateChecker::Mode updateMode) {
  // Body is static and takes this pointer by value, so the suspended coroutine keeps its command
  // alive. The command must already be owned by a shared_ptr.
  return Body(std::static_pointer_cast<LoadForceUpdateAsyncCommand>(shared_from_this()), updateMode).Share();
}

engine::Coroutine LoadForceUpdateAsyncCommand::Body(std::shared_ptr<LoadForceUpdateAsyncCommand> self,
                                                    UpdateChecker::Mode updateMode) {
  auto load = self->commandFactory()->Get<LoadSceneCommand<ForceUpdateRoot>>();
  co_yield load->ExecuteAsync(engine::LoadSceneMode::Single);
  engine::Ref<ForceUpdateRoot> root = load->LoadedSceneRoot();
  if (!root) co_return;
  // Clears finished_ before the first poll. The loop below also ends when the root is destroyed,
  // so the routine does not wait on a screen that is gone.
  root->Configure(updateMode);
  while (root && !root->Finished()) co_yield nullptr;
}

void RegisterForceUpdateScreen() {
  engine::RegisterScreen("ForceUpdate", [](engine::UiScreen& screen) {
    engine::UiNode& canvas = ScreenArt::ScreenCanvas(screen, "ForceUpdateCanvas");
    auto& root = canvas.Add<ForceUpdateRoot>();
    canvas.Child("Backdrop").Stretch().Image(ScreenArt::kPanelEdge);
    engine::UiNode card = canvas.Child("Panel").Center(620, 640)
                              .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kPanel);
    engine::UiNode title = card.Child("Title").Top(90, 40);
    ScreenArt::LocalizedText(title, "force_update_title", 52, ScreenArt::kPanelEdge).BestFit(28, 52);
    // Starts empty because Configure fills in the text.
    card.Child("Description").Stretch(44, 250, 44, 150).Text("", 38, ScreenArt::kText)
        .Align(engine::TextAnchor::MiddleCenter).BestFit(22, 38).Bind(root._descriptionText);
    ScreenArt::Button(card, "LaterButton", "force_update_action2", ScreenArt::kAccent)
        .Anchors({0.f, 0.f}, {0.f, 0.f}).Pivot({0.f, 0.f}).Size(250, 110).Pos(44, 60).Bind(root._laterButton);
    // The pivot is the lower right corner, so -44 mirrors Later's margin: on the 620 wide card the
    // two buttons span 44 to 294 and 326 to 576.
    ScreenArt::Button(card, "UpdateButton", "force_update_action", ScreenArt::kConfirm)
        .Anchors({1.f, 0.f}, {1.f, 0.f}).Pivot({1.f, 0.f}).Size(250, 110).Pos(-44, 60).Bind(root._updateButton);
    // Sits at the bottom like the pair above; Configure hides that pair in Force mode and this
    // button in FriendlyForce.
    ScreenArt::Button(card, "ForceUpdateButton", "force_update_action", ScreenArt::kConfirm)
        .Bottom(110, 60).Width(380).Bind(root._forceUpdateButton);
  });
}
