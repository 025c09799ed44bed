/*
 * Builds the score result screen in code, both its tree of nodes and the clips that animate it.
 * Build wires labels, buttons and bonus strips into ScoreResultCommonRoot, then gives the card an
 * animation that holds the main and the reward clip. Clips find their nodes by name and call the
 * root by event name, so the strings in the builder, the clips and OnTimelineEvent have to agree.
 * Activation runs in a chain: the main clip switches a strip on, the strip's bonus clip switches
 * its lightning on, and that starts the trail's flight.
 */
#include "meta/score_result/score_result_screen.h"

#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/particles/trail_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_builder.h"
#include "meta/rewards/reward_icons.h"
#include "meta/score_result/score_result_root.h"
#include "shell/home/home_screen.h"
#include "shell/screen_art/screen_art.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::UiNode;

// A curve through the points, straight between them.
AnimationCurve PolyLine(std::vector<std::pair<float, float>> points) {
  std::vector<engine::Keyframe> keys;
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Each tangent is the slope to the neighbouring point, which makes the curve straight: from
    // (0.5, 0) to (1.4, 1) it is 1 / 0.9, about 1.11. Times have to rise strictly, because two
    // equal ones would divide by zero. The outer ends have no neighbour and get 0.
    const float in = i == 0 ? 0.f
                            : (points[i].second - points[i - 1].second) / (points[i].first - points[i - 1].first);
    const float out = i + 1 == points.size()
                          ? 0.f
                          : (points[i + 1].second - points[i].second) / (points[i + 1].first - points[i].first);
    keys.push_back({points[i].first, points[i].second, in, out});
  }
  return AnimationCurve(std::move(keys));
}

void Pop(AnimationClip& clip, const std::string& path, float at, float length = 0.3f) {
  // The scale overshoots at 60 percent of the length and then settles. For a start at 0 and a
  // length of 0.35 that is 0.6 at 0 s, 1.12 at 0.21 s and 1 at 0.35 s.
  auto curve = PolyLine({{at, 0.6f}, {at + length * 0.6f, 1.12f}, {at + length, 1.f}});
  clip.SetCurve(path, AnimatedProperty::ScaleX, curve);
  clip.SetCurve(path, AnimatedProperty::ScaleY, curve);
}

void ScoreProgress(AnimationClip& clip, std::vector<std::pair<float, float>> points) {
  // The curve writes only the progress field; the label changes when ScoreCueAnimation::Update
  // sees the new value. An object without that component reads as 0 and ignores writes.
  clip.SetCustomCurve(
      "Score", PolyLine(std::move(points)),
      [](engine::GameObject& o) {
        auto cue = o.GetComponent<ScoreCueAnimation>();
        return cue ? cue->_scoreProgress : 0.f;
      },
      [](engine::GameObject& o, float v) {
        if (auto cue = o.GetComponent<ScoreCueAnimation>()) cue->_scoreProgress = v;
      });
}

void Event(AnimationClip& clip, float time, std::string name) { clip.AddEvent({time, std::move(name), nullptr}); }

// The bonus clips of a bonus strip: a pop, and with the bonus the lightning switched on.
std::shared_ptr<AnimationClip> BonusClip(bool lightning) {
  // The two names have to differ, since ScoreBonus::Configure looks clips and states up by name on
  // one shared animation.
  auto clip = std::make_shared<AnimationClip>(lightning ? "BonusWithLightning" : "SimpleBonus");
  Pop(*clip, "Value", 0.f, 0.35f);
  // The off key at 0 matters as much as the on key at 0.1 s: it makes every replay a fresh
  // activation, and the trail starts its flight from OnEnable.
  if (lightning) clip->SetCurve("Lightning", AnimatedProperty::Active, AnimationCurve::Steps({{0.f, 0.f}, {0.1f, 1.f}}));
  clip->SetLength(0.4f);
  return clip;
}

std::shared_ptr<AnimationClip> CueClip(int index) {
  auto clip = std::make_shared<AnimationClip>("ScoreCue" + std::to_string(index));
  // Later cues pop a little longer: 0.25 s, 0.3 s and 0.35 s for indices 0 to 2. The empty path
  // targets the object that carries the animation, here the score itself.
  Pop(*clip, "", 0.f, 0.25f + 0.05f * index);
  return clip;
}

// A bonus strip ("Level bonus +15%") with its lightning from the score to the strip.
ScoreBonus& BonusStrip(UiNode& parent, const char* name, float y, engine::Color tint, UiNode& from,
                       engine::Ref<engine::Label>& text, engine::Ref<engine::GameObject>& container) {
  UiNode strip = parent.Child(name).Center(300, 80, 0, y);
  strip.Child("Back").Stretch().Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, tint);
  strip.Child("Value").Stretch(10, 4, 10, 4).Text("", 44, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter)
      .BestFit(20, 44).Bind(text);
  auto& bonus = strip.Add<ScoreBonus>();
  bonus._simpleBonusAnimation = BonusClip(false);
  bonus._bonusAnimation = BonusClip(true);
  auto anim = strip.object().AddComponent<engine::Animation>();
  // No current clip is set here; ScoreBonus::Configure chooses between the two by the size of the
  // bonus.
  anim->playAutomatically = true;
  anim->AddClip(bonus._simpleBonusAnimation);
  anim->AddClip(bonus._bonusAnimation);
  bonus._bonusAnimationController = anim;

  UiNode lightning = strip.Child("Lightning").Stretch();
  UiNode effect = lightning.Child("Trail").Center(20, 20);
  // The controller sits on the parent of the trail, not on the trail itself: it deactivates the
  // trail after each flight, and the bonus clip wakes it through the parent.
  auto controller = lightning.object().AddComponent<FXLightning::FXLightningController>();
  controller->moveTime = 0.6f;
  controller->trailFadeTime = 0.5f;
  controller->moveEaseY = engine::Ease::OutQuad;
  controller->trailEffectTransform = engine::Ref<engine::GameObject>(&effect.object());
  auto trail = effect.object().AddComponent<engine::TrailRenderer>();
  // A starting value only: with a bonus above 0, ScoreBonus::Configure replaces it by a width that
  // follows the canvas scale.
  trail->startWidth = 0.12f;
  trail->startColor = engine::Color(1.f, 0.95f, 0.55f, 1.f);
  trail->endColor = engine::Color(0.55f, 0.8f, 1.f, 0.f);
  controller->trailRenderer = trail;
  auto sparks = effect.object().AddComponent<engine::ParticleSystem>();
  // The sparks wait for ToggleTrailEmission, which starts and stops them together with the ribbon.
  sparks->playOnAwake = false;
  sparks->startLifetime = 0.4f;
  sparks->startSpeed = 0.6f;
  sparks->startSize = 0.06f;
  sparks->rateOverTime = 40.f;
  controller->trailParticleSystem = sparks;
  // Only the objects are stored here. Their positions are read in the controller's Configure, when
  // the screen is set up.
  controller->trailStartTransform = engine::Ref<engine::GameObject>(&from.object());
  controller->trailTargetTransform = engine::Ref<engine::GameObject>(&strip.object());
  bonus._fxLightningEffects.push_back(controller);
  // Off from the start, so that the switch in the bonus clip is a real activation.
  lightning.Active(false);

  engine::Ref<engine::GameObject> object(&strip.object());
  container = object;
  strip.Active(false);  // the timeline brings it in
  return bonus;
}

// A reward row: icon (where the flights start), amount and multiplier.
UiNode RewardRow(UiNode& parent, const char* name, float y, RewardType icon, engine::Ref<engine::RectTransform>& iconPos,
                 engine::Ref<engine::Label>& amount, engine::Ref<engine::Label>& modifier) {
  UiNode row = parent.Child(name).Center(460, 90, 0, y);
  row.Child("Back").Stretch().Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, engine::Color(0.42f, 0.25f, 0.63f, 0.14f));
  row.Child("Icon").Left(74, 14).Height(74).Image(engine::Sprite::Create(RewardIcon(icon, 96))).PreserveAspect()
      .Bind(iconPos);
  row.Child("Amount").Stretch(100, 6, 110, 6).Text("0", 46, ScreenArt::kText).Align(engine::TextAnchor::MiddleLeft)
      .BestFit(22, 46).Bind(amount);
  row.Child("Modifier").Right(90, 10).Height(60).Text("", 40, engine::Color::FromRgb(0xE65100))
      .Align(engine::TextAnchor::MiddleCenter).Bind(modifier);
  return row;
}

void Build(engine::UiScreen& screen) {
  UiNode& canvas = ScreenArt::ScreenCanvas(screen, "ScoreResultCommonCanvas");
  UiNode group = canvas.Child("Group").Stretch().Group();
  auto& root = canvas.Add<ScoreResultCommonRoot>();
  // The field defaults to true, which would skip the labels, the level bonus and the OK button's
  // listener.
  root.cheat = false;
  root._canvas = canvas.Get<engine::Canvas>();
  // The canvas group is on the node that holds the whole panel, so Dismiss can turn off all its
  // buttons with one flag.
  root._canvasGroup = group.Get<engine::CanvasGroup>();
  root._hudTransition = SceneTransition::Show;
  root._navBarTransition = SceneTransition::Hide;

  UiNode rim = group.Child("Panel").Center(640, 980, 0, -40)
                   .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kPanelEdge);
  UiNode card = rim.Child("Inside").Stretch(8, 8, 8, 8).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                               ScreenArt::kPanel);
  UiNode header = card.Child("Header").Top(110, 0).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kAccent);
  UiNode title = header.Child("Title").Stretch(100, 10, 100, 10);
  ScreenArt::LocalizedText(title, "label_finalScore", 46, engine::Color::white());
  UiNode close = header.Child("CloseButton").Right(84, 14).Height(84)
                     .Image(ScreenArt::DiscSprite(), ScreenArt::kDecline).Button();
  close.Child("Cross").Stretch().Text("X", 44, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter);
  close.Bind(root._closeButton);

  // The names of the card's children "Score", "ScoreBonus", "CharmBonus" and "Rewards" are the
  // paths used by the timeline clips. Renaming or nesting one of them cuts it off from its curves.
  UiNode score = card.Child("Score").Center(560, 120, 0, 300);
  score.Text("0", 88, ScreenArt::kPanelEdge).Align(engine::TextAnchor::MiddleCenter).BestFit(40, 88).Bind(root._scorePointTxt);
  auto& cue = score.Add<ScoreCueAnimation>();
  // The root and the cue share one label: the root writes "0" during setup, and the cue overwrites
  // it as the progress moves.
  cue._label = root._scorePointTxt;
  root._scoreCue = score.Get<ScoreCueAnimation>();
  auto cues = score.object().AddComponent<engine::Animation>();
  cues->playAutomatically = false;
  // One clip for each score stage; the main timeline asks for indices 0, 1 and 2.
  for (int i = 0; i < 3; ++i) cues->AddClip(CueClip(i));
  root._scoreCueClips = cues;

  // Both strips take the score node as the start of their lightning. The root is set on the
  // returned component, because PlayScoreCueClip finds the cue clips through it.
  BonusStrip(card, "ScoreBonus", 180, engine::Color::FromRgb(0x43A047), score, root._scoreBonusTxt,
             root._scoreBonusContainer)._sceneRoot = engine::Ref<ScoreResultCommonRoot>(&root);
  BonusStrip(card, "CharmBonus", 90, engine::Color::FromRgb(0xC62828), score, root._charmBonusTxt,
             root._charmBonusContainer)._sceneRoot = engine::Ref<ScoreResultCommonRoot>(&root);

  UiNode rewards = card.Child("Rewards").Center(600, 300, 0, -90);
  RewardRow(rewards, "Coins", 70, RewardType::Coins, root._rewardCoinsPos, root._rewardCoinsTxt, root._coinsModifierText)
      .Bind(root._coinsContainer);
  // This text lies in the same place as the coins row, at height 70, which works because Configure
  // shows at most one of them.
  UiNode keep = rewards.Child("KeepPlaying").Center(520, 90, 0, 70);
  ScreenArt::LocalizedText(keep, "score_keep_playing", 32, ScreenArt::kText);
  keep.BestFit(18, 32);
  keep.Bind(root._keepPlayingToEarnXpText);
  RewardRow(rewards, "Experience", -40, RewardType::DoubleXp, root._rewardExpPos, root._rewardExpTxt, root._expModifierText);
  // The player's experience card, as on the dashboard: it fills as the experience arrives.
  UiNode bar = rewards.Child("ExperienceBar").Center(560, 170, 0, -160);
  // This call has to come first: the experience view fetched on the next line is expected on the
  // node it fills.
  HomeWidgets::Experience(bar);
  root._experienceView = bar.Get<ExperienceView>();

  UiNode ok = card.Child("OkButton").Bottom(100, 40).Width(300)
                  .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kConfirm).Button();
  ok.Child("Text").Stretch(12, 6, 12, 6).Text("", 40, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter)
      .BestFit(20, 40).Bind(root._okButtonText);
  ok.Bind(root._okButton);
  UiNode speed = card.Child("SpeedUpButton").Center(100, 100, 235, -420)
                     .Image(ScreenArt::DiscSprite(), ScreenArt::kAccent).Button();
  speed.Child("Arrows").Stretch().Text(">>", 44, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter);
  speed.Bind(root._speedUpButton);

  // The timeline runs on the card, apart from the root's own show and hide clips.
  auto timeline = card.object().AddComponent<engine::Animation>();
  timeline->playAutomatically = false;  // started by Configure
  auto main = ScoreResultTimeline::Main();
  timeline->AddClip(main);
  // The main clip is current at first, so the plain Play in Configure starts it; PlayResultReward
  // later puts the reward clip in its place.
  timeline->clip = main;
  root._rewardResultAnim = ScoreResultTimeline::Reward();
  timeline->AddClip(root._rewardResultAnim);
  root._rootAnim = timeline;
}

}  // namespace

std::shared_ptr<AnimationClip> ScoreResultTimeline::Main() {
  // The score rests at stage 0 until 0.5 s, reaches stage 1 at 1.4 s, rests until 1.9 s and
  // reaches stage 2 at 2.8 s. At 0.95 s the progress is 0.5, so scores of 1000 and 1200 show 1100.
  auto clip = std::make_shared<AnimationClip>("ScoreResultMain");
  // Raw score, then the level bonus, then (in a team battle) the battle's bonus.
  ScoreProgress(*clip, {{0.f, 0.f}, {0.5f, 0.f}, {1.4f, 1.f}, {1.9f, 1.f}, {2.8f, 2.f}});
  Event(*clip, 0.05f, "PlayScoreCueClip:0");
  // The strip comes in at 0.45 s, just before the score starts to climb at 0.5 s. Its cue follows
  // at 1.45 s, right after the climb.
  clip->SetCurve("ScoreBonus", AnimatedProperty::Active, AnimationCurve::Steps({{0.f, 0.f}, {0.45f, 1.f}}));
  Event(*clip, 1.45f, "PlayScoreCueClip:1");
  // An ordinary round leaves the timeline at this event. To keep the charm strip hidden there, the
  // event has to come before the strip's key at 1.8 s.
  Event(*clip, TeamBattlePartAt, "showTeamBattlePart");
  clip->SetCurve("CharmBonus", AnimatedProperty::Active, AnimationCurve::Steps({{0.f, 0.f}, {1.8f, 1.f}}));
  Event(*clip, 2.85f, "PlayScoreCueClip:2");
  Event(*clip, ResultRewardAt, "PlayResultReward");
  // The clip runs slightly past its last event, so that the event lies inside it and not on its
  // end.
  clip->SetLength(ResultRewardAt + 0.05f);
  return clip;
}

std::shared_ptr<AnimationClip> ScoreResultTimeline::Reward() {
  auto clip = std::make_shared<AnimationClip>("ScoreResultReward");
  Pop(*clip, "Rewards", 0.f, 0.3f);
  // The rewards pop from 0 s to 0.3 s, and this event then sets off the count-ups and flights
  // through the root.
  Event(*clip, XPAndCoinsAt, "AnimateXPAndCoins");
  clip->SetLength(1.f);
  return clip;
}

// Build is local to this file, so the screen is reached through the name registered here, and this
// has to run before anything opens it.
void RegisterScoreResultScreen() { engine::RegisterScreen("ScoreResultCommon", &Build); }
