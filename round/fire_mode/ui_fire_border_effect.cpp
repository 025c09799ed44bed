/*
 * Keeps the flames as children of one container object and animates them in two stages, coroutines
 * first and tweens after. Awake makes the container, RebuildFlames fills it with hidden copies,
 * and StartFire gives each child a RunFlame coroutine that waits its turn and then adds an endless
 * tween to _actionSequences. Stopping and rebuilding end the coroutines before the tweens, since a
 * coroutine still waiting could otherwise start a new loop afterwards.
 */
#include "round/fire_mode/ui_fire_border_effect.h"

#include <algorithm>

#include "engine/core/yield_instruction.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

namespace {

// A flame's sprite is drawn at the given world size (at unit scale of its container) by
// scaling the renderer's own object, so that the flame object itself stays free for the
// flicker's y scale.
void SizeRenderer(engine::SpriteRenderer& renderer, engine::Vector2 size) {
  if (!renderer.sprite) return;
  const auto native = renderer.sprite->size();
  // A zero-sized sprite would mean dividing by zero, so the scale is left as it is. Otherwise a
  // sprite 0.64 high asked to be 1.28 high gets a y scale of 2.
  if (native.x <= 0 || native.y <= 0) return;
  auto& t = renderer.gameObject().transform();
  t.localScale = engine::Vector3(size.x / native.x, size.y / native.y, 1.f);
}

engine::Ref<engine::SpriteRenderer> RendererOf(const engine::GameObject& flame) {
  return flame.GetComponentInChildren<engine::SpriteRenderer>(true);
}

}  // namespace

void UIFireBorderEffect::Awake() {
  // A copy starts with nothing running: the handles copied from its original are not its own.
  _routines.clear();
  _actionSequences.clear();
  _go = engine::GameObject::Create("FireBorderFlames");
  _go->SetParent(&gameObject(), false);
  _go->AddComponent<engine::SortingGroup>()->sortingOrder = 1;
}

// The delayed call in StopFire captures this, so it must not outlive the component.
void UIFireBorderEffect::OnDestroy() { KillTweens(); }

// Read from the container on every call, in sibling order. That order changes while the fire
// burns, because each finished loop moves its flame to the end.
std::vector<engine::Ref<engine::GameObject>> UIFireBorderEffect::Flames() const {
  std::vector<engine::Ref<engine::GameObject>> flames;
  if (!_go) return flames;
  for (engine::Transform* child : _go->transform().children()) flames.emplace_back(&child->gameObject());
  return flames;
}

std::size_t UIFireBorderEffect::runningTweens() const {
  return static_cast<std::size_t>(
      std::count_if(_actionSequences.begin(), _actionSequences.end(), [](const auto& t) { return t.IsActive(); }));
}

void UIFireBorderEffect::StopRoutines() {
  for (auto& routine : _routines) StopCoroutine(routine);
  _routines.clear();
}

void UIFireBorderEffect::KillTweens() {
  for (auto& tween : _actionSequences) tween.Kill();
  _actionSequences.clear();
}

// The tweens go before the flames, as they act on the flames' transforms and renderers and the
// loop callback holds a bare Transform pointer.
void UIFireBorderEffect::Cleanup() {
  StopRoutines();
  KillTweens();
  for (auto& flame : Flames()) engine::Object::Destroy(flame.Get());
}

void UIFireBorderEffect::RebuildFlames() {
  Cleanup();
  if (!_go) return;
  // A negative NumFlames turned into size_t would ask for a huge reserve, hence the floor of 0.
  _routines.reserve(static_cast<std::size_t>(std::max(0, NumFlames)));
  auto* rect = gameObject().GetComponent<engine::RectTransform>().Get();
  engine::Vector3 bottomLeft, topRight;
  if (rect) {
    const auto corners = rect->GetWorldCorners();
    bottomLeft = corners[0];
    topRight = corners[2];
  } else {
    // Without a rectangle the size is zero and the flames gather at the component's own position.
    bottomLeft = topRight = transform().position();
  }
  const engine::Vector3 size = topRight - bottomLeft;
  const engine::Vector3 centre = bottomLeft + size * 0.5f;
  _go->transform().SetPosition(centre);
  _go->transform().localScale = engine::Vector3(0.5f, 0.5f, 0.5f);
  if (!flameBlueprint) return;

  const bool horizontal = FlameType == BorderType::Horizontal;
  // Lengths are doubled to make up for the container's 0.5 scale: an edge 6 wide gives 12 here and
  // 6 once scaled, and the 1.28 thickness comes out as 0.64.
  const engine::Vector2 flameSize = horizontal ? engine::Vector2(size.x * 2.f, 1.28f) : engine::Vector2(1.28f, size.y * 2.f);
  for (int i = 0; i < NumFlames; ++i) {
    auto flame = engine::Instantiate(*flameBlueprint, &_go->transform());
    flame->SetActive(true);
    flame->transform().localPosition = engine::Vector3();
    auto renderer = RendererOf(*flame);
    if (!renderer) continue;
    SizeRenderer(*renderer, flameSize);
    if (horizontal) {
      // Every second flame is mirrored (1 and 3 of four), so neighbours in the stack don't show
      // the same shape.
      renderer->flipX = i % 2 == 1;
      if (centre.y > 0) renderer->flipY = true;  // the top edge
    }
    // Stays hidden until RunFlame has waited its turn and set the height to zero.
    renderer->SetEnabled(false);
  }
}

engine::Coroutine UIFireBorderEffect::RunFlame(engine::Ref<engine::GameObject> flame, float wait) {
  co_yield std::make_shared<engine::WaitForSeconds>(wait);
  // The flame may have been destroyed during the wait, so it is checked again before use.
  if (!flame) co_return;
  auto renderer = RendererOf(*flame);
  if (!renderer) co_return;
  auto& t = flame->transform();
  // Flattened before the renderer is enabled, so the flame doesn't show at full height first.
  t.localScale.y = 0.f;
  renderer->SetEnabled(true);

  auto fade = engine::tweens::Sequence();
  fade.Append(engine::tweens::Fade(*renderer, 0.f, 0.f));
  // With Duration 0.4 and FadeStart 0.3 the flame brightens for 0.12 s and dims for 0.28 s.
  fade.Append(engine::tweens::Fade(*renderer, MaxOpacity, Duration * FadeStart));
  fade.Append(engine::tweens::Fade(*renderer, 0.f, Duration * (1.f - FadeStart)));
  auto grow = engine::tweens::Sequence();
  grow.Append(engine::tweens::ScaleY(t, 0.0001f, 0.01f));
  grow.Append(engine::tweens::ScaleY(t, ScaleFactor, Duration));

  auto loop = engine::tweens::Sequence();
  loop.Append(fade);
  // Joined rather than appended, so growing runs alongside the fade.
  loop.Join(grow);
  loop.SetLoops(-1);
  engine::Transform* moved = &t;
  loop.OnStepComplete([moved] { moved->SetAsLastSibling(); });
  _actionSequences.push_back(loop);
}

// With Duration 0.4 and four flames the step is 0.1, giving waits of 0, 0.1, 0.2 and 0.3 s.
// Nothing running is stopped here, so a second call without StopFire would put a second loop on
// each flame.
void UIFireBorderEffect::StartFire() {
  const auto flames = Flames();
  const float step = NumFlames > 0 ? Duration / static_cast<float>(NumFlames) : 0.f;
  for (std::size_t i = 0; i < flames.size(); ++i)
    _routines.push_back(StartCoroutine(RunFlame(flames[i], step * static_cast<float>(i))));
}

void UIFireBorderEffect::StopFire(bool animated) {
  StopRoutines();
  KillTweens();
  const auto flames = Flames();
  if (!animated) {
    for (const auto& flame : flames)
      if (auto renderer = RendererOf(*flame)) renderer->SetEnabled(false);
    return;
  }
  for (const auto& flame : flames) {
    auto renderer = RendererOf(*flame);
    if (!renderer) continue;
    _actionSequences.push_back(engine::tweens::ScaleY(flame->transform(), ScaleFactor, DissapearDuration));
    _actionSequences.push_back(engine::tweens::Fade(*renderer, 0.f, DissapearDuration));
  }
  // Ends the animated stop by way of the immediate one, which disables the renderers and drops
  // these handles.
  _actionSequences.push_back(engine::tweens::DelayedCall(DissapearDuration, [this] { StopFire(false); }));
}

// Reaches whatever is in _actionSequences, so the fade-out of an animated stop and its closing
// delayed call pause as well.
void UIFireBorderEffect::SetPause(bool pause) {
  for (auto& tween : _actionSequences) {
    if (pause)
      tween.Pause();
    else
      tween.Play();
  }
}
