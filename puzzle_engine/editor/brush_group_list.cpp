/*
 * Turns the view blueprint of a board feature into a group of brushes for the editor. Three
 * overloads fill in defaults and forward to the fourth, which loads the blueprint, collects
 * brushes and a picture from it, adds the caller's extra brush and wraps the result in a
 * BrushGroup. The BrushGroup constructor may then append a clear brush, so whatever should stand
 * before that brush has to be in the vector by then. The new group goes to the end of the caller's
 * list and is also returned.
 */
#include "puzzle_engine/editor/brush_group_list.h"

#include "engine/render/sprite_renderer.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/presentation/sprite_views.h"

using Groups = BrushGroupListExtensions::Groups;

std::shared_ptr<BrushGroup> BrushGroupListExtensions::AddSimpleBrushGroup(Groups& groups, Layer layer,
                                                                          const std::string& type,
                                                                          const std::string& definition,
                                                                          const FilterRules& filters) {
  return AddSimpleBrushGroup(groups, layer, type, definition, false, nullptr, filters);
}

std::shared_ptr<BrushGroup> BrushGroupListExtensions::AddSimpleBrushGroup(Groups& groups, Layer layer,
                                                                          const std::string& type,
                                                                          const std::string& definition,
                                                                          bool spawnable, const FilterRules& filters) {
  return AddSimpleBrushGroup(groups, layer, type, definition, spawnable, nullptr, filters);
}

std::shared_ptr<BrushGroup> BrushGroupListExtensions::AddSimpleBrushGroup(Groups& groups, Layer layer,
                                                                          const std::string& type,
                                                                          const std::string& definition,
                                                                          std::shared_ptr<ABrush> additionalBrush,
                                                                          const FilterRules& filters) {
  return AddSimpleBrushGroup(groups, layer, type, definition, false, std::move(additionalBrush), filters);
}

std::shared_ptr<BrushGroup> BrushGroupListExtensions::AddSimpleBrushGroup(Groups& groups, Layer layer,
                                                                          const std::string& type,
                                                                          const std::string& definition,
                                                                          bool spawnable,
                                                                          std::shared_ptr<ABrush> additionalBrush,
                                                                          const FilterRules& filters) {
  std::vector<std::shared_ptr<ABrush>> brushes;
  ABrush::SpritePtr picture;
  AssetHandle<EntityView> view;
  // A failed load is not an error here: the blocks below are skipped and the group is still
  // created, with no picture and at most the additional brush.
  if (AssetLoader::TryLoad<EntityView>("Entities/" + type, ".blueprint", view) && view) {
    auto sprites = view->GetComponentInChildren<SpriteView>(true);
    // Sprite 0 stands for the group and the rest become brushes, so a list of four sprites gives
    // configurations "1", "2" and "3". A list of one or none holds no variants and falls through
    // to the sprite renderer.
    if (sprites && sprites->sprites.size() > 1) {
      for (std::size_t i = 1; i < sprites->sprites.size(); ++i)
        brushes.push_back(std::make_shared<SimpleBrush>(layer, type, definition, std::to_string(i), sprites->sprites[i],
                                                        spawnable, filters));
      // Index 1 exists because the list holds more than one sprite here.
      picture = sprites->sprites[0] ? sprites->sprites[0] : sprites->sprites[1];
    } else if (auto renderer = view->GetComponentInChildren<engine::SpriteRenderer>(true)) {
      brushes.push_back(std::make_shared<SimpleBrush>(layer, type, definition, "", renderer->sprite, spawnable, filters));
      picture = renderer->sprite;
    }
  }
  if (additionalBrush) brushes.push_back(std::move(additionalBrush));
  auto group = std::make_shared<BrushGroup>(type, picture, std::move(brushes));
  // The list and the caller share one group object, so a later SetBrushes through the returned
  // pointer is seen through the list as well.
  groups.push_back(group);
  return group;
}
