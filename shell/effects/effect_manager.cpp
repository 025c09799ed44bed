/*
 * Flies resource icons from one rectangle to another, with a HUD counter as one of the ends when
 * asked. The public calls wrap static coroutines: the HUD routine finds the anchor and yields a
 * burst, the burst starts one flight per icon on this component, and each flight creates, animates
 * and destroys its own icon. The coroutines hold a Ref to the manager instead of a bare this, so
 * they can notice that it has gone.
 */
#include "shell/effects/effect_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/yield_instruction.h"
#include "engine/runtime/enum_table.h"
#include "engine/runtime/exceptions.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui_tween/ui_tweens.h"
#include "shell/helpers/sprite_database.h"

namespace {
engine::Vector2 SizeOf(const engine::Ref<engine::RectTransform>& rect) {
  return rect ? rect->size() : engine::Vector2{};
}
}  // namespace

// A null rectangle gives a default vector instead of failing, and SizeOf does the same, so a burst
// with a missing end still runs.
engine::Vector3 EffectManager::CenterInWorld(engine::RectTransform* rect) {
  return rect ? rect->worldCenter() : engine::Vector3{};
}

void EffectManager::AnimatePunch(engine::RectTransform& rect) {
  engine::tweens::PunchScale(rect.transform(), engine::Vector3{1.05f, 1.05f, 1.05f}, 0.2f, 5, 0.f);
}

// Without a sprite database the four handled types give null, while any other type throws whether
// or not the database exists.
std::shared_ptr<const engine::Sprite> EffectManager::GetSpriteFromResource(ResourceType type) {
  SpriteDatabase* sprites = SpriteDatabase::Instance();
  switch (type) {
    case ResourceType::Live: return sprites ? sprites->ResourceLive : nullptr;
    case ResourceType::Coins: return sprites ? sprites->ResourceCoin : nullptr;
    case ResourceType::Gold: return sprites ? sprites->ResourceGold : nullptr;
    case ResourceType::Xp: return sprites ? sprites->ResourceXp : nullptr;
    default: break;
  }
  throw engine::NotImplementedException("The requested ResourceType '" + std::string(engine::EnumName(type)) +
                                        "' is not specified.");
}

engine::RoutinePtr EffectManager::AnimateResourceFromHudTo(ResourceType type, engine::Ref<engine::RectTransform> target,
                                                           int loops) {
  return FromOrToHud(engine::Ref<EffectManager>(this), type, std::move(target), loops, true).Share();
}

engine::RoutinePtr EffectManager::AnimateResourceToHudFrom(ResourceType type, engine::Ref<engine::RectTransform> source,
                                                           int loops) {
  return FromOrToHud(engine::Ref<EffectManager>(this), type, std::move(source), loops, false).Share();
}

engine::Coroutine EffectManager::FromOrToHud(engine::Ref<EffectManager> self, ResourceType type,
                                             engine::Ref<engine::RectTransform> other, int loops, bool fromHud) {
  if (!self) co_return;
  // The counter is updated before the anchor is looked up, so it catches up even when there is no
  // HUD anchor and the routine ends with no icon.
  if (self->_viewModelC) self->_viewModelC->Update(type);
  engine::Ref<engine::RectTransform> anchor;
  if (self->_hudController) anchor = self->_hudController->GetResourcePosition(type);
  if (!anchor) co_return;
  // The direction only swaps the two ends.
  engine::RoutinePtr burst = fromHud ? self->AnimateResource(type, anchor, other, loops)
                                     : self->AnimateResource(type, other, anchor, loops);
  co_yield burst;
}

engine::RoutinePtr EffectManager::AnimateResource(ResourceType type, engine::Ref<engine::RectTransform> source,
                                                  engine::Ref<engine::RectTransform> target, int loops) {
  return Burst(engine::Ref<EffectManager>(this), type, std::move(source), std::move(target), loops).Share();
}

engine::Coroutine EffectManager::Burst(engine::Ref<EffectManager> self, ResourceType type,
                                       engine::Ref<engine::RectTransform> source,
                                       engine::Ref<engine::RectTransform> target, int loops) {
  // Ends are measured once, before the first wait, so all icons of a burst share one path even if
  // a rectangle moves or disappears meanwhile.
  const engine::Vector3 from = CenterInWorld(source.Get());
  const engine::Vector3 to = CenterInWorld(target.Get());
  const engine::Vector2 fromSize = SizeOf(source);
  const engine::Vector2 toSize = SizeOf(target);
  // A request for 120 becomes 50 and -3 becomes 0; with 0 the loop is skipped, last stays null and
  // the routine ends at once.
  loops = std::clamp(loops, 0, MaxIcons);
  std::shared_ptr<engine::RoutineHandle> last;
  // The manager can be destroyed during a wait, so it is tested again before each start.
  for (int i = 0; i < loops && self; ++i) {
    last = self->StartCoroutine(self->AnimateResource(type, from, fromSize, to, toSize));
    // This wait also follows the final icon, so 50 icons keep the loop busy for about 5 s; the
    // loop below then waits out the rest of the last flight.
    co_yield std::make_shared<engine::WaitForSeconds>(IconSpacingSeconds);
  }
  while (self && last && last->IsRunning()) co_yield nullptr;
}

engine::RoutinePtr EffectManager::AnimateResource(ResourceType type, engine::Vector3 from, engine::Vector2 fromSize,
                                                  engine::Vector3 to, engine::Vector2 toSize) {
  return Flight(engine::Ref<EffectManager>(this), type, from, fromSize, to, toSize).Share();
}

engine::Coroutine EffectManager::Flight(engine::Ref<EffectManager> self, ResourceType type, engine::Vector3 from,
                                        engine::Vector2 fromSize, engine::Vector3 to, engine::Vector2 toSize) {
  if (!self) co_return;
  // Looked up before the object is created, so an unsupported type throws without leaving an empty
  // icon behind.
  auto sprite = GetSpriteFromResource(type);
  auto icon = engine::GameObject::Create(std::string(engine::EnumName(type)));
  auto rect = icon->AddComponent<engine::RectTransform>();
  auto image = icon->AddComponent<engine::Image>();
  image->sprite = sprite;
  image->preserveAspect = true;
  image->raycastTarget = false;
  // Starts invisible; the first tween brings the alpha up.
  image->color = image->color.WithAlpha(0.f);
  rect->sizeDelta = fromSize;
  // Parented without keeping the world position, which is why the position is set afterwards.
  icon->transform().SetParent(&self->transform(), false);
  // On the effects canvas's own plane, so the icon draws with it.
  icon->transform().SetPosition({from.x, from.y, self->transform().position().z});

  auto sequence = engine::tweens::Sequence();
  // Timeline in seconds: fade in 0 to 0.2, move and resize 0.1 to 0.7, fade to half 0.6 to 0.8. X
  // starts fast and Y starts slowly, so the two eases bend the path into a curve.
  sequence.Insert(0.f, engine::tweens::Fade(*image, 1.f, 0.2f))
      .Insert(0.1f, engine::tweens::MoveX(icon->transform(), to.x, 0.6f).SetEase(engine::Ease::OutSine))
      .Insert(0.1f, engine::tweens::MoveY(icon->transform(), to.y, 0.6f).SetEase(engine::Ease::InSine))
      .Insert(0.1f, engine::tweens::SizeDelta(*rect, toSize, 0.6f))
      .Insert(0.6f, engine::tweens::Fade(*image, 0.5f, 0.2f));
  while (sequence.IsActive() && !sequence.IsComplete()) co_yield nullptr;
  // The loop also ends if the sequence is stopped early, and the icon may already be gone, so the
  // reference is tested first.
  if (icon) engine::Object::Destroy(icon.Get());
}
