#pragma once
// What a board asset can be, and the names its keys and messages use. Scene objects and
// their components are world objects held by Ref; sprites and clips are shared values.
#include <memory>
#include <type_traits>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/type_name.h"

GAME_TYPE_NAME(engine::GameObject, "Engine.GameObject")
GAME_TYPE_NAME(engine::Sprite, "Engine.Sprite")
GAME_TYPE_NAME(engine::AudioClip, "Engine.AudioClip")
GAME_TYPE_NAME(engine::SpriteRenderer, "Engine.SpriteRenderer")
// Bundle loads name the shared values they yield.
GAME_TYPE_NAME(const engine::Sprite, "Engine.Sprite")
GAME_TYPE_NAME(const engine::AudioClip, "Engine.AudioClip")

enum class AssetKind : int { SceneNode, Component, Sprite, AudioClip };

template <class T>
constexpr AssetKind AssetKindOf() {
  if constexpr (std::is_same_v<T, engine::GameObject>)
    return AssetKind::SceneNode;
  else if constexpr (std::is_base_of_v<engine::Component, T>)
    return AssetKind::Component;
  else if constexpr (std::is_same_v<T, engine::Sprite>)
    return AssetKind::Sprite;
  else {
    static_assert(std::is_same_v<T, engine::AudioClip>, "not a board asset type");
    return AssetKind::AudioClip;
  }
}

// How a proxy holds its asset.
template <class T>
using AssetHandle = std::conditional_t<std::is_base_of_v<engine::Object, T>, engine::Ref<T>, std::shared_ptr<const T>>;
