#pragma once
// The shell screens' generated look: one palette, rounded panels and buttons, and the
// builder shortcuts every screen uses (localized labels, camera canvases).
#include <memory>
#include <string>

#include "engine/render/color.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_builder.h"

namespace ScreenArt {

inline const engine::Color kPanel = engine::Color::FromRgb(0xFFF8EE);
inline const engine::Color kPanelEdge = engine::Color::FromRgb(0x6A3FA0);
inline const engine::Color kText = engine::Color::FromRgb(0x3A2850);
inline const engine::Color kConfirm = engine::Color::FromRgb(0x2E9E4F);
inline const engine::Color kDecline = engine::Color::FromRgb(0xD9534F);
inline const engine::Color kAccent = engine::Color::FromRgb(0x2F6FD6);
inline const engine::Color kDim{0.06f, 0.04f, 0.12f, 0.55f};
inline const engine::SpriteBorder kRounded{28.f, 28.f, 28.f, 28.f};

// A white rounded rectangle for sliced panels and buttons (tinted by the image colour).
std::shared_ptr<const engine::Sprite> RoundedSprite();
// A soft white disc.
std::shared_ptr<const engine::Sprite> DiscSprite();

// A screen's root canvas drawn through the UI camera (so every screen sorts with the
// modal background by sorting order), 720 x 1280 reference, matched half way.
engine::UiNode& ScreenCanvas(engine::UiScreen& screen, std::string name);
// A label showing a localization key's text (QMTextLocalizer).
engine::UiNode& LocalizedText(engine::UiNode& node, std::string key, float size, engine::Color color);
// A sliced rounded button with a localized caption; answers the button node.
engine::UiNode Button(engine::UiNode parent, std::string name, std::string captionKey, engine::Color color);

}  // namespace ScreenArt
