// The "Settings" scene: a card between the HUD and the navigation bar, its title and close
// button in the header, then one row per choice and the player's ids at the foot.
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_builder.h"
#include "shell/localization/localization_service.h"
#include "shell/screen_art/screen_art.h"
#include "shell/settings_screen/settings_root.h"

namespace {

using engine::UiNode;

constexpr float kRowHeight = 78.f;
constexpr float kFirstRow = 140.f;

// Rows are 78 high with a gap of 14, so they repeat every 92 units: index 0 starts at 140 and
// index 4 at 140 + 4 * 92 = 508.
UiNode Row(UiNode& card, const char* name, int index) {
  return card.Child(name).Top(kRowHeight, kFirstRow + index * (kRowHeight + 14.f)).Width(560);
}

// A null key makes an empty label for text that is set at run time, as for the ads row. Long
// translations shrink from 34 down to 18 to fit the width.
UiNode RowLabel(UiNode& row, const char* key, float width) {
  UiNode label = row.Child("Label").Left(width);
  if (key) ScreenArt::LocalizedText(label, key, 34, ScreenArt::kText);
  else label.Text("", 34, ScreenArt::kText);
  label.Align(engine::TextAnchor::MiddleLeft).BestFit(18, 34);
  return label;
}

// Starts off; SettingsRoot::Configure sets the stored state later.
UiNode Switch(UiNode& row, const char* name) {
  return row.Child(name).Right(72).Height(72).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                     ScreenArt::kPanelEdge)
      .Toggle(false, ScreenArt::kPanelEdge, ScreenArt::kConfirm);
}

// Builds a dropdown widget and adds the List component that drives it to the same node. The widget
// has to exist before the Get that links the two. Options stay empty here, since List::Configure
// fills them.
template <class List>
UiNode Choice(UiNode& row, const char* name, float listHeight) {
  UiNode node = row.Child(name).Right(300).Height(68).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                            engine::Color::white());
  node.Dropdown({}, 58.f, listHeight);
  // A wheel notch moves the open list by one row.
  if (engine::Transform* list = node.object().transform().Find("Template"))
    for (auto& scroll : list->gameObject().GetComponentsInChildren<engine::ScrollRect>(true)) scroll->scrollSensitivity = 58.f;
  auto& list = node.Add<List>();
  list.dropdown = node.Get<engine::Dropdown>();
  return node;
}

// Writes the shaped caption alone; SettingsRoot::Configure appends the value, and Relocalize
// rebuilds the line from the same key.
UiNode IdLine(UiNode& card, const char* name, const char* key, float bottom) {
  return card.Child(name).Bottom(30, bottom).Width(560).Text(SettingsRoot::Shown(L::Format(key)), 22, ScreenArt::kText)
      .Align(engine::TextAnchor::MiddleCenter).BestFit(12, 22);
}

}  // namespace

void RegisterSettingsScreen() {
  engine::RegisterScreen("Settings", [](engine::UiScreen& screen) {
    UiNode& canvas = ScreenArt::ScreenCanvas(screen, "SettingsCanvas");
    UiNode group = canvas.Child("Group").Stretch().Group();
    auto& root = canvas.Add<SettingsRoot>();
    root._canvas = canvas.Get<engine::Canvas>();
    root._canvasGroup = group.Get<engine::CanvasGroup>();
    // Both bars stay shown on this screen, so the panel has to fit into the 1280 - 120 - 170 = 990
    // units between them.
    root._hudTransition = SceneTransition::Show;
    root._navBarTransition = SceneTransition::Show;
    // The bars take 120 (top) and 170 (bottom) of the 1280 reference height.
    UiNode rim = group.Child("Panel").Center(620, 860, 0, -20)
                     .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kPanelEdge);
    // The inset of 8 on each side lets the rim show as a border and leaves the card 860 - 16 = 844
    // high.
    UiNode card = rim.Child("Inside").Stretch(8, 8, 8, 8).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                                ScreenArt::kPanel);
    UiNode header = card.Child("Header").Top(120, 0).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                            ScreenArt::kPanelEdge);
    UiNode title = header.Child("Title").Stretch(100, 10, 100, 10);
    ScreenArt::LocalizedText(title, "title_settings", 46, engine::Color::white()).BestFit(24, 46);
    UiNode close = header.Child("CloseButton").Right(84, 18).Height(84)
                       .Image(ScreenArt::DiscSprite(), ScreenArt::kDecline).Button();
    close.Child("Cross").Stretch().Text("X", 44, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter);
    // The close button belongs to the ModalSceneRoot base, as do the canvas references and bar
    // transitions set above.
    close.Bind(root._closeButton);

    UiNode language = Row(card, "LanguageRow", 0);
    RowLabel(language, "settings_language", 250);
    // With rows of 58, a list height of 520 shows almost nine languages before scrolling, while
    // the 130 used for orientation holds both options (116).
    Choice<LanguagesDropdown>(language, "LanguagesDropdown", 520.f).Bind(root._languagesDropdown);
    UiNode orientation = Row(card, "OrientationRow", 1);
    RowLabel(orientation, "orientation", 250);
    Choice<OrientationDropdown>(orientation, "OrientationDropdown", 130.f).Bind(root._orientationDropdown);
    UiNode sound = Row(card, "SoundRow", 2);
    // Label widths follow from the 560 wide row: a 300 wide dropdown leaves 260, hence 250 above,
    // and a 72 wide switch leaves 488, hence 460 here.
    RowLabel(sound, "label_sound", 460);
    Switch(sound, "SoundsToggle").Bind(root._soundsToggle);
    UiNode notifications = Row(card, "NotificationsRow", 3);
    RowLabel(notifications, "settings_notifications", 460);
    Switch(notifications, "NotificationsToggle").Bind(root._notificationsToggle);
    UiNode ads = Row(card, "AdsRow", 4);
    // Narrower because the info button beside the switch reaches 90 + 64 = 154 in from the right,
    // leaving 406. The text comes from SettingsRoot::OnLanguageChanged.
    RowLabel(ads, nullptr, 380).Bind(root._adsText);
    UiNode adsToggle = Switch(ads, "AdsToggle").Bind(root._adsToggle);
    // Looked up by name; if there is no such child, the reference stays empty and ShowAdsCheckmark
    // does nothing.
    if (engine::Transform* mark = adsToggle.object().transform().Find("Checkmark"))
      root._adsCheckmark = engine::Ref<engine::GameObject>(&mark->gameObject());
    UiNode info = ads.Child("AdsInfoButton").Right(64, 90).Height(64).Image(ScreenArt::DiscSprite(), ScreenArt::kAccent)
                      .Button();
    info.Child("Mark").Stretch().Text("i", 40, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter);
    info.Bind(root._adsInfoButton);
    // Sits where a sixth row would start, plus 20: 140 + 460 + 20 = 620, ending at 716. The
    // topmost id line begins at 844 - 96 - 30 = 718, so another row or a taller button would
    // overlap it.
    ScreenArt::Button(card, "HelpButton", "settings_help", ScreenArt::kAccent).Top(96, kFirstRow + 5 * 92.f + 20.f)
        .Width(360).Bind(root._helpBtn);

    // The three lines are 30 high and 34 apart, counted up from the card's bottom edge.
    IdLine(card, "UserId", SettingsRoot::UserIdKey, 96).Bind(root._userIdText);
    IdLine(card, "DeviceId", SettingsRoot::DeviceIdKey, 62).Bind(root._deviceIdText);
    IdLine(card, "Version", SettingsRoot::VersionKey, 28).Bind(root._versionText);
  });
}
