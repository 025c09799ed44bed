#pragma once
// An integer rectangle in pixels: x and y of its top-left corner, then its size.
namespace engine {

struct RectInt {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  constexpr bool operator==(const RectInt&) const = default;
};

}  // namespace engine
