/*
 * Builds the league page and its three popups as trees of UI nodes and registers each builder
 * under a screen name. A builder creates the canvas, adds the screen's root component to it, then
 * adds child nodes and binds their widgets to the root's fields. Many texts and images are left
 * empty here, because the root or a cell controller fills them once there is data. Views that
 * depend on the tournament's state are built inactive. Positions are fixed numbers that depend on
 * their neighbours, so moving one element usually means adjusting the next.
 */
#include <cmath>
#include <string>

#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_builder.h"
#include "shell/screen_art/screen_art.h"
#include "tournaments/league/global_tournament_root.h"
#include "tournaments/league/league_popups.h"
#include "tournaments/screens/tournament_art.h"

namespace {

using engine::UiNode;

// Text colour for captions and secondary lines, as opposed to ScreenArt::kText for the main ones.
const engine::Color kMuted = engine::Color::FromRgb(0x7A6A92);

// Builds the frame the popups share: the canvas carries the Root component, a full-size group
// carries the CanvasGroup, and two nested rounded panels form the card. The inner panel is inset
// by 8 on each side, which leaves the outer one visible as a rim: a 680 by 980 popup has a content
// area of 664 by 964. The inner node is returned for adding content, while the root comes back
// through rootOut, whose pointer type also lets the compiler deduce Root. Both HUD and navigation
// bar are set to hide.
template <class Root>
UiNode PopupCard(engine::UiScreen& screen, const char* canvasName, float width, float height, engine::Color rimColor,
                 Root*& rootOut) {
  UiNode& canvas = ScreenArt::ScreenCanvas(screen, canvasName);
  UiNode group = canvas.Child("Group").Stretch().Group();
  auto& root = canvas.Add<Root>();
  root._canvas = canvas.Get<engine::Canvas>();
  root._canvasGroup = group.Get<engine::CanvasGroup>();
  root._hudTransition = SceneTransition::Hide;
  root._navBarTransition = SceneTransition::Hide;
  UiNode rim = group.Child("Panel").Center(width, height).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, rimColor);
  rootOut = &root;
  return rim.Child("Inside").Stretch(8, 8, 8, 8).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kPanel);
}

// Places a round button in the card's top right corner and stores it in the slot. With a centred
// pivot, a 76 wide button at -46 ends 8 short of the edge, since 46 - 38 = 8.
void CloseCross(UiNode& card, engine::Ref<engine::Button>& slot) {
  UiNode close = card.Child("CloseButton").Anchors({1, 1}, {1, 1}).Size(76, 76).Pos(-46, -46)
                     .Image(ScreenArt::DiscSprite(), ScreenArt::kDecline).Button();
  close.Child("Cross").Stretch().Text("X", 40, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter);
  // Bound from the node that has the Button; the chain above ends at the label inside it.
  close.Bind(slot);
}

engine::Ref<RewardEntryComponent> RewardEntry(UiNode parent, const std::string& name, float size) {
  UiNode entry = parent.Child(name).LayoutSize(size * 1.9f, size, 0, 0);
  auto& component = entry.Add<RewardEntryComponent>();
  entry.Child("Icon").Left(size, 0).Image(nullptr).PreserveAspect().Bind(component._icon);
  entry.Child("Quantity").Stretch(size + 6, 0, 0, 0).Text("", size * 0.5f, ScreenArt::kText)
      .Align(engine::TextAnchor::MiddleLeft).BestFit(12, static_cast<int>(size * 0.5f)).Bind(component._quantity);
  return entry.Get<RewardEntryComponent>();
}

// The league badges one per second; an event at each league's frame.
std::shared_ptr<const engine::AnimationClip> LeagueClip(const GlobalTournamentLeagueDataMappings& leagues,
                                                        engine::Ref<GlobalTournamentLeagueAnimationController> relay) {
  // The clip drives the badge with a curve of league indices and calls the relay through events,
  // so picture and callback run on the same timeline.
  auto clip = std::make_shared<engine::AnimationClip>("LeagueProgression");
  std::vector<std::shared_ptr<const engine::Sprite>> sprites;
  // The shared pointers are copied, so the clip keeps the sprites alive by itself and does not
  // refer to the mappings later.
  for (const auto& mapping : leagues.LeagueDataMappings) sprites.push_back(mapping.LeagueImage);
  // The step curve picks the league's badge.
  engine::AnimationCurve picks;
  // Key i sits at second i with value i, so the curve's value at a key is the index of the league
  // to show.
  for (int i = 0; i < static_cast<int>(sprites.size()); ++i) picks.AddKey(engine::Keyframe{static_cast<float>(i), static_cast<float>(i), 0.f, 0.f});
  clip->SetCustomCurve("", picks, nullptr, [sprites](engine::GameObject& go, float value) {
    auto image = go.GetComponent<engine::Image>();
    // Rounding down turns the curve's values into steps: 2.4 gives badge 2. The small offset
    // absorbs rounding errors at a key, where 2.9995 would otherwise still give badge 2 and not 3.
    const int index = static_cast<int>(std::floor(value + 1e-3f));
    // A value outside the list, or an object without an Image, leaves the picture as it was.
    if (image && index >= 0 && index < static_cast<int>(sprites.size())) image->sprite = sprites[index];
  });
  // The events sit half a second after each key, when that league's badge is already on screen.
  // Relay and index are captured by value because the callback runs long after this loop has
  // ended.
  for (int i = 0; i < static_cast<int>(sprites.size()); ++i)
    clip->AddEvent({i + 0.5f, "PlayLeagueProgression", [relay, i] {
                      // Checked when the event fires, since the reference may have become empty by
                      // then.
                      if (relay) relay->PlayLeagueProgression(i);
                    }});
  // The last key lies one second before the end, so the length is set explicitly. With five
  // leagues the keys run from 0 to 4, the last event is at 4.5 and the clip lasts 5 seconds,
  // giving the final badge its full second.
  clip->SetLength(static_cast<float>(sprites.size()));
  return clip;
}

// Builds the cell that serves as the pattern for the player table and binds its widgets to the
// controller. It stays inactive, as it is not a row itself; the root keeps it in
// _playerCellTemplate. Cell and rank backgrounds get slicing borders but no sprite, which leaves
// the choice of picture to the controller.
void BuildPlayerCell(UiNode& card, GlobalTournamentRoot& root) {
  UiNode cell = card.Child("GtPlayerCellTemplate").Top(108, 0);
  auto& controller = cell.Add<GtPlayerCellController>();
  controller.reuseIdentifier = "GtPlayerCell";
  // Ranks count from 1 and the vector from 0, so the sprite for rank 1 is element 0.
  for (int rank = 1; rank <= 3; ++rank) controller._rewardSprites.push_back(RankingPlaceSprite(rank));
  UiNode background = cell.Child("Background").Stretch(4, 4, 4, 4).Sliced(nullptr, {14, 14, 14, 14});
  controller._cellBackground = background.Get<engine::Image>();
  UiNode rank = background.Child("RankBg").Left(92, 10).Height(80).Sliced(nullptr, {14, 14, 14, 14});
  controller._rankBackground = rank.Get<engine::Image>();
  rank.Child("Rank").Stretch().Text("", 34, ScreenArt::kText).Align(engine::TextAnchor::MiddleCenter).BestFit(18, 34)
      .Bind(controller._rankLabel);
  // The fully transparent image gives the button an area that covers avatar, flag and name without
  // drawing anything. The left inset of 108 clears the rank box, which ends at 10 + 92 = 102.
  UiNode info = background.Child("PlayerInfo").Stretch(108, 0, 200, 0).Image(engine::Color(0, 0, 0, 0)).Button();
  info.Bind(controller._playerInfoButton);
  UiNode avatar = info.Child("Avatar").Left(80, 4).Height(80).Image(ScreenArt::DiscSprite(), engine::Color::white())
                      .PreserveAspect();
  auto& cache = avatar.Add<ImageCacheSpriteBehaviour>();
  cache.image = avatar.Get<engine::Image>();
  // The first avatar entry is the picture to fall back on. The generated mapping must have at
  // least one entry, because front() on an empty list is undefined.
  cache._defaultSprite = GlobalTournamentAvatarMapping::Generated()->Entries.front().Sprite;
  controller._avatarImage = avatar.Get<ImageCacheSpriteBehaviour>();
  info.Child("Flag").Left(54, 92).Height(36).Image(nullptr).PreserveAspect().Bind(controller._flagImage);
  // One unit in size and inactive: the controller gets a label it can refer to, but nothing
  // appears in the cell.
  info.Child("Level").Left(1, 0).Height(1).Text("", 1, kMuted).Bind(controller._levelLabel).Active(false);
  info.Child("Name").Stretch(156, 10, 0, 10).Text("", 32, ScreenArt::kText).Align(engine::TextAnchor::MiddleLeft)
      .BestFit(18, 32).Bind(controller._nameLabel);
  background.Child("Score").Right(150, 76).Text("", 32, ScreenArt::kPanelEdge).Align(engine::TextAnchor::MiddleRight)
      .BestFit(18, 32).Bind(controller._scoreLabel);
  // Sits at the right edge and ends 8 + 64 = 72 from it; the score starts at 76, just clear of it.
  UiNode rewards = background.Child("RewardsInfo").Right(64, 8).Height(64).Image(engine::Color(0, 0, 0, 0)).Button();
  rewards.Bind(controller._rewardsInfoButton);
  rewards.Child("Reward").Stretch().Image(LeagueArt::RewardSprite(GlobalTournamentReward::Gold)).PreserveAspect()
      .Bind(controller._rewardImage);
  root._playerCellTemplate = cell.Get<GtPlayerCellController>();
  cell.Active(false);
}

// Builds the league page: a strip with badge, name and rewards button on top, and below it one
// area shared by the player table, the locked view and the qualification view. The tutorial layer
// covers the whole canvas.
void BuildGlobalTournament(engine::UiScreen& screen) {
  UiNode& canvas = ScreenArt::ScreenCanvas(screen, "GlobalTournamentCanvas");
  auto& root = canvas.Add<GlobalTournamentRoot>();
  UiNode card = TournamentArt::BuildPageFrame(canvas, root, "gt_globaltournament");
  // The league: the badge (posed by its animation), the name and the leagues' rewards.
  UiNode league = card.Child("League").Top(110, 100);
  UiNode image = league.Child("LeagueImage").Left(104, 24).Height(104).Image(nullptr).PreserveAspect();
  root._leagueImage = image.Get<engine::Image>();
  auto& relay = image.Add<GlobalTournamentLeagueAnimationController>();
  // The clip's events reach the relay, and this reference leads from there on to the page's root.
  relay._root = engine::Ref<GlobalTournamentRoot>(&root);
  auto& animation = image.Add<engine::Animation>();
  // The badge must not start running through the leagues when the page opens; playback waits for
  // an explicit call.
  animation.playAutomatically = false;
  // The relay has to be on the image before this line, because the clip's events capture the
  // reference fetched here.
  animation.clip = LeagueClip(*root._leagueDataMappings, image.Get<GlobalTournamentLeagueAnimationController>());
  animation.AddClip(animation.clip);
  root._leagueAnimation = image.Get<engine::Animation>();
  // The left inset of 150 clears the badge, which ends at 24 + 104 = 128, and the right inset of
  // 230 clears the button, which ends at 24 + 200 = 224.
  league.Child("LeagueName").Stretch(150, 20, 230, 20).Text("", 40, ScreenArt::kText)
      .Align(engine::TextAnchor::MiddleLeft).BestFit(20, 40).Bind(root._leagueNameLabel);
  ScreenArt::Button(league, "LeaguesInfo", "gt_rewards", ScreenArt::kAccent).Right(200, 24).Height(76)
      .Bind(root._leaguesInfoButton);

  // The cells begin where the league strip ends: it starts at 100 and is 110 high, hence 210.
  UiNode tableArea = TournamentArt::BuildPageCells(card, root, 210);
  UiNode container = tableArea.Child("TableContainer").Stretch();
  engine::Ref<engine::GameObject> containerObject;
  container.Bind(containerObject);
  root._tableContainer = containerObject;
  UiNode table = container.Child("Players").Stretch();
  // This one call equips the node with both components fetched below, the table and the scroll
  // view around it.
  table.TableView();
  root._tableView = table.Get<engine::TableView>();
  root._scrollRect = table.Get<engine::ScrollView>();
  // The template goes under the card and not into the table, so it is kept apart from the table's
  // own content.
  BuildPlayerCell(card, root);

  UiNode locked = tableArea.Child("LockedView").Stretch(20, 20, 20, 20);
  locked.Child("Icon").Top(150, 10).Image(TournamentArt::ModeIcon(TournamentMode::GlobalTournament)).PreserveAspect();
  locked.Child("Text").Stretch(20, 0, 20, 180).Text("", 36, ScreenArt::kText).Align(engine::TextAnchor::UpperCenter)
      .Wrap(engine::HorizontalWrapMode::Wrap).BestFit(20, 36).Bind(root._lockedText);
  engine::Ref<engine::GameObject> lockedObject;
  locked.Bind(lockedObject);
  root._lockedView = lockedObject;
  // Locked and qualification views cover the same area with the same insets. Both start inactive,
  // so the table is visible until the root switches to one of them.
  locked.Active(false);

  UiNode qualification = tableArea.Child("QualificationView").Stretch(20, 20, 20, 20);
  qualification.Child("Icon").Top(150, 10).Image(TournamentArt::ModeIcon(TournamentMode::GlobalTournament)).PreserveAspect();
  ScreenArt::LocalizedText(qualification.Child("Title").Stretch(20, 0, 20, 180), "gt_qualify_title", 40, ScreenArt::kText)
      .Align(engine::TextAnchor::UpperCenter).Wrap(engine::HorizontalWrapMode::Wrap).BestFit(20, 40);
  ScreenArt::LocalizedText(qualification.Child("Text").Stretch(20, 0, 20, 250), "gt_qualify_description", 30, kMuted)
      .Align(engine::TextAnchor::UpperCenter).Wrap(engine::HorizontalWrapMode::Wrap).BestFit(16, 30);
  engine::Ref<engine::GameObject> qualificationObject;
  qualification.Bind(qualificationObject);
  root._qualificationView = qualificationObject;
  qualification.Active(false);

  // Added to the canvas and not to the card, and after everything else, so the dimming covers the
  // entire page once it is switched on.
  UiNode tutorial = canvas.Child("ProfileTutorial").Stretch().Image(ScreenArt::kDim);
  engine::Ref<engine::GameObject> tutorialObject;
  tutorial.Bind(tutorialObject);
  root._tutorialObject = tutorialObject;
  tutorial.Active(false);
}

// Builds the result popup from top to bottom: title, result header, award, league lines, then
// rewards or a text, and the confirm button. There is no close cross, so _closeButton is not set
// here.
void BuildEndOfTournament(engine::UiScreen& screen) {
  GTEndOfTournamentRoot* rootPtr = nullptr;
  UiNode card = PopupCard(screen, "GTEndOfTournamentCanvas", 680, 980, engine::Color::FromRgb(0x2F6FD6), rootPtr);
  auto& root = *rootPtr;
  card.Child("Title").Top(80, 30).Text("", 44, ScreenArt::kText).Align(engine::TextAnchor::MiddleCenter).BestFit(20, 44)
      .Bind(root._title);
  card.Child("ResultHeader").Top(60, 110).Text("", 34, kMuted).Align(engine::TextAnchor::MiddleCenter).BestFit(18, 34)
      .Bind(root._resultHeader);
  card.Child("Award").Center(220, 220, 0, 160).Image(nullptr).PreserveAspect().Bind(root._awardImage);
  card.Child("LeagueResult").Top(50, 400).Text("", 32, kMuted).Align(engine::TextAnchor::MiddleCenter).BestFit(16, 32)
      .Bind(root._leagueResultText);
  card.Child("LeagueTitle").Top(64, 450).Text("", 46, ScreenArt::kPanelEdge).Align(engine::TextAnchor::MiddleCenter)
      .BestFit(20, 46).Bind(root._leagueTitle);
  UiNode rewards = card.Child("Rewards").Top(120, 530).HorizontalLayout(16, {}, engine::TextAnchor::MiddleCenter);
  engine::Ref<engine::GameObject> rewardsObject;
  rewards.Bind(rewardsObject);
  root._rewardsArea = rewardsObject;
  // Four entries of 136.8 with three gaps of 16 come to 595.2, which fits the 664 wide card; a
  // fifth would not.
  for (int i = 0; i < 4; ++i) root._rewardEntries.push_back(RewardEntry(rewards, "Reward" + std::to_string(i), 72));
  // Starts at 530 like the rewards row above, so the root should show only one of the two at a
  // time.
  card.Child("Additional").Top(150, 530).Text("", 32, ScreenArt::kText).Align(engine::TextAnchor::MiddleCenter)
      .Wrap(engine::HorizontalWrapMode::Wrap).BestFit(16, 32).Bind(root._additionalText);
  ScreenArt::Button(card, "Confirm", "button_ok", ScreenArt::kConfirm).Bottom(96, 30).Width(320).Bind(root._confirmButton);
}

// Builds the rewards popup with a badge, a title and a fixed list of seven rank rows. The rows are
// created once here and are only filled with data later.
void BuildRewardsInfo(engine::UiScreen& screen) {
  GTRewardsInfoRoot* rootPtr = nullptr;
  UiNode card = PopupCard(screen, "GTRewardsInfoCanvas", 680, 1040, engine::Color::FromRgb(0x2F6FD6), rootPtr);
  auto& root = *rootPtr;
  CloseCross(card, root._closeButton);
  card.Child("Badge").Center(120, 120, 0, 420).Image(nullptr).PreserveAspect().Bind(root._leagueBadge);
  card.Child("Title").Top(60, 150).Text("", 40, ScreenArt::kText).Align(engine::TextAnchor::MiddleCenter).BestFit(20, 40)
      .Bind(root._leagueTitle);
  // The insets leave room for the title above and the button below, 1024 - 130 - 220 = 674 in
  // height. Seven rows of 86 with six gaps of 6 need 638, so an eighth row would not fit.
  UiNode rows = card.Child("Rows").Stretch(20, 130, 20, 220).VerticalLayout(6, {}, engine::TextAnchor::UpperCenter);
  for (int rank = 1; rank <= 7; ++rank) {
    UiNode row = rows.Child("Row" + std::to_string(rank)).LayoutSize(620, 86, 1, 0);
    auto& controller = row.Add<RewardsRowContainerController>();
    // Set here because a row does not receive the root through its Configure.
    controller._root = engine::Ref<GTRewardsInfoRoot>(&root);
    UiNode background = row.Child("Background").Stretch().Sliced(nullptr, {14, 14, 14, 14});
    controller._rowBackground = background.Get<engine::Image>();
    UiNode rankBg = background.Child("RankBg").Left(88, 8).Height(70).Sliced(nullptr, {14, 14, 14, 14});
    controller._rankBackground = rankBg.Get<engine::Image>();
    rankBg.Child("Rank").Stretch().Text("", 30, ScreenArt::kText).Align(engine::TextAnchor::MiddleCenter)
        .Bind(controller._rankLabel);
    background.Child("Symbol").Left(50, 104).Height(50).Image(nullptr).PreserveAspect().Bind(controller._rankSymbol);
    UiNode entries = background.Child("Entries").Stretch(170, 8, 10, 8).HorizontalLayout(10, {}, engine::TextAnchor::MiddleLeft);
    // Three entries of 106.4 with two gaps of 10 need 339.2 of the 440 available in a 620 wide
    // row.
    for (int i = 0; i < 3; ++i) controller._rewardEntries.push_back(RewardEntry(entries, "Reward" + std::to_string(i), 56));
    root._rows.push_back(row.Get<RewardsRowContainerController>());
    // Pushed in the same pass as the row, which keeps the two lists aligned: both hold rank r at
    // index r - 1.
    root._rankSymbols.push_back(RankingPlaceSprite(rank));
  }
  ScreenArt::Button(card, "Ok", "button_ok", ScreenArt::kConfirm).Bottom(96, 24).Width(320).Bind(root._okButton);
}

// A dropdown with a picture in its caption and in each item.
UiNode PictureDropdown(UiNode parent, const char* name, bool withText, float itemHeight, float listHeight) {
  UiNode node = parent.Child(name);
  // Starts without options; the component that owns the dropdown supplies them later. The call
  // also creates the caption and the item template that are extended below.
  node.Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, engine::Color::white()).Dropdown({}, itemHeight, listHeight);
  auto dropdown = node.Get<engine::Dropdown>();
  // With text the picture is a small flag, 64 by 42; without it the picture fills most of the
  // control at 90 by 90.
  UiNode caption = node.Child("CaptionImage").Left(withText ? 64 : 90, 12).Height(withText ? 42 : 90).Image(nullptr)
                       .PreserveAspect();
  dropdown->captionImage = caption.Get<engine::Image>();
  if (dropdown->captionText) {
    // Only the left edge moves, to make room for the picture, and the vertical offset is kept. A
    // flag ends at 12 + 64 = 76 and its text starts at 90; an avatar ends at 102 and its text
    // starts at 110.
    auto& rect = engine::RectOf(dropdown->captionText->gameObject());
    rect.SetOffsetMin({withText ? 90.f : 110.f, rect.offsetMin().y});
  }
  // Passing true includes inactive objects in the search, which matters because a dropdown's
  // template is normally inactive while the list is closed.
  if (auto item = dropdown->templateRect->gameObject().GetComponentInChildren<engine::DropdownItem>(true)) {
    UiNode row(item->gameObject());
    // Sized from the row height when there is no text: a 110 high avatar row gets a 102 by 102
    // picture that ends at 114, and its text starts at 130.
    UiNode picture = row.Child("Item Image").Left(withText ? 54 : itemHeight - 8, 12).Height(withText ? 36 : itemHeight - 8)
                         .Image(nullptr).PreserveAspect();
    // The item needs this reference so that each option can show its own picture.
    item->image = picture.Get<engine::Image>();
    if (item->text) {
      auto& rect = engine::RectOf(item->text->gameObject());
      rect.SetOffsetMin({withText ? 80.f : itemHeight + 20.f, rect.offsetMin().y});
    }
  }
  return node;
}

// Builds the profile popup with the name, the avatar choice, the country choice and the highest
// league. The dropdowns serve the editable profile, and the pen icons are separate objects so that
// the root can show or hide them on their own.
void BuildUserProfile(engine::UiScreen& screen) {
  GtUserProfileRoot* rootPtr = nullptr;
  UiNode card = PopupCard(screen, "GtUserProfileCanvas", 640, 900, engine::Color::FromRgb(0x2F6FD6), rootPtr);
  auto& root = *rootPtr;
  CloseCross(card, root._closeButton);
  card.Child("Name").Top(70, 40).Text("", 44, ScreenArt::kText).Align(engine::TextAnchor::MiddleCenter).BestFit(20, 44)
      .Bind(root._nameLabel);
  // Avatar choice.
  ScreenArt::LocalizedText(card.Child("AvatarLabel").Top(44, 130), "gt_profile_avatar", 28, kMuted)
      .Align(engine::TextAnchor::MiddleCenter);
  // With rows of 110, the list height of 560 shows five avatars at a time, and the rest have to be
  // scrolled to.
  UiNode avatar = PictureDropdown(card, "AvatarDropdown", false, 110, 560);
  avatar.Top(120, 180).Width(260);
  // The root and the PlayerAvatarDropdown below refer to the same control, so the root can reach
  // it directly.
  root._avatarDropdownControl = avatar.Get<engine::Dropdown>();
  auto& avatars = avatar.Add<PlayerAvatarDropdown>();
  avatars._dropdown = avatar.Get<engine::Dropdown>();
  root._avatarDropdown = avatar.Get<PlayerAvatarDropdown>();
  // Placed just right of the dropdown: that is 260 wide and ends 130 from the centre, while the 50
  // wide icon, centred at 160, starts at 135.
  UiNode avatarEdit = card.Child("AvatarEdit").Anchors({0.5f, 1}, {0.5f, 1}).Size(50, 50).Pos(160, -200)
                          .Image(ScreenArt::DiscSprite(), ScreenArt::kAccent);
  avatarEdit.Child("Pen").Stretch().Text("\xE2\x9C\x8E", 30, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter);
  engine::Ref<engine::GameObject> avatarEditObject;
  // Bound as a game object and not as an image, so that switching it off also hides the pen
  // inside.
  avatarEdit.Bind(avatarEditObject);
  root._avatarEditIcon = avatarEditObject;
  // Country choice.
  ScreenArt::LocalizedText(card.Child("CountryLabel").Top(44, 330), "gt_profile_country", 28, kMuted)
      .Align(engine::TextAnchor::MiddleCenter);
  UiNode flags = PictureDropdown(card, "FlagsDropdown", true, 64, 420);
  flags.Top(80, 380).Width(480);
  root._flagsDropdownControl = flags.Get<engine::Dropdown>();
  auto& flagChoice = flags.Add<GlobalTournamentFlagsDropdown>();
  flagChoice._dropdown = flags.Get<engine::Dropdown>();
  root._flagsDropdown = flags.Get<GlobalTournamentFlagsDropdown>();
  // The same 5 unit gap as for the avatar: the dropdown ends at 240 and the icon starts at 245.
  // Its height of 420 is the middle of the dropdown, which runs from 380 to 460.
  UiNode flagsEdit = card.Child("FlagsEdit").Anchors({0.5f, 1}, {0.5f, 1}).Size(50, 50).Pos(270, -420)
                         .Image(ScreenArt::DiscSprite(), ScreenArt::kAccent);
  flagsEdit.Child("Pen").Stretch().Text("\xE2\x9C\x8E", 30, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter);
  engine::Ref<engine::GameObject> flagsEditObject;
  flagsEdit.Bind(flagsEditObject);
  root._flagsEditIcon = flagsEditObject;
  // Highest league.
  ScreenArt::LocalizedText(card.Child("HighestLabel").Top(44, 500), "gt_profile_highest_league", 28, kMuted)
      .Align(engine::TextAnchor::MiddleCenter);
  card.Child("LeagueImage").Center(180, 180, 0, -160).Image(nullptr).PreserveAspect().Bind(root._leagueImage);
  card.Child("LeagueName").Bottom(60, 60).Text("", 36, ScreenArt::kPanelEdge).Align(engine::TextAnchor::MiddleCenter)
      .BestFit(18, 36).Bind(root._leagueNameLabel);
}

}  // namespace

// Hands over the builder functions under the names by which the screens are asked for. The
// builders are local to this source file, so this function is the only way in and must run before
// one of these screens is requested.
void RegisterGlobalTournamentScreens() {
  engine::RegisterScreen("GlobalTournament", BuildGlobalTournament);
  engine::RegisterScreen("GTEndOfTournament", BuildEndOfTournament);
  engine::RegisterScreen("GTRewardsInfo", BuildRewardsInfo);
  engine::RegisterScreen("GtUserProfile", BuildUserProfile);
}
