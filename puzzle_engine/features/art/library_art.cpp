/*
 * Draws the rounded bar that marks a link of a chain, 64 by 20 pixels, which makes 0.64 by 0.2
 * units, pivoted at its centre.
 */
#include "puzzle_engine/features/art/library_art.h"

#include "engine/render/texture_generators.h"

std::shared_ptr<const LibraryArt> LibraryArt::Make() {
  auto art = std::make_shared<LibraryArt>();
  art->linkIndicator = engine::Sprite::Create(
      engine::TextureGenerators::RoundedRect(64, 20, 10.f, engine::Color(1.f, 0.97f, 0.85f, 0.95f)), {0.5f, 0.5f},
      kPixelsPerUnit);
  return art;
}
