#pragma once
// A value per gem colour, set on the component that holds the mapping (the gem art fills
// them in code). Only the five gem colours map; any other colour is refused.
#include <memory>

#include "engine/render/color.h"
#include "engine/render/sprite.h"
#include "engine/runtime/exceptions.h"
#include "puzzle_engine/level/entity_color.h"

template <class T>
class GemColorToTypeMapping {
 public:
  GemColorToTypeMapping() = default;
  GemColorToTypeMapping(T red, T green, T blue, T yellow, T purple)
      : _red(std::move(red)), _blue(std::move(blue)), _green(std::move(green)), _purple(std::move(purple)),
        _yellow(std::move(yellow)) {}

  const T& GetMappedTypeOfColor(EntityColor color) const {
    switch (color) {
      case EntityColor::Red:
        return _red;
      case EntityColor::Green:
        return _green;
      case EntityColor::Blue:
        return _blue;
      case EntityColor::Yellow:
        return _yellow;
      case EntityColor::Purple:
        return _purple;
      default:
        throw engine::NotSupportedException("color out of range or not supported!");
    }
  }

  T _red{};
  T _blue{};
  T _green{};
  T _purple{};
  T _yellow{};
};

using GemColorToSpriteMapping = GemColorToTypeMapping<std::shared_ptr<const engine::Sprite>>;
using GemColorToColorMapping = GemColorToTypeMapping<engine::Color>;
