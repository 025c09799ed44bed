#pragma once
// The board's numbered sorting layers, back to front, and the moves between them. The
// feature pieces move themselves to the flying layer while they fly and their effects to
// the effects layer.
#include "engine/render/renderable.h"

struct SortingLayerConstants {
  static constexpr int ZururoDore_Background = 100;
  static constexpr int ZururoDore_BoardBackground = 200;
  static constexpr int ZururoDore_BehindFields = 300;
  static constexpr int ZururoDore_Fields = 400;
  static constexpr int ZururoDore_ItemShadows = 450;
  static constexpr int ZururoDore_Items = 500;
  static constexpr int ZururoDore_Covers = 600;
  static constexpr int ZururoDore_Effects = 700;
  static constexpr int ZururoDore_Flying = 800;
  static constexpr int ZururoDore_Tutorial = 900;
  static constexpr int ZururoDore_AbsoluteFront = 1000;
};

// Marks an integer setting as a choice among the layers above, for an editor's picker. A
// field attribute (JsonFields::Field) that nothing reads: it changes no behaviour.
struct SortingLayerAttribute {};

namespace SortingLayers {
inline void MoveToZururoDoreBackgroundLayer(engine::Renderable& r) { r.sortingLayer = SortingLayerConstants::ZururoDore_Background; }
inline void MoveToBoardBackgroundLayer(engine::Renderable& r) { r.sortingLayer = SortingLayerConstants::ZururoDore_BoardBackground; }
inline void MoveToBehindFieldsLayer(engine::Renderable& r) { r.sortingLayer = SortingLayerConstants::ZururoDore_BehindFields; }
inline void MoveToFieldsLayer(engine::Renderable& r) { r.sortingLayer = SortingLayerConstants::ZururoDore_Fields; }
inline void MoveToItemShadowsLayer(engine::Renderable& r) { r.sortingLayer = SortingLayerConstants::ZururoDore_ItemShadows; }
inline void MoveToItemsLayer(engine::Renderable& r) { r.sortingLayer = SortingLayerConstants::ZururoDore_Items; }
inline void MoveToCoversLayer(engine::Renderable& r) { r.sortingLayer = SortingLayerConstants::ZururoDore_Covers; }
inline void MoveToEffectsLayer(engine::Renderable& r) { r.sortingLayer = SortingLayerConstants::ZururoDore_Effects; }
inline void MoveToFlyingLayer(engine::Renderable& r) { r.sortingLayer = SortingLayerConstants::ZururoDore_Flying; }
inline void MoveToTutorialLayer(engine::Renderable& r) { r.sortingLayer = SortingLayerConstants::ZururoDore_Tutorial; }
inline void MoveToAbsoluteFrontLayer(engine::Renderable& r) { r.sortingLayer = SortingLayerConstants::ZururoDore_AbsoluteFront; }
}  // namespace SortingLayers
