/*
 * Runs the three consent popups: the terms, the question about tailored ads and the info text
 * about them. Their texts come from the remote configuration, with the game's own texts as a
 * fallback for most. The first two also listen for taps on links in the text, report to tracking,
 * and stop listening when a button closes them. The screens are built at the end of the file, each
 * in a portrait or a landscape layout, and bind their widgets to the fields the roots use.
 */
#include "shell/prompts/consent_popup_roots.h"

#include "engine/core/screen.h"
#include "engine/platform/platform_actions.h"
#include "engine/platform/url_opener.h"
#include "engine/runtime/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_builder.h"
#include "shell/audio/audio_manager.h"
#include "shell/localization/localization_service.h"
#include "shell/prompts/glyph_text_link_handler.h"
#include "shell/prompts/terms_and_conditions_localizer.h"
#include "shell/remote_config/terms_localisation.h"
#include "shell/screen_art/screen_art.h"
#include "shell/services/helpshift_commands.h"

// The link's class decides where it goes: a web address to the platform, an article id to the
// support command, and anything else only to the log. Without a factory an article link is dropped
// silently.
void OnConsentLinkClicked(const std::string& link, CommandFactory* factory) {
  switch (ClassifyConsentLink(link)) {
    case ConsentLinkTarget::WebAddress: engine::Platform::OpenURL(link); return;
    case ConsentLinkTarget::Faq:
      if (factory) factory->Get<HelpshiftShowFAQCommand>()->ExecuteAsync(link);
      return;
    case ConsentLinkTarget::Nothing:
      engine::Log::Warning("Not opening the consent link '" + link +
                           "': neither an http or https address nor a support article id");
      return;
  }
}

namespace {

using ConsentText = TermsAndConditionsLocalizer::Text;

// The remote text of the key; the game's own text when the configuration has none.
void SetText(const engine::Ref<engine::Label>& label, ConsentText key, const char* fallbackKey) {
  // A label the scene does not have is skipped, so callers need not check.
  if (!label) return;
  std::optional<std::string> text = TermsLocalisation::GetLocalization(TermsAndConditionsLocalizer::KeyOf(key));
  // An empty remote text counts as missing, so a blank entry in the configuration cannot leave the
  // label blank as long as the game has its own text.
  label->text = text && !text->empty() ? *text : L::Format(fallbackKey);
}

// Puts the root on the canvas and hands it the group that is later switched off to block input.
// The group node must already have its CanvasGroup.
template <class Root>
Root& RootOn(engine::UiNode& canvas, engine::UiNode& group) {
  auto& root = canvas.Add<Root>();
  root._canvas = canvas.Get<engine::Canvas>();
  root._canvasGroup = group.Get<engine::CanvasGroup>();
  return root;
}

// The popups are laid out for the window's shape when they are built. A landscape card is
// wide and low, and scaled up: a landscape canvas is wider than the reference in canvas units.
bool Landscape() { return engine::Screen::width() > engine::Screen::height(); }
// Applies to the whole card and its children: a landscape card of 1000 by 600 covers 1700 by 1020
// canvas units, while its children are still placed in the unscaled 1000 by 600.
constexpr float kLandscapeScale = 1.7f;

// The inside is 16 units smaller than the given size in both directions, because the rim takes 8
// on each side. The layout numbers of the screens below count from this inside.
engine::UiNode Card(engine::UiNode& group, float width, float height) {
  engine::UiNode rim = group.Child("Panel").Center(width, height).Scale(Landscape() ? kLandscapeScale : 1.f)
                           .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kPanelEdge);
  return rim.Child("Inside").Stretch(8, 8, 8, 8).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                        ScreenArt::kPanel);
}

// bottom and top are the distances kept free for the widgets below and above the text. The text
// shrinks from 32 down to 18 to fit what is left.
engine::UiNode Body(engine::UiNode& card, float bottom, float top) {
  engine::UiNode body = card.Child("Body").Stretch(40, bottom, 40, top);
  body.Text("", 32, ScreenArt::kText).Align(engine::TextAnchor::MiddleCenter).BestFit(18, 32);
  // The label has to take part in raycasts, or taps would not reach the link handler on the same
  // node.
  body.With<engine::Label>([](engine::Label& label) { label.raycastTarget = true; });
  body.Add<GlyphTextLinkHandler>().label = body.Get<engine::Label>();
  return body;
}

// The caption is left to the caller, which adds a label of its own and binds it. The terms popup
// needs this because SetText fills its button text at run time, whereas ScreenArt::Button is given
// a fixed text key.
engine::UiNode CaptionedButton(engine::UiNode& parent, const char* name, engine::Color color) {
  engine::UiNode button = parent.Child(name).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, color).Button();
  return button;
}

}  // namespace

// Called from outside once the popup exists, unlike the two popups below, which fill themselves in
// OnPostConstruct.
void GDPRPopupRoot::Configure() {
  SetText(_titleText, ConsentText::title, "gdpr_title");
  SetText(_bodyText, ConsentText::terms, "gdpr_body");
  SetText(_buttonText, ConsentText::button_agree, "button_ok");
  // Header and footer have no text of the game's own: when the configuration gives none they are
  // set to an empty string, and the layout keeps their space.
  for (auto [label, key] : {std::pair{_headerText, ConsentText::header}, std::pair{_footerText, ConsentText::footer}})
    if (label) label->text = TermsLocalisation::GetLocalization(TermsAndConditionsLocalizer::KeyOf(key)).value_or("");
  auto self = engine::Ref<GDPRPopupRoot>(this);
  // LinkHandler is one event shared by all link texts, not one for this label. The subscription is
  // kept in link_ so that it can be ended when the popup closes.
  link_ = GlyphTextLinkHandler::LinkHandler.AddListener([self](const std::string& link) {
    if (self) self->OnLinkClicked(link);
  });
  if (_button)
    button_ = _button->onClick.AddListener([self] {
      if (self) self->OnButtonPressed();
    });
  // The popup reports "0" when it is set up and "1" when the player agrees.
  if (_trackingService) _trackingService->TrackGdprPopup("0");
}

// Input is blocked and the link subscription dropped before Dismiss, so that neither a second
// press nor a late link tap is handled while the popup is closing.
void GDPRPopupRoot::OnButtonPressed() {
  if (_canvasGroup) _canvasGroup->interactable = false;
  link_.Reset();
  AudioManager::PlayOneShot(AudioManager::AvailableSounds::Click);
  if (_trackingService) _trackingService->TrackGdprPopup("1");
  Dismiss();
}

void GDPRPopupRoot::VisitReferences(engine::ReferenceVisitor& visit) {
  ModalSceneRoot::VisitReferences(visit);
  visit("_titleText", _titleText);
  visit("_bodyText", _bodyText);
  visit("_buttonText", _buttonText);
  // These two are passed with false, unlike the others; Configure copes with either of them being
  // null.
  visit("_headerText", _headerText, false);
  visit("_footerText", _footerText, false);
  visit("_button", _button);
}

// The base class goes first. Texts and listeners are then set here, so no caller has to configure
// this popup.
void TailoredAdsPopupRoot::OnPostConstruct() {
  ModalSceneRoot::OnPostConstruct();
  SetText(_titleText, ConsentText::title, "tailored_ads_title");
  SetText(_bodyText, ConsentText::terms, "tailored_ads_body");
  auto self = engine::Ref<TailoredAdsPopupRoot>(this);
  link_ = GlyphTextLinkHandler::LinkHandler.AddListener([self](const std::string& link) {
    if (self) self->OnLinkClicked(link);
  });
  if (_buttonAccept)
    accept_ = _buttonAccept->onClick.AddListener([self] {
      if (self) self->OnAcceptButtonPressed();
    });
  if (_buttonDecline)
    decline_ = _buttonDecline->onClick.AddListener([self] {
      if (self) self->OnDeclineButtonPressed();
    });
  // Reported as "0" for shown; the buttons later report "1" for accept and "2" for decline.
  Track("0");
}

void TailoredAdsPopupRoot::Track(const char* action) {
  if (_trackingService) _trackingService->TrackAdsPopup(action);
}

// The choice is stored before Close marks the popup as seen, so it is not marked seen with the
// answer still missing. Declining keeps the same order.
void TailoredAdsPopupRoot::OnAcceptButtonPressed() {
  if (_userSettings) _userSettings->SetAdPersonalisation(true);
  Track("1");
  Close();
}

void TailoredAdsPopupRoot::OnDeclineButtonPressed() {
  if (_userSettings) _userSettings->SetAdPersonalisation(false);
  Track("2");
  Close();
}

// The shared end of both answers. It takes no answer itself, so the caller must have stored one
// already. Input and links are switched off before Dismiss, as in the terms popup.
void TailoredAdsPopupRoot::Close() {
  if (_userSettings) _userSettings->MarkSeen();
  if (_canvasGroup) _canvasGroup->interactable = false;
  link_.Reset();
  AudioManager::PlayOneShot(AudioManager::AvailableSounds::Click);
  Dismiss();
}

void TailoredAdsPopupRoot::VisitReferences(engine::ReferenceVisitor& visit) {
  ModalSceneRoot::VisitReferences(visit);
  visit("_titleText", _titleText);
  visit("_bodyText", _bodyText);
  visit("_buttonAccept", _buttonAccept);
  visit("_buttonDecline", _buttonDecline);
}

void TailoredAdsInfoPopupRoot::OnPostConstruct() {
  ModalSceneRoot::OnPostConstruct();
  // The fallback is the same game text that the tailored ads question uses, so without a remote
  // text both popups show the same body.
  SetText(_bodyText, ConsentText::toggle_info, "tailored_ads_body");
  auto self = engine::Ref<TailoredAdsInfoPopupRoot>(this);
  if (_buttonOk)
    ok_ = _buttonOk->onClick.AddListener([self] {
      if (self) self->Close();
    });
}

// Only closes: this popup stores no choice, marks nothing as seen and reports nothing to tracking.
void TailoredAdsInfoPopupRoot::Close() {
  if (_canvasGroup) _canvasGroup->interactable = false;
  AudioManager::PlayOneShot(AudioManager::AvailableSounds::Click);
  Dismiss();
}

void TailoredAdsInfoPopupRoot::VisitReferences(engine::ReferenceVisitor& visit) {
  ModalSceneRoot::VisitReferences(visit);
  visit("_bodyText", _bodyText);
  visit("_buttonOk", _buttonOk);
}

// Must run before one of these scenes is loaded. The builders run later, when a screen is made,
// and each reads the window's shape at that moment; a square window gets the portrait layout.
void RegisterConsentPopupScreens() {
  engine::RegisterScreen("GDPRPopup", [](engine::UiScreen& screen) {
    const bool wide = Landscape();
    engine::UiNode& canvas = ScreenArt::ScreenCanvas(screen, "GDPRPopupCanvas");
    engine::UiNode group = canvas.Child("Group").Stretch().Group();
    auto& root = RootOn<GDPRPopupRoot>(canvas, group);
    // From the top: title, header, body, footer; the button at the bottom.
    engine::UiNode card = wide ? Card(group, 1000, 600) : Card(group, 640, 820);
    // The rows are placed by hand and must be moved together. In landscape the inside is 584 high:
    // the title takes 30 to 110, the header 115 to 175, the body 180 to 334 and the footer 355 to
    // 434. The button begins at 448.
    card.Child("Title").Top(wide ? 80 : 90, wide ? 30 : 36).Text("", 46, ScreenArt::kPanelEdge)
        .Align(engine::TextAnchor::MiddleCenter).BestFit(24, 46).Bind(root._titleText);
    card.Child("Header").Top(wide ? 60 : 70, wide ? 115 : 150).Text("", 32, ScreenArt::kText)
        .Align(engine::TextAnchor::MiddleCenter).BestFit(18, 32).Bind(root._headerText);
    (wide ? Body(card, 250, 180) : Body(card, 270, 240)).Bind(root._bodyText);
    // The footer is stretched between its neighbours, so its height follows from the card: in
    // portrait 804 - 540 - 190 leaves 74 units, directly under a body that ends at 534.
    card.Child("Footer").Stretch(40, wide ? 150 : 190, 40, wide ? 355 : 540).Text("", 26, ScreenArt::kText)
        .Align(engine::TextAnchor::MiddleCenter).BestFit(16, 26).Bind(root._footerText);
    engine::UiNode ok = CaptionedButton(card, "OkButton", ScreenArt::kConfirm).Bottom(wide ? 100 : 110, wide ? 36 : 50)
                            .Width(360);
    ok.Bind(root._button);
    ok.Child("Text").Stretch(12, 6, 12, 6).Text("", 40, engine::Color::white())
        .Align(engine::TextAnchor::MiddleCenter).BestFit(20, 40).Bind(root._buttonText);
  });
  engine::RegisterScreen("TailoredAdsPopup", [](engine::UiScreen& screen) {
    const bool wide = Landscape();
    engine::UiNode& canvas = ScreenArt::ScreenCanvas(screen, "TailoredAdsPopupCanvas");
    engine::UiNode group = canvas.Child("Group").Stretch().Group();
    auto& root = RootOn<TailoredAdsPopupRoot>(canvas, group);
    // The two buttons end 150 units above the bottom in landscape and 160 in portrait. The body
    // stops at 170 and 190, which keeps the text clear of them.
    engine::UiNode card = wide ? Card(group, 1000, 560) : Card(group, 640, 760);
    card.Child("Title").Top(wide ? 80 : 90, wide ? 30 : 36).Text("", 46, ScreenArt::kPanelEdge)
        .Align(engine::TextAnchor::MiddleCenter).BestFit(24, 46).Bind(root._titleText);
    (wide ? Body(card, 170, 120) : Body(card, 190, 140)).Bind(root._bodyText);
    // The side margin is tight in portrait: the inside is 624 wide, and two buttons of 250 with
    // margins of 44 leave 36 between them. In landscape the gap is 364.
    const float side = wide ? 60 : 44, bottom = wide ? 40 : 50;
    ScreenArt::Button(card, "DeclineButton", "button_no", ScreenArt::kDecline).Anchors({0.f, 0.f}, {0.f, 0.f})
        .Pivot({0.f, 0.f}).Size(250, 110).Pos(side, bottom).Bind(root._buttonDecline);
    ScreenArt::Button(card, "AcceptButton", "button_yes", ScreenArt::kConfirm).Anchors({1.f, 0.f}, {1.f, 0.f})
        .Pivot({1.f, 0.f}).Size(250, 110).Pos(-side, bottom).Bind(root._buttonAccept);
  });
  engine::RegisterScreen("TailoredAdsInfoPopup", [](engine::UiScreen& screen) {
    const bool wide = Landscape();
    engine::UiNode& canvas = ScreenArt::ScreenCanvas(screen, "TailoredAdsInfoPopupCanvas");
    engine::UiNode group = canvas.Child("Group").Stretch().Group();
    auto& root = RootOn<TailoredAdsInfoPopupRoot>(canvas, group);
    // There is no title here, so the body may start near the top, at 40 or 50 instead of 120 or
    // 140 as in the question about tailored ads.
    engine::UiNode card = wide ? Card(group, 1000, 480) : Card(group, 640, 640);
    (wide ? Body(card, 170, 40) : Body(card, 190, 50)).Bind(root._bodyText);
    ScreenArt::Button(card, "OkButton", "button_ok", ScreenArt::kConfirm).Bottom(wide ? 100 : 110, wide ? 40 : 50)
        .Width(300).Bind(root._buttonOk);
  });
}
