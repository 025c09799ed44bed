// The "Missions" scene: a card between the HUD and the navigation bar with its title and
// close button, the three mission rows (easy, medium, hard) and, below them, the mission
// points or the unlocked special level with its play button.
#include <string>

#include "engine/render/texture_generators.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_builder.h"
#include "meta/missions_screen/mission_art.h"
#include "meta/missions_screen/missions_root.h"
#include "shell/helpers/sprite_database.h"
#include "shell/screen_art/screen_art.h"

namespace {

using engine::UiNode;

const engine::Color kRow = engine::Color::FromRgb(0xF1E6FA);
const engine::Color kCompletedRow = engine::Color::FromRgb(0xDFF3E3);
const engine::Color kTrack = engine::Color::FromRgb(0xD1C4E9);
const engine::Color kFill = engine::Color::FromRgb(0x43A047);
const engine::Color kGold = engine::Color::FromRgb(0xE0A800);

// The HUD's picture of a currency, or one drawn like it.
std::shared_ptr<const engine::Sprite> ResourceSprite(std::shared_ptr<engine::Sprite> SpriteDatabase::*slot, bool gold) {
  // The slot picks the sprite member, so one function serves gold and coins. A missing database or
  // an empty slot falls through to the drawn picture, and the choice is made once, while the scene
  // is built.
  if (SpriteDatabase* database = SpriteDatabase::Instance())
    if (auto& sprite = database->*slot) return sprite;
  return engine::Sprite::Create(gold ? engine::TextureGenerators::Gem(64, engine::GemShape::Diamond, engine::Color::FromRgb(0xFFD54F))
                                     : engine::TextureGenerators::Disc(64, engine::Color::FromRgb(0xF5B301)));
}

// The reward picture and its points, filled in for the row's own difficulty.
void Reward(UiNode& parent, MissionStateController& view, MissionDifficulty difficulty) {
  // The list is indexed by the enum value, so the push order must stay Easy, Medium, Hard at 0, 1
  // and 2. It has to be filled before the picture below reads it, and a second call for one view
  // would append three more.
  for (auto d : {MissionDifficulty::Easy, MissionDifficulty::Medium, MissionDifficulty::Hard})
    view._rewardSprites.push_back(MissionArt::DifficultySprite(d));
  UiNode reward = parent.Child("Reward").Right(84, 10).Height(84).Pos(-10, 26)
                      .Image(view._rewardSprites[static_cast<int>(difficulty)]).PreserveAspect().RaycastTarget(false);
  reward.Bind(view._rewardImage);
  // The points on a small badge at the picture's lower right.
  UiNode badge = reward.Child("RewardBadge").Anchors({1.f, 0.f}, {1.f, 0.f}).Size(36, 36).Pos(-4, 4)
                     .Image(ScreenArt::DiscSprite(), ScreenArt::kPanelEdge).RaycastTarget(false);
  // The amount is the enum value plus one: Easy gives 1, Medium 2 and Hard 3, so Medium and Hard
  // together make five points.
  badge.Child("RewardAmount").Stretch().Text(std::to_string(static_cast<int>(difficulty) + 1), 24, engine::Color::white())
      .Align(engine::TextAnchor::MiddleCenter).Bind(view._rewardAmount);
}

// Shared by the in-progress and modify views, whose controllers both pass as
// MissionStateController. The picture spans 14 to 118 from the left, so the texts beside it start
// at 132.
void TypeImage(UiNode& parent, MissionStateController& view) {
  parent.Child("TypeImage").Left(104, 14).Height(104).Image(MissionArt::MissionSprite("MissionGems")).PreserveAspect()
      .RaycastTarget(false).Bind(view._typeImage);
}

// The text covers 10 to 88 of the row's 150 height and the bar 94 to 134. Both stop 112 short of
// the right edge, where the reward and ModifyButton, one above the other, take up 94.
void BuildInProgress(UiNode view, MissionContainerController& row, MissionDifficulty difficulty) {
  auto& state = view.Add<InProgressStateController>();
  view.Stretch().Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, kRow);
  TypeImage(view, state);
  view.Child("MissionText").Stretch(132, 62, 112, 10).Text("", 28, ScreenArt::kText)
      .Align(engine::TextAnchor::MiddleLeft).BestFit(16, 28).Bind(state._missionText);
  UiNode slider = view.Child("ProgressSlider").Stretch(132, 16, 112, 94);
  slider.Slider(0.f, 1.f, 0.f, kTrack, kFill).Interactable(false);
  slider.Bind(state._progressSlider);
  // A bar, not a control: no handle.
  if (auto* handle = slider.object().transform().Find("Handle Slide Area")) handle->gameObject().SetActive(false);
  // Looked up by name among the slider's children; if there is no such child the ref stays empty,
  // so a renamed child would go unnoticed here.
  if (auto* fill = slider.object().transform().Find("Fill Area"))
    state._progressSliderFillArea = engine::Ref<engine::GameObject>(&fill->gameObject());
  slider.Child("ProgressText").Stretch().Text("", 24, ScreenArt::kText).Align(engine::TextAnchor::MiddleCenter)
      .Bind(state._progressText);
  Reward(view, state, difficulty);
  UiNode modify = view.Child("ModifyButton").Right(84, 10).Height(44).Pos(-10, -40)
                      .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kAccent).Button();
  modify.Child("Dots").Stretch().Text("...", 30, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter);
  // Bound on the row, not on this view's controller, because the click swaps one of the row's
  // views for another.
  modify.Bind(row._modifyMissionStateButton);
  row._inProgressStateController = engine::Ref<InProgressStateController>(&state);
}

// A pay button: its caption above, the price beside the currency's picture below.
UiNode PayButton(UiNode& parent, const char* name, const char* captionKey, engine::Color color,
                 std::shared_ptr<const engine::Sprite> currency, engine::Ref<engine::Label>& price, float inset) {
  // The price label goes out through the reference, while the button itself is returned for the
  // caller to bind.
  UiNode button = parent.Child(name).Left(182, inset).Height(116)
                      .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, color).Button();
  UiNode caption = button.Child("Caption").Top(44, 6);
  ScreenArt::LocalizedText(caption, captionKey, 26, engine::Color::white());
  caption.BestFit(14, 26);
  // Centred 22 below the middle of the 116 high button, at 80 from its top. The price runs from 52
  // to 108, so its middle is at 80 too, and it starts at 72 where the picture ends.
  button.Child("Currency").Left(44, 28).Height(44).Pos(28, -22).Image(std::move(currency)).PreserveAspect()
      .RaycastTarget(false);
  button.Child("Price").Stretch(72, 8, 12, 52).Text("", 36, engine::Color::white())
      .Align(engine::TextAnchor::MiddleCenter).Bind(price);
  return button;
}

// In the 576 wide row the picture ends at 118, CompleteButton takes 130 to 312, ChangeButton 324
// to 506 and the close button 516 to 568, so a wider button would run into its neighbour. No
// reward is built here.
void BuildModify(UiNode view, MissionContainerController& row) {
  auto& state = view.Add<ModifyMissionStateController>();
  view.Stretch().Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kPanelEdge);
  TypeImage(view, state);
  // Completing is paid in gold and changing in coins, so the two currency pictures must not be
  // swapped.
  PayButton(view, "CompleteButton", "labelMissionsComplete", ScreenArt::kConfirm,
            ResourceSprite(&SpriteDatabase::ResourceGold, true), state._completeButtonText, 130)
      .Bind(state._completeButton);
  PayButton(view, "ChangeButton", "labelMissionsChange", kGold, ResourceSprite(&SpriteDatabase::ResourceCoin, false),
            state._changeButtonText, 324)
      .Bind(state._changeButton);
  UiNode close = view.Child("CloseModifyButton").Right(52, 8).Height(52).Pos(-8, 40)
                     .Image(ScreenArt::DiscSprite(), ScreenArt::kDecline).Button();
  close.Child("Cross").Stretch().Text("X", 30, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter);
  close.Bind(row._closeModifyMissionStateButton);
  row._modifyMissionStateController = engine::Ref<ModifyMissionStateController>(&state);
}

void BuildCompleted(UiNode view, MissionContainerController& row, MissionDifficulty difficulty) {
  // The base controller is enough here, as nothing in this view moves or is paid for. No type
  // picture is built, so _typeImage stays unbound and only the reward fields are filled.
  auto& state = view.Add<MissionStateController>();
  view.Stretch().Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, kCompletedRow);
  view.Child("Done").Left(96, 18).Height(96).Image(MissionArt::MarkerSprite(true)).PreserveAspect().RaycastTarget(false);
  UiNode text = view.Child("CompletedText").Stretch(132, 10, 112, 10);
  ScreenArt::LocalizedText(text, "labelMissionsCompleted", 38, ScreenArt::kConfirm);
  text.BestFit(18, 38);
  Reward(view, state, difficulty);
  row._completedStateController = engine::Ref<MissionStateController>(&state);
}

// Creates a row whose three state views fill the same 150 high rectangle, so they are meant to be
// shown one at a time. Each builder stores its view's controller in the row's controller.
engine::Ref<MissionContainerController> BuildRow(UiNode rows, const char* name, MissionDifficulty difficulty, float top) {
  UiNode row = rows.Child(name).Top(150, top);
  auto& controller = row.Add<MissionContainerController>();
  BuildInProgress(row.Child("InProgressState"), controller, difficulty);
  BuildModify(row.Child("ModifyState"), controller);
  BuildCompleted(row.Child("CompletedState"), controller, difficulty);
  // Comes after the three builders so that the state change finds every view ref set. None is
  // neither InProgress, Modify nor Completed.
  controller.SetState(MissionContainerController::State::None);
  return engine::Ref<MissionContainerController>(&controller);
}

void BuildPoints(UiNode view, MissionsRoot& root) {
  auto& progress = view.Add<ProgressController>();
  UiNode title = view.Child("Title").Top(50, 6);
  ScreenArt::LocalizedText(title, "labelMissionsProgress", 30, ScreenArt::kText);
  title.BestFit(16, 30);
  // One entry for each marker, from left to right. The loop runs to ProgressController::Markers,
  // so a larger count needs more fields and more entries here, or it reads past the array.
  engine::Ref<engine::GameObject>* hooks[] = {&progress._hook1Complete, &progress._hook2Complete, &progress._hook3Complete,
                                              &progress._hook4Complete, &progress._hook5Complete};
  for (int i = 0; i < ProgressController::Markers; ++i) {
    // The centres lie at -200, -100, 0, 100 and 200, which leaves 20 between the 80 wide sockets.
    UiNode socket = view.Child("Marker" + std::to_string(i + 1)).Center(80, 80, -200.f + 100.f * static_cast<float>(i), 0)
                        .Image(MissionArt::MarkerSprite(false)).RaycastTarget(false);
    // The socket stays visible as the empty marker; UpdateCompletedHooks switches only this child
    // over it.
    UiNode hook = socket.Child("Complete").Stretch().Image(MissionArt::MarkerSprite(true)).RaycastTarget(false);
    hook.Active(false);
    *hooks[i] = engine::Ref<engine::GameObject>(&hook.object());
  }
  view.Child("MissionProgressText").Bottom(44, 8).Text("", 30, ScreenArt::kText).Align(engine::TextAnchor::MiddleCenter)
      .Bind(progress._missionProgressText);
  root._progressController = engine::Ref<ProgressController>(&progress);
  root._missionsProgress = engine::Ref<engine::GameObject>(&view.object());
}

// Makes two siblings, the lights and the level view, each with its own ref in root. Both start
// hidden, while the points view beside them is left on.
void BuildUnlocked(UiNode area, MissionsRoot& root) {
  UiNode lights = area.Child("SearchLights").Stretch(-10, -10, -10, -10)
                      .Image(ScreenArt::DiscSprite(), engine::Color(1.f, 0.85f, 0.3f, 0.55f)).RaycastTarget(false);
  root._searchLights = engine::Ref<engine::GameObject>(&lights.object());
  UiNode view = area.Child("LevelUnlocked").Stretch();
  UiNode header = view.Child("Unlocked").Top(40, 4);
  ScreenArt::LocalizedText(header, "labelMissionsSpecialLevelUnlocked", 26, ScreenArt::kConfirm);
  header.BestFit(14, 26);
  view.Child("SpecialLevelName").Top(46, 44).Text("", 36, ScreenArt::kPanelEdge).Align(engine::TextAnchor::MiddleCenter)
      .BestFit(18, 36).Bind(root._specialLevelName);
  // In the 202 high area the name ends at 90, this text takes 92 to 124 and the button starts at
  // 128, so a longer text shrinks towards size 14 and moves nothing.
  view.Child("SpecialLevelDescription").Stretch(20, 78, 20, 92).Text("", 24, ScreenArt::kText)
      .Align(engine::TextAnchor::MiddleCenter).BestFit(14, 24).Bind(root._specialLevelDescription);
  ScreenArt::Button(view, "PlayButton", "button_play", ScreenArt::kConfirm).Bottom(68, 6).Width(300)
      .Bind(root._playButton);
  root._levelUnlocked = engine::Ref<engine::GameObject>(&view.object());
  lights.Active(false);
  view.Active(false);
}

void BuildMissions(engine::UiScreen& screen) {
  UiNode& canvas = ScreenArt::ScreenCanvas(screen, "MissionsCanvas");
  UiNode group = canvas.Child("Group").Stretch().Group();
  // The root must exist before the builders below, which write their refs into it. Group() has to
  // come first as well, since the root takes the CanvasGroup from that node.
  auto& root = canvas.Add<MissionsRoot>();
  root._canvas = canvas.Get<engine::Canvas>();
  root._canvasGroup = group.Get<engine::CanvasGroup>();
  root._hudTransition = SceneTransition::Show;
  root._navBarTransition = SceneTransition::Show;

  // The bars take 120 (top) and 170 (bottom) of the 1280 reference height.
  UiNode rim = group.Child("Panel").Center(620, 860, 0, -20)
                   .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kPanelEdge);
  UiNode card = rim.Child("Inside").Stretch(8, 8, 8, 8).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                               ScreenArt::kPanel);
  UiNode header = card.Child("Header").Top(120, 0).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                          ScreenArt::kPanelEdge);
  UiNode title = header.Child("Title").Stretch(100, 10, 100, 10);
  ScreenArt::LocalizedText(title, "missions", 46, engine::Color::white());
  title.BestFit(24, 46);
  UiNode close = header.Child("CloseButton").Right(84, 18).Height(84)
                     .Image(ScreenArt::DiscSprite(), ScreenArt::kDecline).Button();
  close.Child("Cross").Stretch().Text("X", 44, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter);
  close.Bind(root._closeButton);

  UiNode body = card.Child("Body").Stretch(0, 0, 0, 120);
  // The rows end 236 above the body's bottom, which gives them 488. Each is 150 high with a gap of
  // 10, so the third ends at 334 + 150 = 484 and still fits.
  UiNode rows = body.Child("Rows").Stretch(14, 236, 14, 0);
  root._easyMissionContainerController = BuildRow(rows, "EasyMission", MissionDifficulty::Easy, 14);
  root._mediumMissionContainerController = BuildRow(rows, "MediumMission", MissionDifficulty::Medium, 174);
  root._hardMissionContainerController = BuildRow(rows, "HardMission", MissionDifficulty::Hard, 334);
  UiNode bottom = body.Child("SpecialLevelArea").Stretch(14, 0, 14, 0).Child("SpecialLevel").Bottom(214, 14).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, kRow);
  UiNode bottomArea = bottom.Child("Area").Stretch(10, 6, 10, 6);
  BuildPoints(bottomArea.Child("MissionsProgress").Stretch(), root);
  BuildUnlocked(bottomArea, root);
}

}  // namespace

// Has to run before the scene is opened, and the name must match the one used for opening.
void RegisterMissionsScreen() { engine::RegisterScreen("Missions", BuildMissions); }
