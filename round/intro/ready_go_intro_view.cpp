/*
 * Shows two text nodes in turn with one shared tween sequence and a sound. Awake caches the
 * labels, resets the nodes and may start the run; otherwise a caller gets the same coroutine
 * through StartSequence. The coroutine prepares both nodes, waits for the tweens to finish and
 * deactivates the nodes again.
 */
#include "round/intro/ready_go_intro_view.h"

#include "engine/tween/tweens.h"
#include "engine/ui_tween/ui_tweens.h"
#include "shell/audio/audio_manager.h"

namespace {

engine::Ref<engine::Label> LabelOf(const engine::Ref<engine::GameObject>& node) {
  return node ? node->GetComponentInChildren<engine::Label>(true) : engine::Ref<engine::Label>();
}

void Hide(engine::Label& label) {
  engine::Color c = label.color;
  c.a = 0.f;
  label.color = c;
}

}  // namespace

void ReadyGoIntroView::Awake() {
  View::Awake();
  _readyText = LabelOf(_readySceneNode);
  _goText = LabelOf(_goSceneNode);
  for (const auto& node : {_readySceneNode, _goSceneNode}) {
    if (!node) continue;
    node->SetActive(false);
    node->transform().localScale = _startScale;
  }
  if (_startAutomatically) StartCoroutine(StartSequence());
}

engine::RoutinePtr ReadyGoIntroView::StartSequence() { return Sequence().Share(); }

engine::Coroutine ReadyGoIntroView::Sequence() {
  // Repeats the lookup for nodes assigned after Awake. If a node or label is still missing, the
  // routine ends before any sound or tween.
  if (!_readyText) _readyText = LabelOf(_readySceneNode);
  if (!_goText) _goText = LabelOf(_goSceneNode);
  if (!_readySceneNode || !_goSceneNode || !_readyText || !_goText) co_return;
  // Both nodes become active together, so the go label needs zero alpha until its zero-length Fade
  // switches it on.
  Hide(*_readyText);
  Hide(*_goText);
  _readySceneNode->transform().localScale = _startScale;
  _goSceneNode->transform().localScale = _startScale;
  _readySceneNode->SetActive(true);
  _goSceneNode->SetActive(true);
  AudioManager::PlayOneShot(AudioManager::AvailableSounds::ReadyGo);

  auto sequence = engine::tweens::Sequence();
  sequence.AppendInterval(_startDelay)
      .Append(engine::tweens::Fade(*_readyText, 1.f, 0.f))
      .Append(engine::tweens::Scale(_readySceneNode->transform(), _endScale, _inDuration).SetEase(_scaleCurve))
      .AppendInterval(_onScreenDuration)
      .Append(engine::tweens::Fade(*_readyText, 0.f, 0.f))
      .Append(engine::tweens::Fade(*_goText, 1.f, 0.f))
      .Append(engine::tweens::Scale(_goSceneNode->transform(), _endScale, _inDuration).SetEase(_scaleCurve))
      .AppendInterval(_onScreenDuration);
  co_yield sequence.WaitForCompletion();
  // Checked again because a node may have gone during the wait.
  if (_readySceneNode) _readySceneNode->SetActive(false);
  if (_goSceneNode) _goSceneNode->SetActive(false);
}
