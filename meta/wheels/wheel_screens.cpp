// The scenes "SpinningWheel" (both wheels between the HUD and the navigation bar, the
// jackpot bar above them; in landscape the wheel on the left, the controls on the right)
// and "SWJackpotInfo" (a small card with the jackpot's icon and text).
#include <cmath>
#include <string>

#include "engine/curves/animation_curve.h"
#include "engine/render/texture_generators.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_builder.h"
#include "meta/wheels/spinning_wheel_root.h"
#include "meta/wheels/wheel_art.h"
#include "meta/wheels/wheel_particles.h"
#include "shell/home/home_screen.h"
#include "shell/hud/hud_art.h"
#include "shell/screen_art/screen_art.h"
#include "shell/utilities/screen_format_detection_helper.h"

namespace {

using engine::UiNode;

constexpr float kPi = 3.14159265f;

// Positions that differ between portrait and landscape. Both centres are offsets from the middle
// of the whole area, header band included, with y pointing up. BuildSpinningWheel fills them in
// before the wheels are built.
struct Layout {
  bool landscape = false;
  float wheelSize = 540;
  engine::Vector2 wheelCentre;  // in the area
  engine::Vector2 controlsCentre;
};

// Each key holds time, value, and the slopes before and after it. The first 35% of the time covers
// 72% of the way, while the last 30% covers only 5%. The final slope of 0 lets the disc come to
// rest without a jerk.
std::shared_ptr<const engine::AnimationCurve> EaseOutCurve() {
  // Fast at first, a long slow end over the last turn.
  auto curve = std::make_shared<engine::AnimationCurve>(engine::AnimationCurve{
      {0.f, 0.f, 0.f, 3.2f}, {0.35f, 0.72f, 1.2f, 1.2f}, {0.7f, 0.95f, 0.3f, 0.3f}, {1.f, 1.f, 0.f, 0.f}});
  return curve;
}

// Fills its parent, so the parent sets the size; the caller adds the label as a child.
UiNode PillButton(UiNode parent, const char* name, engine::Color color) {
  return parent.Child(name).Stretch().Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, color).Button();
}

// Lays the ten reward slots in a ring on the disc. They are children of the disc and so turn with
// it, and every measure is a fraction of size, so one code path serves both wheel sizes.
void BuildSegments(UiNode& disc, SpinningWheelController& wheel, float size,
                   const std::shared_ptr<RewardSprites>& sprites) {
  const float radius = size * 0.31f;
  for (int s = 0; s < SpinningWheelController::SlicesCount; ++s) {
    // Counter-clockwise from the top; segment s comes under the pointer at wheel angle s x 36 + offset.
    const float psi = -(static_cast<float>(s) * SpinningWheelController::SliceRadialSize + WheelArt::SegmentCentreOffset);
    // Segment 0 has psi -10.5, a little clockwise of the top, and segment 1 has -46.5. A segment
    // reaches 18 degrees to each side of its centre, so segment 0 is under the pointer for wheel
    // angles from -7.5 to 28.5. The spin ends between -6 and 27, which leaves 1.5 degrees on both
    // sides; changing the offset alone would let a spin stop on a neighbour.
    const float rad = psi * kPi / 180.f;
    // Turning the upward direction by psi gives (-sin, cos), so the slot's own up axis points away
    // from the hub. With size 540 the radius is 167.4 and segment 0 lies at about (30.5, 164.6).
    UiNode slot = disc.Child("Segment" + std::to_string(s)).Center(size * 0.2f, size * 0.3f, -std::sin(rad) * radius,
                                                                    std::cos(rad) * radius)
                      .Rotate(psi);
    auto& segment = slot.Add<SpinningWheelSegmentBehaviour>();
    // Raised within the slot, which puts the icon on the rim side and the amount below it towards
    // the hub. The coin picture and the empty amount are placeholders.
    UiNode icon = slot.Child("Icon").Center(size * 0.13f, size * 0.13f, 0, size * 0.04f)
                      .Image(sprites->GetRewardSpriteMapping(RewardType::Coins).RewardImage).PreserveAspect()
                      .RaycastTarget(false);
    segment._icon = icon.Get<engine::Image>();
    UiNode amount = slot.Child("Amount").Center(size * 0.2f, size * 0.08f, 0, -size * 0.07f)
                        .Text("", size * 0.055f, ScreenArt::kText).Align(engine::TextAnchor::MiddleCenter)
                        .BestFit(10, static_cast<int>(size * 0.055f));
    segment._amountLabel = amount.Get<engine::Label>();
    segment._flashParticleSystem = slot.object().AddComponent<engine::ParticleSystem>();
    // Neither loops nor starts by itself, so a flash needs an explicit start and lasts 0.3
    // seconds.
    segment._flashParticleSystem->looping = false;
    segment._flashParticleSystem->playOnAwake = false;
    segment._flashParticleSystem->duration = 0.3f;
    // The list position has to equal the segment number, because the angle formula above places
    // segments by that number.
    wheel._wheelEntryList.push_back(slot.Get<SpinningWheelSegmentBehaviour>());
  }
}

// Stacks four faces of the same size, for a plain spin, a video, gold and the disabled state. The
// controller gets the root object of each face, and the button of each face that can be pressed,
// so a state change can swap whole faces without moving anything.
void BuildSpinButton(UiNode controls, SpinningWheelController& wheel, WheelType type, float width) {
  UiNode node = controls.Child("SpinButton").Center(width, 110, 0, 0);
  auto& button = node.Add<SpinningWheelSpinButtonController>();
  UiNode normal = node.Child("Default").Stretch();
  UiNode spin = PillButton(normal, "SpinDefault", ScreenArt::kConfirm);
  ScreenArt::LocalizedText(spin.Child("Text").Stretch(10, 10, 10, 10), "btn_spin", 48, engine::Color::white());
  button._defaultSpinningWheelTransform = engine::Ref<engine::GameObject>(&normal.object());
  button._spinButtonDefault = spin.Get<engine::Button>();

  UiNode video = node.Child("WatchVideo").Stretch();
  UiNode watch = PillButton(video, "SpinViaVideo", ScreenArt::kAccent);
  ScreenArt::LocalizedText(watch.Child("Text").Stretch(20, 10, 20, 10), "watch_to_spin", 40, engine::Color::white())
      .BestFit(18, 40);
  button._watchVideoSpinningWheelTransform = engine::Ref<engine::GameObject>(&video.object());
  button._spinButtonViaVideoWatch = watch.Get<engine::Button>();

  UiNode gold = node.Child("ViaGold").Stretch();
  UiNode pay = PillButton(gold, "SpinViaGold", engine::Color::FromRgb(0xE0A800));
  // The right inset of 96 keeps the price clear of the gem, which takes 64 plus a margin of 22, so
  // 10 remain between them. The text starts empty and is bound to the controller, as the price
  // depends on the wheel.
  pay.Child("Text").Stretch(20, 10, 96, 10).Text("", 40, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter)
      .BestFit(18, 40).Bind(button._spinViaGoldText);
  UiNode icon = pay.Child("GoldIcon").Right(64, 22).Height(64)
                    .Image(engine::Sprite::Create(engine::TextureGenerators::Gem(64, engine::GemShape::Diamond,
                                                                                 engine::Color::FromRgb(0xFFD54F))))
                    .PreserveAspect().RaycastTarget(false);
  button.GoldIcon = icon.Get<engine::RectTransform>();
  button._viaGoldSpinningWheelTransform = engine::Ref<engine::GameObject>(&gold.object());
  button._spinButtonViaGold = pay.Get<engine::Button>();

  UiNode disabled = node.Child("Disabled").Stretch().Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                            engine::Color::FromRgb(0x9E9E9E));
  ScreenArt::LocalizedText(disabled.Child("Text").Stretch(10, 10, 10, 10), "btn_spin", 48,
                           engine::Color(1.f, 1.f, 1.f, 0.7f));
  button._disabledSpinningWheelTransform = engine::Ref<engine::GameObject>(&disabled.object());
  // Comes after the four roots are assigned, since a state can only act on faces the controller
  // already knows. Starting disabled keeps the button from taking a press before a real state is
  // set.
  button.SetSpinState(SpinButtonType::Disabled);
  wheel._spinButtonController = node.Get<SpinningWheelSpinButtonController>();
  (void)type;
}

// Builds one complete wheel with its own controls, title and close button, and returns its
// controller. Both wheels fill the same area and lie on top of each other, so whatever is added to
// the holder appears and disappears with that wheel.
engine::Ref<SpinningWheelController> BuildWheel(UiNode area, WheelType type, const Layout& layout,
                                                const std::shared_ptr<RewardSprites>& sprites) {
  const bool diamond = type == WheelType::DiamondWheel;
  // The wheel with its controls and header parts; shown while it is the screen's wheel.
  UiNode holder = area.Child(diamond ? "DiamondWheel" : "WoodenWheel").Stretch();
  auto& wheel = holder.Add<SpinningWheelController>();
  // The flick area: the wheel's square, transparent; its drags reach the controller above.
  UiNode wheelNode = holder.Child("Wheel").Center(layout.wheelSize, layout.wheelSize, layout.wheelCentre.x,
                                                  layout.wheelCentre.y)
                         .Image(engine::Color(0, 0, 0, 0));
  wheel._rewardSprites = sprites;
  wheel._easeOutAnimationCurve = EaseOutCurve();
  // One texel per layout unit, 540 or 560 for the two layouts.
  const int texels = static_cast<int>(layout.wheelSize);
  // The pictures on the wheel take no touches, so a drag that begins on the disc lands on the
  // transparent square beneath it.
  UiNode disc = wheelNode.Child("Disc").Stretch().Image(WheelArt::Disc(type, texels)).RaycastTarget(false);
  // Only the disc is handed over for turning. Hub, veil and pointer are its siblings, not its
  // children, and therefore stand still while the segments turn.
  wheel._wheelTransform = disc.Get<engine::RectTransform>();
  BuildSegments(disc, wheel, layout.wheelSize, sprites);
  wheelNode.Child("Hub").Center(layout.wheelSize * 0.16f, layout.wheelSize * 0.16f)
      .Image(WheelArt::Hub(type, 96)).RaycastTarget(false);
  UiNode dark = wheelNode.Child("DarkBackground").Stretch().Image(ScreenArt::DiscSprite(), engine::Color(0.05f, 0.03f, 0.1f, 0.22f))
                    .RaycastTarget(false);
  wheel._darkBackground = engine::Ref<engine::GameObject>(&dark.object());
  // The pointer hangs over the top of the rim, turning about its head.
  UiNode pointer = wheelNode.Child("Snapper").Anchors({0.5f, 1.f}, {0.5f, 1.f}).Pivot({0.5f, 0.7f})
                       .Size(layout.wheelSize * 0.12f, layout.wheelSize * 0.16f).Pos(0, layout.wheelSize * 0.06f)
                       .Image(WheelArt::Pointer(type, 96)).RaycastTarget(false);
  // With a wheel of 540 the pointer is 86.4 tall and its turning point lies 32.4 above the wheel's
  // top edge. The part below that point is 60.5 long, so the tip reaches about 28 into the rim.
  wheel._snapperTransform = pointer.Get<engine::RectTransform>();
  auto spinParticles = disc.object().AddComponent<engine::ParticleSystem>();
  spinParticles->looping = false;
  spinParticles->playOnAwake = false;
  spinParticles->duration = 1.f;
  wheel._spinParticleSystem = spinParticles;
  // Keeps the effect moving while the time scale is 0, when this helper steps it by unscaled time.
  disc.Add<UIParticlesBehaviour>().particles = spinParticles;

  UiNode controls = holder.Child("Controls").Center(layout.landscape ? 520 : 640, 200,
                                                     layout.controlsCentre.x, layout.controlsCentre.y);
  // The button strip takes the upper 110 of the 200 high controls box; the countdown starts 126
  // from the top, 16 below it.
  BuildSpinButton(controls.Child("Spin").Top(110, 0), wheel, type, 360);
  // The wooden wheel's countdown to its next free or video spin.
  if (!diamond) {
    // The diamond wheel skips this block, so its countdown label and timer stay unset and must be
    // checked before use.
    UiNode countdown = controls.Child("Countdown").Top(48, 126).Width(460)
                           .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kPanel);
    UiNode description = countdown.Child("Description").LayoutSize(180, 44, 0, 0).Text("", 26, ScreenArt::kText)
                             .Align(engine::TextAnchor::MiddleRight);
    wheel._countdownTimerDescriptionText = description.Get<engine::Label>();
    wheel._countdownTimer = engine::Ref<CountdownTimerNew>(&HomeWidgets::Countdown(countdown, 26));
  }
  // The other wheel, as a round button with its picture.
  UiNode change = controls.Child("ChangeWheel").Anchors({0.f, 0.f}, {0.f, 0.f}).Pivot({0.f, 0.f}).Size(96, 96)
                      .Pos(layout.landscape ? 10 : 0, 0)
                      .Image(WheelArt::Disc(diamond ? WheelType::WoodenWheel : WheelType::DiamondWheel, 96)).Button();
  // The button shows the other wheel's disc, drawn at 96, and later carries that wheel's ticket
  // badge.
  wheel._changeWheelButton = change.Get<engine::Button>();
  // This wheel's title and close button in the screen's header band.
  UiNode band = holder.Child("Header").Top(90, 0);
  // The side insets of 110 clear the round buttons at both ends, which take 14 plus 76, and leave
  // 20 to spare. The help button on the left belongs to the shared header, not to this band.
  UiNode titles = band.Child("Title").Stretch(110, 0, 110, 0);
  ScreenArt::LocalizedText(titles, diamond ? "title_diamond" : "title_spinthewheel", 44, engine::Color::white()).BestFit(22, 44);
  UiNode close = band.Child(diamond ? "DiamondClose" : "WoodenClose").Right(76, 14).Height(76)
                     .Image(ScreenArt::DiscSprite(), ScreenArt::kDecline).Button();
  close.Child("Cross").Stretch().Text("X", 40, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter);
  wheel._closeButton = close.Get<engine::Button>();
  return holder.Get<SpinningWheelController>();
}

// Fills the bar that both wheels share. The view gets the cells and the jackpot picture, while the
// info button goes to the root.
void BuildJackpotBar(UiNode bar, SpinningWheelRoot& root, const std::shared_ptr<RewardSprites>& sprites) {
  auto& view = bar.Add<SpinningWheelJackpotView>();
  view._rewardSprites = sprites;
  bar.Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, engine::Color(0.f, 0.f, 0.f, 0.35f));
  UiNode title = bar.Child("Title").Left(150, 10);
  ScreenArt::LocalizedText(title, "title_jackpot", 30, engine::Color::FromRgb(0xFFD54F)).BestFit(16, 30);
  // Five cells match ShouldWinJackpot, which wins on a count of 5; changing one without the other
  // would break the display. The centres run from 196 to 444 in steps of 62, and with a width of
  // 52 that leaves gaps of 10.
  for (int i = 0; i < 5; ++i) {
    UiNode cell = bar.Child("Cell" + std::to_string(i)).Anchors({0.f, 0.5f}, {0.f, 0.5f}).Size(52, 52)
                      .Pos(196.f + 62.f * static_cast<float>(i), 0)
                      .Image(ScreenArt::DiscSprite(), engine::Color(1.f, 1.f, 1.f, 0.25f)).RaycastTarget(false);
    UiNode lit = cell.Child("Lit").Stretch(4, 4, 4, 4).Image(ScreenArt::DiscSprite(), engine::Color::FromRgb(0xFFC107))
                     .RaycastTarget(false);
    lit.Active(false);
    // Pushed from left to right, so the first n entries are the cells for a count of n. Each
    // starts unlit.
    view._countOverlays.push_back(engine::Ref<engine::GameObject>(&lit.object()));
  }
  // The picture set here is a placeholder; the view keeps the image so that the current jackpot
  // can replace it.
  UiNode jackpot = bar.Child("JackpotImage").Anchors({0.f, 0.5f}, {0.f, 0.5f}).Size(72, 72).Pos(530, 0)
                       .Image(sprites->GetRewardSpriteMapping(RewardType::UnlimitedLife).RewardImage).PreserveAspect()
                       .RaycastTarget(false);
  view._jackpotImage = jackpot.Get<engine::Image>();
  UiNode info = bar.Child("InfoButton").Right(60, 10).Height(60).Image(ScreenArt::DiscSprite(), ScreenArt::kAccent).Button();
  info.Child("I").Stretch().Text("i", 36, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter);
  root._jackpotInfoButton = info.Get<engine::Button>();
  root._jackpotView = bar.Get<SpinningWheelJackpotView>();
}

// Puts a red counter on the parent's upper right corner and returns its view through slot. The
// view sits on the outer node and hides only the inner disc, so its own object stays active when
// there is nothing to show.
void Badge(UiNode parent, const char* name, engine::Ref<SpinsNotificationView>& slot) {
  UiNode badge = parent.Child(name).Anchors({1.f, 1.f}, {1.f, 1.f}).Size(40, 40).Pos(-4, -4);
  UiNode disc = badge.Child("Disc").Stretch().Image(ScreenArt::DiscSprite(), engine::Color::FromRgb(0xE53935))
                    .RaycastTarget(false);
  UiNode count = disc.Child("Text").Stretch().Text("", 22, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter);
  auto& view = badge.Add<SpinsNotificationView>();
  view.NotificationRoot = engine::Ref<engine::GameObject>(&disc.object());
  view.NotificationText = count.Get<engine::Label>();
  disc.Active(false);
  slot = badge.Get<SpinsNotificationView>();
}

// Builds the screen in a fixed order: the layout is chosen first because BuildWheel reads it, and
// badges and close button come after the wheels because they reach into the finished controllers.
// Orientation is read once here, so these positions do not follow a later rotation.
void BuildSpinningWheel(engine::UiScreen& screen) {
  UiNode& canvas = ScreenArt::ScreenCanvas(screen, "SpinningWheelCanvas");
  UiNode group = canvas.Child("Group").Stretch().Group();
  auto& root = canvas.Add<SpinningWheelRoot>();
  root._canvas = canvas.Get<engine::Canvas>();
  root._canvasGroup = group.Get<engine::CanvasGroup>();
  root._hudTransition = SceneTransition::Show;
  root._navBarTransition = SceneTransition::Show;
  // One set of sprites is shared by both wheels and the jackpot bar.
  auto sprites = RewardSprites::Generated();

  Layout layout;
  layout.landscape = ScreenFormatDetectionHelper::IsLandscape();
  // The bars take 120 (top) and 170 (bottom).
  UiNode area = group.Child("Area").Stretch(0, 170, 0, 120)
                    .Image(engine::Sprite::Create(engine::TextureGenerators::VerticalGradient(
                        4, 256, engine::Color::FromRgb(0x4A2C82), engine::Color::FromRgb(0x1E1240))));
  UiNode header = area.Child("Header").Top(90, 0);
  UiNode help = header.Child("HelpButton").Left(76, 14).Height(76).Image(ScreenArt::DiscSprite(), ScreenArt::kAccent).Button();
  help.Child("Q").Stretch().Text("?", 40, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter);
  root._helpButton = help.Get<engine::Button>();
  // Only the jackpot bar hangs in this node, which ends 90 below the area's top. The wheels are
  // placed in the area itself, so their offsets count from a different middle.
  UiNode wheels = area.Child("Wheels").Stretch(0, 0, 0, 90);
  UiNode jackpot = wheels.Child("JackpotBar");
  if (layout.landscape) {
    // About 1280 x 900 below the header: the wheel on the left, the bar and the controls on the right.
    layout.wheelSize = 560;
    // The wheel spans x from -570 to -10 and the bar from 10 to 630, so the two columns stay
    // apart, within 640 to either side of the middle.
    layout.wheelCentre = {-290, -20};
    layout.controlsCentre = {320, -150};
    jackpot.Anchors({0.5f, 1.f}, {0.5f, 1.f}).Pivot({0.5f, 1.f}).Size(620, 84).Pos(320, -60);
  } else {
    // 720 x 900 below the header: the bar, the wheel, the controls.
    layout.wheelSize = 540;
    // The area is 990 high with the header, so the wheel's centre is 510 from the bottom and the
    // disc runs from 240 to 780. The bar's lower edge is at 816 and the controls end at 220, which
    // leaves gaps of 36 and 20.
    layout.wheelCentre = {0, 15};
    layout.controlsCentre = {0, -375};
    jackpot.Anchors({0.5f, 1.f}, {0.5f, 1.f}).Pivot({0.5f, 1.f}).Size(640, 84).Pos(0, 0);
  }
  root._woodenWheelController = BuildWheel(area, WheelType::WoodenWheel, layout, sprites);
  root._diamondWheelController = BuildWheel(area, WheelType::DiamondWheel, layout, sprites);
  // Fills the node created before the wheels; its place was set by the layout branch above.
  BuildJackpotBar(jackpot, root, sprites);
  // Each wheel's switch button shows the other wheel and its tickets.
  Badge(UiNode(root._diamondWheelController->_changeWheelButton->gameObject()), "SpinAmountWooden",
        root.SpinAmountWoodenWheel);
  Badge(UiNode(root._woodenWheelController->_changeWheelButton->gameObject()), "SpinAmountDiamond",
        root.SpinAmountDiamondWheel);
  // The root starts with the wooden wheel's close button, although each wheel has its own.
  root._closeButton = root._woodenWheelController->_closeButton;
  // Swallows every touch while a spin runs.
  UiNode blocker = group.Child("InteractionBlocker").Stretch().Image(engine::Color(0, 0, 0, 0));
  root._interactionBlocker = engine::Ref<engine::GameObject>(&blocker.object());
  // Has to start hidden, or the screen would accept no touch from the moment it opens.
  blocker.Active(false);
}

// Builds the card from fixed sizes and leaves the picture and the description empty; the root
// holds both so that they can be filled for the jackpot being explained.
void BuildJackpotInfo(engine::UiScreen& screen) {
  UiNode& canvas = ScreenArt::ScreenCanvas(screen, "SWJackpotInfoCanvas");
  UiNode group = canvas.Child("Group").Stretch().Group();
  auto& root = canvas.Add<SWJackpotInfoRoot>();
  root._canvas = canvas.Get<engine::Canvas>();
  root._canvasGroup = group.Get<engine::CanvasGroup>();
  root._hudTransition = SceneTransition::Show;
  root._navBarTransition = SceneTransition::Show;
  root._rewardSprites = RewardSprites::Generated();
  UiNode rim = group.Child("Panel").Center(560, 420).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                           engine::Color::FromRgb(0x4A2C82));
  // The inset of 8 lets the purple panel show as a border and leaves a card of 544 by 404, which
  // the positions below rely on.
  UiNode card = rim.Child("Inside").Stretch(8, 8, 8, 8).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                               ScreenArt::kPanel);
  UiNode title = card.Child("Title").Top(80, 10);
  ScreenArt::LocalizedText(title, "title_jackpot", 44, ScreenArt::kText).BestFit(22, 44);
  // Lifted 160 from the card's middle into the upper right corner: its top edge reaches 195 of the
  // 202 available.
  UiNode close = card.Child("CloseButton").Right(70, 12).Height(70).Pos(-12, 160)
                     .Image(ScreenArt::DiscSprite(), ScreenArt::kDecline).Button();
  close.Child("Cross").Stretch().Text("X", 36, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter);
  root._closeButton = close.Get<engine::Button>();
  // Spans 107 to 237 from the card's top, between the title, which ends at 90, and the
  // description, which starts at 270.
  card.Child("RewardImage").Center(130, 130, 0, 30).Image(nullptr).PreserveAspect().RaycastTarget(false)
      .Bind(root._rewardImage);
  UiNode hint = card.Child("Hint").Bottom(50, 20);
  ScreenArt::LocalizedText(hint, "description_hitjackpot", 24, ScreenArt::kText).BestFit(14, 24);
  // The lower inset of 70 is exactly the hint's height of 50 plus its margin of 20. Only 64 units
  // of height remain, so longer texts shrink, down to size 16.
  card.Child("Description").Stretch(30, 70, 30, 270).Text("", 32, ScreenArt::kText)
      .Align(engine::TextAnchor::MiddleCenter).BestFit(16, 32).Bind(root._descriptionText);
}

}  // namespace

// The builders are private to this file, so this function is the way to reach them. It must run
// before either scene is opened, and the names must match those used to open them.
void RegisterSpinningWheelScreens() {
  engine::RegisterScreen("SpinningWheel", BuildSpinningWheel);
  engine::RegisterScreen("SWJackpotInfo", BuildJackpotInfo);
}
