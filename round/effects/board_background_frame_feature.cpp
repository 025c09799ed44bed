/*
 * Builds the board's frame, the fire-mode frame and the dark overlay from templates and fits each
 * to the board's size. All three hang under one parent object, so a shake of that parent moves
 * them together. The parent has to be created first, because Instantiate attaches each template to
 * it.
 */
#include "round/effects/board_background_frame_feature.h"

#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "puzzle_engine/blueprints/blueprint_collection.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/kernel/injector.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered =
    (BoardTypes::RegisterInjected<BoardBackgroundFrameFeature>(), true);
}

void BoardBackgroundFrameFeature::ApplyBoardSizeChanges(engine::GameObject& object, IntVector2 size,
                                                        engine::Vector2 padding) {
  // Cells sit on whole coordinates starting at 0, so the centre of 9 columns is (9 - 1) / 2 = 4,
  // not 4.5.
  object.transform().localPosition = {(static_cast<float>(size.x) - 1.f) * 0.5f,
                                      (static_cast<float>(size.y) - 1.f) * 0.5f, 0.f};
  // Our sprites have a fixed size: the object's scale stretches it to the board's.
  auto renderer = object.GetComponentInChildren<engine::SpriteRenderer>(true);
  // Without a usable sprite the object is still centred but keeps its scale.
  if (!renderer || !renderer->sprite) return;
  const engine::Vector2 native = renderer->sprite->size();
  if (native.x <= 0.f || native.y <= 0.f) return;
  // With 9 columns, a padding of 1.3 and a sprite 2 units wide, the scale is 10.3 / 2 = 5.15.
  object.transform().localScale = {(static_cast<float>(size.x) + padding.x) / native.x,
                                   (static_cast<float>(size.y) + padding.y) / native.y, 1.f};
}

engine::Ref<engine::GameObject> BoardBackgroundFrameFeature::Instantiate(const char* key, const char* name) {
  engine::Ref<engine::GameObject> object;
  try {
    object = BlueprintLoader::CreateSceneNode(*BlueprintLoader::Load(key), &*_boardFrameParentSceneNode,
                                              {0.f, 0.f, 0.f}, engine::Quaternion::identity());
  } catch (const std::exception&) {
    return {};  // a board without its frame templates keeps only the parent
  }
  if (object) object->SetName(name);
  return object;
}

void BoardBackgroundFrameFeature::OnUpdateBoardBackgrounds(IntVector2 size, const std::shared_ptr<Grid>&) {
  // Without a board view there is nothing to attach to, and without the blueprint collection no
  // template is looked up.
  if (!_boardView || !BlueprintCollection::Instance()) return;
  _boardFrameParentSceneNode = engine::GameObject::Create("BoardFrameParent");
  _boardFrameParentSceneNode->SetParent(&_boardView->gameObject(), false);
  if ((_boardFrameView = Instantiate("BoardFrameDefault", "BoardFrameView")))
    ApplyBoardSizeChanges(*_boardFrameView, size, {1.3f, 1.3f});
  // In rounds without fire mode the reference stays empty, and the header's SetActive then ignores
  // the start and end events.
  if (_fireSystem && _fireSystem->IsAvailable()) {
    if ((_magicFireBoardFrame = Instantiate("FiremodeFrame", "MagicFireBoardFrameView"))) {
      _magicFireBoardFrame->SetActive(false);
      ApplyBoardSizeChanges(*_magicFireBoardFrame, size, {1.3f, 1.3f});
    }
  }
  if ((_fadeOutBoardOverlay = Instantiate("FadeOutBoardOverlay", "FadedOutShadeOverlay"))) {
    // Hidden until an effect asks for it. Zero padding makes it cover just the cells.
    _fadeOutBoardOverlay->SetActive(false);
    ApplyBoardSizeChanges(*_fadeOutBoardOverlay, size, {0.f, 0.f});
  }
}

void BoardBackgroundFrameFeature::OnShakeBoard(float duration) {
  if (!_boardFrameParentSceneNode) return;
  // The handle is overwritten below, so the old shake has to end here or two would move the parent
  // at once.
  if (_shakeTweener.IsActive()) _shakeTweener.Complete();
  _shakeTweener = engine::tweens::ShakePosition(_boardFrameParentSceneNode->transform(), duration,
                                                {0.12f, 0.12f, 0.12f}, 10, 45.f, true);
}
