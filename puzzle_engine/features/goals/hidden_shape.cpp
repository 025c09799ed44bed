/*
 * Tracks pictures hidden under several fields, from the level text to the objective's count.
 * OnInitField takes the shape id off a field's configuration, OnLevelInitialized groups the fields
 * by id into models, and OnAssetsLoaded sorts the cells and builds the views, so they have to run
 * in that order. In play, a destroyed field takes its cell out of the model; the last one credits
 * the objective and sends the picture flying to it. In the editor, a shape broken by a paint is
 * parked and can come back through a later one.
 */
#include "puzzle_engine/features/goals/hidden_shape.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "engine/animation/animation.h"
#include "engine/core/quaternion.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/features/goals/hidden_shape_brush.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"
#include "puzzle_engine/presentation/animations.h"
#include "puzzle_engine/presentation/sorting_layer_constants.h"
#include "puzzle_engine/presentation/sprite_views.h"
#include "puzzle_engine/util/obj.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<HiddenShape>(), true);

constexpr float kUncoverScale = 1.5f, kFlyScale = 0.5f, kFlightSeconds = 0.5f, kOvershoot = 2.f;

// Bytes from 0x80 up count as letters, so a field letter outside ASCII is found at its lead byte.
bool IsLetter(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u >= 0x80;
}

// The byte length of the UTF-8 sequence a lead byte starts.
std::size_t CodePointLength(char lead) {
  const auto u = static_cast<unsigned char>(lead);
  if (u >= 0xF0) return 4;
  if (u >= 0xE0) return 3;
  if (u >= 0xC0) return 2;
  return 1;
}

bool LessRowByRow(IntVector2 a, IntVector2 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }
}  // namespace

void HiddenShape::OnCreated() {
  Feature::OnCreated();
  // Headless boards have no picture: a missing one only means no view.
  hiddenShapeView = AssetLoader::LoadLater<engine::GameObject>(kBlueprint, ".blueprint", true);
}

// Splits the configuration into id, field letter and rest: "12F3" gives id 12, definition "F" and
// configuration "3", and the entity goes on as that field. An id of 0 parses but means no shape.
void HiddenShape::OnInitField(const std::shared_ptr<Entity>& e) {
  if (!e || e->definition != EntityType::Definitions::HiddenShape) return;
  const std::string& text = e->configuration;
  const auto letter = std::find_if(text.begin(), text.end(), IsLetter);
  const std::size_t at = static_cast<std::size_t>(letter - text.begin());
  std::int32_t id = 0;
  const char* first = text.data();
  const auto parsed = std::from_chars(first, first + at, id);
  // from_chars alone would accept a minus sign; this keeps "-3F" out. An id too large for 32 bits
  // fails through parsed.ec.
  const bool digits = std::all_of(text.begin(), letter, [](char c) { return c >= '0' && c <= '9'; });
  if (letter == text.end() || at == 0 || !digits || parsed.ec != std::errc() || parsed.ptr != first + at) {
    engine::Log::Warning("Hidden shape field without a shape id and a field letter: H" + text);
    e->hiddenShape.id = 0;
    return;
  }
  const std::size_t length = std::min(CodePointLength(text[at]), text.size() - at);
  e->hiddenShape.id = id;
  // Both parts are cut out before either is assigned, since text refers to e->configuration
  // itself.
  std::string definition = text.substr(at, length), rest = text.substr(at + length);
  e->definition = std::move(definition);
  e->configuration = std::move(rest);
}

// Rebuilds the models from the pool, dropping what an earlier level left. The first field with a
// new id creates its model and later ones add their cells. The objective comes last because its
// target depends on the number of models.
void HiddenShape::OnLevelInitialized() {
  hiddenShapes.Clear();
  hiddenShapesToRemove.clear();
  removedByThisPaint.clear();
  if (pool)
    for (const auto& e : *pool) {
      if (!e || e->hiddenShape.id == 0) continue;
      auto* model = hiddenShapes.Find(e->hiddenShape.id);
      if (!model) model = &hiddenShapes.Set(e->hiddenShape.id, std::make_shared<HiddenShapeModel>(e->hiddenShape.id));
      (*model)->hiddenPositions.push_back(e->gridPosition());
    }
  FindAndUpdateObjective();
}

void HiddenShape::FindAndUpdateObjective() {
  objective = nullptr;
  if (!round) return;
  for (const auto& o : round->objectiveProgress)
    if (o && o->type == ObjectiveType) {
      objective = o;
      break;
    }
  if (!objective) return;
  const auto count = static_cast<std::int32_t>(hiddenShapes.Count());
  // A fixed target is capped at the shapes present: a target of 5 on a board with 3 shapes becomes
  // 3 and stays reachable.
  objective->targetAmount = objective->autoAmount ? count : std::min(objective->targetAmount, count);
}

void HiddenShape::OnAssetsLoaded() {
  for (const auto& [id, model] : hiddenShapes) {
    // FindShapeIndex compares the cells in order, so they are put bottom row first, left to right,
    // before the view is made.
    std::sort(model->hiddenPositions.begin(), model->hiddenPositions.end(), LessRowByRow);
    CreateView(*model);
  }
}

void HiddenShape::CreateView(HiddenShapeModel& model) {
  if (!hiddenShapeView || !boardView) return;
  const auto blueprint = AssetLoader::Load(hiddenShapeView, false);
  if (!blueprint) return;
  const IntVector2 corner = model.BottomLeft();
  model.view = Obj::CreateSceneNode(*blueprint, &boardView->transform(),
                                    engine::Vector3(static_cast<float>(corner.x), static_cast<float>(corner.y), 0.f),
                                    engine::Quaternion::identity());
  if (!model.view) return;
  if (auto sprites = model.view->GetComponentInChildren<SpriteView>(true)) sprites->SetSprite(FindShapeIndex(model));
  CenterSprite(model);
}

// Cells (3,2) and (4,2) less their corner (3,2) become (0,0) and (1,0), and match the shape
// listing exactly these in that order. No match gives -1.
std::int32_t HiddenShape::FindShapeIndex(const HiddenShapeModel& model) {
  const IntVector2 corner = model.BottomLeft();
  for (std::size_t i = 0; i < possibleShapes.size(); ++i) {
    const Shape& shape = possibleShapes[i];
    if (shape.size() != model.hiddenPositions.size()) continue;
    bool same = true;
    for (std::size_t p = 0; same && p < shape.size(); ++p) same = model.hiddenPositions[p] - corner == shape[p];
    if (same) return static_cast<std::int32_t>(i);
  }
  return -1;
}

// Moves the root to the shape's middle and the offset node back by as much, so the picture stays
// put but scales and flies about its centre. A shape 3 cells wide and 2 high spans (2,1), so half
// is (1, 0.5). Sprites with another pivot are left alone.
void HiddenShape::CenterSprite(HiddenShapeModel& model) {
  if (!model.view) return;
  auto renderer = model.view->GetComponentInChildren<engine::SpriteRenderer>(true);
  if (!renderer || !renderer->sprite || !(renderer->sprite->pivot() == engine::Vector2(0.f, 0.f))) return;
  const IntVector2 span = model.TopRight() - model.BottomLeft();
  const engine::Vector3 half(static_cast<float>(span.x) / 2.f, static_cast<float>(span.y) / 2.f, 0.f);
  if (auto* parent = renderer->transform().parent()) parent->localPosition = parent->localPosition - half;
  model.view->transform().localPosition = model.view->transform().localPosition + half;
}

void HiddenShape::OnEntityDestroyed(const std::shared_ptr<Entity>& entity) {
  if (!objective || !entity || entity->hiddenShape.id == 0) return;
  auto* found = hiddenShapes.Find(entity->hiddenShape.id);
  if (!found) return;  // every id met at level start has a model; ignore any other
  HiddenShapeModel& model = **found;
  const auto cell = std::find(model.hiddenPositions.begin(), model.hiddenPositions.end(), entity->gridPosition());
  if (cell == model.hiddenPositions.end()) return;
  // Erasing the cell keeps a second destruction there from counting again. The emptied model stays
  // in hiddenShapes, so Count does not drop during play.
  model.hiddenPositions.erase(cell);
  if (!model.hiddenPositions.empty()) return;
  // The amount rises at once, the visual amount when the flight is over. The callback holds the
  // objective itself, as the member may point elsewhere by then.
  auto credited = objective;
  credited->currentAmount += 1;
  ScaleHiddenShapeAndFlyToObjectiveView(model.view, [credited] { credited->currentAmountVisual += 1; });
}

float HiddenShape::UncoverLength() const {
  const auto& config = configuration ? configuration->core.animations.hiddenShape : nullptr;
  return config ? config->uncoverLength : 0.5f;
}

float HiddenShape::FlyingLength() const {
  const auto& config = configuration ? configuration->core.animations.hiddenShape : nullptr;
  return config ? config->flyingLength : 1.f;
}

// Carries the objective view's place over to the board: canvas to screen, then screen to board
// world, at the board's depth. If the list view or the board camera is missing, the board's own
// position serves.
engine::Vector3 HiddenShape::ObjectiveTarget() {
  engine::Vector3 target = boardView ? boardView->transform().position() : engine::Vector3();
  if (!objectiveListView || !boardView || !boardView->boardCamera) return target;
  const engine::Vector3 place = objectiveListView->GetPositionOfObjectiveView(objective);
  if (!objectiveCanvasCamera)
    if (auto container = objectiveListView->ObjectivesContainer())
      if (auto canvas = container->GetComponentInParent<engine::Canvas>()) objectiveCanvasCamera = canvas->worldCamera;
  // An overlay canvas places its views in screen pixels already.
  const engine::Vector3 screen = objectiveCanvasCamera ? objectiveCanvasCamera->WorldToScreenPoint(place) : place;
  target = boardView->boardCamera->ScreenToWorldPoint(screen);
  target.z = boardView->transform().position().z;
  return target;
}

void HiddenShape::ScaleHiddenShapeAndFlyToObjectiveView(const engine::Ref<engine::GameObject>& view,
                                                        std::function<void()> completion) {
  // With the default lengths the picture is uncovered until 0.5 s, moves until 1.0 s and is then
  // destroyed, and the completion runs at 1.5 s.
  const float uncover = UncoverLength(), flying = FlyingLength();
  if (view) {
    const engine::Vector3 target = ObjectiveTarget();
    // The blueprint draws the picture behind the fields, where others would cover it on its way.
    if (auto renderer = view->GetComponentInChildren<engine::SpriteRenderer>(true))
      SortingLayers::MoveToEffectsLayer(*renderer);
    auto& t = view->transform();
    auto animation = view->GetComponentInChildren<engine::Animation>(true);
    if (animation && animation->HasClip(Animations::UncoverHiddenShape))
      animation->Play(Animations::UncoverHiddenShape);
    else
      engine::tweens::Scale(t, kUncoverScale, uncover).SetEase(engine::Ease::InBack, kOvershoot);
    engine::tweens::Scale(t, kFlyScale, flying).SetDelay(uncover).SetEase(engine::Ease::InBack, kOvershoot);
    engine::Ref<engine::GameObject> node = view;
    engine::tweens::Move(t, target, kFlightSeconds).SetDelay(uncover).OnComplete([node] {
      if (node) engine::Object::Destroy(&*node);
    });
  }
  // The completion hangs on the delayed action and not on the tweens, so the count also arrives
  // when there is no view; without the action system it runs at once.
  if (delayedActionSystem)
    delayedActionSystem->After(uncover + flying, std::move(completion));
  else if (completion)
    completion();
}

void HiddenShape::OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups) {
  if (!levelEditorViewConfig) return;
  std::vector<std::shared_ptr<ABrush>> brushes;
  BrushGroup::SpritePtr firstSprite;
  if (const auto& sprites = levelEditorViewConfig->hiddenShapesSpriteView) {
    // Stops at the shorter of the two lists and skips empty pictures, so a shape without one gets
    // no brush. The brushes get the address of hiddenShapes and must not outlive this feature.
    for (std::size_t i = 0; i < possibleShapes.size() && i < sprites->sprites.size(); ++i) {
      const auto& sprite = sprites->sprites[i];
      if (!sprite) continue;
      if (!firstSprite) firstSprite = sprite;
      brushes.push_back(std::make_shared<HiddenShapeBrush>(possibleShapes[i], sprite, &hiddenShapes));
    }
  }
  const auto picture =
      levelEditorViewConfig->hiddenShapeBrushGroupSprite ? levelEditorViewConfig->hiddenShapeBrushGroupSprite : firstSprite;
  brushGroups.push_back(std::make_shared<BrushGroup>("HiddenShape BrushGroup", picture, std::move(brushes)));
}

void HiddenShape::OnLevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& possibleObjectives) {
  auto offered = std::make_shared<Objective>();
  offered->type = ObjectiveType;
  offered->color = EntityColor::None;
  offered->autoAmount = true;
  possibleObjectives.push_back(std::move(offered));
}

void HiddenShape::OnLevelEditorInitField(const std::shared_ptr<Entity>& /*e*/) { FindAndUpdateObjective(); }

// The reverse of OnInitField: id 12, definition "F" and configuration "3" are written as the
// hidden shape's definition followed by "12F3". With id 0, serialized stays untouched.
bool HiddenShape::OnLevelEditorSerializeEntity(const std::shared_ptr<Entity>& e, std::string& serialized) {
  if (!e || e->hiddenShape.id == 0) return false;
  serialized = std::string(EntityType::Definitions::HiddenShape) + std::to_string(e->hiddenShape.id) + e->definition +
               e->configuration;
  return true;
}

bool HiddenShape::IsBackgroundFieldWithoutHiddenShape(const std::shared_ptr<Entity>& e) {
  return e && e->type == EntityType::BackgroundField && e->hiddenShape.id == 0;
}

// Replacing one field by anything but a plain background breaks the whole shape, not just that
// cell. Its model is parked with its cells intact, so OnLevelEditorPainted can restore it.
void HiddenShape::OnLevelEditorEntityReplaced(const std::shared_ptr<Entity>& old,
                                              const std::shared_ptr<Entity>& replacement) {
  if (!old || old->layer != Layer::Field || old->hiddenShape.id == 0) return;
  const std::int32_t id = old->hiddenShape.id;
  if (IsBackgroundFieldWithoutHiddenShape(replacement)) {
    replacement->hiddenShape.id = id;  // a repainted background field keeps its shape
    return;
  }
  auto* found = hiddenShapes.Find(id);
  if (!found) return;
  // The model is held before Remove, after which found must no longer be used.
  auto model = *found;
  hiddenShapes.Remove(id);
  hiddenShapesToRemove.push_back(model);
  removedByThisPaint.push_back(model);
  if (pool)
    for (const auto& e : *pool)
      if (e && e->hiddenShape.id == id && model->Contains(e->gridPosition())) e->hiddenShape.id = 0;
  if (model->view) {
    engine::Object::Destroy(&*model->view);
    model->view = {};
  }
}

std::shared_ptr<Entity> HiddenShape::FieldAt(IntVector2 cell) const {
  if (!pool) return nullptr;
  for (const auto& e : *pool)
    if (e && e->layer == Layer::Field && e->gridPosition() == cell) return e;
  return nullptr;
}

// Expects the replacements of the same paint to be done. It brings back a parked shape whose
// fields are all plain again, and forgets one that a shape on the board now overlaps.
void HiddenShape::OnLevelEditorPainted(IntVector2 cell) {
  // A shape parked by this very paint must not be restored by it.
  const auto fresh = [this](const std::shared_ptr<HiddenShapeModel>& m) {
    return std::find(removedByThisPaint.begin(), removedByThisPaint.end(), m) != removedByThisPaint.end();
  };
  const auto removed = std::find_if(hiddenShapesToRemove.begin(), hiddenShapesToRemove.end(),
                                    [&](const auto& m) { return m->Contains(cell) && !fresh(m); });
  if (removed != hiddenShapesToRemove.end()) {
    const auto model = *removed;
    // It leaves the list before the check, so a shape that fails it is gone for good.
    hiddenShapesToRemove.erase(removed);
    const bool plain = std::all_of(model->hiddenPositions.begin(), model->hiddenPositions.end(),
                                   [this](IntVector2 p) { return IsBackgroundFieldWithoutHiddenShape(FieldAt(p)); });
    // A new shape may have taken the id meanwhile: then the old one stays gone.
    if (plain && !hiddenShapes.Contains(model->id)) {
      CreateView(*model);
      hiddenShapes.Set(model->id, model);
      // The plain check has shown that each of these cells has a field, so FieldAt is not null
      // here.
      for (const IntVector2 p : model->hiddenPositions) FieldAt(p)->hiddenShape.id = model->id;
    }
  }
  const auto onBoard = std::find_if(hiddenShapes.begin(), hiddenShapes.end(),
                                    [cell](const auto& entry) { return entry.second->Contains(cell); });
  if (onBoard != hiddenShapes.end()) {
    const auto& painted = *onBoard->second;
    // Without this, a parked shape could come back on top of the newer one.
    const auto overlapped = std::find_if(hiddenShapesToRemove.begin(), hiddenShapesToRemove.end(), [&](const auto& m) {
      return std::any_of(m->hiddenPositions.begin(), m->hiddenPositions.end(),
                         [&](IntVector2 p) { return painted.Contains(p); });
    });
    if (overlapped != hiddenShapesToRemove.end()) hiddenShapesToRemove.erase(overlapped);
  }
  removedByThisPaint.clear();
  if (round)
    for (const auto& o : round->objectiveProgress)
      if (o && o->type == ObjectiveType && o->autoAmount) {
        o->targetAmount = static_cast<std::int32_t>(hiddenShapes.Count());
        break;
      }
}

// Lets models and views follow fields whose positions have shifted as a whole. Cells now starting
// at (2,1) where the model has (1,1) give a delta of (1,0), added to the view and each cell alike,
// which keeps the cells in sorted order.
void HiddenShape::OnLevelEditorBoardViewCreated() {
  if (!pool) return;
  std::map<std::int32_t, std::vector<IntVector2>> groups;
  for (const auto& e : *pool)
    if (e && e->layer == Layer::Field && e->hiddenShape.id != 0) groups[e->hiddenShape.id].push_back(e->gridPosition());
  for (const auto& [id, cells] : groups) {
    auto* found = hiddenShapes.Find(id);
    // An emptied model has no corner to measure from.
    if (!found || (*found)->hiddenPositions.empty()) continue;
    HiddenShapeModel& model = **found;
    const IntVector2 delta = HiddenShapeModel::GetBottomLeftPosition(cells) - model.BottomLeft();
    if (delta == IntVector2(0, 0)) continue;
    if (model.view) model.view->transform().localPosition = model.view->transform().localPosition + engine::Vector3(delta);
    for (IntVector2& p : model.hiddenPositions) p = p + delta;
  }
}

// False leaves an objective of another type untouched.
bool HiddenShape::OnLevelEditorUpdateAutoAmountObjective(const std::shared_ptr<Objective>& progressObjective) {
  if (!progressObjective || progressObjective->type != ObjectiveType) return false;
  progressObjective->targetAmount = static_cast<std::int32_t>(hiddenShapes.Count());
  return true;
}
