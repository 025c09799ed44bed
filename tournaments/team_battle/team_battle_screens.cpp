/*
 * Builds the widget trees of the team battle page and its four popups in code, and registers one
 * builder function per screen name. A builder creates the canvas, adds the screen's root component
 * and binds labels, buttons and panels into that root's fields; texts that depend on the game
 * state are left empty or at "0" for the components to fill. Popups share PopupCard for their
 * frame, and the page and the end-of-tournament popup share Banner. Charm and row sprites are
 * drawn once by CellAssets and shared by rows and charm popups. Layout is by fixed offsets, so
 * moving one block usually means moving its neighbours too.
 */
#include <cmath>
#include <functional>
#include <string>

#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/render/texture.h"
#include "engine/render/texture_generators.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_builder.h"
#include "shell/localization/localization_service.h"
#include "shell/screen_art/screen_art.h"
#include "tournaments/screens/tournament_art.h"
#include "tournaments/team_battle/charm_popups.h"
#include "tournaments/team_battle/tb_result_popups.h"
#include "tournaments/team_battle/team_battle_root.h"

namespace {

using engine::UiNode;

const engine::Color kMuted = engine::Color::FromRgb(0x7A6A92);
// The two team colours are used for the buttons, banner clips, row scores and result panels, so a
// change here reaches all of them together.
const engine::Color kRed = engine::Color::FromRgb(0xD9534F);
const engine::Color kBlue = engine::Color::FromRgb(0x2F6FD6);
const engine::Color kGold = engine::Color::FromRgb(0xE8A317);

// A charm: a disc with a white figure; the empty one in grey.
std::shared_ptr<const engine::Sprite> CharmSprite(engine::Color color, const std::function<bool(float, float)>& figure) {
  // Each pixel is sampled on a 4 by 4 grid to smooth the edges. Sample positions are mapped to
  // -1..1 across the texture: for x = 0 and s = 0, u = 0.125 / 64 * 2 - 1, about -0.996.
  constexpr int kSize = 64;
  engine::Texture texture(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // disc counts the samples within the disc, inside those of them that also hit the figure.
      int disc = 0, inside = 0;
      for (int s = 0; s < 16; ++s) {
        const float u = (x + (s % 4 + 0.5f) / 4.f) / kSize * 2.f - 1.f, v = (y + (s / 4 + 0.5f) / 4.f) / kSize * 2.f - 1.f;
        // The squared radius 0.96 is a radius of about 0.98, or 31.4 of the 32 pixels to the edge,
        // which leaves room for the smoothed rim.
        if (u * u + v * v <= 0.96f) {
          ++disc;
          if (figure(u, v)) ++inside;
        }
      }
      // Colour and coverage are kept apart: the figure's share is taken of the disc samples, while
      // alpha is the disc's share of all 16. With 8 samples in the disc and 4 in the figure, the
      // pixel is half white and has alpha 0.5. The test avoids 0 / 0 in the corners.
      const float w = disc ? static_cast<float>(inside) / disc : 0.f;
      texture.At(x, y) = engine::Color::Lerp(color, engine::Color::white(), w).WithAlpha(disc / 16.f).ToColor32();
    }
  return engine::Sprite::Create(std::move(texture));
}

// A core of radius 0.3 with eight rays reaching out to 0.62, both in the -1..1 space of
// CharmSprite.
bool Sun(float u, float v) {
  const float r = std::hypot(u, v);
  // One ray per 0.785 radians, about an eighth of a turn, each 0.22 wide. atan2 can return down to
  // -pi, and adding 3.2 keeps the angle positive, because fmod of a negative value would be
  // negative and pass the test everywhere. The ray on the seam is drawn from both ends: about 0.16
  // after -pi and 0.06 before pi, again 0.22.
  return r < 0.3f || (r < 0.62f && std::fmod(std::atan2(v, u) + 3.2f, 0.785f) < 0.22f);
}
// A diamond taller than it is wide: it reaches 0.5 along u and 0.5 / 0.8 = 0.625 along v.
bool Gem(float u, float v) { return std::fabs(u) + std::fabs(v) * 0.8f < 0.5f; }
// Two slanted halves that meet at v = 0 and end 0.6 from it. At the seam the first spans u from
// -0.1 to 0.15 and the second from -0.15 to 0.1, and this shift of 0.05 makes the kink. v = 0
// itself belongs to the second half, so no gap appears.
bool Bolt(float u, float v) {
  return (v < 0.f && v > -0.6f && u > -0.25f + v * 0.1f && u < 0.15f + v * 0.1f && u > v * 0.4f - 0.1f) ||
         (v >= 0.f && v < 0.6f && u < 0.25f - v * 0.1f && u > -0.15f - v * 0.1f && u < v * 0.4f + 0.1f);
}

// A rounded rectangle in that colour for the row backgrounds.
std::shared_ptr<const engine::Sprite> RowSprite(engine::Color color) {
  // The 14 matches the slice borders that BuildPlayerCell gives the row background. Change them
  // together, or the rounded corners get stretched with the row.
  return engine::Sprite::Create(engine::TextureGenerators::RoundedRect(64, 64, 14.f, color, 1.5f));
}

std::shared_ptr<const TbPlayerCellAssetsMappings> CellAssets() {
  // Built at the first call and then kept, so the sprites are drawn once and all callers share the
  // same object.
  static const auto assets = [] {
    auto made = std::make_shared<TbPlayerCellAssetsMappings>();
    auto& look = made->Mapping;
    // One grey for the three empty charms, which keep the same figure as their coloured versions.
    const engine::Color empty = engine::Color::FromRgb(0xB8B0C8);
    look.DailyCharm = CharmSprite(kGold, Sun), look.DailyCharmEmpty = CharmSprite(empty, Sun);
    look.RoundCharm = CharmSprite(engine::Color::FromRgb(0x3FA34D), Gem), look.RoundCharmEmpty = CharmSprite(empty, Gem);
    look.BoostCharm = CharmSprite(engine::Color::FromRgb(0x6A3FA0), Bolt), look.BoostCharmEmpty = CharmSprite(empty, Bolt);
    look.BgImage = RowSprite(engine::Color::FromRgb(0xFFE7A8));
    look.UserNameColor = ScreenArt::kText, look.UserScoreColor = ScreenArt::kPanelEdge;
    look.RedBgImg = RowSprite(engine::Color::FromRgb(0xFBD5D3));
    look.RedCellUserNameColor = engine::Color::FromRgb(0x7A1F1C), look.RedCellUserScoreColor = kRed;
    look.BlueBgImg = RowSprite(engine::Color::FromRgb(0xD3E2FB));
    look.BlueCellUserNameColor = engine::Color::FromRgb(0x1C3A7A), look.BlueCellUserScoreColor = kBlue;
    // Converted to a pointer to const once filled, since the shared look must not be altered by a
    // single user.
    return std::shared_ptr<const TbPlayerCellAssetsMappings>(std::move(made));
  }();
  return assets;
}

// The banner's clip: the strip takes the team's colour and name while it pops in.
std::shared_ptr<const engine::AnimationClip> BannerClip(const char* name, engine::Color color, std::string text) {
  // The clip has no stored key frames for colour or text: one curve runs from 0 to 1 over 0.4
  // seconds and the callback derives the whole look from its value t.
  auto clip = std::make_shared<engine::AnimationClip>(name);
  // The empty path addresses the animated object itself. Colour and text are captured by value
  // because the callback outlives this function.
  clip->SetCustomCurve("", engine::AnimationCurve::EaseInOut(0.f, 0.f, 0.4f, 1.f), nullptr,
                       [color, text](engine::GameObject& go, float t) {
                         // Strip and text fade in opposite directions: at t = 0 the strip is white
                         // with text in the team colour, at t = 1 the strip has the team colour
                         // and the text is white.
                         if (auto image = go.GetComponent<engine::Image>())
                           image->color = engine::Color::Lerp(engine::Color::white(), color, t);
                         // Grows from 0.85 to full size; halfway, at t = 0.5, the scale is 0.925.
                         go.transform().localScale = engine::Vector3(0.85f + 0.15f * t, 0.85f + 0.15f * t, 1.f);
                         if (auto label = go.GetComponentInChildren<engine::Label>()) {
                           label->text = text;
                           label->color = engine::Color::Lerp(color, engine::Color::white(), t);
                         }
                       });
  return clip;
}

// Makes the strip that announces the team shown. The caller gets the controller back and still has
// to place the banner in its slot.
engine::Ref<TeamBattleTeamSelectionAnimationController> Banner(UiNode parent) {
  UiNode banner = parent.Child("TeamBanner").Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, kBlue);
  // Left empty, since the selection clips write the team's name.
  banner.Child("Text").Stretch().Text("", 34, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter).BestFit(18, 34);
  auto& animation = banner.Add<engine::Animation>();
  // Nothing may play by itself: which clip is right depends on the team, and the controller
  // decides that.
  animation.playAutomatically = false;
  auto& controller = banner.Add<TeamBattleTeamSelectionAnimationController>();
  // The name is translated while the screen is being built and then stays in the clip, so a later
  // change of language does not reach a banner that already exists.
  controller._selectRedClip = BannerClip("SelectRed", kRed, L::Format("tb_team_red"));
  controller._selectBlueClip = BannerClip("SelectBlue", kBlue, L::Format("tb_team_blue"));
  // The same clip objects go to the controller and to the animation, so the controller can name a
  // clip that the animation knows.
  animation.AddClip(controller._selectRedClip);
  animation.AddClip(controller._selectBlueClip);
  controller._teamSelectionAnimation = banner.Get<engine::Animation>();
  return banner.Get<TeamBattleTeamSelectionAnimationController>();
}

// Builds one 52 unit charm icon, x units from the left edge of its parent. Its sprites stay null
// here, as they depend on the charm and come from the asset mapping.
engine::Ref<TeamBattlePlayerCellCharmController> CharmIcon(UiNode parent, const char* name, float x) {
  UiNode icon = parent.Child(name).Left(52, x).Height(52);
  auto& charm = icon.Add<TeamBattlePlayerCellCharmController>();
  charm._assetMapping = CellAssets();
  icon.Child("Empty").Stretch().Image(nullptr).PreserveAspect().Bind(charm._image);
  // Starts at fill amount 0, so the empty charm below stays uncovered until some progress is set.
  icon.Child("Fill").Stretch().Image(nullptr).PreserveAspect().Filled(engine::Image::FillMethod::Vertical, 0.f)
      .Bind(charm._imageProgress);
  // Level badge, anchored to the lower right corner of the icon.
  UiNode level = icon.Child("Level").Anchors({1, 0}, {1, 0}).Size(26, 26).Pos(-4, 4)
                     .Image(ScreenArt::DiscSprite(), ScreenArt::kPanelEdge);
  level.Child("Text").Stretch().Text("0", 18, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter)
      .Bind(charm._quanitityTxt);
  return icon.Get<TeamBattlePlayerCellCharmController>();
}

// Builds the single row template that both team tables use. Team-dependent parts, such as the
// background sprite, are left for the row controller.
void BuildPlayerCell(UiNode& card, TeamBattleRoot& root) {
  UiNode cell = card.Child("TbPlayerCellTemplate").Top(104, 0);
  auto& controller = cell.Add<TeamBattlePlayerCellController>();
  // The name under which table views recycle rows of this kind.
  controller.reuseIdentifier = "TbPlayerCell";
  controller._assetMapping = CellAssets();
  // No sprite yet, but the slice borders are already those of RowSprite's corners.
  UiNode background = cell.Child("Background").Stretch(4, 4, 4, 4).Sliced(nullptr, {14, 14, 14, 14});
  controller._cellBackground = background.Get<engine::Image>();
  UiNode avatar = background.Child("Avatar").Left(80, 12).Height(80).Image(ScreenArt::DiscSprite(), engine::Color::white())
                      .PreserveAspect();
  auto& cache = avatar.Add<ImageCacheSpriteBehaviour>();
  cache.image = avatar.Get<engine::Image>();
  // Shown while there is no player picture to display.
  cache._defaultSprite = ScreenArt::DiscSprite();
  controller._userImageCache = avatar.Get<ImageCacheSpriteBehaviour>();
  // Stretch takes its insets as left, bottom, right, top. The background is 104 - 8 = 96 high, so
  // the name fills 8 to 50 from the top and the score below it 52 to 88. The right inset of 250
  // keeps both clear of the charm block, which takes 240 + 8.
  background.Child("Name").Stretch(104, 46, 250, 8).Text("", 30, ScreenArt::kText).Align(engine::TextAnchor::MiddleLeft)
      .BestFit(16, 30).Bind(controller._userNameTxt);
  background.Child("Score").Stretch(104, 8, 250, 52).Text("", 28, ScreenArt::kPanelEdge).Align(engine::TextAnchor::MiddleLeft)
      .BestFit(16, 28).Bind(controller._userScoreTxt);
  // Inside the 240 units the icons lie at 0 to 52, 58 to 110 and 116 to 168, and the bonus text
  // takes the last 64, from 176. Wider icons would run into the bonus.
  UiNode charms = background.Child("Charms").Right(240, 8);
  controller._dailyCharm = CharmIcon(charms, "Daily", 0);
  controller._roundCharm = CharmIcon(charms, "Round", 58);
  controller._boostCharm = CharmIcon(charms, "Boost", 116);
  charms.Child("Bonus").Right(64, 0).Text("", 26, ScreenArt::kConfirm).Align(engine::TextAnchor::MiddleRight).BestFit(14, 26)
      .Bind(controller._bonusTxt);
  // An invisible image over the whole row, which gives the button an area to be pressed, so a tap
  // anywhere on the row counts.
  cell.Child("Tap").Stretch().Image(engine::Color(0, 0, 0, 0)).Button().Bind(controller._cellInteractionButton);
  root._blueprintPlayerCell = cell.Get<TeamBattlePlayerCellController>();
  // The template itself must not be seen; it exists to be copied into rows.
  cell.Active(false);
}

// Builds one half of the team bar and hands button, score label and marker position back through
// the reference parameters.
UiNode TeamButton(UiNode parent, const char* name, engine::Color color, const char* titleKey, bool left,
                  engine::Ref<engine::Button>& button, engine::Ref<engine::Label>& score,
                  engine::Ref<engine::RectTransform>& anchor) {
  UiNode node = parent.Child(name).Stretch();
  auto& rect = engine::RectOf(node.object());
  // The left button spans anchors 0 to 0.5, the right one 0.5 to 1. The inset of 6 on both sides
  // leaves 12 units between them at any width.
  rect.anchorMin = {left ? 0.f : 0.5f, 0.f};
  rect.anchorMax = {left ? 0.5f : 1.f, 1.f};
  rect.SetOffsetMin({6.f, 0.f});
  rect.SetOffsetMax({-6.f, 0.f});
  node.Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, color).Button().Bind(button);
  ScreenArt::LocalizedText(node.Child("Title").Top(44, 10), titleKey, 30, engine::Color::white())
      .Align(engine::TextAnchor::MiddleCenter);
  node.Child("Score").Stretch(10, 10, 10, 56).Text("0", 46, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter)
      .BestFit(20, 46).Bind(score);
  // A point without size at the outer top corner, 30 units inwards and 10 down, mirrored for the
  // right button.
  UiNode place = node.Child("LeadingAnchor").Anchors({left ? 0.f : 1.f, 1.f}, {left ? 0.f : 1.f, 1.f}).Size(0, 0)
                     .Pos(left ? 30.f : -30.f, -10.f);
  anchor = engine::Ref<engine::RectTransform>(&engine::RectOf(place.object()));
  return node;
}

// Fills the parent and starts inactive, so no panel shows before the root has decided which state
// applies.
UiNode StatePanel(UiNode parent, const char* name, engine::Ref<engine::GameObject>& slot) {
  UiNode panel = parent.Child(name).Stretch();
  panel.Bind(slot);
  panel.Active(false);
  return panel;
}

// Builds the page inside the common tournament frame. The battle, locked and qualification panels
// share one area, which is why they all start hidden.
void BuildTeamBattle(engine::UiScreen& screen) {
  UiNode& canvas = ScreenArt::ScreenCanvas(screen, "TeamBattleCanvas");
  auto& root = canvas.Add<TeamBattleRoot>();
  UiNode card = TournamentArt::BuildPageFrame(canvas, root, "tb_name");
  UiNode area = TournamentArt::BuildPageCells(card, root, 100);

  UiNode active = StatePanel(area, "StateActive", root._stateActive);
  // Blocks from the top, 8 units apart: teams 0 to 150, jackpot 158 to 222, banner 230 to 286,
  // tables from 294. A change of one height shifts all the numbers below it.
  UiNode teams = active.Child("Teams").Top(150, 0);
  UiNode red = TeamButton(teams, "RedTeam", kRed, "tb_team_red", true, root._redTeamButton, root._redTeamScoreTxt,
                          root._leadingObjPositionRed);
  UiNode blue = TeamButton(teams, "BlueTeam", kBlue, "tb_team_blue", false, root._blueTeamButton, root._blueTeamScoreTxt,
                           root._leadingObjPositionBlue);
  (void)red;
  (void)blue;
  // A child of the team bar, not of a button, so the marker can move to either team's anchor.
  UiNode crown = teams.Child("Leading").Size(56, 56).Image(TournamentArt::ModeIcon(TournamentMode::Weekly)).PreserveAspect();
  crown.Bind(root._leadingObj);
  UiNode jackpot = active.Child("JackpotBar").Top(64, 158).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                                 engine::Color::FromRgb(0xFFE7A8));
  jackpot.Button().Bind(root._jackpotBarButton);
  ScreenArt::LocalizedText(jackpot.Child("Label").Stretch(20, 0, 380, 0), "tb_jackpot", 30, ScreenArt::kText)
      .Align(engine::TextAnchor::MiddleLeft).BestFit(16, 30);
  // Placed from the right edge: coins text 6 to 166, its icon 170 to 210, gold text 216 to 326,
  // its icon 330 to 370. The label's right inset of 380 starts just beyond.
  jackpot.Child("GoldIcon").Right(40, 330).Height(40).Image(ScreenArt::DiscSprite(), kGold);
  jackpot.Child("Gold").Right(110, 216).Text("0", 30, ScreenArt::kText).Align(engine::TextAnchor::MiddleLeft)
      .Bind(root._jackpotGoldQuantityTxt);
  jackpot.Child("CoinsIcon").Right(40, 170).Height(40).Image(ScreenArt::DiscSprite(), engine::Color::FromRgb(0xC98A00));
  jackpot.Child("Coins").Right(160, 6).Text("0", 30, ScreenArt::kText).Align(engine::TextAnchor::MiddleLeft)
      .Bind(root._jackpotCoinsQuantityTxt);
  UiNode bannerSlot = active.Child("BannerSlot").Top(56, 230);
  root._selectTeamController = Banner(bannerSlot);
  {
    auto& rect = engine::RectOf(root._selectTeamController->gameObject());
    // The banner fills its slot with a margin of 120 on both sides.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.SetOffsetMin({120.f, 0.f});
    rect.SetOffsetMax({-120.f, 0.f});
  }
  // Both tables get the same place, and the root's state decides whose panel is visible.
  for (bool isRed : {true, false}) {
    UiNode panel = StatePanel(active, isRed ? "StateRed" : "StateBlue", isRed ? root._stateRed : root._stateBlue);
    // Replaces the full stretch set by StatePanel, to keep the 294 units above free for teams,
    // jackpot and banner.
    panel.Stretch(0, 0, 0, 294);
    UiNode table = panel.Child(isRed ? "RedPlayers" : "BluePlayers").Stretch();
    table.TableView();
    (isRed ? root._playerRedTableView : root._playerBlueTableView) = table.Get<engine::TableView>();
    // Table view and scroll view are read from the same node. Red goes to the page's own second
    // slot, blue to the inherited one.
    if (isRed) root._scrollRect2 = table.Get<engine::ScrollView>();
    else root._scrollRect = table.Get<engine::ScrollView>();
  }
  // Hung under the card, outside both tables, so the template does not depend on which team's
  // panel is active.
  BuildPlayerCell(card, root);

  UiNode level = StatePanel(area, "StateLockedBecauseLevel", root._stateLockedBecauseLevel);
  level.Child("Icon").Top(150, 10).Image(TournamentArt::ModeIcon(TournamentMode::TeamBattle)).PreserveAspect();
  // Empty because the text is set later through the root, unlike the login text below, which is a
  // fixed translation.
  level.Child("Text").Stretch(30, 0, 30, 180).Text("", 36, ScreenArt::kText).Align(engine::TextAnchor::UpperCenter)
      .Wrap(engine::HorizontalWrapMode::Wrap).BestFit(18, 36).Bind(root._lockedUnlockAtLevelText);
  UiNode login = StatePanel(area, "StateLockedBecauseFacebook", root._stateLockedBecauseFacebook);
  login.Child("Icon").Top(150, 10).Image(TournamentArt::ModeIcon(TournamentMode::TeamBattle)).PreserveAspect();
  ScreenArt::LocalizedText(login.Child("Text").Stretch(30, 0, 30, 180), "tb_locked_login", 34, ScreenArt::kText)
      .Align(engine::TextAnchor::UpperCenter).Wrap(engine::HorizontalWrapMode::Wrap).BestFit(18, 34);
  // Belongs to the shared area and not to the login panel, hence its own Active(false).
  ScreenArt::Button(area, "LoginToFacebook", "button_login", engine::Color::FromRgb(0x3B5BA5)).Bottom(96, 60).Width(360)
      .Bind(root._loginToFacebookButton).Active(false);
  UiNode qualify = StatePanel(area, "StateNeedsQualification", root._stateNeedsQualification);
  qualify.Child("Icon").Top(150, 10).Image(TournamentArt::ModeIcon(TournamentMode::TeamBattle)).PreserveAspect();
  ScreenArt::LocalizedText(qualify.Child("Title").Stretch(30, 0, 30, 180), "tb_qualify_title", 40, ScreenArt::kText)
      .Align(engine::TextAnchor::UpperCenter).Wrap(engine::HorizontalWrapMode::Wrap).BestFit(18, 40);
  // Starts 70 units below the top of the title, whose box continues behind it; the title therefore
  // has to fit in those 70 units.
  ScreenArt::LocalizedText(qualify.Child("Text").Stretch(30, 0, 30, 250), "tb_qualify_description", 30, kMuted)
      .Align(engine::TextAnchor::UpperCenter).Wrap(engine::HorizontalWrapMode::Wrap).BestFit(16, 30);
}

// Common frame of the four popups: adds the root component, sets its canvas, group and
// transitions, and returns the inner card for the content. Root must offer these fields.
template <class Root>
UiNode PopupCard(engine::UiScreen& screen, const char* canvasName, float width, float height, engine::Color rimColor,
                 Root*& rootOut) {
  UiNode& canvas = ScreenArt::ScreenCanvas(screen, canvasName);
  // All visible content goes below this group, so the popup can be faded as a whole through
  // _canvasGroup.
  UiNode group = canvas.Child("Group").Stretch().Group();
  auto& root = canvas.Add<Root>();
  root._canvas = canvas.Get<engine::Canvas>();
  root._canvasGroup = group.Get<engine::CanvasGroup>();
  // The HUD and the navigation bar are hidden while the popup is up.
  root._hudTransition = SceneTransition::Hide;
  root._navBarTransition = SceneTransition::Hide;
  UiNode rim = group.Child("Panel").Center(width, height).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, rimColor);
  rootOut = &root;
  // The inner panel is 8 units smaller on all sides, which leaves the coloured rim visible: a 660
  // by 860 popup has 644 by 844 for its content.
  return rim.Child("Inside").Stretch(8, 8, 8, 8).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kPanel);
}

void CloseCross(UiNode& card, engine::Ref<engine::Button>& slot) {
  UiNode close = card.Child("CloseButton").Anchors({1, 1}, {1, 1}).Size(76, 76).Pos(-46, -46)
                     .Image(ScreenArt::DiscSprite(), ScreenArt::kDecline).Button();
  close.Child("Cross").Stretch().Text("X", 40, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter);
  close.Bind(slot);
}

void BuildCharmsOverview(engine::UiScreen& screen) {
  CharmsOverviewRoot* rootPtr = nullptr;
  UiNode card = PopupCard(screen, "CharmsOverviewCanvas", 660, 860, kBlue, rootPtr);
  auto& root = *rootPtr;
  CloseCross(card, root._closeButton);
  ScreenArt::LocalizedText(card.Child("Title").Top(80, 30), "tb_charms_title", 42, ScreenArt::kText)
      .Align(engine::TextAnchor::MiddleCenter).BestFit(20, 42);
  const auto look = CellAssets();
  struct RowSpec {
    const char* name;
    const char* key;
    std::shared_ptr<const engine::Sprite> icon;
    // Points to the root's field for this row; the loop writes the finished controller there.
    engine::Ref<CharmsRowController>* slot;
  };
  const RowSpec rows[] = {
      {"Daily", "tb_charm_daily", look->Mapping.DailyCharm, &root._dailyCharmRowController},
      {"Round", "tb_charm_round", look->Mapping.RoundCharm, &root._roundCharmRowController},
      {"Boost", "tb_charm_boost", look->Mapping.BoostCharm, &root._boostCharmRowController},
      {"TeamBonus", "tb_charm_team_bonus", TournamentArt::ModeIcon(TournamentMode::TeamBattle), &root._bonusCharmRowController},
  };
  // The bound has to match the number of specs. Rows are 150 high in steps of 160, with tops at
  // 130, 290, 450 and 610, so the last ends at 760 of the 844 available.
  for (int i = 0; i < 4; ++i) {
    UiNode row = card.Child(rows[i].name).Top(150, 130 + i * 160.f).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                                          engine::Color::white());
    auto& controller = row.Add<CharmsRowController>();
    row.Child("Icon").Left(100, 16).Height(100).Image(rows[i].icon).PreserveAspect();
    ScreenArt::LocalizedText(row.Child("Name").Stretch(130, 80, 200, 12), rows[i].key, 30, ScreenArt::kText)
        .Align(engine::TextAnchor::MiddleLeft).BestFit(16, 30);
    // Shares the name's line: the name is aligned left, the level right.
    row.Child("Level").Stretch(130, 80, 100, 12).Text("", 28, kMuted).Align(engine::TextAnchor::MiddleRight)
        .Bind(controller._charmLevelText);
    // The range is 0 to 1, so progress is set as a fraction, and the text on top can give the
    // figures.
    UiNode slider = row.Child("Progress").Stretch(130, 30, 140, 80).Slider(0, 1, 0, engine::Color::FromRgb(0xDDD6E8),
                                                                           ScreenArt::kConfirm);
    controller._progressSlider = slider.Get<engine::Slider>();
    // A slider without a fill part leaves _progressSliderFillArea empty.
    if (controller._progressSlider->fillRect)
      controller._progressSliderFillArea = engine::Ref<engine::GameObject>(&controller._progressSlider->fillRect->gameObject());
    slider.Child("Text").Stretch().Text("", 22, ScreenArt::kText).Align(engine::TextAnchor::MiddleCenter)
        .Bind(controller._progressText);
    row.Child("Bonus").Right(110, 16).Text("", 34, ScreenArt::kConfirm).Align(engine::TextAnchor::MiddleRight)
        .BestFit(16, 34).Bind(controller._scoreBonusText);
    *rows[i].slot = row.Get<CharmsRowController>();
  }
}

void BuildCharmsUpgrade(engine::UiScreen& screen) {
  CharmsUpgradeRoot* rootPtr = nullptr;
  UiNode card = PopupCard(screen, "CharmsUpgradeCanvas", 600, 720, kGold, rootPtr);
  auto& root = *rootPtr;
  // The charm to show is known at run time, so the root needs the sprites; the image below is
  // built without one.
  root._tbPlayerCellAssetsMappings = CellAssets();
  ScreenArt::LocalizedText(card.Child("Title").Top(80, 30), "tb_charm_upgraded", 42, ScreenArt::kText)
      .Align(engine::TextAnchor::MiddleCenter).BestFit(20, 42);
  // A translucent disc around the charm: both are centred at the same point, and 340 against 240
  // leaves a glow of 50 on all sides.
  card.Child("Glow").Center(340, 340, 0, 40).Image(ScreenArt::DiscSprite(), engine::Color(1.f, 0.85f, 0.3f, 0.45f));
  card.Child("Charm").Center(240, 240, 0, 40).Image(nullptr).PreserveAspect().Bind(root._charmImage);
  UiNode level = card.Child("LevelBadge").Center(90, 90, 90, -50).Image(ScreenArt::DiscSprite(), ScreenArt::kPanelEdge);
  level.Child("Text").Stretch().Text("0", 48, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter)
      .Bind(root._charmLevelText);
  card.Child("Bonus").Bottom(90, 60).Text("", 48, ScreenArt::kConfirm).Align(engine::TextAnchor::MiddleCenter)
      .BestFit(20, 48).Bind(root._scoreBonusText);
}

void BuildTbEndOfTournament(engine::UiScreen& screen) {
  TbEndOfTournamentRoot* rootPtr = nullptr;
  UiNode card = PopupCard(screen, "TbEndOfTournamentCanvas", 680, 1000, kGold, rootPtr);
  auto& root = *rootPtr;
  UiNode effects = card.Child("WonEffects").Stretch();
  for (int i = 0; i < 6; ++i) {
    // 1.047 is about a sixth of a full turn, so six sparks lie evenly on a flat ellipse around the
    // header. The first is at (250, 330), the second at about (125, 382).
    const float angle = i * 1.047f;
    UiNode spark = effects.Child("Spark" + std::to_string(i))
                       .Center(40, 40, 250 * std::cos(angle), 330 + 60 * std::sin(angle))
                       .Image(TournamentArt::ModeIcon(TournamentMode::GlobalTournament)).PreserveAspect();
    // Bind fills a named reference, which is then added to the list the root uses to reach the
    // sparks.
    engine::Ref<engine::GameObject> object;
    spark.Bind(object);
    root._wonEffects.push_back(object);
  }
  card.Child("Header").Top(80, 40).Text("", 44, ScreenArt::kText).Align(engine::TextAnchor::MiddleCenter).BestFit(20, 44)
      .Bind(root._headerText);
  // From the top: header 40 to 120, banner 140 to 204, scores 230 to 360, result from 380. The
  // result also leaves 140 at the bottom, because the button takes 30 to 126 there.
  UiNode bannerSlot = card.Child("BannerSlot").Top(64, 140);
  root._selectTeamController = Banner(bannerSlot);
  {
    auto& rect = engine::RectOf(root._selectTeamController->gameObject());
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.SetOffsetMin({120.f, 0.f});
    rect.SetOffsetMax({-120.f, 0.f});
  }
  UiNode scores = card.Child("TeamScores").Top(130, 230);
  // Two panels of 300 with a margin of 20 leave 24 between them in the 664 wide card.
  UiNode red = scores.Child("Red").Left(300, 20).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, kRed);
  ScreenArt::LocalizedText(red.Child("Title").Top(40, 8), "tb_team_red", 28, engine::Color::white())
      .Align(engine::TextAnchor::MiddleCenter);
  red.Child("Score").Stretch(8, 8, 8, 50).Text("", 44, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter)
      .BestFit(18, 44).Bind(root._redTeamScoreText);
  UiNode blue = scores.Child("Blue").Right(300, 20).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, kBlue);
  ScreenArt::LocalizedText(blue.Child("Title").Top(40, 8), "tb_team_blue", 28, engine::Color::white())
      .Align(engine::TextAnchor::MiddleCenter);
  blue.Child("Score").Stretch(8, 8, 8, 50).Text("", 44, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter)
      .BestFit(18, 44).Bind(root._blueTeamScoreText);

  // Won and lost panels cover the same area and are both built active, so the root has to switch
  // one of them off.
  UiNode won = card.Child("StateWon").Stretch(20, 140, 20, 380);
  won.Bind(root._stateWon);
  ScreenArt::LocalizedText(won.Child("WonText").Top(50, 0), "tb_eot_won_text", 30, kMuted)
      .Align(engine::TextAnchor::MiddleCenter).BestFit(16, 30).Bind(root._wonText);
  // A line with a key is a translated heading; one without is an amount row bound to the given
  // label. The order is the order on screen: jackpot with gold and coins, then the player's share
  // with the same two.
  const std::pair<const char*, engine::Ref<engine::Label>*> lines[] = {
      {"tb_eot_jackpot", nullptr}, {nullptr, &root._jackpotGoldText}, {nullptr, &root._jackpotCoinsText},
      {"tb_eot_your_share", nullptr}, {nullptr, &root._goldRewardText}, {nullptr, &root._coinsRewardText}};
  float y = 60;
  for (const auto& [key, label] : lines) {
    if (key) {
      ScreenArt::LocalizedText(won.Child(key).Top(44, y), key, 30, ScreenArt::kText).Align(engine::TextAnchor::MiddleCenter);
    } else {
      // Compares addresses, not contents: the row counts as gold if its slot is one of the two
      // gold fields. A further gold label would have to be added here.
      const bool gold = label == &root._jackpotGoldText || label == &root._goldRewardText;
      // The same names occur twice, for the jackpot and for the share, so use the bound labels and
      // not the names to find a row.
      UiNode row = won.Child(gold ? "GoldRow" : "CoinsRow").Top(48, y);
      row.Child("Icon").Center(40, 40, -90, 0).Image(ScreenArt::DiscSprite(), gold ? kGold : engine::Color::FromRgb(0xC98A00));
      row.Child("Amount").Stretch(300, 0, 0, 0).Text("", 34, ScreenArt::kText).Align(engine::TextAnchor::MiddleLeft).Bind(*label);
    }
    // Lines start at 60, 110, 160, 210, 260 and 310; the last ends at 358, within the 464 units of
    // the panel.
    y += 50;
  }
  UiNode lost = card.Child("StateLost").Stretch(20, 140, 20, 380);
  lost.Bind(root._stateLost);
  lost.Child("Icon").Center(160, 160, 0, 60).Image(TournamentArt::ModeIcon(TournamentMode::TeamBattle)).PreserveAspect();
  ScreenArt::LocalizedText(lost.Child("Text").Bottom(120, 20), "tb_eot_lost_text", 32, kMuted)
      .Align(engine::TextAnchor::MiddleCenter).Wrap(engine::HorizontalWrapMode::Wrap).BestFit(16, 32);
  // Stands outside both result panels, so the popup can be closed after a win and after a loss.
  ScreenArt::Button(card, "Ok", "button_ok", ScreenArt::kConfirm).Bottom(96, 30).Width(320).Bind(root._closeButton);
}

void BuildJackpotInfo(engine::UiScreen& screen) {
  JackpotInfoRoot* rootPtr = nullptr;
  UiNode card = PopupCard(screen, "JackpotInfoCanvas", 620, 700, kGold, rootPtr);
  auto& root = *rootPtr;
  CloseCross(card, root._closeButton);
  ScreenArt::LocalizedText(card.Child("Title").Top(80, 30), "tb_jackpot", 44, ScreenArt::kText)
      .Align(engine::TextAnchor::MiddleCenter).BestFit(20, 44);
  ScreenArt::LocalizedText(card.Child("Text").Top(100, 120), "tb_jackpot_description", 28, kMuted)
      .Align(engine::TextAnchor::MiddleCenter).Wrap(engine::HorizontalWrapMode::Wrap).BestFit(14, 28);
  // Pairs of amount and increment label. Gold must come first, because the loop picks icon, colour
  // and name by position.
  const std::pair<engine::Ref<engine::Label>*, engine::Ref<engine::Label>*> rows[] = {
      {&root._goldRewardText, &root._goldIncrementText}, {&root._coinsRewardText, &root._coinsIncrementText}};
  // Rows of 90 in steps of 110 fill 250 to 340 and 360 to 450, which leaves the note at 480 free.
  // A third row would cover it.
  float y = 250;
  bool gold = true;
  for (const auto& [amount, increment] : rows) {
    UiNode row = card.Child(gold ? "Gold" : "Coins").Top(90, y).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                                     engine::Color::white());
    row.Child("Icon").Left(60, 24).Height(60).Image(ScreenArt::DiscSprite(), gold ? kGold : engine::Color::FromRgb(0xC98A00));
    row.Child("Amount").Stretch(100, 0, 250, 0).Text("", 40, ScreenArt::kText).Align(engine::TextAnchor::MiddleLeft)
        .Bind(*amount);
    // Takes 24 to 224 from the right edge, inside the 250 that the amount leaves free.
    row.Child("Increment").Right(200, 24).Text("", 36, ScreenArt::kConfirm).Align(engine::TextAnchor::MiddleRight)
        .Bind(*increment);
    y += 110;
    // Turns the rest into coin rows after the first pass.
    gold = false;
  }
  ScreenArt::LocalizedText(card.Child("IncrementNote").Top(60, 480), "tb_jackpot_increment", 26, kMuted)
      .Align(engine::TextAnchor::MiddleCenter).BestFit(14, 26);
}

}  // namespace

// The way into this file from outside, since the builders have internal linkage. It passes the
// functions on without calling them, so no screen is built here, and the names must match those
// used to open the screens.
void RegisterTeamBattleScreens() {
  engine::RegisterScreen("TeamBattle", BuildTeamBattle);
  engine::RegisterScreen("CharmsOverview", BuildCharmsOverview);
  engine::RegisterScreen("CharmsUpgrade", BuildCharmsUpgrade);
  engine::RegisterScreen("TbEndOfTournament", BuildTbEndOfTournament);
  engine::RegisterScreen("JackpotInfo", BuildJackpotInfo);
}
