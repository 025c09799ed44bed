/*
 * Builds the shell screens' shared pieces from generated textures and UI nodes. The sprites are
 * white so that each use can tint them, and Button combines the rounded one with a label made by
 * LocalizedText.
 */
#include "shell/screen_art/screen_art.h"

#include <utility>

#include "engine/render/texture_generators.h"
#include "shell/localization/text_localizers.h"

namespace ScreenArt {

std::shared_ptr<const engine::Sprite> RoundedSprite() {
  return engine::Sprite::Create(engine::TextureGenerators::RoundedRect(96, 96, 30.f, engine::Color::white(), 1.5f));
}

std::shared_ptr<const engine::Sprite> DiscSprite() {
  return engine::Sprite::Create(engine::TextureGenerators::Disc(64, engine::Color::white(), 2.f));
}

engine::UiNode& ScreenCanvas(engine::UiScreen& screen, std::string name) {
  engine::UiScreen::CanvasOptions options;
  options.renderMode = engine::RenderMode::ScreenSpaceCamera;
  return screen.Canvas(std::move(name), options);
}

engine::UiNode& LocalizedText(engine::UiNode& node, std::string key, float size, engine::Color color) {
  // The text starts empty because the localizer added next supplies it from the key.
  node.Text("", size, color).Align(engine::TextAnchor::MiddleCenter);
  node.Add<QMTextLocalizer>().key = std::move(key);
  return node;
}

engine::UiNode Button(engine::UiNode parent, std::string name, std::string captionKey, engine::Color color) {
  engine::UiNode button = parent.Child(std::move(name));
  // Borders of 28 on each side of the 96 wide sprite leave the middle 40 to stretch with the
  // button.
  button.Sliced(RoundedSprite(), kRounded, color).Button();
  engine::UiNode caption = button.Child("Text").Stretch(12, 6, 12, 6);
  LocalizedText(caption, std::move(captionKey), 40, engine::Color::white());
  return button;
}

}  // namespace ScreenArt
