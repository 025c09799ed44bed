/*
 * Puts an error screen above the running game, offering a restart and, outside production, the
 * exception text and a way to continue. Reporting only writes static state and requests the scene;
 * the overlay's Update polls that state, so exceptions can arrive before the overlay exists or
 * while it is open. In production the text is neither collected nor shown, which leaves version,
 * user id and restart.
 */
#include "shell/error_overlay/error_overlay.h"

#include <exception>

#include "engine/core/find_objects.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_builder.h"
#include "shell/environment/vyx_environment.h"
#include "shell/localization/localization_service.h"
#include "shell/screen_art/screen_art.h"
#include "shell/services/vyx_service.h"
#include "shell/startup/application_restarter.h"
#include "shell/utilities/version.h"

std::string ErrorOverlay::lastExceptionText;
// Covers the gap between requesting the scene and the overlay's Start, when there may be no
// instance to find.
bool ErrorOverlay::isLoading = false;
bool ErrorOverlay::refreshUserInfo = false;

namespace {

bool IsProduction() { return VyxEnvironment::Env() == VyxEnvironment::Type::PRODUCTION; }

}  // namespace

engine::Ref<ErrorOverlay> ErrorOverlay::Instance() { return engine::FindObjectOfType<ErrorOverlay>(true); }

void ErrorOverlay::ShowException(const VXParsedException& exception) {
  const std::string entry = exception.errorClass + "\n\n" + exception.errorMessage + "\n\n" + exception.stackTrace;
  // Both tests are needed: until the scene is up Instance finds nothing, and a second exception in
  // that time would otherwise request another overlay.
  if (!Instance() && !isLoading) {
    isLoading = true;
    engine::SceneManager::LoadScene(SceneName, engine::LoadSceneMode::Additive);
  }
  // Set on each report, so an overlay that is already open also reads the user again.
  refreshUserInfo = true;
  if (!IsProduction()) PushExceptionText(entry);
}

void ErrorOverlay::PushExceptionText(const std::string& text) { lastExceptionText += text + Separator; }

void ErrorOverlay::ResetForTests() {
  lastExceptionText.clear();
  isLoading = false;
  refreshUserInfo = false;
}

void ErrorOverlay::Awake() {
  // Scene changes leave the overlay in place, so it stays until Dismiss or Continue destroys it.
  engine::Object::DontDestroyOnLoad(&gameObject());
  HideExceptionsInProduction();
}

// Also at the start: a screen builder adds the overlay before it binds the references.
void ErrorOverlay::HideExceptionsInProduction() {
  if (!IsProduction()) return;
  if (ExceptionPanel) ExceptionPanel->SetActive(false);
  if (ContinueButton) ContinueButton->gameObject().SetActive(false);
}

void ErrorOverlay::Start() {
  HideExceptionsInProduction();
  // The overlay can now be found through Instance, which takes over the guard against loading
  // twice.
  isLoading = false;
  if (DismissButtonText) DismissButtonText->text = LocalizationService::Format("button_restart");
  // The click handlers capture this reference and test it, so a click after the overlay is
  // destroyed does nothing.
  auto self = engine::Ref<ErrorOverlay>(this);
  if (DismissButton)
    DismissButton->onClick.AddPersistentListener([self] {
      if (self) self->Dismiss();
    });
  if (ContinueButton)
    ContinueButton->onClick.AddPersistentListener([self] {
      if (self) self->Continue();
    });
  // Makes the next Update see a difference and show any text pushed before the overlay started.
  displayedText.clear();
}

void ErrorOverlay::Update() {
  if (!IsProduction()) {
    // Entries are appended, so cutting at the end keeps the earliest exceptions and drops the
    // latest ones.
    if (lastExceptionText.size() > MAX_LENGTH) lastExceptionText.resize(MAX_LENGTH);
    // The label is written only when the text differs from what it last showed, not on each frame.
    if (lastExceptionText != displayedText) {
      if (ExceptionLabel) ExceptionLabel->text = lastExceptionText;
      displayedText = lastExceptionText;
    }
  }
  if (refreshUserInfo) {
    RefreshUserInfo();
    refreshUserInfo = false;
  }
}

// Version and user are read in separate try blocks, so a failure in one still leaves the other
// shown and no standard exception from them escapes the error screen.
void ErrorOverlay::RefreshUserInfo() {
  std::string version;
  try {
    version = "Version: " + Versioning::Version::Load().ToString();
  } catch (const std::exception&) {
    version.clear();  // an unreadable version leaves the label empty
  }
  if (VersionNumber) VersionNumber->text = version;
  std::string user;
  try {
    IVyxPlatform* platform = VyxService::Platform();
    // With no platform, no sign-in or an empty id the text stays empty, which also wipes an id
    // shown earlier.
    if (platform && platform->IsSignedIn()) {
      const std::string id = platform->Authentication().user_id;
      if (!id.empty()) user = "UserId: " + id;
    }
  } catch (const std::exception&) {
    user.clear();
  }
  if (UserIDLabel) UserIDLabel->text = user;
}

void ErrorOverlay::Dismiss() {
  // Disabled first, so a second press cannot start another restart.
  if (DismissButton) DismissButton->interactable = false;
  // The text is static and outlives this object; uncleared, it would appear again in the next
  // overlay.
  lastExceptionText.clear();
  // Removed explicitly, because the overlay is marked to survive scene loads.
  engine::Object::Destroy(&gameObject());
  ApplicationRestarter::Run();
}

// Same cleanup as Dismiss but without the restart. The next report finds no instance and loads a
// new overlay.
void ErrorOverlay::Continue() {
  lastExceptionText.clear();
  engine::Object::Destroy(&gameObject());
}

void ErrorOverlay::VisitReferences(engine::ReferenceVisitor& visit) {
  visit("UserIDLabel", UserIDLabel);
  visit("VersionNumber", VersionNumber);
  visit("DismissButton", DismissButton);
  visit("DismissButtonText", DismissButtonText);
  visit("ExceptionLabel", ExceptionLabel);
  visit("ExceptionPanel", ExceptionPanel);
  visit("ContinueButton", ContinueButton);
}

void RegisterErrorOverlayScreen() {
  // Registered under the name that ShowException loads, so this must have run before the first
  // report.
  engine::RegisterScreen(ErrorOverlay::SceneName, [](engine::UiScreen& screen) {
    // Above every screen and modal, drawn without the UI camera so it shows whatever broke.
    engine::UiScreen::CanvasOptions options;
    options.sortingOrder = 30000;
    engine::UiNode& canvas = screen.Canvas("ErrorOverlayCanvas", options);
    canvas.Child("Dim").Stretch().Image(engine::Color(0.05f, 0.03f, 0.1f, 0.92f));
    // Added before its children, so that each one built below can be bound straight to the
    // overlay's fields.
    auto& overlay = canvas.Add<ErrorOverlay>();
    engine::UiNode panel = canvas.Child("ExceptionPanel").Stretch(32, 330, 32, 200)
                               .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kPanel);
    overlay.ExceptionPanel = engine::Ref<engine::GameObject>(&panel.object());
    // Aligned to the top with overflow cut off, so the oldest entry stays visible when the text
    // outgrows the panel.
    panel.Child("ExceptionLabel").Stretch(24, 24, 24, 24).Text("", 22, ScreenArt::kText)
        .Align(engine::TextAnchor::UpperLeft)
        .Wrap(engine::HorizontalWrapMode::Wrap, engine::VerticalWrapMode::Truncate)
        .Bind(overlay.ExceptionLabel);
    canvas.Child("VersionNumber").Top(44, 40).Text("", 30, engine::Color::white())
        .Align(engine::TextAnchor::MiddleCenter).Bind(overlay.VersionNumber);
    canvas.Child("UserIDLabel").Top(44, 96).Text("", 30, engine::Color::white())
        .Align(engine::TextAnchor::MiddleCenter).Bind(overlay.UserIDLabel);
    // Both buttons hang from the bottom edge: Continue spans 56 to 166 and this one 190 to 300,
    // leaving 24 between them. Hiding Continue in production does not move this one.
    engine::UiNode restart = canvas.Child("DismissButton").Anchors({0.5f, 0.f}, {0.5f, 0.f}).Pivot({0.5f, 0.f}).Size(420, 110).Pos(0, 190)
                                 .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kDecline).Button();
    restart.Bind(overlay.DismissButton);
    // Left empty here because Start fills in the localized caption.
    restart.Child("Text").Stretch(12, 6, 12, 6).Text("", 42, engine::Color::white())
        .Align(engine::TextAnchor::MiddleCenter).Bind(overlay.DismissButtonText);
    engine::UiNode cont = canvas.Child("ContinueButton").Anchors({0.5f, 0.f}, {0.5f, 0.f}).Pivot({0.5f, 0.f}).Size(420, 110).Pos(0, 56)
                              .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kAccent).Button();
    cont.Bind(overlay.ContinueButton);
    engine::UiNode caption = cont.Child("Text").Stretch(12, 6, 12, 6);
    ScreenArt::LocalizedText(caption, "button_continue", 42, engine::Color::white());
  });
}
