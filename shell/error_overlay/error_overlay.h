#pragma once
// The screen shown over everything when a fatal, unhandled exception is reported. Outside
// production it lists the exceptions (newest last, cut to MAX_LENGTH characters) and offers
// Continue; in production it shows only the version, the user id and Restart.
//
//   ErrorOverlay::ShowException({"System.InvalidOperationException", "message", "stack"});
#include <cstddef>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

// A reported exception as the error service parses it.
struct VXParsedException {
  std::string errorClass;
  std::string errorMessage;
  std::string stackTrace;
};

class ErrorOverlay : public engine::Component {
 public:
  static constexpr const char* SceneName = "ErrorOverlay";
  static constexpr std::size_t MAX_LENGTH = 10000;
  static constexpr const char* Separator = "\n\n\n    =-=-=-=-=-=    \n\n\n";

  engine::Ref<engine::Label> UserIDLabel;
  engine::Ref<engine::Label> VersionNumber;
  engine::Ref<engine::Button> DismissButton;
  engine::Ref<engine::Label> DismissButtonText;
  engine::Ref<engine::Label> ExceptionLabel;
  engine::Ref<engine::GameObject> ExceptionPanel;
  engine::Ref<engine::Button> ContinueButton;

  static engine::Ref<ErrorOverlay> Instance();
  static void ShowException(const VXParsedException& exception);
  static void PushExceptionText(const std::string& text);

  static const std::string& LastExceptionText() { return lastExceptionText; }
  static bool IsLoading() { return isLoading; }
  // Tests only: a fresh process.
  static void ResetForTests();

  const std::string& DisplayedText() const { return displayedText; }

  void Dismiss();
  void Continue();

  void Awake() override;
  void Start() override;
  void Update() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override;

 private:
  void HideExceptionsInProduction();
  void RefreshUserInfo();

  std::string displayedText;
  static std::string lastExceptionText;
  static bool isLoading;
  static bool refreshUserInfo;
};

void RegisterErrorOverlayScreen();

GAME_TYPE_NAME(ErrorOverlay, "ErrorOverlay")
