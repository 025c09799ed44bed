// The "Inbox" scene: a card between the HUD and the navigation bar with its title, the
// inbox count badge and a close button, and three panels (log in, no requests, requests).
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_builder.h"
#include "shell/screen_art/screen_art.h"
#include "social/inbox/inbox_root.h"

namespace {

using engine::UiNode;

const engine::Color kRow = engine::Color::FromRgb(0xF1E6FA);
const engine::Color kBadge = engine::Color::FromRgb(0xE53935);

// The bottom inset of 260 leaves room for the panel's button, which takes 110 from 60 up and so
// ends at 170.
UiNode Message(UiNode& panel, const char* key) {
  UiNode text = panel.Child("Message").Stretch(30, 260, 30, 120);
  ScreenArt::LocalizedText(text, key, 38, ScreenArt::kText);
  text.BestFit(22, 38);
  return text;
}

// One row: picture, name and what the request is, then its answer and remove buttons.
UiNode RowButton(UiNode& row, const char* name, const char* key, engine::Color color) {
  // Send and claim are built on the same spot, as a row shows one at a time. The width of 130 at
  // 66 from the right edge spans 66 to 196, clear of the remove button, which spans 10 to 60.
  UiNode button = row.Child(name).Right(130, 66).Height(76)
                      .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, color).Button();
  UiNode caption = button.Child("Text").Stretch(8, 6, 8, 6);
  ScreenArt::LocalizedText(caption, key, 30, engine::Color::white());
  caption.BestFit(14, 30);
  return button;
}

// Builds the row and binds its widgets to the cell's fields. The texts start 128 from the left,
// past the picture (14 to 114), and stop 200 from the right, short of the buttons. In the height
// of 130 the name takes 10 to 64 from the top and the description 66 to 120.
void BuildRow(UiNode row) {
  auto& cell = row.Add<InboxEntryCellController>();
  row.LayoutSize(-1, 130).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, kRow);
  UiNode picture = row.Child("Picture").Left(100, 14).Height(100).Image(ScreenArt::DiscSprite(), ScreenArt::kAccent)
                       .PreserveAspect();
  auto& image = picture.Add<ImageCacheSpriteBehaviour>();
  // Fetches the Image created on the picture node just above, so that call has to come first.
  image.image = picture.Get<engine::Image>();
  image._defaultSprite = ScreenArt::DiscSprite();
  cell._userImageCache = engine::Ref<ImageCacheSpriteBehaviour>(&image);
  // Starts empty, and stays so for a sender who is not among the friends, because Configure then
  // leaves the label alone.
  row.Child("Name").Stretch(128, 66, 200, 10).Text("", 32, ScreenArt::kText).Align(engine::TextAnchor::MiddleLeft)
      .BestFit(16, 32).Bind(cell._userNameTxt);
  row.Child("Description").Stretch(128, 10, 200, 66).Text("", 26, ScreenArt::kText)
      .Align(engine::TextAnchor::MiddleLeft).BestFit(14, 26).Bind(cell._descriptionTxt);
  // A strip 20 high at the row's bottom edge (130 - 110); Configure sets it to an empty text.
  row.Child("DebugId").Stretch(128, 0, 200, 110).Text("", 12, ScreenArt::kText).Bind(cell._debugFacebookIdText);
  RowButton(row, "SendButton", "button_send", ScreenArt::kAccent).Bind(cell._sendLivesButton);
  RowButton(row, "ClaimButton", "app_requests_button_accept_life", ScreenArt::kConfirm).Bind(cell._claimLivesButton);
  UiNode remove = row.Child("RemoveButton").Right(50, 10).Height(50)
                      .Image(ScreenArt::DiscSprite(), ScreenArt::kDecline).Button();
  remove.Child("Cross").Stretch().Text("X", 28, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter);
  remove.Bind(cell._removeEntryButton);
}

void BuildInbox(engine::UiScreen& screen) {
  UiNode& canvas = ScreenArt::ScreenCanvas(screen, "InboxCanvas");
  UiNode group = canvas.Child("Group").Stretch().Group();
  // The root is added before the widgets exist, so that each one can be bound to its field as it
  // is built.
  auto& root = canvas.Add<InboxRoot>();
  root._canvas = canvas.Get<engine::Canvas>();
  // The canvas group sits on the child that holds the whole card, not on the canvas that carries
  // the root.
  root._canvasGroup = group.Get<engine::CanvasGroup>();
  // Both bars stay visible, so the card has to fit between them: 1280 - 120 - 170 leaves 990, and
  // the panel is 860 high.
  root._hudTransition = SceneTransition::Show;
  root._navBarTransition = SceneTransition::Show;

  // The bars take 120 (top) and 170 (bottom) of the 1280 reference height.
  UiNode rim = group.Child("Panel").Center(620, 860, 0, -20)
                   .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kPanelEdge);
  // The inset of 8 on each side lets the rim show as a border and leaves 604 by 844 for the
  // content.
  UiNode card = rim.Child("Inside").Stretch(8, 8, 8, 8).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                               ScreenArt::kPanel);
  UiNode header = card.Child("Header").Top(120, 0).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                          ScreenArt::kPanelEdge);
  UiNode title = header.Child("Title").Stretch(100, 10, 100, 10);
  ScreenArt::LocalizedText(title, "Inbox", 46, engine::Color::white());
  title.BestFit(24, 46);
  UiNode badges = header.Child("InboxAmount").Left(56, 24).Height(56);
  {
    UiNode disc = badges.Child("Badge").Stretch().Image(ScreenArt::DiscSprite(), kBadge).RaycastTarget(false);
    UiNode text = disc.Child("Text").Stretch(2, 2, 2, 2).Text("", 26, engine::Color::white())
                      .Align(engine::TextAnchor::MiddleCenter).BestFit(12, 26);
    auto& view = badges.Add<InboxNotificationView>();
    // The view hides and shows the disc, a child of its own object, so the object carrying the
    // view can stay active.
    view.NotificationRoot = engine::Ref<engine::GameObject>(&disc.object());
    view.NotificationText = text.Get<engine::Label>();
    // Hidden at first, so no empty badge is seen before there is a count.
    disc.Active(false);
    root.InboxAmount = engine::Ref<InboxNotificationView>(&view);
  }
  UiNode close = header.Child("CloseButton").Right(84, 18).Height(84)
                     .Image(ScreenArt::DiscSprite(), ScreenArt::kDecline).Button();
  close.Child("Cross").Stretch().Text("X", 44, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter);
  // The field comes from the base class, and InboxRoot adds no click handler of its own to it.
  close.Bind(root._closeButton);

  // Starts below the header's 120. The three panels each fill this whole area on top of one
  // another, and RefreshView decides which one is seen.
  UiNode body = card.Child("Body").Stretch(0, 0, 0, 120);
  UiNode locked = body.Child("LockedPanel").Stretch();
  Message(locked, "app_requests_locked_message");
  ScreenArt::Button(locked, "LoginButton", "button_login", ScreenArt::kAccent).Bottom(110, 60).Width(380)
      .Bind(root._loginButton);
  root._lockedBecauseFBPanel = engine::Ref<engine::GameObject>(&locked.object());

  UiNode empty = body.Child("NoRequestPanel").Stretch();
  Message(empty, "app_requests_empty_message");
  ScreenArt::Button(empty, "AskFriendsButton", "app_requests_button_ask_friends", ScreenArt::kConfirm)
      .Bottom(110, 60).Width(380).Bind(root._askFriendsButton);
  root._noRequestPanel = engine::Ref<engine::GameObject>(&empty.object());

  UiNode requests = body.Child("RequestAvailablePanel").Stretch();
  requests.Child("HeaderText").Top(70, 14).Text("", 34, ScreenArt::kText).Align(engine::TextAnchor::MiddleCenter)
      .BestFit(18, 34).Bind(root._requestAvailableHeaderText);
  // Fits between its neighbours: the header text ends at 84 from the top and the list starts at
  // 94; the accept button ends at 134 from the bottom and the list stops at 150. That leaves 480
  // of the body's 724.
  UiNode list = requests.Child("List").Stretch(16, 150, 16, 94);
  UiNode content = list.ScrollView(true, false, true);
  // The content grows with its rows. Three rows need 3 * 130 + 2 * 10 + 8 = 418 and fit the list's
  // 480; a fourth makes 558 and has to scroll.
  content.VerticalLayout(10, {4, 4, 4, 4}, engine::TextAnchor::UpperCenter)
      .Fit(engine::ContentSizeFitter::FitMode::Unconstrained, engine::ContentSizeFitter::FitMode::PreferredSize);
  // Rows go under the scrolled content, not the list itself, so that the vertical layout places
  // them.
  root._cellContainer = content.Get<engine::RectTransform>();
  root._scrollRect = list.Get<engine::ScrollRect>();
  // A child of the panel rather than of the content, so it takes no place in the layout and
  // clearing the rows doesn't reach it.
  UiNode blueprint = requests.Child("InboxRequestEntry").Width(560).Height(130);
  BuildRow(blueprint);
  // Switched off only after its parts are bound; the copies are switched on one by one in
  // RefreshView.
  blueprint.Active(false);
  root._inboxRequestEntryBlueprint = engine::Ref<engine::GameObject>(&blueprint.object());
  ScreenArt::Button(requests, "AcceptAndSendButton", "app_requests_button_accept_and_send_all", ScreenArt::kConfirm)
      .Bottom(110, 24).Width(440).Bind(root._acceptAndSendButton);
  root._requestAvailablePanel = engine::Ref<engine::GameObject>(&requests.object());
}

}  // namespace

// Has to run before SocialInboxScreen::Show, which loads the scene that BuildInbox makes.
void RegisterInboxScreen() { engine::RegisterScreen("Inbox", BuildInbox); }
