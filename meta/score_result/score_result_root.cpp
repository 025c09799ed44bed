/*
 * Drives the score result screen from its setup to its dismissal. Configure fills the labels from
 * the statistics, prepares the bonus strips and the score stages, and then plays the main
 * timeline, whose events come back through OnTimelineEvent. A team battle follows that timeline up
 * to its reward event, another round leaves it early; both go on to the reward clip, which starts
 * the count-ups and the flights to the HUD. The time scale is shared by the whole game: the
 * speed-up button raises it, and the reward stage or the dismissal puts it back to 1.
 */
#include "meta/score_result/score_result_root.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "shell/helpers/text_utils.h"
#include "shell/localization/localization_service.h"
#include "shell/types/regular_event_type.h"

namespace {

void Switch(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void SetLabel(const engine::Ref<engine::Label>& label, const std::string& text, bool hideWhenEmpty = false) {
  if (!label) return;
  label->text = text;
  if (hideWhenEmpty) label->gameObject().SetActive(!text.empty());
}

}  // namespace

// ---- ScoreBonus

void ScoreBonus::Configure(int bonus) {
  const bool lightning = bonus > 0;
  if (_bonusAnimationController) {
    auto& anim = *_bonusAnimationController;
    anim.clip = lightning ? _bonusAnimation : _simpleBonusAnimation;
    if (anim.clip) {
      if (!anim.HasClip(anim.clip->name)) anim.AddClip(anim.clip);
      // The state is enabled at time 0 with full weight so that Sample can apply the clip's first
      // frame at once; the strip then doesn't show a pose left from an earlier run.
      if (engine::AnimationState* state = anim.GetState(anim.clip->name)) {
        state->enabled = true;
        state->time = 0.f;
        state->weight = 1.f;
      }
      anim.Sample();
    }
    // Off and on again, so that the clip plays from its start.
    anim.SetEnabled(false);
    anim.SetEnabled(true);
    anim.Play();
  }
  for (auto& effect : _fxLightningEffects) {
    if (!effect) continue;
    if (lightning) {
      // The object goes off before the component is enabled below, so OnEnable finds it inactive
      // and no flight starts yet. The bonus clip switches the object on later, and by then
      // Configure has stored the two points.
      effect->gameObject().SetActive(false);
      effect->Configure();
      // The trail is as wide as a few reference pixels of the screen's canvas.
      if (effect->trailRenderer) effect->trailRenderer->startWidth = 22.f * effect->transform().lossyScale().x;
    }
    effect->SetEnabled(lightning);
  }
}

void ScoreBonus::PlayScoreCueClip(int index) {
  if (!_sceneRoot || !_sceneRoot->_scoreCueClips) return;
  const auto& states = _sceneRoot->_scoreCueStates;
  // An index outside the list, or an empty entry, plays nothing; the timeline may therefore ask
  // for a cue the scene doesn't have.
  if (index < 0 || index >= static_cast<int>(states.size()) || !states[index]) return;
  _sceneRoot->_scoreCueClips->Play(states[index]->name());
}

void ScoreBonus::VisitReferences(engine::ReferenceVisitor& visit) {
  visit("_sceneRoot", _sceneRoot);
  for (auto& effect : _fxLightningEffects) visit("_fxLightningEffects", effect);
  visit("_bonusAnimationController", _bonusAnimationController);
}

// ---- ScoreResultRoot

std::string ScoreResultRoot::ExperienceMultiplierText(bool tripleXpEvent, bool doubleXpEvent, bool doubleXpTime) {
  // The event's factor and the personal double time multiply, 3 * 2 = 6 and 2 * 2 = 4. The triple
  // event is tested before the double one, so with both active the triple one counts and they
  // don't add up.
  if (tripleXpEvent && doubleXpTime) return "x6";
  if (doubleXpEvent && doubleXpTime) return "x4";
  if (tripleXpEvent) return "x3";
  if (doubleXpEvent || doubleXpTime) return "x2";
  return "";
}

int ScoreResultRoot::CoinIcons(std::int64_t coins) {
  // The division drops the remainder: 4 coins give no icon, 37 give 7, and from 60 on it stays at
  // 12. A negative amount gives 0.
  return static_cast<int>(std::clamp<std::int64_t>(coins / 5, 0, MaxFlyingIcons));
}

int ScoreResultRoot::ExperienceIcons(std::int64_t experience) {
  // Clamped while still 64 bits wide, so a huge amount can't wrap in the cast to int. 95
  // experience gives 9 icons.
  return static_cast<int>(std::clamp<std::int64_t>(experience / 10, 0, MaxFlyingIcons));
}

void ScoreResultRoot::Configure(std::shared_ptr<::IngameStatisticsModel> statistics) {
  IngameStatisticsModel = std::move(statistics);
  // Without statistics the labels keep their text and the OK button gets no listener here.
  if (!IngameStatisticsModel) return;
  const auto& stats = *IngameStatisticsModel;
  if (_experienceView && _injector) {
    // The screen's own bar follows the view model; the flights still go to the HUD's star.
    const auto hudStar = _hudAnimations ? _hudAnimations->experienceStar : engine::Ref<engine::RectTransform>();
    _experienceView->Configure(*_injector);
    if (_hudAnimations) _hudAnimations->experienceStar = hudStar;
  }

  // The bonus is stored as a fraction, so 0.15 becomes 15 percent.
  const double levelBonus = double{stats.ScoreLevelBonus} * 100.0;
  SetLabel(_scoreBonusTxt, L::Format("ui_percentage", {L::FormatNumber(static_cast<std::int64_t>(std::nearbyint(levelBonus)))}));

  // A missing events model counts as no active event, which leaves the modifier labels empty and
  // hidden.
  auto active = [this](RegularEventType type) { return RegularEventsModel && RegularEventsModel->IsEventActive(type); };
  SetLabel(_coinsModifierText, active(RegularEventType::DoubleCoins) ? "x2" : "", true);
  const bool doubleXpTime = MainPlayer && MainPlayer->DoubleXpEndDateTime().has_value();
  SetLabel(_expModifierText,
           ExperienceMultiplierText(active(RegularEventType::TripleXp), active(RegularEventType::DoubleXp), doubleXpTime),
           true);

  SetLabel(_scorePointTxt, "0");
  SetLabel(_rewardCoinsTxt, "0");
  SetLabel(_rewardExpTxt, "0");

  // The strip takes whole percents, rounded down: a bonus below one percent arrives as 0 and plays
  // the simple clip without lightning.
  if (_scoreBonusContainer)
    if (auto bonus = _scoreBonusContainer->GetComponent<ScoreBonus>())
      bonus->Configure(static_cast<int>(std::floor(levelBonus)));

  // The coins row and the hint to keep playing exclude each other: the row needs more than 0
  // coins, the hint exactly 0.
  Switch(_coinsContainer, stats.ObtainedCoins > 0);
  Switch(_keepPlayingToEarnXpText, stats.ObtainedCoins == 0);

  SetLabel(_okButtonText, L::Format("button_ok"));
  // The listener is persistent, so the flag keeps a second Configure from adding another one and
  // closing twice on one press.
  if (_okButton && !_okListening) {
    _okListening = true;
    _okButton->onClick.AddPersistentListener([self = engine::Ref<ScoreResultRoot>(this)] {
      if (self && !self->Dismissed()) self->OnCloseButtonPressed();
    });
  }
}

void ScoreResultRoot::AnimateXPAndCoins() {
  engine::Time::SetTimeScale(1.f);
  StartCoroutine(XPAndCoinsRoutine());
}

engine::RoutinePtr ScoreResultRoot::XPAndCoinsRoutine() {
  return [](engine::Ref<ScoreResultRoot> self) -> engine::Coroutine {
    if (!self || self->Dismissed() || !self->IngameStatisticsModel) co_return;
    const auto& stats = *self->IngameStatisticsModel;
    // The experience to show, when set, replaces the base amount only; the bonus still comes on
    // top. A base of 80 with 50 to show and a bonus of 20 counts up to 70.
    const std::int64_t experience =
        std::int64_t{stats.FakeExperienceToShow.value_or(stats.BaseExperience)} + stats.GainedBonusExperience;
    const std::int64_t coins = stats.ObtainedCoins;
    // The count-ups run on their own.
    self->StartCoroutine(TextUtils::AnimateAmountChange(self->_rewardExpTxt, 0, experience, CountUpSeconds).Share());
    self->StartCoroutine(TextUtils::AnimateAmountChange(self->_rewardCoinsTxt, 0, coins, CountUpSeconds).Share());
    // Without an effect manager the count-ups above still run and just the flights are left out.
    if (self->Dismissed() || !self->_effectManager) co_return;
    engine::RoutinePtr coinFlight =
        self->_effectManager->AnimateResourceToHudFrom(ResourceType::Coins, self->_rewardCoinsPos, CoinIcons(coins));
    engine::RoutinePtr experienceFlight =
        self->_effectManager->AnimateResourceToHudFrom(ResourceType::Xp, self->_rewardExpPos, ExperienceIcons(experience));
    // Both flights are started before either is awaited, so they run side by side, and this
    // routine ends when the slower one has finished.
    auto coinsFlying = self->StartCoroutine(coinFlight);
    auto experienceFlying = self->StartCoroutine(experienceFlight);
    co_yield coinsFlying;
    co_yield experienceFlying;
  }(engine::Ref<ScoreResultRoot>(this)).Share();
}

void ScoreResultRoot::Dismiss() {
  // Input goes off first, so no button of the screen can be pressed while it closes.
  if (_canvasGroup) _canvasGroup->interactable = false;
  if (_viewModel) {
    _viewModel->Update(ResourceType::Coins);
    _viewModel->Update(ResourceType::Xp);
  }
  ModalSceneRoot::Dismiss();
}

void ScoreResultRoot::VisitReferences(engine::ReferenceVisitor& visit) {
  ModalSceneRoot::VisitReferences(visit);
  visit("_scorePointTxt", _scorePointTxt);
  visit("_scoreBonusContainer", _scoreBonusContainer);
  visit("_scoreBonusTxt", _scoreBonusTxt);
  visit("_coinsContainer", _coinsContainer);
  visit("_rewardCoinsTxt", _rewardCoinsTxt);
  visit("_rewardCoinsPos", _rewardCoinsPos);
  visit("_coinsModifierText", _coinsModifierText);
  visit("_experienceView", _experienceView);
  visit("_rewardExpTxt", _rewardExpTxt);
  visit("_rewardExpPos", _rewardExpPos);
  visit("_expModifierText", _expModifierText);
  visit("_keepPlayingToEarnXpText", _keepPlayingToEarnXpText);
  visit("_okButton", _okButton);
  visit("_okButtonText", _okButtonText);
}

// ---- ScoreResultCommonRoot

void ScoreResultCommonRoot::OnPostConstruct() {
  ScoreResultRoot::OnPostConstruct();
  if (_rootAnim) {
    auto self = engine::Ref<ScoreResultCommonRoot>(this);
    // The handler holds a reference that it tests on each event, so an event that comes after the
    // root is gone does nothing.
    _rootAnim->onEvent = [self](const engine::AnimationEvent& event) {
      if (self) self->OnTimelineEvent(event);
    };
  }
  if (_speedUpButton) {
    auto self = engine::Ref<ScoreResultCommonRoot>(this);
    _speedUpButton->onClick.AddPersistentListener([self] {
      if (self) self->OnSpeedUpPressed();
    });
  }
}

void ScoreResultCommonRoot::Configure(std::shared_ptr<::IngameStatisticsModel> statistics, bool isTeamBattle,
                                      int teamBattleBonus) {
  // Both branches store the statistics, because the reward stage reads its amounts from them even
  // when the common setup is skipped.
  if (!cheat) ScoreResultRoot::Configure(statistics);
  else IngameStatisticsModel = statistics;
  if (isTeamBattle) {
    _isTeamBattle = true;
    if (_charmBonusTxt) _charmBonusTxt->text = L::Format("ui_percentage", {L::FormatNumber(teamBattleBonus)});
    if (_charmBonusContainer)
      if (auto bonus = _charmBonusContainer->GetComponent<ScoreBonus>()) bonus->Configure(teamBattleBonus);
  }
  // The list holds plain pointers to states that belong to _scoreCueClips, in that component's
  // order, and a cue index is a position in it. It has to be rebuilt when the clips change.
  _scoreCueStates.clear();
  if (_scoreCueClips)
    for (const auto& state : _scoreCueClips->states()) _scoreCueStates.push_back(state.get());
  if (_scoreCue && statistics) {
    // An ordinary round has two stages and a team battle three, matching progress 0, 1 and 2 on
    // the timeline. With two stages, progress above 1 keeps showing the second score.
    std::vector<std::int32_t> scores{statistics->Score, statistics->ScoreWithLevelBonus};
    if (isTeamBattle) scores.push_back(statistics->ScoreWithTBCharmAndTeamBonus);
    _scoreCue->Configure(std::move(scores));
  }
  // The timeline runs from its start once the screen is set up.
  if (_rootAnim) _rootAnim->Play();
}

void ScoreResultCommonRoot::showTeamBattlePart() {
  // In a team battle the timeline simply runs on into the battle's part. In any other round this
  // hook is the exit: it stops the timeline and goes straight to the rewards.
  if (_isTeamBattle || Dismissed()) return;
  if (_rootAnim) _rootAnim->Stop();
  PlayResultReward();
}

void ScoreResultCommonRoot::PlayResultReward() {
  if (_speedUpButton) _speedUpButton->interactable = false;
  if (Dismissed() || !_rootAnim || !_rewardResultAnim) return;
  // Making the reward clip the component's current clip is what lets Play without a name start it
  // in place of the main timeline.
  if (!_rootAnim->HasClip(_rewardResultAnim->name)) _rootAnim->AddClip(_rewardResultAnim);
  _rootAnim->clip = _rewardResultAnim;
  _rootAnim->Play();
}

void ScoreResultCommonRoot::OnSpeedUpPressed() {
  if (_speedUpButton) _speedUpButton->interactable = false;
  // The scale stays raised until AnimateXPAndCoins or Dismiss resets it; the button is off by
  // then, so one press is all a run takes.
  engine::Time::SetTimeScale(SpeedUpTimeScale);
}

void ScoreResultCommonRoot::OnTimelineEvent(const engine::AnimationEvent& event) {
  const std::string& name = event.functionName;
  if (name == "showTeamBattlePart") {
    showTeamBattlePart();
  } else if (name == "PlayResultReward") {
    PlayResultReward();
  } else if (name == "AnimateXPAndCoins") {
    // Checked here because AnimateXPAndCoins sets the time scale before its routine looks at
    // Dismissed. The two hooks above make that check themselves.
    if (!Dismissed()) AnimateXPAndCoins();
  } else if (name.rfind("PlayScoreCueClip", 0) == 0 && _scoreBonusContainer) {
    // "PlayScoreCueClip:<index>"
    const auto colon = name.find(':');
    // "PlayScoreCueClip:2" gives 2. A name without a colon gives 0, and so does text that isn't a
    // number.
    const int index = colon == std::string::npos ? 0 : std::atoi(name.c_str() + colon + 1);
    if (auto bonus = _scoreBonusContainer->GetComponent<ScoreBonus>()) bonus->PlayScoreCueClip(index);
  }
}

void ScoreResultCommonRoot::Dismiss() {
  if (_speedUpButton) _speedUpButton->interactable = false;
  // Reset here as well, since a screen closed during the speed-up would otherwise leave the rest
  // of the game running ten times as fast.
  engine::Time::SetTimeScale(1.f);
  // Stopped before the base class closes the screen, so the timeline sends no further events into
  // it.
  if (_rootAnim) _rootAnim->Stop();
  if (HasTransitionClip(SceneTransition::HudMinimal)) TransitionSample(SceneTransition::HudMinimal, 1.f);
  if (_viewModel) {
    if (auto* level = _viewModel->GetLevelDelta()) level->Update(true);
    if (auto* experience = _viewModel->GetExperienceDelta()) experience->Update(true);
    if (auto* coins = _viewModel->GetViewModelDelta(ResourceType::Coins)) coins->Update(true);
  }
  ScoreResultRoot::Dismiss();
}

void ScoreResultCommonRoot::VisitReferences(engine::ReferenceVisitor& visit) {
  ScoreResultRoot::VisitReferences(visit);
  visit("_charmBonusTxt", _charmBonusTxt);
  visit("_charmBonusContainer", _charmBonusContainer);
  visit("_scoreCue", _scoreCue);
  visit("_scoreCueClips", _scoreCueClips);
  visit("_rootAnim", _rootAnim);
  visit("_speedUpButton", _speedUpButton);
}
