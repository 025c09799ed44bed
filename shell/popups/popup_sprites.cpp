/*
 * Supplies the message popup with a set of generated pictures, one gem for each kind of message.
 */
#include "shell/popups/popup_sprites.h"

#include "engine/render/texture_generators.h"

std::shared_ptr<PopupSprites> PopupSprites::Generated() {
  auto sprites = std::make_shared<PopupSprites>();
  // The inner lambda copies shape and rgb because it runs after gem has returned.
  auto gem = [](engine::GemShape shape, std::uint32_t rgb) {
    // Made on first use: a popup of each kind is rare.
    return engine::Sprite::Generate(
        160, 160, [shape, rgb] { return engine::TextureGenerators::Gem(160, shape, engine::Color::FromRgb(rgb)); });
  };
  // Each PopupType has an entry here, so a lookup in this set finds a picture for all four kinds;
  // a new kind needs its own line.
  sprites->PopupSpriteMappings = {
      {PopupType::ErrorCrying, gem(engine::GemShape::Diamond, 0xE53935)},
      {PopupType::ErrorConnection, gem(engine::GemShape::Hexagon, 0x1E88E5)},
      {PopupType::ErrorNeedsMigration, gem(engine::GemShape::Round, 0xFDD835)},
      {PopupType::Notification, gem(engine::GemShape::Square, 0x43A047)},
  };
  return sprites;
}
